// Tests of the program modes, the application number, the start-up reset and the applied cell size.
#include "app/modes.h"

#include <gtest/gtest.h>

#include "app/cellsize.h"
#include "app/mainwindow.h"
#include "appfixtures.h"
#include "draw/colours.h"
#include "grid/grid.h"

namespace {

// Checks the global state that the mode functions change: mode, submode, colours, current board
// and cell size. Tests first give these variables values that the call must replace or must leave
// alone, then read them back. The variables outlive a test, so several tests end by setting a mode
// or number again.
TEST(Modes, IsModeNeedsAModeAndMatchesEitherValue) {
  programmode = 0;
  EXPECT_FALSE(ismode(5, 0));
  EXPECT_FALSE(ismode(0, 0));  // 0 counts as no mode
  programmode = 5;
  EXPECT_TRUE(ismode(5, 0));
  EXPECT_TRUE(ismode(6, 5));
  EXPECT_FALSE(ismode(1, 0));
  programmode = 6;
  EXPECT_TRUE(ismode(6, 5));
  EXPECT_TRUE(ismodeoffour(1, 2, 3, 6));
  EXPECT_TRUE(ismodein(1, 6, 10000));
  EXPECT_FALSE(ismodein(1, 5, 10000, 6));  // the list ended before 6
  programmode = 1;
}

TEST(Modes, EverySetModeMakesItsBoardCurrentAndRecomputesTheColours) {
  setmode(6);
  EXPECT_EQ(currentboard, &boards[1]);
  // The colour is spoiled before each setmode, so only a real recomputation can bring 0xFF0000
  // back.
  linecolour = 0;
  submode = 3;
  setmode(5);
  EXPECT_EQ(currentboard, &boards[0]);
  EXPECT_EQ(linecolour, 0xFF0000u);
  EXPECT_EQ(submode, 0);
  linecolour = 0;
  setmode(5);  // the same mode again still recomputes
  EXPECT_EQ(linecolour, 0xFF0000u);
  EXPECT_EQ(colourstate1, 1);
}

TEST(Modes, TheSameApplicationNumberTwiceChangesNothing) {
  setappli(4);
  // A reset clears blacklines, so a 1 that survives the second setappli(4) proves that nothing was
  // reset.
  blacklines = 1;
  setappli(4);
  EXPECT_EQ(blacklines, 1);
  EXPECT_TRUE(isappli(4));
  setappli(0);  // always resets
  EXPECT_EQ(blacklines, 0);
  blacklines = 1;
  setappli(0);
  EXPECT_EQ(blacklines, 0);
  setappli(4);
}

TEST(Modes, HistoryAndSubmodeOfTheOperationsTheGameNeverCalls) {
  programmode = 1;
  modehistory.clear();
  pushmode(5);
  pushmode(6);
  // Each push puts the mode being left in front: leaving 1 gives "1,", then leaving 5 gives
  // "5,1,".
  EXPECT_STREQ(modehistory.getcstr(), "5,1,");
  EXPECT_EQ(programmode, 6);
  submode = 0;
  EXPECT_EQ(togglesubmode(2), 2);
  EXPECT_EQ(submode, 2);
  togglesubmode(2);
  EXPECT_EQ(submode, 0);
  setmode(1);
}

TEST(Modes, StartUpResetLeavesModeOneOnBoardZero) {
  arrowdown = 1;
  firsthint = 0;
  selectedcell = 9;
  // The reset takes its cell size from here: 50 must reach appliedcellsize and board 0.
  savedcellsize = 50;
  pairedoff = 0;
  programmode = 0;
  resetgamestate();
  EXPECT_EQ(programmode, 1);
  EXPECT_EQ(arrowdown, 0);
  EXPECT_EQ(firsthint, 1);
  EXPECT_EQ(firstpaint, 1);
  EXPECT_EQ(selectedcell, 1);
  EXPECT_EQ(pairedoff, 1);
  EXPECT_EQ(applinumber, 4);
  EXPECT_EQ(currentboard, &boards[0]);
  EXPECT_EQ(playgrid, &boards[0]);
  EXPECT_EQ(appliedcellsize, 50);
  EXPECT_EQ(boards[0].cellpx, 50);
  EXPECT_EQ(layoutvalid, 0);
  savedcellsize = 40;
  applycellsize(40);
  EXPECT_EQ(getcurrentcellsize(), 40);
  EXPECT_EQ(boards[0].unitpx, 40);
}

}  // namespace
