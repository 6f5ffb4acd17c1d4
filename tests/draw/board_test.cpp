// The board's display part: reset values, cell size and digit height, refresh once per name, levels, positions.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "draw/board.h"
#include "draw/drawcontext.h"
#include "lib/textbuf.h"
#include "tests/grid/gridfixtures.h"

namespace {

// Gives a board a name and definition lines without parsing them; refreshgrid does that later. The
// old lines are cleared first because the tests use the same board again with another grid.
void setdefinition(Board& b, const char* name, std::initializer_list<const char*> elements) {
  b.setgridname(name);
  b.deflines.clear();
  for (const char* e : elements) b.deflines.addtext(e);
}

}  // namespace

TEST(BoardDisplay, ANewBoardIsResetToTrianglesFifteenPixelsAndThreshold100) {
  auto b = std::make_unique<Board>();
  EXPECT_EQ(b->displaymode, 7);
  EXPECT_EQ(b->cellpx, 15);
  // A reset value of its own: setcellsize(0, 15) would give a digit height of 8.
  EXPECT_EQ(b->digitheight, 10);
  EXPECT_EQ(b->threshold, 100);
  EXPECT_EQ(b->rotation, 0);
  EXPECT_EQ(b->slotindex, 0);
  EXPECT_STREQ(b->gridname.text, "");
  EXPECT_EQ(b->context, nullptr);
}

TEST(BoardDisplay, ResetKeepsContextFirstSlotUnitsAndBytes) {
  auto b = std::make_unique<Board>();
  // Slot 3 goes to slotindexa and is kept by the reset. The other values set here show the
  // difference: the units and tiles stay, while the size, position and definition go.
  b->attachcontext(3, nullptr);
  b->unitmm = 12.0f;
  b->unitpx = 45;
  b->tiles = 1;
  b->setcellsize(0, 50);
  b->setposition1(4.5f, -2.0f);
  b->deflines.addtext("X");
  b->resetdisplay();
  EXPECT_EQ(b->slotindexa, 3);
  EXPECT_EQ(b->slotindexb, 0);
  EXPECT_EQ(b->slotindex, 0);
  EXPECT_EQ(b->unitmm, 12.0f);
  EXPECT_EQ(b->unitpx, 45);
  EXPECT_EQ(b->tiles, 1);
  EXPECT_EQ(b->cellpx, 15);
  EXPECT_EQ(b->pos1x, 0.0f);
  EXPECT_TRUE(b->deflines.isempty());
}

TEST(BoardDisplay, TheDigitHeightIsFiftyFiveHundredthsOfTheCellSizeTruncated) {
  auto b = std::make_unique<Board>();
  // 50 x 0.55 = 27.5 gives 27 and 70 x 0.55 = 38.5 gives 38: the fraction is cut off, not rounded.
  const int16_t sizes[][2] = {{40, 22}, {50, 27}, {60, 33}, {70, 38}, {15, 8}};
  for (const auto& s : sizes) {
    b->setcellsize(0, s[0]);
    EXPECT_EQ(b->digitheight, s[1]) << s[0];
    EXPECT_EQ(b->cellpx, s[0]);
    EXPECT_EQ(b->cellsize, s[0]);  // the grid's own size follows
    EXPECT_EQ(b->cellsizemm, 0);
  }
}

TEST(BoardDisplay, OnlyTrianglesAndCirclesLayTheMarkSlotsOut) {
  auto b = std::make_unique<Board>();
  buildgrid(*b, onehex);
  b->setdisplaymode(9);
  int32_t rows[6][2];
  // Copies the slots as mode 9 laid them out. Mode 8 must leave these bytes alone, and mode 7 must
  // change them.
  std::memcpy(rows, b->markslotsup, sizeof rows);
  b->setdisplaymode(8);
  EXPECT_EQ(b->displaymode, 8);
  EXPECT_EQ(std::memcmp(rows, b->markslotsup, sizeof rows), 0);  // left as they were
  b->setdisplaymode(7);
  EXPECT_NE(std::memcmp(rows, b->markslotsup, sizeof rows), 0);
  EXPECT_EQ(b->isdisplaymode(7), 1);
  // True if the mode is either of the two given. The current mode is 7, so the pair 8 and 9 gives
  // 0.
  EXPECT_EQ(b->isdisplaymodein(8, 7), 1);
  EXPECT_EQ(b->isdisplaymodein(8, 9), 0);
}

