// The board painters on fixture grids: pixel facts, the GDI calls where their arguments matter, a PNG.
#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "draw/cursors.h"
#include "draw/gdicalls.h"
#include "draw/highlight.h"
#include "draw/layers.h"
#include "tests/draw/boardfixture.h"
#include "tests/draw/drawsupport.h"

namespace {

using testing::ElementsAreArray;

// Pan arrows of the fixture surfaces (400 x 300): right, left, upper, lower, client pixels.
void setarrows() {
  const POINT shapes[4][4] = {{{390, 150}, {370, 140}, {370, 160}, {390, 150}},
                              {{10, 150}, {30, 140}, {30, 160}, {10, 150}},
                              {{200, 5}, {190, 25}, {210, 25}, {200, 5}},
                              {{200, 295}, {190, 275}, {210, 275}, {200, 295}}};
  std::copy(&shapes[0][0], &shapes[0][0] + 16, &arrowtriangles[0][0]);
}

// A cell's centre, clear of its sides, of the lines and of the hexagon's dot.
struct Spot {
  int x, y;
};
Spot inside(const Board& b, int cell) { return Spot{b.getcellx(cell), b.getcelly(cell)}; }

// Blue ink, whole or blended with the pale yellow of a cell.
bool bluish(COLORREF c) { return (c & 0xFF) < 0xC0 && ((c >> 8) & 0xFF) < 0xC0 && (c >> 16) > 0x90; }

int markraise(int size) { return size == 40 ? 5 : size == 50 ? 6 : size == 60 ? 8 : 9; }

}  // namespace

// ---- Calls whose arguments matter, at the four cell sizes.

struct SizeCase {
  const char* name;
  int16_t size;
  std::vector<std::string> texts;  // digit font and text, mark font and text
  std::vector<std::string> pens;
};
ZEMU_CASE_PRINTS_ITS_NAME(SizeCase)

class PainterSizes : public testing::TestWithParam<SizeCase> {};

// One hexagon on a 400 x 300 context centred at (200, 150): a given 3 in cell 1 (:AB, up),
// pencil mark 1 in cell 2 (:AF, down).
TEST_P(PainterSizes, FontsTextPositionsAndPenWidthsFollowTheCellSize) {
  PaintedBoard p(onehex, GetParam().size);
  p.place(1, 3, true);
  p.board.cells[2].marks = 1;
  GdiRecorder record;
  p.paint();
  EXPECT_THAT(record.only({"CreateFontA", "TextOutA"}), ElementsAreArray(GetParam().texts));
  std::vector<std::string> pens;
  for (const std::string& line : record.only({"ExtCreatePen"})) pens.push_back(line.substr(0, line.find('=')));
  EXPECT_THAT(pens, ElementsAreArray(GetParam().pens));
}

// Pens in order: the enclosed cells' 2-px pen, six cell borders, the dots, inner and outer lines.
std::vector<std::string> pensof(int border, int outer) {
  std::string b = "ExtCreatePen(65536," + std::to_string(border) + ",0xFF0000)";
  return {"ExtCreatePen(65536,2,0xFF9999)",
          b,
          b,
          b,
          b,
          b,
          b,
          "ExtCreatePen(65536,1,0x000000)",
          "ExtCreatePen(65536,1,0xFF0000)",
          "ExtCreatePen(65536," + std::to_string(outer) + ",0xFF0000)"};
}

