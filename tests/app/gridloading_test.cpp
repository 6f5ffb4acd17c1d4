// Tests of grid loading: the questions answered Yes and No, the stopwatch around them, the
// restored progress and the undo list afterwards.
#include "app/gridloading.h"

#include <gtest/gtest.h>

#include <string>

#include "app/messagetexts.h"
#include "app/modes.h"
#include "app/playinput.h"
#include "app/settingsfile.h"
#include "app/stopwatches.h"
#include "appfixtures.h"
#include "grid/builtingrids.h"
#include "grid/grid.h"

namespace {

// Runs loadgrid against board 0 with scripted answers to the message boxes. SetUp leaves grid 3
// loaded without a question, and the tests go on from there: they load a grid or play a cell, then
// read the current grid, the stopwatches, the undo list and the recorded boxes. All of this is
// global state shared with the other tests, so both SetUp and TearDown clear the progress list and
// reset the headless backend.
class GridLoadingTest : public ::testing::Test {
protected:
  void SetUp() override {
    headless::use();
    headless::reset();
    setbuiltingridnames();
    progresslist.clear();
    for (Chronometer& c : stopwatches) c.reset();
    chro = 1;
    english = 1;
    ASSERT_TRUE(loadgrid(nullptr, 3, "", false));
    // Loading leaves the restoring to the next paint, and no paint runs here, so the setup does
    // that step by hand.
    boards[0].restoregame();
  }
  void TearDown() override {
    setchronorunning(false);
    english = 0;
    currentgrid = 0;
    progresslist.clear();
    headless::reset();
  }
  // Answers every box with answer and notes whether stopwatch n ran while it was open.
  void answer(int id, int n) {
    // id and n are captured by value because the box opens after answer has returned; references
    // to them would dangle by then.
    headless::setresponder([this, id, n](const MessageBoxRecord&) {
      randuringbox = stopwatches[n].running != 0;
      return id;
    });
  }
  // Starts true, so a test that expects false passes only if a box really opened and found the
  // stopwatch stopped.
  bool randuringbox = true;
};

TEST_F(GridLoadingTest, StartUpLoadPlaysTheGridWithItsStopwatch) {
  EXPECT_EQ(programmode, 5);
  EXPECT_EQ(currentgrid, 3);
  EXPECT_GT(boards[0].ncells, 0);
  EXPECT_TRUE(headless::boxes().empty());
  EXPECT_TRUE(stopwatches[3].running);
  EXPECT_EQ(layoutvalid, 0);
}

TEST_F(GridLoadingTest, ReloadAskedWithTheReloadQuestionYesRestoresTheSavedProgress) {
  // Saved progress of grid 3: its state string as the save command stores it.
  int empty = 0;
  // Cells count from 1, which leaves 0 free to mean that no empty cell was found.
  for (int c = 1; c <= boards[0].ncells && !empty; ++c)
    if (boards[0].iscellempty(c)) empty = c;
  ASSERT_GT(empty, 0);
  boards[0].resetcandidates();
  int digit = 1;
  while (!boards[0].iscandidate(empty, digit)) ++digit;
  boards[0].setcellvalue(empty, digit);
  HeapString state;
  boards[0].writegridstate(3, state);
  setgridprogress(3, state.getcstr());
  // The cell is emptied after the save, so the digit checked at the end can come only from the
  // stored progress.
  boards[0].setcellvalue(empty, 0);
  // The mark and the undo entry are planted so that their clearing by the reload can be seen.
  marknewest = 7;
  undolist.push("v1,1");

  answer(IDYES, 3);
  EXPECT_TRUE(loadgrid(nullptr, 3, "", true));
  ASSERT_EQ(headless::boxes().size(), 1u);
  EXPECT_EQ(headless::boxes()[0].text, "Grid #3 is already in use.\n\nReload grid #3 ?");
  EXPECT_EQ(headless::boxes()[0].flags, UINT(MB_ICONQUESTION | MB_YESNO | MB_SYSTEMMODAL));
  EXPECT_FALSE(randuringbox);
  EXPECT_TRUE(stopwatches[3].running);
  EXPECT_EQ(marknewest, 0);
  EXPECT_EQ(undolist.countitems(), 0);
  boards[0].restoregame();  // what the next paint does
  EXPECT_EQ(boards[0].getcellvalue(empty), digit);
}

TEST_F(GridLoadingTest, NoToAnotherGridChangesNothingButStopsTheStopwatchMeanwhile) {
  undolist.push("v1,1");
  const std::string name = boards[0].gridname.getcstr();
  answer(IDNO, 3);
  EXPECT_FALSE(loadgrid(nullptr, 2, "", true));
  ASSERT_EQ(headless::boxes().size(), 1u);
  EXPECT_EQ(headless::boxes()[0].text, "Load Grid #2 ?");
  EXPECT_FALSE(randuringbox);
  EXPECT_TRUE(stopwatches[3].running);
  EXPECT_FALSE(stopwatches[2].running);
  EXPECT_EQ(currentgrid, 3);
  EXPECT_EQ(boards[0].gridname.getcstr(), name);
  EXPECT_EQ(undolist.countitems(), 1);

  // The same question again, now answered Yes: the running stopwatch changes from 3 to 2 along
  // with the grid.
  answer(IDYES, 3);
  EXPECT_TRUE(loadgrid(nullptr, 2, "", true));
  EXPECT_EQ(currentgrid, 2);
  EXPECT_NE(boards[0].gridname.getcstr(), name);
  EXPECT_TRUE(stopwatches[2].running);
  EXPECT_FALSE(stopwatches[3].running);
}

TEST_F(GridLoadingTest, UndoWorksOnTheLoadedGrid) {
  Board& b = boards[0];
  b.resetcandidates();
  int cell = 0, digit = 0;
  for (int c = 1; c <= b.ncells && !cell; ++c)
    for (int d = 1; d <= 6 && !cell; ++d)
      if (b.iscellempty(c) && b.iscandidate(c, d)) cell = c, digit = d;
  ASSERT_GT(cell, 0);
  selectedcell = static_cast<int16_t>(cell);
  currentdigit = static_cast<int16_t>(digit);
  playcell();
  ASSERT_EQ(b.getcellvalue(cell), digit);
  // 6 takes the move back and 5 plays it again, as the cell's value shows.
  undoredomove(6);
  EXPECT_EQ(b.getcellvalue(cell), 0);
  undoredomove(5);
  EXPECT_EQ(b.getcellvalue(cell), digit);
}

TEST_F(GridLoadingTest, GridNumbersWithoutAStopwatchAreRefused) {
  for (int16_t n : {int16_t(0), int16_t(6), int16_t(-1)}) {
    EXPECT_FALSE(loadgrid(nullptr, n, "", false)) << n;
    EXPECT_EQ(currentgrid, 3);
  }
  EXPECT_TRUE(headless::boxes().empty());
  EXPECT_TRUE(stopwatches[3].running);
}

TEST_F(GridLoadingTest, AnUnknownNameKeepsTheBoardButTakesTheNumber) {
  const std::string name = boards[0].gridname.getcstr();
  // The load counts as a success although no board has the name: only the current number moves,
  // from 3 to 4.
  EXPECT_TRUE(loadgrid(nullptr, 4, "no such grid", false));
  EXPECT_EQ(currentgrid, 4);
  EXPECT_EQ(boards[0].gridname.getcstr(), name);
  EXPECT_EQ(findboardbyname("no such grid"), 0);
}

}  // namespace
