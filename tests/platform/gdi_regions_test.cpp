// Regions: exact sets of pixels from rectangles, ellipses and polygons, and their combinations.
#include <functional>
#include <set>

#include "platform/gdi/gdiinternal.h"
#include "tests/platform/gdi_testsupport.h"

namespace {

using PointSet = std::set<std::pair<int, int>>;

// Probes the square window from..to-1 on both axes. Pixels outside it are silently missing, so a
// caller comparing a region before and after a move needs a window that holds both positions.
PointSet pointsof(HRGN r, int from, int to) {
  PointSet s;
  for (int y = from; y < to; ++y)
    for (int x = from; x < to; ++x)
      if (PtInRegion(r, x, y)) s.insert({x, y});
  return s;
}

// A pointy hexagon of the board: its centre and circumradius.
std::vector<POINT> hexagon(int cx, int cy) {
  // The half-width 17 is 20 * cos 30° (17.32) rounded down. Around (20, 20) this spans x 3..37 and
  // y 0..40, and a hexagon centred 34 further right shares the edge at x = 37.
  return {{cx, cy - 20}, {cx + 17, cy - 10}, {cx + 17, cy + 10}, {cx, cy + 20}, {cx - 17, cy + 10}, {cx - 17, cy - 10}};
}

// The caller owns the returned handle: it either deletes it or hands it to combined(), which does.
HRGN hexregion(int cx, int cy) {
  auto p = hexagon(cx, cy);
  return CreatePolygonRgn(p.data(), int(p.size()), ALTERNATE);
}

// One row of the table: KindBoxAndHits calls build, compares GetRgnBox with kind and box, then
// probes each point in hits. Because build is a function, a region is made when its test runs and
// belongs to that test.
struct RegionCase {
  const char* name;
  std::function<HRGN()> build;
  int kind;
  RECT box;
  std::vector<std::pair<POINT, bool>> hits;
};
ZEMU_CASE_PRINTS_ITS_NAME(RegionCase)

HRGN combined(HRGN a, HRGN b, int mode) {
  // CombineRgn writes into a region that must already exist, so an empty one is made first and its
  // contents are replaced.
  HRGN r = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(r, a, b, mode);
  // Both sources are consumed here, which lets the table pass freshly created regions inline. A
  // handle passed in must not be used afterwards.
  DeleteObject(a);
  DeleteObject(b);
  return r;
}

// Boxes are half-open: right and bottom are the first column and row outside. The kind depends on
// the shape left over, not on the operation: the difference leaves one block, x 0..4, and is
// SIMPLEREGION, while the exclusive or leaves x 0..4 and 10..14, two blocks in one box, and is
// COMPLEXREGION.
const std::vector<RegionCase> regioncases = {
    {"rectangle",
     [] { return CreateRectRgn(0, 0, 10, 10); },
     SIMPLEREGION,
     {0, 0, 10, 10},
     {{{0, 0}, true}, {{9, 9}, true}, {{10, 9}, false}, {{9, 10}, false}, {{-1, 0}, false}}},
    {"reversed rectangle is normalised",
     [] { return CreateRectRgn(10, 10, 0, 0); },
     SIMPLEREGION,
     {0, 0, 10, 10},
     {{{5, 5}, true}}},
    {"empty rectangle", [] { return CreateRectRgn(0, 0, 0, 0); }, NULLREGION, {0, 0, 0, 0}, {{{0, 0}, false}}},
    {"union of overlapping rectangles",
     [] { return combined(CreateRectRgn(0, 0, 10, 10), CreateRectRgn(5, 5, 15, 15), RGN_OR); },
     COMPLEXREGION,
     {0, 0, 15, 15},
     {{{9, 9}, true}, {{12, 12}, true}, {{12, 2}, false}, {{2, 12}, false}, {{14, 14}, true}, {{15, 15}, false}}},
    {"intersection of overlapping rectangles",
     [] { return combined(CreateRectRgn(0, 0, 10, 10), CreateRectRgn(5, 5, 15, 15), RGN_AND); },
     SIMPLEREGION,
     {5, 5, 10, 10},
     {{{5, 5}, true}, {{9, 9}, true}, {{10, 10}, false}, {{4, 5}, false}}},
    {"difference",
     [] { return combined(CreateRectRgn(0, 0, 10, 10), CreateRectRgn(5, 0, 15, 10), RGN_DIFF); },
     SIMPLEREGION,
     {0, 0, 5, 10},
     {{{4, 4}, true}, {{5, 4}, false}}},
    {"exclusive or",
     [] { return combined(CreateRectRgn(0, 0, 10, 10), CreateRectRgn(5, 0, 15, 10), RGN_XOR); },
     COMPLEXREGION,
     {0, 0, 15, 10},
     {{{4, 4}, true}, {{5, 4}, false}, {{12, 4}, true}}},
    {"intersection with an empty region is empty",
     [] { return combined(CreateRectRgn(0, 0, 10, 10), CreateRectRgn(0, 0, 0, 0), RGN_AND); },
     NULLREGION,
     {0, 0, 0, 0},
     {{{5, 5}, false}}},
    {"small circle",
     [] { return CreateEllipticRgn(8, 8, 12, 12); },
     COMPLEXREGION,
     {8, 8, 12, 12},
     {{{8, 8}, false},
      {{9, 8}, true},
      {{10, 8}, true},
      {{11, 8}, false},
      {{8, 9}, true},
      {{11, 10}, true},
      {{12, 10}, false},
      {{10, 11}, true},
      {{11, 11}, false}}},
    {"ellipse",
     [] { return CreateEllipticRgn(0, 0, 40, 20); },
     COMPLEXREGION,
     {0, 0, 40, 20},
     {{{0, 10}, true}, {{39, 9}, true}, {{20, 0}, true}, {{20, 19}, true}, {{1, 1}, false}, {{38, 18}, false}}},
    {"hexagon",
     [] { return hexregion(20, 20); },
     COMPLEXREGION,
     {3, 0, 37, 40},
     {{{20, 20}, true},
      {{3, 20}, true},
      {{36, 20}, true},
      {{37, 20}, false},
      {{2, 20}, false},
      {{19, 0}, true},
      {{20, 0}, true},
      {{18, 0}, false},
      {{21, 0}, false},
      {{20, 39}, true},
      {{21, 39}, false},
      {{11, 5}, true},
      {{10, 5}, false}}},
    {"two hexagons side by side unite along their shared edge",
     [] { return combined(hexregion(20, 20), hexregion(54, 20), RGN_OR); },
     COMPLEXREGION,
     {3, 0, 71, 40},
     {{{36, 20}, true}, {{37, 20}, true}, {{38, 20}, true}, {{37, 5}, false}, {{54, 20}, true}}},
    {"hexagon cut by a viewport rectangle",
     [] { return combined(hexregion(20, 20), CreateRectRgn(0, 10, 40, 30), RGN_AND); },
     SIMPLEREGION,
     {3, 10, 37, 30},
     {{{3, 10}, true}, {{36, 29}, true}, {{20, 9}, false}, {{20, 30}, false}}},
    {"circle united with a rectangle",
     [] { return combined(CreateEllipticRgn(8, 8, 12, 12), CreateRectRgn(12, 9, 20, 11), RGN_OR); },
     COMPLEXREGION,
     {8, 8, 20, 12},
     {{{9, 8}, true}, {{11, 8}, false}, {{11, 10}, true}, {{12, 10}, true}, {{19, 9}, true}, {{19, 11}, false}}},
    {"hexagon intersected with a circle around its corner",
     [] { return combined(hexregion(20, 20), CreateEllipticRgn(27, 0, 47, 20), RGN_AND); },
     COMPLEXREGION,
     {27, 5, 37, 20},
     {{{36, 10}, true}, {{37, 10}, false}, {{30, 10}, true}, {{28, 3}, false}}},
    {"hexagon with a circle in its middle removed",
     [] { return combined(hexregion(20, 20), CreateEllipticRgn(15, 15, 25, 25), RGN_DIFF); },
     COMPLEXREGION,
     {3, 0, 37, 40},
     {{{20, 20}, false}, {{14, 20}, true}, {{25, 20}, true}, {{24, 20}, false}}},
};

class Regions : public testing::TestWithParam<RegionCase> {};

TEST_P(Regions, KindBoxAndHits) {
  HRGN r = GetParam().build();
  ASSERT_NE(r, nullptr);
  // Starts at values that no row expects, so the empty regions' box of zeros shows that GetRgnBox
  // really wrote it.
  RECT box{-1, -1, -1, -1};
  EXPECT_EQ(GetRgnBox(r, &box), GetParam().kind);
  EXPECT_EQ(box.left, GetParam().box.left);
  EXPECT_EQ(box.top, GetParam().box.top);
  EXPECT_EQ(box.right, GetParam().box.right);
  EXPECT_EQ(box.bottom, GetParam().box.bottom);
  for (auto [p, inside] : GetParam().hits) EXPECT_EQ(PtInRegion(r, p.x, p.y), inside) << p.x << "," << p.y;
  DeleteObject(r);
}

INSTANTIATE_TEST_SUITE_P(Gdi, Regions, testing::ValuesIn(regioncases), CaseName());

TEST(Regions, PolygonRegionHoldsThePixelsWhoseCentresLieInside) {
  // A slanted triangle, checked pixel by pixel against the even-odd rule.
  POINT p[3] = {{2, 3}, {37, 11}, {13, 36}};
  HRGN r = CreatePolygonRgn(p, 3, ALTERNATE);
  // Counts the edges crossed by a ray going right from (x, y); an odd count means inside. j trails
  // i, starting at 2, so the closing edge is included.
  auto inside = [&](double x, double y) {
    bool in = false;
    for (int i = 0, j = 2; i < 3; j = i++) {
      // An edge counts when its ends lie on different sides of y, so a horizontal edge is skipped
      // and the divisor is never zero. On row 3, y is 3.5 and the edges cross at x = 2.17 and
      // 4.19, so the centres 2.5 and 3.5 are inside and 4.5 is not.
      if ((p[i].y > y) != (p[j].y > y) && x < double(p[j].x - p[i].x) * (y - p[i].y) / double(p[j].y - p[i].y) + p[i].x)
        in = !in;
    }
    return in;
  };
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(PtInRegion(r, x, y) != 0, inside(x + 0.5, y + 0.5)) << x << "," << y;
  DeleteObject(r);
}

TEST(Regions, SelfIntersectingPolygonFollowsItsFillMode) {
  // A bow tie drawn twice over: alternate leaves the doubled part out, winding keeps it.
  POINT p[8] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}, {20, 0}, {20, 20}, {0, 20}};
  // The points trace the same square twice in one direction. A ray from its middle crosses two
  // edges, an even count, but the winding number is 2, which is not zero.
  HRGN alternate = CreatePolygonRgn(p, 8, ALTERNATE);
  HRGN winding = CreatePolygonRgn(p, 8, WINDING);
  EXPECT_FALSE(PtInRegion(alternate, 10, 10));
  EXPECT_TRUE(PtInRegion(winding, 10, 10));
  DeleteObject(alternate);
  DeleteObject(winding);
}