TEST(BoardDisplay, TheSameGridNameIsParsedOnceAcrossBoardsUntilAnotherComesBetween) {
  auto a = std::make_unique<Board>();
  auto b = std::make_unique<Board>();
  // The key of the last parsed grid is shared by all boards. Clearing it forces the first refresh
  // to parse, whatever ran before.
  lastloadedkey.clear();
  setdefinition(*a, "flower", flower);
  a->setcellsize(0, 40);
  a->refreshgrid();
  EXPECT_STREQ(lastloadedkey.text, "flower,");
  a->ensurecells();
  ASSERT_EQ(a->ncells, 42);
  // Changed after the parse: the next refresh skips parsing but must still pass threshold,
  // rotation and cell size on to the grid.
  a->threshold = 90;
  a->rotation = 30;
  a->setcellsize(0, 60);
  // The new lines describe a grid of 6 cells. That 42 remain shows that the name decides, not the
  // content of the definition.
  setdefinition(*a, "FLOWER", onehex);  // same key, ASCII case ignored: not parsed again
  a->refreshgrid();
  EXPECT_EQ(a->hascells, 1);
  EXPECT_EQ(a->ncells, 42);
  EXPECT_EQ(a->chosenthreshold, 90);
  EXPECT_EQ(a->angle, 30);
  EXPECT_EQ(a->cellsize, 60);
  setdefinition(*b, "one", onehex);  // another name on another board
  // Puts another key in the shared place, so the first board's own name no longer counts as the
  // one last loaded.
  b->refreshgrid();
  b->ensurecells();
  EXPECT_EQ(b->ncells, 6);
  setdefinition(*a, "flower", flower);
  a->refreshgrid();
  EXPECT_EQ(a->hascells, 0);  // parsed again: the cells are rebuilt on demand
  a->ensurecells();
  EXPECT_EQ(a->ncells, 42);
  lastloadedkey.clear();
}

TEST(BoardDisplay, GridNameAndLevelReachTheGrid) {
  auto b = std::make_unique<Board>();
  b->setgridname("1918-2");
  EXPECT_STREQ(b->gridname.text, "1918-2");
  // The display part and the grid part each have a name, and setgridname has to set both.
  EXPECT_STREQ(b->name.text, "1918-2");
  b->setlevel(3);
  EXPECT_EQ(b->chosenlevel, 3);
  HeapString text;
  // Both calls must return the same value for the same arguments.
  EXPECT_EQ(b->getleveltext(text, 10, 0), b->getlevelname(text, 10, 0));
}

TEST(BoardDisplay, TheCurrentBoardFollowsSelectgrid) {
  selectgrid(1);
  EXPECT_EQ(currentboard, &boards[1]);
  EXPECT_EQ(currentboardindex, 1);
  selectgrid(16);  // no such board: nothing changes
  EXPECT_EQ(currentboard, &boards[1]);
  // The selection is global, so the test goes back to board 0.
  selectgrid(0);
  EXPECT_EQ(currentboard, &boards[0]);
  EXPECT_EQ(currentboardindex, 0);
}

// ---- Not called by the game.

TEST(BoardDisplay, DifficultyStepsAlongTheThresholdsAndStopsAtTheEnds) {
  auto b = std::make_unique<Board>();
  struct Case {
    int16_t from;
    char direction;
    int expected;
  };
  // A step moves 5 along the thresholds from 75 to 100. 97 is not one of them and stays as it is,
  // as does any value when the direction is neither plus nor minus.
  const Case cases[] = {{75, '-', 75}, {75, '+', 80}, {95, '+', 100}, {100, '-', 95},
                        {90, 'x', 90}, {97, '+', 97}, {85, 0, 85}};
  for (const Case& c : cases) {
    b->threshold = c.from;
    EXPECT_EQ(b->difficultystep(c.direction), c.expected) << c.from << " " << c.direction;
    EXPECT_EQ(b->threshold, c.expected);
  }
  EXPECT_EQ(b->setthresholdnow(80), 80);
}

