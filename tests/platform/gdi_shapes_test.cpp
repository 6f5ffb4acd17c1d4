// Pixel facts of the drawing calls on memory surfaces.
#include <cmath>
#include <functional>

#include "tests/platform/gdi_testsupport.h"

namespace {

// One row of the table: draw receives a new white 40 by 40 surface with the default black pen and
// white brush, changes what it needs, and facts lists the colours expected at chosen pixels
// afterwards.
struct ShapeCase {
  const char* name;
  std::function<void(HDC)> draw;
  std::vector<PixelFact> facts;
};
ZEMU_CASE_PRINTS_ITS_NAME(ShapeCase)

void withbrush(HDC dc, COLORREF c) { DeleteObject(SelectObject(dc, CreateSolidBrush(c))); }

// Replaces the selected pen and deletes the one it displaces. The style names no end cap, which
// for a geometric pen means round caps; the wide line case depends on that.
void withpen(HDC dc, int width, COLORREF c) {
  LOGBRUSH lb{BS_SOLID, c, 0};
  DeleteObject(SelectObject(dc, ExtCreatePen(PS_GEOMETRIC | PS_SOLID, DWORD(width), &lb, 0, nullptr)));
}

std::vector<POINT> pentagram(int cx, int cy, int r) {
  std::vector<POINT> p;
  for (int i = 0; i < 5; ++i) {
    // Each step turns 144 degrees, so every edge skips a vertex and the edges cross. The first
    // angle points up because y grows downward: with centre (20, 20) and radius 18 the first two
    // points are (20, 2) and (31, 35).
    double a = -M_PI / 2 + i * 4 * M_PI / 5;
    p.push_back(POINT{LONG(std::lround(cx + r * std::cos(a))), LONG(std::lround(cy + r * std::sin(a)))});
  }
  return p;
}

const std::vector<ShapeCase> shapecases = {
    {"line leaves out its end pixel",
     [](HDC dc) {
       MoveToEx(dc, 2, 2, nullptr);
       LineTo(dc, 10, 2);
       MoveToEx(dc, 0, 10, nullptr);
       // The diagonal obeys the same rule as the horizontal line: it stops one step short, at (4,
       // 14).
       LineTo(dc, 5, 15);
     },
     {{2, 2, black}, {9, 2, black}, {10, 2, white}, {1, 2, white}, {0, 10, black}, {4, 14, black}, {5, 15, white}}},
    {"line to the left and upward",
     [](HDC dc) {
       MoveToEx(dc, 20, 20, nullptr);
       LineTo(dc, 10, 20);
       // Starts at (10, 20), the pixel the previous line left out, so the corner is inked after
       // all.
       LineTo(dc, 10, 12);
     },
     {{20, 20, black}, {11, 20, black}, {10, 20, black}, {10, 13, black}, {10, 12, white}, {21, 20, white}}},
    {"polyline draws every point but the last",
     [](HDC dc) {
       POINT p[3] = {{5, 5}, {15, 5}, {15, 15}};
       Polyline(dc, p, 3);
     },
     {{5, 5, black}, {15, 5, black}, {15, 14, black}, {15, 15, white}}},
    {"rectangle frame on the box edges, right and bottom excluded",
     [](HDC dc) {
       withbrush(dc, red);
       // The outline takes columns 5 and 14 and rows 5 and 11, which leaves x 6..13 and y 6..10
       // for the brush.
       Rectangle(dc, 5, 5, 15, 12);
     },
     {{5, 5, black},
      {14, 5, black},
      {15, 5, white},
      {5, 11, black},
      {5, 12, white},
      {14, 11, black},
      {6, 6, red},
      {13, 10, red},
      {4, 8, white}}},
    {"hollow rectangle keeps its inside",
     [](HDC dc) {
       SelectObject(dc, GetStockObject(NULL_BRUSH));
       Rectangle(dc, 5, 5, 15, 12);
     },
     {{5, 5, black}, {14, 11, black}, {10, 8, white}}},
    {"rectangle with a 3-pixel pen: the frame is centred on the edges",
     [](HDC dc) {
       withpen(dc, 3, blue);
       withbrush(dc, red);
       // The right edge is centred on column 29, the last one in the box, so the pen covers
       // 28..30. The left edge covers 9..11 around column 10.
       Rectangle(dc, 10, 10, 30, 30);
     },
     {{9, 20, blue}, {11, 20, blue}, {12, 20, red}, {8, 20, white}, {30, 20, blue}, {31, 20, white}, {20, 27, red}}},
    {"ellipse touches the box edges, right and bottom excluded",
     [](HDC dc) {
       withbrush(dc, red);
       Ellipse(dc, 10, 10, 30, 20);
     },
     {{10, 14, black},
      {9, 14, white},
      {29, 15, black},
      {30, 15, white},
      {20, 10, black},
      {20, 9, white},
      {19, 19, black},
      {20, 20, white},
      {20, 15, red},
      {10, 10, white},
      {29, 19, white}}},
    {"square polygon: outline through every vertex, filled inside",
     [](HDC dc) {
       withbrush(dc, red);
       POINT p[4] = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
       // Unlike Rectangle, Polygon inks the far corner: (15, 15) is a vertex and belongs to the
       // outline.
       Polygon(dc, p, 4);
     },
     {{5, 5, black}, {15, 15, black}, {15, 10, black}, {10, 10, red}, {6, 14, red}, {16, 10, white}, {10, 16, white}}},
    {"pentagram filled alternate leaves its centre empty",
     [](HDC dc) {
       withbrush(dc, red);
       auto p = pentagram(20, 20, 18);
       // The fill mode is still the default, ALTERNATE. The edges go round the centre twice, an
       // even count, so it stays white while the points of the star are filled.
       Polygon(dc, p.data(), 5);
     },
     {{20, 20, white}, {20, 6, red}, {20, 2, black}, {20, 0, white}}},
    {"pentagram filled winding fills its centre",
     [](HDC dc) {
       withbrush(dc, red);
       // Must come before Polygon, which reads the mode from the device context. The centre's
       // winding number is 2, not zero, so it is filled.
       SetPolyFillMode(dc, WINDING);
       auto p = pentagram(20, 20, 18);
       Polygon(dc, p.data(), 5);
     },
     {{20, 20, red}, {20, 6, red}, {20, 2, black}}},
    {"triangle with a hollow brush is only outlined",
     [](HDC dc) {
       SelectObject(dc, GetStockObject(NULL_BRUSH));
       POINT p[3] = {{5, 30}, {35, 30}, {20, 5}};
       Polygon(dc, p, 3);
     },
     {{5, 30, black}, {35, 30, black}, {20, 5, black}, {20, 20, white}}},
    {"wide pen line is centred and has round caps",
     [](HDC dc) {
       withpen(dc, 5, blue);
       MoveToEx(dc, 5, 20, nullptr);
       // Width 5 covers rows 18..22, and the round cap carries the ink about two and a half pixels
       // past x = 30.
       LineTo(dc, 30, 20);
     },
     {{15, 18, blue}, {15, 22, blue}, {15, 17, white}, {15, 23, white}, {32, 20, blue}, {34, 20, white}}},
    {"round rectangle leaves its corners",
     [](HDC dc) {
       withbrush(dc, red);
       RoundRect(dc, 5, 5, 35, 35, 12, 12);
     },
     {{5, 5, white}, {20, 5, black}, {5, 20, black}, {34, 20, black}, {20, 20, red}}},
    {"bezier ends on its last point",
     [](HDC dc) {
       POINT p[4] = {{5, 35}, {10, 5}, {30, 5}, {35, 35}};
       // Both end points are inked here, while LineTo leaves its last one out.
       PolyBezier(dc, p, 4);
     },
     {{5, 35, black}, {35, 35, black}, {20, 20, white}}},
    {"dashed line: gaps in the background colour, or left alone when transparent",
     [](HDC dc) {
       DeleteObject(SelectObject(dc, CreatePen(PS_DASH, 1, red)));
       // The background mode is still the default, OPAQUE, so the gaps take this colour. The facts
       // pin a dash of 18 pixels, 0..17, and a gap of 6, 18..23.
       SetBkColor(dc, green);
       MoveToEx(dc, 0, 5, nullptr);
       LineTo(dc, 40, 5);
       SetBkMode(dc, TRANSPARENT);
       MoveToEx(dc, 0, 8, nullptr);
       LineTo(dc, 40, 8);
     },
     {{0, 5, red}, {17, 5, red}, {18, 5, green}, {23, 5, green}, {24, 5, red}, {17, 8, red}, {18, 8, white}}},
    {"fill rect excludes right and bottom",
     [](HDC dc) {
       RECT r{3, 4, 8, 9};
       HBRUSH b = CreateSolidBrush(green);
       FillRect(dc, &r, b);
       // The brush was passed to FillRect and never selected, so it can be deleted straight away.
       DeleteObject(b);
     },
     {{3, 4, green}, {7, 8, green}, {8, 8, white}, {7, 9, white}, {2, 4, white}}},
    {"drawing is clipped to the surface",
     [](HDC dc) {
       withbrush(dc, red);
       // The centre is the surface's corner (0, 0), so one quarter shows, with its outline
       // reaching column 19.
       Ellipse(dc, -20, -20, 20, 20);
       MoveToEx(dc, -100, 39, nullptr);
       LineTo(dc, 100, 39);
     },
     {{0, 0, red}, {0, 39, black}, {39, 39, black}, {19, 0, black}}},
};

class Shapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, PixelFacts) {
  // A new surface for each case keeps pens, brushes and modes from leaking into the next one.
  MemorySurface s(40, 40);
  GetParam().draw(s.dc);
  for (const PixelFact& f : GetParam().facts) EXPECT_EQ(s.at(f.x, f.y), f.colour) << describe(f);
}

