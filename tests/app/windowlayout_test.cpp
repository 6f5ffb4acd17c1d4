// The pan range and arrows, drags in cells, the window rectangle and the position a move keeps.
#include <gtest/gtest.h>

#include "app/buttonbar.h"
#include "app/windowlayout.h"
#include "draw/appstate.h"
#include "draw/board.h"

namespace {

// The layout works on globals, so the fixture saves those it can't simply set to 0 and restores
// them after each test.
class Layout : public ::testing::Test {
protected:
  void SetUp() override {
    // Filled by position: the order has to match the fields of saved, declared at the end of the
    // class.
    saved = {currentboard, boards[0].cellpx, windowleft, windowtop, barbottom};
    currentboard = &boards[0];
    panx = pany = 0;
    overflowx = overflowy = 0;
  }
  void TearDown() override {
    currentboard = saved.board;
    boards[0].cellpx = saved.cellpx;
    windowleft = saved.left;
    windowtop = saved.top;
    barbottom = saved.bottom;
    panx = pany = 0;
    overflowx = overflowy = 0;
    arrowright = arrowleft = arrowup = arrowdown = 0;
    layoutvalid = 0;
  }
  struct {
    Board* board;
    int16_t cellpx, left, top, bottom;
  } saved{};
};

// The overflow is in pixels and the pan in cells. At cell size 40, 130 pixels too tall allow a pan
// of 130 / 40 = 3.25 and 100 too wide allow 2.5. Going down is positive and going right is
// negative.
TEST_F(Layout, ThePanStaysInItsRangeAndTheArrowsShowWhereMoreOfTheBoardLies) {
  boards[0].cellpx = 40;
  struct Case {
    const char* sentence;
    int16_t overflowx, overflowy;
    float panx, pany;
    float wantx, wanty;
    uint8_t right, left, up, down;
  } cases[] = {
      {"a board that fits: no pan, no arrow", 0, 0, -2, 3, 0, 0, 0, 0, 0, 0},
      {"130 pixels too tall: only the lower arrow at first", 0, 130, 0, 0, 0, 0, 0, 0, 0, 1},
      {"four steps down stop at 3.25 with only the upper arrow", 0, 130, 0, 4, 0, 3.25f, 0, 0, 1, 0},
      {"between the ends both vertical arrows act", 0, 130, 0, 2, 0, 2, 0, 0, 1, 1},
      {"an upward pan above the top comes back to 0", 0, 130, 0, -1, 0, 0, 0, 0, 0, 1},
      {"100 pixels too wide: only the right arrow at first", 100, 0, 0, 0, 0, 0, 1, 0, 0, 0},
      {"a pan past the right end stops at -2.5", 100, 0, -5, 0, -2.5f, 0, 0, 1, 0, 0},
      {"a pan right of the start comes back to 0", 100, 0, 1, 0, 0, 0, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    overflowx = c.overflowx;
    overflowy = c.overflowy;
    panx = c.panx;
    pany = c.pany;
    // Corrects panx and pany in place and then sets the four arrow flags from the corrected
    // values, which is why the inputs are written again for each row.
    clamppan();
    EXPECT_FLOAT_EQ(panx, c.wantx) << c.sentence;
    EXPECT_FLOAT_EQ(pany, c.wanty) << c.sentence;
    EXPECT_EQ(arrowright, c.right) << c.sentence;
    EXPECT_EQ(arrowleft, c.left) << c.sentence;
    EXPECT_EQ(arrowup, c.up) << c.sentence;
    EXPECT_EQ(arrowdown, c.down) << c.sentence;
  }
}

TEST_F(Layout, StepsAndDragsMoveThePanInCellsAndAskForANewLayout) {
  boards[0].cellpx = 50;
  dragpan(-100, 0);
  EXPECT_FLOAT_EQ(panx, -2) << "100 board pixels to the left at cell size 50";
  // Marked valid by hand, so that the 0 below shows that a step asks for a new layout.
  layoutvalid = 1;
  // Direction 2 adds one cell to panx, from -2 to -1.
  steppan(2);
  EXPECT_FLOAT_EQ(panx, -1);
  EXPECT_EQ(layoutvalid, 0);
  steppan(5);
  steppan(4);
  // Direction 5 adds one to pany and 4 takes one off: 0 + 1 - 1 - 1 = -1. The board has no
  // overflow here, so clamppan would bring this back to 0.
  steppan(4);
  EXPECT_FLOAT_EQ(pany, -1) << "steps are not clamped before the next layout";
}

TEST_F(Layout, TheWindowRectangleTakesTheTallestOfBarLayoutAndPanel) {
  windowleft = 60;
  windowtop = 70;
  windowwidth = 500;
  struct Case {
    int16_t bar, height, panel;
    LONG want;
  } cases[] = {{485, 300, 400, 485}, {485, 700, 400, 700}, {485, 300, 480, 495}};
  // The panel counts with 15 pixels added: 480 + 15 = 495 is more than the bar's 485, while 400 +
  // 15 = 415 is not.
  for (const Case& c : cases) {
    barbottom = c.bar;
    windowheight = c.height;
    panelheight = c.panel;
    calcwindowrect();
    EXPECT_EQ(windowrect.left, 60);
    EXPECT_EQ(windowrect.top, 70);
    // windowrect is not an ordinary rectangle: right and bottom hold the width and height, so
    // right is 500 and not 60 + 500.
    EXPECT_EQ(windowrect.right, 500) << "the width";
    EXPECT_EQ(windowrect.bottom, c.want) << "the height";
  }
}

TEST_F(Layout, AMoveKeepsThePositionTheWindowMovesTo) {
  const RECT proposed{140, 95, 640, 600};
  // A proposed rectangle is enough by itself; no window is needed. Only its left and top are kept
  // here, not its size.
  notewindowpos(nullptr, &proposed);
  EXPECT_EQ(windowleft, 140);
  EXPECT_EQ(windowtop, 95);
  notewindowpos(nullptr);  // no window, no rectangle: nothing changes
  EXPECT_EQ(windowleft, 140);
}

}  // namespace
