// Fuzz target: text drawn on a memory surface, at any point and current position. The
// input is 4 bytes x, 4 y, 4 current x, 1 alignment, 1 height, then the text.
#include <cstring>
#include <string>

#include "fuzz/fuzzsupport.h"
#include "platform/gdi.h"

namespace {

int32_t takeint(const uint8_t*& data, size_t& size) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    v = (v << 8) | (size ? *data : 0);
    if (size) ++data, --size;
  }
  return static_cast<int32_t>(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static HDC dc = [] {
    HDC memory = CreateCompatibleDC(nullptr);
    SelectObject(memory, CreateCompatibleBitmap(memory, 64, 32));
    return memory;
  }();
  const int x = takeint(data, size), y = takeint(data, size), cx = takeint(data, size);
  const unsigned align = fuzzpick(data, size, 256);
  const int height = static_cast<int>(fuzzpick(data, size, 256)) - 128;
  const std::string text(reinterpret_cast<const char*>(data), std::min<size_t>(size, 512));
  HFONT font = CreateFontA(height, 0, (align & 1) ? 900 : 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  HGDIOBJ old = SelectObject(dc, font);
  SetTextAlign(dc, align & (TA_UPDATECP | TA_CENTER | TA_RIGHT | TA_BOTTOM | TA_BASELINE));
  SetBkMode(dc, (align & 32) ? OPAQUE : TRANSPARENT);
  MoveToEx(dc, cx, y, nullptr);
  TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
  POINT at{};
  GetCurrentPositionEx(dc, &at);
  // The current position only moves within the coordinate range.
  if (at.x != cx) FUZZ_CHECK(at.x >= -(1 << 27) && at.x <= (1 << 27));
  SIZE extent{};
  if (GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &extent))
    FUZZ_CHECK(extent.cx >= 0 && extent.cy >= 0);
  SelectObject(dc, old);
  DeleteObject(font);
  return 0;
}
