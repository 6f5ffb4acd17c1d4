// DrawContext pixel primitives: the GDI calls they make, in device coordinates, and their pixels.
#include <gmock/gmock.h>

#include <functional>

#include "draw/drawcontext.h"
#include "draw/gdicalls.h"
#include "draw/gdiholders.h"
#include "platform/handles.h"
#include "tests/platform/gdi_testsupport.h"

namespace {

using testing::ElementsAre;

// Feeds shapes given around an origin, with y up, to a DrawContext and checks what reaches GDI.
// The table cases pair one draw call with the exact shape calls it should cause; PrimitiveCalls
// runs each on a fresh surface and context, so no case inherits state from another. The separate
// tests cover long point lists, the rotation arithmetic, pen and brush lifetime, and real pixels.
// Pens and brushes live in the global penholder and brushholder, so a test that sets them has to
// release them before its surface goes.
struct CallCase {
  const char* name;
  std::function<void(DrawContext&)> draw;
  std::vector<std::string> calls;  // the shape calls only
};
ZEMU_CASE_PRINTS_ITS_NAME(CallCase)

class PrimitiveCalls : public testing::TestWithParam<CallCase> {};

// A device point is (100 + x, 200 - y) for every case. The recorder is made after the context is
// set up and only() keeps the listed shape calls, so pen or brush traffic can't disturb the
// comparison, while an extra or reordered shape call fails it.
TEST_P(PrimitiveCalls, MakeTheseShapeCalls) {
  MemorySurface s(300, 300);
  DrawContext c;
  c.setpagedc(s.dc);
  // Different values for x and y make swapped axes show up, and leave room on the 300 x 300
  // surface for the widest case, the hexagon, which spans 68 to 132 across and 172 to 228 down.
  c.originx = 100;
  c.originy = 200;
  GdiRecorder record;
  GetParam().draw(c);
  EXPECT_EQ(record.only({"MoveToEx", "LineTo", "Polygon", "Polyline", "PolyBezier", "Ellipse", "RoundRect"}),
            GetParam().calls);
}

// Shared by several cases and not const: the polyline cases expect the points as written here,
// after the polygon case has drawn them shifted by (5, 5). A draw call that moved its input in
// place would break them.
POINT square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// Half sizes are whole numbers: the 5 x 3 rectangle reaches 5 / 2 = 2 and 3 / 2 = 1 from its
// centre, and the round rectangle 21 wide reaches 10, from 90 to 110. In the quarter turn, corner
// (-4, -1) becomes (1, -4), and around (10, 0) that is device (111, 204). Rotated shapes repeat
// their first point at the end. The grid of 2 x 1 cells, each 10 x 20, covers 20 x 20 around the
// origin: three vertical lines, then two horizontal ones.
INSTANTIATE_TEST_SUITE_P(DrawContext, PrimitiveCalls,
                         testing::Values(CallCase{"line from the origin goes up and right",
                                                  [](DrawContext& c) { c.drawline(0, 0, 10, 10); },
                                                  {"MoveToEx(100,200)", "LineTo(110,190)"}},
                                         CallCase{"polygon offset with y up",
                                                  [](DrawContext& c) { c.drawpolygon(5, 5, square, 4); },
                                                  {"Polygon(105,195 115,195 115,185 105,185)"}},
                                         CallCase{"polygon of no points draws nothing",
                                                  [](DrawContext& c) {
                                                    // A count of zero or less has to stop the call
                                                    // before GDI is reached, even though the points are
                                                    // valid.
                                                    c.drawpolygon(0, 0, square, 0);
                                                    c.drawpolygon(0, 0, square, -3);
                                                    // The reverse case: a positive count with no points
                                                    // must return before the array is read.
                                                    c.drawpolygon(0, 0, nullptr, 4);
                                                    c.drawpolyline(square, 0);
                                                  },
                                                  {}},
                                         CallCase{"rotated rectangle of odd width spans -2 to 2",
                                                  [](DrawContext& c) { c.drawrotatedrect(0, 0, 0, 5, 3); },
                                                  {"Polygon(98,201 102,201 102,199 98,199 98,201)"}},
                                         CallCase{"rotated rectangle turned a quarter",
                                                  [](DrawContext& c) { c.drawrotatedrect(10, 0, 90, 8, 2); },
                                                  {"Polygon(111,204 111,196 109,196 109,204 111,204)"}},
                                         CallCase{"hexagon of radius 31 has radius 32",
                                                  [](DrawContext& c) { c.drawhex(0, 0, 0, 31); },
                                                  {"Polygon(132,200 116,172 84,172 68,200 84,228 116,228 132,200)"}},
                                         CallCase{"hexagon triangle upward",
                                                  [](DrawContext& c) { c.drawhextriangle(0, 0, 1, 0, 32); },
                                                  {"Polygon(100,200 132,200 116,172 100,200)"}},
                                         CallCase{"circle of radius 0 asks for an empty box",
                                                  [](DrawContext& c) { c.drawcircle(3, 4, 0); },
                                                  {"Ellipse(103,196,103,196)"}},
                                         CallCase{"ellipse around its centre",
                                                  [](DrawContext& c) { c.drawellipse(0, 0, 20, 10); },
                                                  {"Ellipse(80,190,120,210)"}},
                                         CallCase{"round rectangle around its centre",
                                                  [](DrawContext& c) { c.drawroundrect(0, 0, 21, 10, 4); },
                                                  {"RoundRect(90,195,110,205,4,4)"}},
                                         CallCase{"polyline of four points is a Bezier",
                                                  [](DrawContext& c) { c.drawpolyline(square, 4); },
                                                  {"PolyBezier(100,200 110,200 110,190 100,190)"}},
                                         CallCase{"polyline of three points is a polyline",
                                                  [](DrawContext& c) { c.drawpolyline(square, 3); },
                                                  {"Polyline(100,200 110,200 110,190)"}},
                                         CallCase{"centred segment turned a quarter",
                                                  [](DrawContext& c) { c.drawrotatedsegment(0, 0, 90, 10, 1); },
                                                  {"Polygon(100,205 100,195)"}},
                                         CallCase{"line grid of 2 x 1 cells, centred",
                                                  [](DrawContext& c) { c.drawlinegrid(0, 0, 2, 1, 10, 20, 1); },
                                                  {"MoveToEx(90,210)", "LineTo(90,190)", "MoveToEx(100,210)",
                                                   "LineTo(100,190)", "MoveToEx(110,210)", "LineTo(110,190)",
                                                   "MoveToEx(90,210)", "LineTo(110,210)", "MoveToEx(90,190)",
                                                   "LineTo(110,190)"}}),
                         CaseName());

// Forty points are far more than the table cases use, so a fixed or truncated point buffer would
// show in the last points of either call.
TEST(DrawContextPrimitives, LongPolygonKeepsEveryPoint) {
  MemorySurface s(300, 300);
  DrawContext c;
  c.setpagedc(s.dc);
  c.originx = 100;
  c.originy = 200;
  std::vector<POINT> points;
  // The y values alternate between 0 and 1, so neighbours differ in both coordinates: point 38
  // lands on (138, 200) and point 39 on (139, 199).
  for (int i = 0; i < 40; ++i) points.push_back(POINT{i, i % 2});
  GdiRecorder record;
  c.drawpolygon(0, 0, points.data(), 40);
  // A Bezier run needs one start point and three more for each curve, so 40 points make 13 curves.
  // The count alone picks the call, as with four points against three in the table.
  c.drawpolyline(points.data(), 40);  // 40 mod 3 is 1: a Bezier
  const std::vector<std::string> calls = record.only({"Polygon", "PolyBezier"});
  // Stops the test here on a wrong count, since the lines below index both entries.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].substr(0, 28), "Polygon(100,200 101,199 102,");
  EXPECT_EQ(calls[0].substr(calls[0].size() - 16), "138,200 139,199)");
  EXPECT_EQ(calls[1].substr(calls[1].size() - 16), "138,200 139,199)");
}

TEST(DrawContextPrimitives, RotatingAQuarterIsExact) {
  DrawContext c;
  // A quarter turn maps (x, y) to (-y, x), so (3, -7) becomes (7, 3). The points are rewritten in
  // place, and no device context is needed.
  POINT p[2] = {{10, 0}, {3, -7}};
  c.rotatepoints(90, p, 2);
  EXPECT_EQ(p[0].x, 0);
  EXPECT_EQ(p[0].y, 10);
  EXPECT_EQ(p[1].x, 7);
  EXPECT_EQ(p[1].y, 3);
  EXPECT_EQ(c.tracepoints(p, 2), "xy=0,10xy=7,3");
}

TEST(DrawContextPrimitives, PensAndBrushesGoThroughTheSharedHolders) {
  MemorySurface s(40, 40);
  DrawContext c;
  c.setpagedc(s.dc);
  GetStockObject(NULL_BRUSH);  // stock objects are made on first use: not in the counts
  size_t brushes = handlecount(HandleKind::brush), pens = handlecount(HandleKind::pen);
  GdiRecorder record;
  c.setbrush(red);
  c.setbrush(green);
  // Two brushes were made but only one more is alive: setting green deleted red.
  EXPECT_EQ(handlecount(HandleKind::brush), brushes + 1);
  c.setpen(3, blue);
  c.setpenmm(0.5f, blue);  // 300 dpi: 5 px
  // The style is added to the geometric flag: 65536 + 2 for PS_DOT gives the 65538 in the record,
  // with a width of 1.
  c.setpenstyle(PS_DOT, red);
  EXPECT_EQ(handlecount(HandleKind::pen), pens + 1);
  EXPECT_EQ(c.penbrush.lbColor, red);
  // Hollow selects the stock brush and creates nothing, so the record goes straight from brush2 to
  // brush3.
  c.setbrushorhollow(nofill);
  EXPECT_EQ(GetCurrentObject(s.dc, OBJ_BRUSH), GetStockObject(NULL_BRUSH));
  c.setbrushorhollow(blue);
  EXPECT_EQ(record.only({"ExtCreatePen", "CreateSolidBrush"}),
            (std::vector<std::string>{"CreateSolidBrush(0x0000FF)=brush1", "CreateSolidBrush(0x00FF00)=brush2",
                                      "ExtCreatePen(65536,3,0xFF0000)=pen1", "ExtCreatePen(65536,5,0xFF0000)=pen2",
                                      "ExtCreatePen(65538,1,0x0000FF)=pen3", "CreateSolidBrush(0xFF0000)=brush3"}));
  // The holders are global and would otherwise carry these objects into the next test. Releasing
  // them while the surface still exists also lets the counts return to where they began.
  brushholder.release();
  penholder.release();
  EXPECT_EQ(handlecount(HandleKind::brush), brushes);
  EXPECT_EQ(handlecount(HandleKind::pen), pens);
}

TEST(DrawContextPrimitives, FilledHexagonPixels) {
  MemorySurface s(100, 100);
  DrawContext c;
  c.setpagedc(s.dc);
  c.originx = 50;
  c.originy = 50;
  c.setpen(1, blue);
  c.setbrush(red);
  // Radius 30 is kept as it is, unlike 31 in the table, which becomes 32. The pixel pairs below
  // sit on the outline and one step outside it, so an error of a single pixel is caught.
  c.drawhex(0, 0, 0, 30);
  EXPECT_EQ(s.at(50, 50), red);
  EXPECT_EQ(s.at(80, 50), blue);  // vertex 0 at (30, 0)
  EXPECT_EQ(s.at(81, 50), white);
  EXPECT_EQ(s.at(50, 24), blue);  // top edge at y = 26 (30 sin 60)
  EXPECT_EQ(s.at(50, 23), white);
  brushholder.release();
  penholder.release();
}

}  // namespace