INSTANTIATE_TEST_SUITE_P(
    Board, PainterSizes,
    testing::Values(
        SizeCase{"size 40: digit 22 x 11 centred, its top half a font above the centre; marks 10 x 5 raised 5",
                 40,
                 {"CreateFontA(22,11,0,0,200,0,\"Arial\")=font1", "TextOutA(220,128,\"3\")",
                  "CreateFontA(10,5,0,0,200,0,\"Arial\")=font2", "TextOutA(210,151,\"1\")"},
                 pensof(1, 4)},
        SizeCase{"size 50: digit 27 x 13, marks 12 x 6 raised 6",
                 50,
                 {"CreateFontA(27,13,0,0,200,0,\"Arial\")=font1", "TextOutA(225,123,\"3\")",
                  "CreateFontA(12,6,0,0,200,0,\"Arial\")=font2", "TextOutA(213,152,\"1\")"},
                 pensof(1, 5)},
        SizeCase{"size 60: digit 33 x 16, marks 15 x 7 raised 8",
                 60,
                 {"CreateFontA(33,16,0,0,200,0,\"Arial\")=font1", "TextOutA(230,117,\"3\")",
                  "CreateFontA(15,7,0,0,200,0,\"Arial\")=font2", "TextOutA(216,150,\"1\")"},
                 pensof(1, 6)},
        SizeCase{"size 70: digit 38 x 19, marks 17 x 8 raised 9",
                 70,
                 {"CreateFontA(38,19,0,0,200,0,\"Arial\")=font1", "TextOutA(235,111,\"3\")",
                  "CreateFontA(17,8,0,0,200,0,\"Arial\")=font2", "TextOutA(219,151,\"1\")"},
                 pensof(1, 6)}),
    CaseName());

// ---- Pixel facts on the flower.

class FlowerPixels : public testing::TestWithParam<int16_t> {};

TEST_P(FlowerPixels, FramesFillsDigitsMarksDotsLinesAndArrowsLandInTheirColours) {
  int16_t size = GetParam();
  PaintedBoard p(flower, size, 700, 600);
  Board& b = p.board;
  ASSERT_EQ(b.nhex, 7);
  p.place(1, 3, true);
  p.place(2, 5, false);
  b.cells[3].marks = 0x3F;
  b.cells[2].marks = 0x3F;  // a placed digit hides its marks
  int nomarks = 4;
  ASSERT_EQ(b.cells[nomarks].marks, 0);
  arrowright = 1;
  arrowleft = 0;
  arrowup = arrowdown = 0;
  setarrows();
  p.paint();
  EXPECT_EQ(busycount, 0);
  EXPECT_EQ(paintingflag, 0);

  EXPECT_EQ(p.at(2, 2), cyan);  // the background is left alone
  Spot empty = inside(b, nomarks);
  EXPECT_EQ(p.at(p.dx(empty.x), p.dy(empty.y)), paleyellow);
  int ex = 0, ey = 0;
  b.getcellcentre(b.enclosedcells.getitem(1), ex, ey);
  EXPECT_EQ(p.at(p.dx(ex), p.dy(ey)), lightblue);  // a hole inside the figure
  // Given digit black, placed digit magenta, each near its cell's centre.
  int r = size / 3;
  EXPECT_GT(p.countnear(black, b.getcellx(1), b.getcelly(1), r), 8);
  EXPECT_EQ(p.countnear(magenta, b.getcellx(1), b.getcelly(1), r), 0);
  EXPECT_GT(p.countnear(magenta, b.getcellx(2), b.getcelly(2), r), 8);
  EXPECT_EQ(p.countnear(blue, b.getcellx(2), b.getcelly(2), size / 8), 0);  // no marks under the digit
  // All six marks of cell 3 in blue (smoothed at their edges), each below its raised slot.
  int height = size / 4;
  for (int d = 1; d <= 6; ++d) {
    int x = 0, y = 0;
    b.getmarkpos(3, d, x, y);
    int top = p.dy(y + markraise(size));
    EXPECT_GT(p.countif(bluish, p.dx(x) - 3, top, p.dx(x) + 4, top + height), 2) << "mark " << d;
  }
  // A black dot on every hexagon's centre.
  for (int h = 1; h <= b.nhex; ++h)
    EXPECT_GT(p.countnear(black, b.gethexcentrex(h), b.gethexcentrey(h), 3), 0) << "hexagon " << h;
  // Inner lines are one pixel: blue on the line from the centre to vertex A, fill beside it.
  int ax = 0, ay = 0;
  b.getnodepos("A", ax, ay);
  EXPECT_EQ(p.at(p.dx(ax / 2), p.dy(0)), blue);
  EXPECT_EQ(p.at(p.dx(ax / 2), p.dy(0) - 3), paleyellow);
  // Outer lines are thick: the middle of the outline between vertices AAA and AAB of the east hexagon.
  int ox = 0, oy = 0, qx = 0, qy = 0;
  b.getnodepos("AAA", ox, oy);
  b.getnodepos("AAB", qx, qy);
  int mx = p.dx((ox + qx) / 2), my = p.dy((oy + qy) / 2);
  EXPECT_EQ(p.at(mx, my), blue);
  EXPECT_EQ(p.at(mx - 1, my), blue);
  EXPECT_EQ(p.at(mx + 1, my), blue);
  // The right arrow can act (red), the left cannot (grey); the upper pair is not drawn.
  EXPECT_EQ(p.at(380, 150), red);
  EXPECT_EQ(p.at(20, 150), grey);
  EXPECT_EQ(p.at(200, 20), cyan);
}