TEST(Regions, CombineIntoOneOfItsSourcesAndOffset) {
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateEllipticRgn(5, 5, 25, 25);
  // The destination is also the first source, so the union must not lose the old contents of a
  // while it is being built.
  EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), COMPLEXREGION);
  PointSet before = pointsof(a, -5, 40);
  EXPECT_EQ(OffsetRgn(a, 3, -2), COMPLEXREGION);
  PointSet moved;
  // The expected set is shifted by hand: (0, 0) becomes (3, -2), which is why the window starts
  // below zero.
  for (auto [x, y] : before) moved.insert({x + 3, y - 2});
  EXPECT_EQ(pointsof(a, -5, 40), moved);
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(copy, a, nullptr, RGN_COPY), COMPLEXREGION);
  EXPECT_TRUE(EqualRgn(copy, a));
  // Equal pixels could still be cut up differently, so the number of underlying rectangles is
  // compared as well.
  EXPECT_EQ(cairo_region_num_rectangles(gdi_regionrects(copy)), cairo_region_num_rectangles(gdi_regionrects(a)));
  for (HRGN r : {a, b, copy}) DeleteObject(r);
}

TEST(Regions, FillRgnPaintsExactlyTheRegion) {
  MemorySurface s(40, 40);
  HRGN r = hexregion(20, 20);
  HBRUSH brush = CreateSolidBrush(red);
  EXPECT_TRUE(FillRgn(s.dc, r, brush));
  // Checks both directions: a region pixel left unpainted fails, and so does a red pixel outside
  // the region.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(s.at(x, y) == red, PtInRegion(r, x, y) != 0) << x << "," << y;
  DeleteObject(brush);
  DeleteObject(r);
}

}  // namespace