INSTANTIATE_TEST_SUITE_P(Gdi, Shapes, testing::ValuesIn(shapecases), CaseName());

TEST(Shapes, EllipseIsSymmetricAndStaysInItsBox) {
  // The boxes include a single pixel, the full surface and an odd width of 7, where the middle
  // column mirrors onto itself.
  for (RECT box : {RECT{3, 4, 27, 18}, RECT{10, 10, 11, 11}, RECT{0, 0, 40, 40}, RECT{5, 5, 12, 30}}) {
    MemorySurface s(40, 40);
    Ellipse(s.dc, box.left, box.top, box.right, box.bottom);
    // inkbox reports right and bottom one past the last inked pixel, so they compare directly with
    // the box passed to Ellipse.
    RECT ink = s.inkbox();
    EXPECT_EQ(ink.left, box.left);
    EXPECT_EQ(ink.top, box.top);
    EXPECT_EQ(ink.right, box.right);
    EXPECT_EQ(ink.bottom, box.bottom);
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) {
        // The -1 accounts for the excluded edge: in the box 3..27, column 3 mirrors to 26.
        int mx = box.left + box.right - 1 - x, my = box.top + box.bottom - 1 - y;
        ASSERT_EQ(s.at(x, y), s.at(mx, y)) << x << "," << y;
        ASSERT_EQ(s.at(x, y), s.at(x, my)) << x << "," << y;
      }
  }
}