TEST(BoardDisplay, PositionsGoToTextAndBack) {
  auto b = std::make_unique<Board>();
  b->setpositions(1.5f, -2.25f, 115.0f, 3.0f, 120.0f, 0.0f);
  // The caller owns the returned text and gives it back with freetext, here only after the second
  // board has parsed it. Each number has six decimals and a comma after it, the last one too.
  char* text = b->positionstext();
  EXPECT_STREQ(text, "1.500000,-2.250000,115.000000,3.000000,120.000000,0.000000,");
  auto c = std::make_unique<Board>();
  c->parsepositions(text);
  freetext(text);
  // Exact comparison works because these values survive both float storage and six decimals
  // without rounding.
  EXPECT_EQ(c->pos1x, 1.5f);
  EXPECT_EQ(c->pos1y, -2.25f);
  EXPECT_EQ(c->pos2x, 115.0f);
  EXPECT_EQ(c->pos3x, 120.0f);
}

TEST(BoardDisplay, CopyTakesTheNameDefinitionSizesAndMovesTheAliases) {
  auto a = std::make_unique<Board>();
  auto b = std::make_unique<Board>();
  setdefinition(*a, "flower", flower);
  a->setcellsize(0, 50);
  a->threshold = 85;
  a->displaymode = 9;
  // Sets both rotation and angle, and the copy has to take over both.
  a->setrotation(60);
  a->aliases.setvalue("alias", "fleur");
  b->copyfrom(*a);
  EXPECT_STREQ(b->gridname.text, "flower");
  EXPECT_EQ(b->deflines.countitems(), 7);
  // The definition is copied, so the source keeps its 7 lines. The aliases are moved instead and
  // leave the source empty.
  EXPECT_EQ(a->deflines.countitems(), 7);
  EXPECT_EQ(b->cellpx, 50);
  EXPECT_EQ(b->digitheight, 27);
  EXPECT_EQ(b->threshold, 85);
  EXPECT_EQ(b->displaymode, 9);
  EXPECT_EQ(b->rotation, 60);
  EXPECT_EQ(b->angle, 60);
  EXPECT_EQ(b->aliases.countitems(), 1);
  EXPECT_TRUE(a->aliases.isempty());
  b->copyfrom(*b);  // onto itself: unchanged
  EXPECT_STREQ(b->gridname.text, "flower");
}

TEST(BoardDisplay, ExportLinesReplaceTheDefinition) {
  auto b = std::make_unique<Board>();
  buildgrid(*b, twohex);
  // A line that is not in the exported list: it must be gone afterwards, which shows that the
  // lines are replaced and not added to.
  b->deflines.addtext("stale");
  b->takeexportlines();
  EXPECT_EQ(items(b->deflines), items(b->deflist));
}

// ---- Page positions on a drawing context.

namespace {

// A 96-dpi context of 640 x 480 pixels, centred.
struct ScreenContext {
  DrawContext c;
  ScreenContext() {
    c.setdpi(96, 96);
    c.setpagesize(640, 480);
    c.setprintarea(640, 480);
    // Comes after the sizes, since the centre is worked out from them: (320, 240).
    c.computecentre();
  }
};

}  // namespace

TEST(BoardPage, WithPositionsAtZeroTheOriginIsTheContextsCentre) {
  auto b = std::make_unique<Board>();
  ScreenContext s;
  b->placegrid(0, s.c);
  EXPECT_EQ(s.c.originx, 320);
  EXPECT_EQ(s.c.originy, 240);
  b->setpositions(10.0f, 5.0f, -10.0f, 0.0f, 0.0f, -20.0f);
  b->placegrid(0, s.c);  // the game's flag: position 1
  // Positions are in millimetres: 10 x 96 / 25.4 = 37.8, cut to 37. Upward is positive on the page
  // but smaller in pixels, so 5 mm take 18 off y.
  EXPECT_EQ(s.c.originx, 320 + 37);
  EXPECT_EQ(s.c.originy, 240 - 18);
  b->placegrid(1, s.c);  // position 2
  EXPECT_EQ(s.c.originx, 320 - 37);
  EXPECT_EQ(s.c.originy, 240);
  // This global option overrides the flag 1 in the next call. It is cleared directly afterwards,
  // before the check.
  position1option2 = 1;  // forces position 1
  b->placegrid(1, s.c);
  position1option2 = 0;
  EXPECT_EQ(s.c.originx, 320 + 37);
  b->placeatposition3(s.c);
  // Position 3 is 20 mm below the centre: 75.6 pixels, cut to 75 and added to y.
  EXPECT_EQ(s.c.originy, 240 + 75);
}

