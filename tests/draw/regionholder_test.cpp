// The region builder and the window rectangles: boxes and areas of the shapes, offsets, sizes.
#include <gmock/gmock.h>

#include "draw/gdicalls.h"
#include "draw/regionholder.h"
#include "draw/windowgeometry.h"
#include "platform/backend/headless/headless.h"
#include "platform/handles.h"
#include "tests/draw/drawsupport.h"

namespace {

using testing::ElementsAre;

// Checks a builder that gathers shapes into one GDI region, and the helpers that measure a
// window's frame and client area. Regions are read back as a bounding box and as a pixel count,
// since different shapes can share the same box. Where the handling of handles matters, a test
// records the GDI calls or compares the number of live regions before and after. The box starts at
// -1 on each side, so a rectangle that was not filled in differs from the zeros of an empty
// region.
RECT box(const RegionHolder& h) {
  RECT r{-1, -1, -1, -1};
  GetRgnBox(h.region, &r);
  return r;
}

// Pixels inside the region, counted over its box.
long area(HRGN region) {
  RECT r{0, 0, 0, 0};
  GetRgnBox(region, &r);
  long total = 0;
  // Right and bottom edges are exclusive in GDI, and an empty region's box is all zeros, so the
  // loops then count nothing.
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) total += PtInRegion(region, x, y) ? 1 : 0;
  return total;
}

// A macro, so that a failed edge is reported at the line of the calling test; the do-while makes
// it a single statement.
#define EXPECT_BOX(holder, l, t, r, b) \
  do {                                 \
    RECT got = box(holder);            \
    EXPECT_EQ(got.left, l);            \
    EXPECT_EQ(got.top, t);             \
    EXPECT_EQ(got.right, r);           \
    EXPECT_EQ(got.bottom, b);          \
  } while (0)

TEST(RegionHolder, NewHolderIsEmptyAndGrowsByShapes) {
  RegionHolder h;
  EXPECT_EQ(h.dx, 6);
  EXPECT_EQ(h.dy, 32);
  EXPECT_EQ(h.owned, 1);
  EXPECT_EQ(area(h.region), 0);
  h.addrect(0, 0, 10, 10);
  EXPECT_BOX(h, 0, 0, 10, 10);
  EXPECT_EQ(area(h.region), 100);
  h.addcentredrect(20, 20, 5, 5);  // halves truncate: 18 .. 22
  EXPECT_BOX(h, 0, 0, 22, 22);
  // Half of 5 truncates to 2, giving a 4 x 4 square: 100 + 16 = 116. The polygon below touches
  // neither shape's interior and adds another 100.
  EXPECT_EQ(area(h.region), 116);
  POINT square[4] = {{30, 0}, {40, 0}, {40, 10}, {30, 10}};
  h.addpolygon(square, 4);
  EXPECT_BOX(h, 0, 0, 40, 22);
  EXPECT_EQ(area(h.region), 216);
  h.addpolygon(square, 0);  // no points adds nothing
  h.addpolygon(nullptr, 3);
  EXPECT_BOX(h, 0, 0, 40, 22);
}

TEST(RegionHolder, EllipseBoxTruncatesTheHalves) {
  GdiRecorder record;
  RegionHolder h;
  h.addellipse(10, 10, 5, 5);
  // The recorder is created before the holder, so region1 is the holder's own. Mode 5 (RGN_COPY)
  // saves it in region3, then mode 2 (RGN_OR) writes the union back into region1, whose handle
  // stays the same.
  EXPECT_THAT(record.calls(),
              ElementsAre("CreateRectRgn(0,0,0,0)=region1", "CreateEllipticRgn(8,8,12,12)=region2",
                          "CreateRectRgn(0,0,0,0)=region3", "CombineRgn(region3,region1,0,5)",
                          "CombineRgn(region1,region3,region2,2)", "DeleteObject(region3)", "DeleteObject(region2)"));
}

TEST(RegionHolder, UnionAndIntersectionKeepTheAreaLaw) {
  RegionHolder a, b, both, common;
  a.addrect(0, 0, 20, 10);
  b.addrect(10, 5, 20, 10);
  both.addregion(a);
  both.addregion(b);
  common.addregion(a);
  common.intersectregion(b);
  // The overlap is 10 x 5 = 50 pixels. Adding both areas counts it twice, so it is subtracted
  // once.
  EXPECT_EQ(area(both.region), area(a.region) + area(b.region) - area(common.region));
  EXPECT_BOX(common, 10, 5, 20, 10);
  RegionHolder empty;
  common.intersectregion(empty);
  EXPECT_EQ(area(common.region), 0);
}

TEST(RegionHolder, RecreatingDeletesTheOwnedRegionAndLeaksNothing) {
  // Counted outside the inner block, so that the holder's destructor has run before the second
  // count.
  const size_t regions = handlecount(HandleKind::region);
  {
    RegionHolder h;
    h.addrect(0, 0, 5, 5);
    HRGN old = h.region;
    h.createregion();
    EXPECT_EQ(GetObjectType(old), 0u);  // deleted
    EXPECT_EQ(area(h.region), 0);
    // The test keeps no copy of this handle; the final count balances only if the holder disposes
    // of it.
    h.addregionhandle(CreateRectRgn(1, 1, 3, 3));
    EXPECT_EQ(area(h.region), 4);
    h.offsetregion(10, 20);
    EXPECT_BOX(h, 11, 21, 13, 23);
    h.freeregion();
    EXPECT_EQ(h.owned, 0);
    h.freeregion();  // twice is harmless
    h.ensureregion();
    EXPECT_EQ(h.owned, 1);
    h.addrect(0, 0, 2, 2);
    h.resetregion();
    EXPECT_EQ(area(h.region), 0);
  }
  EXPECT_EQ(handlecount(HandleKind::region), regions);
}

TEST(WindowGeometry, OffsetsAndSizesOfAFramedWindow) {
  // The frame must be set before the window is measured: 300 - 2 x 4 = 292 wide, and 200 - 20 - 4
  // = 176 high.
  headless::setframe(4, 20);
  HWND hwnd = testwindow(WS_OVERLAPPEDWINDOW, 50, 60, 300, 200);
  RegionHolder h(hwnd);
  EXPECT_EQ(h.dx, 4);
  EXPECT_EQ(h.dy, 20);
  getclientsize(hwnd);
  EXPECT_EQ(clientwidth, 292);
  EXPECT_EQ(clientheight, 176);
  EXPECT_EQ(clienthalfwidth, 146);
  EXPECT_EQ(clienthalfheight, 88);
  WindowGeometry g;
  g.fill(hwnd);
  EXPECT_EQ(g.windowtop, 60);
  EXPECT_EQ(g.windowleft, 50);
  EXPECT_EQ(g.windowwidth, 300);
  EXPECT_EQ(g.windowheight, 200);
  EXPECT_EQ(g.offsety, 20);
  EXPECT_EQ(g.offsetx, 4);
  EXPECT_EQ(g.clientw, 292);
  EXPECT_EQ(g.clienth, 176);
  g.clear();
  EXPECT_EQ(g.windowwidth, 0);
  DestroyWindow(hwnd);
  getclientsize(hwnd);  // a window that is gone has no client area
  EXPECT_EQ(clientwidth, 0);
  // The frame size belongs to the backend, not to this window, so it is put back for other tests.
  headless::reset();
}

}  // namespace
