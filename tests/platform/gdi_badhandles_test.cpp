// A null, deleted or wrong-kind handle makes every call fail harmlessly.
#include <functional>

#include "platform/gdi/gdiinternal.h"
#include "tests/platform/gdi_testsupport.h"

namespace {

// Bad handles of every kind: null, deleted, and a live object of another kind.
struct BadHandles {
  // The six lists share one order: index 0 is null, 1 is deleted, 2 is a live object of another
  // kind. The table of calls relies on it when it excuses a single index, so a new list or entry
  // has to keep it.
  std::vector<HDC> dcs;
  std::vector<HPEN> pens;
  std::vector<HBRUSH> brushes;
  std::vector<HFONT> fonts;
  std::vector<HBITMAP> bitmaps;
  std::vector<HRGN> regions;
  // The live objects are made by member initializers and so exist before the constructor body,
  // which needs liveDc to create a bitmap. They serve twice: as the valid partner in a call with
  // one bad handle, and as the wrong-kind entry of the lists.
  HBRUSH liveBrush = CreateSolidBrush(red);
  HRGN liveRegion = CreateRectRgn(0, 0, 4, 4);
  HDC liveDc = CreateCompatibleDC(nullptr);
  BadHandles() {
    // The live DC, brush and region are older than their dead counterparts, so this constructor
    // creates no later object of the same kind that could be given a dead handle's value.
    HDC deadDc = CreateCompatibleDC(nullptr);
    DeleteDC(deadDc);
    HPEN deadPen = CreatePen(PS_SOLID, 1, 0);
    DeleteObject(deadPen);
    HBRUSH deadBrush = CreateSolidBrush(0);
    DeleteObject(deadBrush);
    HFONT deadFont = CreateFontA(10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    DeleteObject(deadFont);
    HBITMAP deadBitmap = CreateCompatibleBitmap(liveDc, 4, 4);
    DeleteObject(deadBitmap);
    HRGN deadRegion = CreateRectRgn(0, 0, 1, 1);
    DeleteObject(deadRegion);
    // The cast changes only the static type. The value still names the live brush, so the callee
    // has to look up the kind at run time to refuse it.
    dcs = {nullptr, deadDc, reinterpret_cast<HDC>(liveBrush)};
    pens = {nullptr, deadPen, reinterpret_cast<HPEN>(liveRegion)};
    brushes = {nullptr, deadBrush, reinterpret_cast<HBRUSH>(liveRegion)};
    fonts = {nullptr, deadFont, reinterpret_cast<HFONT>(liveDc)};
    bitmaps = {nullptr, deadBitmap, reinterpret_cast<HBITMAP>(liveDc)};
    regions = {nullptr, deadRegion, reinterpret_cast<HRGN>(liveBrush)};
  }
  // Only the three live objects are released here. The wrong-kind entries in the lists are the
  // same handles, so deleting through the lists as well would delete them twice.
  ~BadHandles() {
    DeleteObject(liveBrush);
    DeleteObject(liveRegion);
    DeleteDC(liveDc);
  }
};

struct BadCall {
  const char* name;
  // Makes the call with the bad handle at the given index and returns true when the result is that
  // function's own failure value, which may be zero, GDI_ERROR, CLR_INVALID or RGN_ERROR.
  std::function<bool(BadHandles&, size_t)> failsharmlessly;
};
ZEMU_CASE_PRINTS_ITS_NAME(BadCall)

POINT tri[3] = {{0, 0}, {5, 0}, {0, 5}};
// An ordinary rectangle that is not empty, so a failing FillRect can only be due to its DC or its
// brush.
RECT rect{0, 0, 5, 5};

// Some rows excuse an index for which the call is legitimate. CreateCompatibleDC accepts null, and
// the test on i == 0 comes first so that no DC is created and leaked. DeleteObject skips index 2
// because the pen there is really liveRegion, which it would delete. GetObjectType skips index 2
// because a live DC has a type of its own.
const std::vector<BadCall> calls = {
    {"DeleteDC", [](BadHandles& b, size_t i) { return !DeleteDC(b.dcs[i]); }},
    {"CreateCompatibleDC", [](BadHandles& b, size_t i) { return i == 0 || !CreateCompatibleDC(b.dcs[i]); }},
    {"CreateCompatibleBitmap", [](BadHandles& b, size_t i) { return !CreateCompatibleBitmap(b.dcs[i], 4, 4); }},
    {"SelectObject into a bad DC", [](BadHandles& b, size_t i) { return !SelectObject(b.dcs[i], b.liveBrush); }},
    {"SelectObject of a bad pen", [](BadHandles& b, size_t i) { return !SelectObject(b.liveDc, b.pens[i]); }},
    {"SelectObject of a bad brush", [](BadHandles& b, size_t i) { return !SelectObject(b.liveDc, b.brushes[i]); }},
    {"SelectObject of a bad font", [](BadHandles& b, size_t i) { return !SelectObject(b.liveDc, b.fonts[i]); }},
    {"SelectObject of a bad bitmap", [](BadHandles& b, size_t i) { return !SelectObject(b.liveDc, b.bitmaps[i]); }},
    {"DeleteObject", [](BadHandles& b, size_t i) { return i == 2 || !DeleteObject(b.pens[i]); }},
    {"GetObjectA",
     [](BadHandles& b, size_t i) {
       BITMAP bm{};
       // The call comes before the test on i, so it is made with the wrong-kind handle as well;
       // only its result is not judged there.
       return GetObjectA(b.bitmaps[i], sizeof bm, &bm) == 0 || i == 2;
     }},
    {"GetObjectType", [](BadHandles& b, size_t i) { return i == 2 || GetObjectType(b.fonts[i]) == 0; }},
    {"GetDeviceCaps", [](BadHandles& b, size_t i) { return GetDeviceCaps(b.dcs[i], LOGPIXELSX) == 0; }},
    {"SetTextAlign", [](BadHandles& b, size_t i) { return SetTextAlign(b.dcs[i], TA_CENTER) == GDI_ERROR; }},
    {"SetTextColor", [](BadHandles& b, size_t i) { return SetTextColor(b.dcs[i], red) == CLR_INVALID; }},
    {"SetBkColor", [](BadHandles& b, size_t i) { return SetBkColor(b.dcs[i], red) == CLR_INVALID; }},
    {"SetBkMode", [](BadHandles& b, size_t i) { return SetBkMode(b.dcs[i], TRANSPARENT) == 0; }},
    {"TextOutA", [](BadHandles& b, size_t i) { return !TextOutA(b.dcs[i], 0, 0, "x", 1); }},
    {"GetTextExtentPoint32A",
     [](BadHandles& b, size_t i) {
       SIZE s{};
       return !GetTextExtentPoint32A(b.dcs[i], "x", 1, &s);
     }},
    {"GetTextMetricsA",
     [](BadHandles& b, size_t i) {
       TEXTMETRICA tm{};
       return !GetTextMetricsA(b.dcs[i], &tm);
     }},
    {"MoveToEx", [](BadHandles& b, size_t i) { return !MoveToEx(b.dcs[i], 1, 1, nullptr); }},
    {"LineTo", [](BadHandles& b, size_t i) { return !LineTo(b.dcs[i], 1, 1); }},
    {"Polyline", [](BadHandles& b, size_t i) { return !Polyline(b.dcs[i], tri, 3); }},
    {"PolyBezier",
     [](BadHandles& b, size_t i) {
       // Four points are a start point and one full curve, which is a valid count, so the DC is
       // the only reason to fail.
       POINT p[4] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
       return !PolyBezier(b.dcs[i], p, 4);
     }},
    {"Polygon", [](BadHandles& b, size_t i) { return !Polygon(b.dcs[i], tri, 3); }},
    {"Rectangle", [](BadHandles& b, size_t i) { return !Rectangle(b.dcs[i], 0, 0, 5, 5); }},
    {"Ellipse", [](BadHandles& b, size_t i) { return !Ellipse(b.dcs[i], 0, 0, 5, 5); }},
    {"RoundRect", [](BadHandles& b, size_t i) { return !RoundRect(b.dcs[i], 0, 0, 5, 5, 2, 2); }},
    {"FillRect with a bad DC", [](BadHandles& b, size_t i) { return FillRect(b.dcs[i], &rect, b.liveBrush) == 0; }},
    {"FillRect with a bad brush", [](BadHandles& b, size_t i) { return FillRect(b.liveDc, &rect, b.brushes[i]) == 0; }},
    {"SetPixel", [](BadHandles& b, size_t i) { return SetPixel(b.dcs[i], 0, 0, red) == CLR_INVALID; }},
    {"GetPixel", [](BadHandles& b, size_t i) { return GetPixel(b.dcs[i], 0, 0) == CLR_INVALID; }},
    {"BitBlt from a bad DC",
     [](BadHandles& b, size_t i) { return !BitBlt(b.liveDc, 0, 0, 1, 1, b.dcs[i], 0, 0, SRCCOPY); }},
    {"BitBlt to a bad DC",
     [](BadHandles& b, size_t i) { return !BitBlt(b.dcs[i], 0, 0, 1, 1, b.liveDc, 0, 0, SRCCOPY); }},
    {"StretchBlt",
     [](BadHandles& b, size_t i) { return !StretchBlt(b.liveDc, 0, 0, 2, 2, b.dcs[i], 0, 0, 1, 1, SRCCOPY); }},
    {"SetStretchBltMode", [](BadHandles& b, size_t i) { return SetStretchBltMode(b.dcs[i], HALFTONE) == 0; }},
    {"SetPolyFillMode", [](BadHandles& b, size_t i) { return SetPolyFillMode(b.dcs[i], WINDING) == 0; }},
    {"CombineRgn",
     [](BadHandles& b, size_t i) {
       // The bad region is tried as destination, first source and second source in turn. In the
       // last two calls the destination is live, so the error has to come from checking the
       // sources.
       return CombineRgn(b.regions[i], b.liveRegion, b.liveRegion, RGN_OR) == RGN_ERROR &&
              CombineRgn(b.liveRegion, b.regions[i], b.liveRegion, RGN_OR) == RGN_ERROR &&
              CombineRgn(b.liveRegion, b.liveRegion, b.regions[i], RGN_AND) == RGN_ERROR;
     }},
    {"OffsetRgn", [](BadHandles& b, size_t i) { return OffsetRgn(b.regions[i], 1, 1) == RGN_ERROR; }},
    {"PtInRegion", [](BadHandles& b, size_t i) { return !PtInRegion(b.regions[i], 0, 0); }},
    {"GetRgnBox",
     [](BadHandles& b, size_t i) {
       RECT r{};
       return GetRgnBox(b.regions[i], &r) == RGN_ERROR;
     }},
    {"FillRgn", [](BadHandles& b, size_t i) { return !FillRgn(b.liveDc, b.regions[i], b.liveBrush); }},
    {"gdi_regionrects", [](BadHandles& b, size_t i) { return gdi_regionrects(b.regions[i]) == nullptr; }},
    {"gdi_bitmapsurface", [](BadHandles& b, size_t i) { return gdi_bitmapsurface(b.bitmaps[i]) == nullptr; }},
    {"gdi_destroysurfacedc",
     [](BadHandles& b, size_t i) {
       // There is no result to judge, so this row shows only that the call returns. That the live
       // brush passed at index 2 is not destroyed shows in the checks after the loop.
       gdi_destroysurfacedc(b.dcs[i]);
       return true;
     }},
    {"test pixel hooks",
     [](BadHandles& b, size_t i) {
       return platformtest::pixel(b.dcs[i], 0, 0) == CLR_INVALID && !platformtest::savepng(b.dcs[i], "/nonexistent");
     }},
};

class BadHandleCalls : public testing::TestWithParam<BadCall> {};

TEST_P(BadHandleCalls, FailHarmlessly) {
  // Each case gets a fresh set, but its three bad handles run against the same set. Damage done to
  // a live object by one index is therefore still visible at the end.
  BadHandles bad;
  const char* kinds[] = {"null", "deleted", "wrong kind"};
  // An expectation rather than an assertion, so one failing kind does not hide the other two.
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(GetParam().failsharmlessly(bad, i)) << kinds[i];
  // The live objects are untouched.
  EXPECT_EQ(GetObjectType(bad.liveBrush), DWORD(OBJ_BRUSH));
  // This region is what the pen and brush lists hold at index 2, so a call that ignored the kind
  // could have changed or deleted it.
  EXPECT_EQ(GetObjectType(bad.liveRegion), DWORD(OBJ_REGION));
  EXPECT_EQ(GetObjectType(bad.liveDc), DWORD(OBJ_MEMDC));
}

// Each row of the table becomes a test of its own; a function is added to the suite by adding a
// row.
INSTANTIATE_TEST_SUITE_P(Gdi, BadHandleCalls, testing::ValuesIn(calls), CaseName());

}  // namespace
