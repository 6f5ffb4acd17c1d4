// The hexagon highlights over a painted board, and the pens, brushes and text by current colour.
#include <gmock/gmock.h>

#include "draw/gdicalls.h"
#include "draw/gdiholders.h"
#include "draw/highlight.h"
#include "tests/draw/boardfixture.h"

namespace {

using testing::ElementsAre;

// The frame's last steps: the origin back on the board, then oldest, middle and newest.
void highlightmarks(PaintedBoard& p) {
  p.board.placegrid(0, p.context);
  highlighthex(markoldest, orange);
  highlighthex(markmiddle, green);
  highlighthex(marknewest, red);
}

}  // namespace

TEST(HexHighlight, ThreeMarksInTheirColoursWithTheNewestOnTop) {
  PaintedBoard p(flower, 40);
  p.place(1, 3, true);
  p.paint();
  markoldest = 3;  // "AA" at (80, 0)
  markmiddle = 2;  // "A" at (40, 0)
  marknewest = 1;  // the origin
  GdiRecorder record;
  highlightmarks(p);
  markoldest = markmiddle = marknewest = 0;
  // 1 mm pens (3 px at 96 dpi), hollow, around each vertex with the cell size as radius.
  EXPECT_THAT(
      record.only({"ExtCreatePen", "Polygon"}),
      ElementsAre(
          "ExtCreatePen(65536,3,0x00A5FF)=pen1", "Polygon(320,150 300,115 260,115 240,150 260,185 300,185 320,150)",
          "ExtCreatePen(65536,3,0x00FF00)=pen2", "Polygon(280,150 260,115 220,115 200,150 220,185 260,185 280,150)",
          "ExtCreatePen(65536,3,0x0000FF)=pen3", "Polygon(240,150 220,115 180,115 160,150 180,185 220,185 240,150)"));
  EXPECT_EQ(p.at(p.dx(110), p.dy(17)), orange);  // the oldest's own edge
  EXPECT_EQ(p.at(p.dx(70), p.dy(17)), green);
  EXPECT_EQ(p.at(p.dx(-40), p.dy(0)), red);
  EXPECT_EQ(p.at(p.dx(60), p.dy(35)), green);  // where middle and oldest meet, the later wins
  EXPECT_EQ(p.at(p.dx(20), p.dy(35)), red);
  EXPECT_EQ(p.at(p.dx(40), p.dy(0)), red);
  // An outline only: the cell keeps its fill, the given its digit.
  EXPECT_EQ(p.at(p.dx(p.board.getcellx(2)), p.dy(p.board.getcelly(2))), paleyellow);
  EXPECT_GT(p.countnear(black, p.board.getcellx(1), p.board.getcelly(1), 8), 8);
  EXPECT_TRUE(platformtest::savepng(p.surface.dc, "highlighted_flower.png"));
}

TEST(HexHighlight, NoVertexOrOneBeyondTheListDrawsNothing) {
  PaintedBoard p(onehex, 40);
  p.paint();
  ASSERT_EQ(p.board.nvertices, 7);
  GdiRecorder record;
  highlighthex(0, red);
  highlighthex(8, red);
  highlighthex(-1, red);
  EXPECT_TRUE(record.calls().empty());
  highlighthex(7, red);
  EXPECT_EQ(record.only({"Polygon"}).size(), 1u);
}

TEST(HexHighlight, ThePenStaysOneMillimetreUpToCellSize79AndCirclesInModeNine) {
  PaintedBoard p(onehex, 60);
  p.paint();
  p.board.placegrid(0, p.context);
  GdiRecorder record;
  highlighthex(1, red);
  p.board.displaymode = 9;
  highlighthex(1, green);
  EXPECT_THAT(record.only({"ExtCreatePen", "Ellipse"}),
              ElementsAre("ExtCreatePen(65536,3,0x0000FF)=pen1", "ExtCreatePen(65536,3,0x00FF00)=pen2",
                          "Ellipse(147,97,253,203)"));  // radius trunc(60 x 0.88 + 0.5) = 53
}

