// A white memory surface to draw on, and pixel helpers, for the GDI tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/testing.h"

// Table cases carry a name: it names the test, and shows instead of the case's raw bytes.
struct CaseName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
  }
};
#define ZEMU_CASE_PRINTS_ITS_NAME(Case) \
  inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

constexpr COLORREF white = 0xFFFFFF, black = 0x000000, red = 0x0000FF, green = 0x00FF00, blue = 0xFF0000;

struct MemorySurface {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ oldbitmap = nullptr;
  MemorySurface(int w, int h, COLORREF fill = white) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, w, h);
    oldbitmap = SelectObject(dc, bitmap);
    HBRUSH b = CreateSolidBrush(fill);
    RECT r{0, 0, w, h};
    FillRect(dc, &r, b);
    DeleteObject(b);
  }
  ~MemorySurface() {
    SelectObject(dc, oldbitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  COLORREF at(int x, int y) const { return platformtest::pixel(dc, x, y); }
  // Bounding box of the pixels that differ from the background.
  RECT inkbox(COLORREF background = white) const {
    RECT box{1 << 30, 1 << 30, -1, -1};
    int w = platformtest::surfacewidth(dc), h = platformtest::surfaceheight(dc);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (at(x, y) != background) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x + 1);
          box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    return box;
  }
};

struct PixelFact {
  int x, y;
  COLORREF colour;
};

inline std::string describe(const PixelFact& f) {
  char text[64];
  snprintf(text, sizeof text, "(%d, %d) should be %06X", f.x, f.y, f.colour);
  return text;
}