TEST(BoardPage, PageSnapMovesANearEdgePositionToTheEdgeOrTheMiddle) {
  auto b = std::make_unique<Board>();
  ScreenContext s;
  pagesnap1 = 1;
  // -74 mm is about 279 pixels left of the centre, at 41, near enough to the left edge to snap to
  // 0. On the other side 76 mm gives 607, which snaps to 640.
  b->setposition1(-74.0f, 0.0f);
  b->placegrid(0, s.c);
  EXPECT_EQ(s.c.originx, 0);
  b->setposition1(76.0f, 0.0f);
  b->placegrid(0, s.c);
  EXPECT_EQ(s.c.originx, 640);
  // With the second option on as well, the same position goes to the middle of the page instead of
  // the edge.
  pagesnap2 = 1;
  b->placegrid(0, s.c);
  EXPECT_EQ(s.c.originx, 320);
  // Both options are global and would move the grids of later tests.
  pagesnap1 = pagesnap2 = 0;
}

TEST(BoardPage, TheBoundsAreTheCellExtentPlusOneCellInWholeMillimetres) {
  auto b = std::make_unique<Board>();
  ScreenContext s;
  buildgrid(*b, twohex);
  int32_t l, t, r, bo;
  // Takes its results in the order left, top, right, bottom, in pixels with y upward, so the
  // bottom is the smaller number.
  b->getcellbounds(l, t, r, bo);
  b->computegridboxmm(s.c);
  EXPECT_EQ(l, -60);  // least cell-centre x - 40
  EXPECT_EQ(r, 100);
  EXPECT_EQ(bo, -64);
  EXPECT_EQ(t, 64);
  EXPECT_EQ(boardbounds.left, -15);  // trunc(-60 x 25.4 / 96) = trunc(-15.875)
  EXPECT_EQ(boardbounds.right, 26);  // trunc(26.458)
  EXPECT_EQ(boardbounds.top, -16);   // the lower edge, from y -64
  // 64 x 25.4 / 96 = 16.93, cut to 16. Cutting goes towards 0, so the negative edge becomes -16
  // and not -17.
  EXPECT_EQ(boardbounds.bottom, 16);
}

TEST(BoardPage, MillimetreSizesAndPixelPositionsUseTheirContexts) {
  auto b = std::make_unique<Board>();
  ScreenContext s;
  b->setcellsizemm(0, 12);  // no context yet: nothing
  EXPECT_EQ(b->cellpx, 15);
  b->attachcontext(0, &s.c);
  b->setcellsizemm(0, 12);
  // 12 x 96 / 25.4 = 45.35, cut to 45. The context supplies the dots per inch, which is why the
  // same call did nothing before one was attached.
  EXPECT_EQ(b->cellpx, 45);
  EXPECT_EQ(b->cellsizemm, 12);
  EXPECT_EQ(b->unitpx, 45);
  EXPECT_EQ(b->unitmm, 12.0f);
  DrawContext* saved = currentcontext;
  // This conversion uses the current context, not the one attached to the board, so the test puts
  // its own there for the one call.
  currentcontext = &s.c;
  b->setposition1frompixels(320 + 96, 240 - 96);
  currentcontext = saved;
  // 96 pixels at 96 dpi are one inch, 25.4 mm. The point lies above the centre, so y comes out
  // positive too.
  EXPECT_FLOAT_EQ(b->pos1x, 25.4f);
  EXPECT_FLOAT_EQ(b->pos1y, 25.4f);
}