TEST(PagePens, PensBrushesAndTextByColourOnTheCurrentContext) {
  MemorySurface s(400, 300);
  DrawContext c;
  c.setdpi(100, 100);
  c.setpagedc(s.dc);
  c.originx = 200;
  c.originy = 150;
  DrawContext* saved = currentcontext;
  currentcontext = &c;
  facename.set("Helvetica");
  GdiRecorder record;
  setbrushcolor(0x123456);
  setpencolor(2, 0x00FF00);
  setpencolormm(1.0f, 0x0000FF);
  drawtextmmfont(10, 5, 90, 4.0f, 1, 700, 1, "7");
  drawhexatmm(0, 0, "", 0);
  currentcontext = saved;
  EXPECT_EQ(brushcolour, 0x123456u);
  EXPECT_EQ(pencolour, 0x0000FFu);
  // 4 mm at 100 dpi is 15 px, a third as wide; the text at (39, 19) px from the origin.
  EXPECT_THAT(record.only({"CreateSolidBrush", "ExtCreatePen", "CreateFontA", "SetTextColor", "TextOutA"}),
              ElementsAre("CreateSolidBrush(0x123456)=brush1", "ExtCreatePen(65536,2,0x00FF00)=pen1",
                          "ExtCreatePen(65536,3,0x0000FF)=pen2", "CreateFontA(15,5,900,0,700,1,\"Helvetica\")=font1",
                          "SetTextColor(0x0000FF)", testing::StartsWith("TextOutA(")));
  penholder.release();
  brushholder.release();
  fontholder.release();
}

// ---- Not called by the game.

TEST(PageGrid, ABuiltInGridIsPaintedOnBoardOneInPageColours) {
  MemorySurface s(800, 600, 0xFFFFFF);
  DrawContext c;
  c.setdpi(100, 100);
  c.setpagesize(800, 600);
  c.setprintarea(800, 600);
  c.computecentre();
  c.setpagedc(s.dc);
  DrawContext* saved = currentcontext;
  currentcontext = &c;
  colourstate1 = 1;
  lastloadedkey.clear();
  GdiRecorder record;
  drawgridonpage(-20.0f, 10.0f, 0, "1251-1", 8.0f, 0, 0);
  Board& b = boards[1];
  EXPECT_STREQ(b.gridname.text, "1251-1");
  EXPECT_EQ(b.cellpx, 31);  // 8 mm at 100 dpi
  EXPECT_GT(b.ncells, 0);
  EXPECT_EQ(b.pos1x, 0.0f);  // the positions go back to 0
  std::vector<std::string> texts = record.only({"TextOutA"});
  EXPECT_FALSE(texts.empty());  // the givens, in blue
  EXPECT_THAT(record.only({"SetTextColor"}), testing::Each(std::string("SetTextColor(0xFF0000)")));
  EXPECT_EQ(platformtest::pixel(s.dc, c.centrex + c.mmtopixx(-20.0f) + b.getcellx(1),
                                c.centrey - c.mmtopixy(10.0f) - b.getcelly(1) + 2),
            0xFFFFFFu);  // white cells
  EXPECT_TRUE(platformtest::savepng(s.dc, "page_grid.png"));
  record.clear();
  drawgridonpage(0.0f, 0.0f, 0, "1251-1", 8.0f, 0, 1);  // digits hidden
  EXPECT_TRUE(record.only({"TextOutA"}).empty());
  record.clear();
  drawgridonpage(0.0f, 0.0f, 0, "no such grid", 8.0f, 0, 0);
  EXPECT_TRUE(record.calls().empty());
  hidedigits = 0;
  currentcontext = saved;
  lastloadedkey.clear();
  boards[1].resetdisplay();
  setstatecolours();
  penholder.release();
  brushholder.release();
  fontholder.release();
}