TEST(Shapes, PolygonFillMeetsItsOutlineWithoutGaps) {
  // Every pixel inside the triangle's box is either outside (white) or reached from the
  // outline: no white hole is enclosed by the black outline and the red fill.
  MemorySurface s(60, 60);
  withbrush(s.dc, red);
  POINT p[3] = {{3, 50}, {55, 40}, {20, 4}};
  Polygon(s.dc, p, 3);
  int redcount = 0;
  for (int y = 0; y < 60; ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < 60; ++x) {
      if (s.at(x, y) != white) {
        if (first < 0) first = x;
        last = x;
      }
      if (s.at(x, y) == red) ++redcount;
    }
    // A row without ink keeps first at -1 and is skipped.
    for (int x = first; first >= 0 && x <= last; ++x) ASSERT_NE(s.at(x, y), white) << x << "," << y;
  }
  // A blank surface would pass the row check, so the fill must also be substantial; the triangle's
  // area is 1111 pixels.
  EXPECT_GT(redcount, 500);
}

}  // namespace

namespace {

TEST(Shapes, AbsurdCoordinatesAreRefusedOrClippedQuickly) {
  MemorySurface s(40, 40);
  // huge fits in an int, but the distance from -huge to huge does not. far, 1048576, lies within
  // the accepted range although it is well outside the surface.
  const int huge = 2000000000, far = 1 << 20;
  MoveToEx(s.dc, -huge, 20, nullptr);
  LineTo(s.dc, huge, 20);
  EXPECT_EQ(s.at(20, 20), white) << "beyond the coordinate range nothing is drawn";
  MoveToEx(s.dc, -far, 10, nullptr);
  LineTo(s.dc, far, 10);
  EXPECT_EQ(s.at(0, 10), black) << "a very long line still crosses the surface";
  EXPECT_EQ(s.at(39, 10), black);
  EXPECT_FALSE(Ellipse(s.dc, -huge, -huge, huge, huge));
  // Fills the whole surface with the default white brush, so the line on row 10 has to be checked
  // before this call.
  EXPECT_TRUE(Ellipse(s.dc, -far, -far, far, far));
  POINT p[3] = {{-huge, 0}, {huge, 0}, {0, huge}};
  EXPECT_FALSE(Polygon(s.dc, p, 3));
  EXPECT_EQ(CreatePolygonRgn(p, 3, ALTERNATE), nullptr);
  EXPECT_EQ(CreateEllipticRgn(0, 0, 10, 1 << 20), nullptr);
  // 900 million pixels: at four bytes each the size would no longer fit in a signed 32-bit
  // integer.
  EXPECT_EQ(CreateCompatibleBitmap(s.dc, 30000, 30000), nullptr);
  POINT q[3] = {{-far, 0}, {far, 0}, {0, far}};
  withbrush(s.dc, red);
  EXPECT_TRUE(Polygon(s.dc, q, 3));
  EXPECT_EQ(s.at(20, 30), red) << "only the visible rows are filled";
  // Edges at the ends of the integer range: refused, or cut to the surface before any sum.
  const int lo = INT32_MIN, hi = INT32_MAX;
  EXPECT_FALSE(Rectangle(s.dc, lo, lo, hi, hi));
  RECT everything{lo, lo, hi, hi};
  // The same bounds that Rectangle refuses are clipped here. The black it leaves also shows that
  // the green found later at (39, 39) was copied.
  EXPECT_EQ(FillRect(s.dc, &everything, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
  EXPECT_EQ(s.at(39, 39), black);
  EXPECT_FALSE(TextOutA(s.dc, hi, hi, "x", 1));
  EXPECT_EQ(SetPixel(s.dc, hi, lo, red), CLR_INVALID);
  MemorySurface other(10, 10, green);
  EXPECT_TRUE(BitBlt(s.dc, lo, lo, hi, hi, other.dc, hi, hi, SRCCOPY));
  // Source column 0 would land at 35 - (lo + 10) = 2147483673, just past INT32_MAX. Nothing
  // overlaps, yet the call succeeds.
  EXPECT_TRUE(BitBlt(s.dc, 35, 35, hi, hi, other.dc, lo + 10, 0, SRCCOPY));
  // Source pixels 0..9 land on 30..39, so (39, 39) receives (9, 9).
  EXPECT_TRUE(BitBlt(s.dc, 30, 30, hi, hi, other.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(s.at(39, 39), green) << "what both surfaces hold is still copied";
  EXPECT_FALSE(StretchBlt(s.dc, lo, 0, hi, 10, other.dc, 0, 0, 10, 10, SRCCOPY));
  HRGN wide = CreateRectRgn(lo, lo, hi, hi);
  RECT box{};
  EXPECT_EQ(GetRgnBox(wide, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 1 << 27) << "a region stops at the coordinate range";
  EXPECT_EQ(OffsetRgn(wide, hi, 0), RGN_ERROR);
  // The refused move must leave the region usable: a shift by zero still reports one rectangle.
  EXPECT_EQ(OffsetRgn(wide, 0, 0), SIMPLEREGION);
  DeleteObject(wide);
}

}  // namespace