INSTANTIATE_TEST_SUITE_P(Board, FlowerPixels, testing::Values(40, 50, 60, 70),
                         [](const auto& info) { return "size" + std::to_string(info.param); });

TEST(BoardPicture, TheFlowerIsWrittenAsAPicture) {
  PaintedBoard p(flower, 40, 400, 300);
  p.place(1, 3, true);
  p.place(5, 4, false);
  p.board.cells[8].marks = 0x3F;
  arrowright = 1;
  setarrows();
  p.paint();
  EXPECT_TRUE(platformtest::savepng(p.surface.dc, "painted_flower.png"));
}

// ---- What the state changes.

TEST(BoardPainters, OutsideThePlayViewOnlyGivensShowAndNoDots) {
  PaintedBoard p(onehex, 40);
  p.place(1, 3, true);
  p.place(4, 5, false);
  colourstate1 = 0;
  GdiRecorder record;
  p.paint();
  EXPECT_THAT(record.only({"TextOutA", "Ellipse"}), ElementsAreArray({"TextOutA(220,128,\"3\")"}));
  EXPECT_THAT(record.only({"SetTextColor"}), ElementsAreArray({"SetTextColor(0x000000)"}));
}

TEST(BoardPainters, OnTheRulesPagesDigitsAreDrawnButNoMarks) {
  PaintedBoard p(onehex, 40);
  p.place(1, 3, true);
  p.board.cells[2].marks = 0x3F;
  programmode = 6;
  GdiRecorder record;
  p.paint();
  EXPECT_THAT(record.only({"TextOutA"}), ElementsAreArray({"TextOutA(220,128,\"3\")"}));
}

TEST(BoardPainters, TheSixesOverlayJoinsLowerNeighboursAndHidesMarks) {
  PaintedBoard p(onehex, 40);
  p.board.cells[2].marks = 0x3F;
  sixesflag = 1;
  GdiRecorder record;
  p.paint();
  std::vector<std::string> shapes = record.only({"TextOutA", "Ellipse"});
  // A radius-4 circle on each cell, the lines first; then the dot (radius 2) on the hexagon.
  EXPECT_THAT(shapes,
              ElementsAreArray({"Ellipse(216,135,224,143)", "Ellipse(216,157,224,165)", "Ellipse(196,122,204,130)",
                                "Ellipse(176,135,184,143)", "Ellipse(176,157,184,165)", "Ellipse(196,170,204,178)",
                                "Ellipse(198,148,202,152)"}));
  // Every cell of a hexagon touches the five others: 15 lines, each drawn once from the higher cell.
  int overlay = 0;
  for (const std::string& line : record.calls()) {
    if (line.rfind("Ellipse(198", 0) == 0) break;
    overlay += line.rfind("LineTo(", 0) == 0;
  }
  EXPECT_EQ(overlay, 15);
  EXPECT_GT(p.countnear(green, 20, 11, 4), 0);
}

TEST(BoardPainters, HintsFillTheEmptyCellsThatMayTakeTheCurrentDigit) {
  PaintedBoard p(onehex, 40);
  p.place(1, 2, true);
  p.board.setcandidates(3, 0x02);  // may take 2
  p.board.setcandidates(4, 0x01);  // may not
  hintoption = 1;
  currentdigit = 2;
  p.paint();
  EXPECT_EQ(p.at(p.dx(p.board.getcellx(3)), p.dy(p.board.getcelly(3))), hintfill);
  EXPECT_EQ(p.at(p.dx(p.board.getcellx(4)), p.dy(p.board.getcelly(4))), paleyellow);
  EXPECT_EQ(hintcolour(0, 1, paleyellow), paleyellow);  // filled
  hintoption = 0;
  EXPECT_EQ(hintcolour(0, 3, paleyellow), paleyellow);
}

TEST(BoardPainters, TheOriginIsSavedByTheStaticPainterAndRestoredByTheWorkingOne) {
  PaintedBoard p(onehex, 40);
  p.board.setposition1(10.0f, 0.0f);
  p.context.originx = 7;
  p.context.originy = 9;
  p.board.dessingrifond(p.context, 0, 0xFF0000, 0xFF0000);
  EXPECT_EQ(p.context.originx, 200 + 37);  // page position 1
  EXPECT_EQ(busycount, 0);
  EXPECT_EQ(paintingflag, 1);
  p.board.dessingrifin(p.context, 0, 0xFF0000, 0xFF0000);
  EXPECT_EQ(p.context.originx, 7);
  EXPECT_EQ(p.context.originy, 9);
  EXPECT_EQ(paintingflag, 0);
  p.board.dessingrifin(p.context, 0, 0xFF0000, 0xFF0000);  // an empty stack gives (0, 0)
  EXPECT_EQ(p.context.originx, 0);
  EXPECT_EQ(busycount, 0);
}

TEST(BoardPainters, AnArrowPairWithBothFlagsClearIsNotDrawn) {
  PaintedBoard p(onehex, 40);
  setarrows();
  arrowup = 0;
  arrowdown = 1;
  GdiRecorder record;
  p.board.dessingrifin(p.context, 0, 0, 0xFF0000);
  // Client points drawn back at their client positions: the upper grey, the lower red.
  EXPECT_THAT(record.only({"Polygon"}),
              ElementsAreArray({"Polygon(200,5 190,25 210,25 200,5)", "Polygon(200,295 190,275 210,275 200,295)"}));
  EXPECT_EQ(p.at(200, 20), grey);
  EXPECT_EQ(p.at(200, 280), red);
}

// ---- Options and display modes the game never sets.

TEST(BoardPainters, CircleHexagonAndLinkModesDrawTheirCellShapes) {
  struct Case {
    const char* name;
    int16_t mode;
    const char* firstcell;  // the first shape of cell 1 (centre (220, 139))
  };
  const Case cases[] = {
      {"circles of radius 0.32 cell", 9, "Ellipse(208,127,232,151)"},
      {"link graph: circles of radius 0.25 cell", 8, "Ellipse(210,129,230,149)"},
      {"small hexagons", 10, "Polygon(234,139 227,127 213,127 206,139 213,151 227,151 234,139)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaintedBoard p(onehex, 40);
    p.board.displaymode = c.mode;
    GdiRecorder record;
    p.board.dessingrifond(p.context, 0, 0xFFFF00, 0);
    std::vector<std::string> shapes = record.only({"Ellipse", "Polygon"});
    // Modes 8 and 9 first put a region-coloured circle of half a cell on the hexagon.
    size_t first = c.mode == 10 ? 0 : 1;
    if (c.mode != 10) {
      EXPECT_EQ(shapes[0], "Ellipse(180,130,220,170)");
    }
    ASSERT_GT(shapes.size(), first);
    EXPECT_EQ(shapes[first], c.firstcell);
  }
}

TEST(BoardPainters, DebugDrawingKeepsOnlyGreenInnerLinesAndAnOriginCircle) {
  PaintedBoard p(onehex, 40);
  p.place(1, 3, true);
  debugdraw = 1;
  GdiRecorder record;
  p.paint();
  debugdraw = 0;
  EXPECT_TRUE(record.only({"TextOutA", "Polygon"}).empty());
  EXPECT_THAT(record.only({"ExtCreatePen"}),
              ElementsAreArray({"ExtCreatePen(65536,1,0x00FF00)=pen1", "ExtCreatePen(65536,4,0xFF0000)=pen2"}));
  EXPECT_THAT(record.only({"Ellipse"}), ElementsAreArray({"Ellipse(196,146,204,154)"}));
}

TEST(BoardPainters, ExteriorFillEmptyDotsAndLettersWhenAsked) {
  PaintedBoard p(onehex, 40);
  p.place(1, 3, true);
  noexteriorfill = 0;
  emptydots = 1;
  p.board.letters = 1;
  GdiRecorder record;
  p.paint();
  noexteriorfill = 1;
  emptydots = 0;
  std::vector<std::string> pens = record.only({"ExtCreatePen"});
  EXPECT_EQ(pens[1], "ExtCreatePen(65536,2,0x000000)=pen2");  // the exterior cells' outline
  EXPECT_THAT(record.only({"CreateFontA", "TextOutA"}),
              testing::Contains("TextOutA(220,131,\"E\")"));  // the third letter of AVENIR, 17 high
  EXPECT_THAT(record.only({"CreateFontA"}), testing::Contains("CreateFontA(17,11,0,0,200,0,\"Arial\")=font1"));
  EXPECT_EQ(std::count_if(record.calls().begin(), record.calls().end(),
                          [](const std::string& l) { return l.rfind("Ellipse(", 0) == 0; }),
            5 + 1);  // a red dot on each empty cell, then the hexagon's dot
}

TEST(BoardPainters, LabelsAndPositionTexts) {
  EXPECT_EQ(celllabelchar(0, 4), '4');
  boards[2].letters = 1;
  EXPECT_EQ(celllabelchar(2, 1), 'A');
  EXPECT_EQ(celllabelchar(2, 6), 'R');
  EXPECT_EQ(celllabelchar(2, 0), '0');
  boards[2].letters = 0;
  EXPECT_EQ(celllabelchar(99, 2), '2');  // no such board: plain digits
  int x = 0, y = 0, a = 0;
  parsexya(x, y, a, 10, "XYA, 125, -40, 30");
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, -4);
  EXPECT_EQ(a, 30);
  parsexya(x, y, a, 0, "xy,7,8,9");
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
  EXPECT_EQ(a, 0);
}

// ---- A whole frame through the layers.

TEST(BoardFrame, TheLayersStackBackgroundBoardAndHighlightUnderTheWindowCopy) {
  PaintedBoard p(onehex, 40);
  p.place(1, 3, true);
  HWND window = testwindow(WS_POPUP, 0, 0, 400, 300);
  ShowWindow(window, SW_SHOW);
  HDC windowdc = GetDC(window);
  HDC memory = CreateCompatibleDC(windowdc);
  checklayersize(window, windowdc);
  buildstaticlayer(window, windowdc);
  HGDIOBJ old = SelectObject(memory, staticbitmap);
  p.context.setpagedc(memory);
  p.board.dessingrifond(p.context, 0, 0xFF0000, 0xFF0000);
  SelectObject(memory, old);  // a bitmap is in one device context at a time: free it for the copy
  buildworklayer(window, windowdc);
  SelectObject(memory, workbitmap);
  p.board.dessingrifin(p.context, 0, 0xFF0000, 0xFF0000);
  p.board.placegrid(0, p.context);
  highlighthex(1, red);
  BitBlt(windowdc, 0, 0, layerwidth, layerheight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  struct Fact {
    int x, y;
    COLORREF colour;
  };
  const Fact facts[] = {
      {0, 0, black},
      {399, 299, black},  // the background's one-pixel frame
      {3, 3, cyan},
      {398, 150, cyan},                  // its fill
      {p.dx(0), p.dy(-24), paleyellow},  // cell 6 (:EB) under nothing
      {p.dx(40), p.dy(0), red},          // the highlight's corner over the outline
  };
  for (const Fact& f : facts) EXPECT_EQ(platformtest::bitmappixel(workbitmap, f.x, f.y), f.colour) << f.x << "," << f.y;
  DeleteDC(memory);
  freebackgroundlayer();
  layerwidth = layerheight = 0;
  ReleaseDC(window, windowdc);
  DestroyWindow(window);
}
