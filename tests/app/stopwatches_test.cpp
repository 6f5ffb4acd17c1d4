// Tests of the stopwatches: which one runs when, and the bar's stopwatch label.
#include "app/stopwatches.h"

#include <gtest/gtest.h>

#include <string>

#include "app/buttonbar.h"
#include "appfixtures.h"
#include "lib/heapstring.h"

namespace {

// Sets up the conditions under which a stopwatch may run, each of which a test then takes away:
// the option on, no pause, a current grid and a board with empty cells.
class StopwatchTest : public ::testing::Test {
protected:
  void SetUp() override {
    headless::use();
    headless::reset();  // fake clock at 1000 ms
    buildonehexagon();
    selectgrid(0);
    for (Chronometer& c : stopwatches) c.reset();
    chro = 1;
    chronopaused = 0;
    currentgrid = 2;
    // Comes last because it starts the stopwatch of the grid chosen in the line before.
    setchronorunning(true);
  }
  void TearDown() override {
    setchronorunning(false);
    chronopaused = 0;
    chro = 1;
    currentgrid = 0;
    looprunning = 0;
    barstopwatchlabel = nullptr;
    headless::reset();
  }
  // Returns the numbers of all running stopwatches, so one comparison shows both that the right
  // one runs and that no other does.
  static std::vector<int> running() {
    std::vector<int> out;
    for (int n = 0; n < stopwatchcount; ++n)
      if (stopwatches[n].running) out.push_back(n);
    return out;
  }
};

TEST_F(StopwatchTest, OnlyTheCurrentGridRunsAndABoxStopsIt) {
  EXPECT_EQ(running(), std::vector<int>{2});
  headless::advance(3000);
  setchronorunning(false);  // a question opens
  EXPECT_EQ(running(), std::vector<int>{});
  headless::advance(5000);
  // The grid changes while everything is stopped; the restart then picks the stopwatch by the new
  // number.
  currentgrid = 4;  // after Yes, grid 4 runs only
  setchronorunning(true);
  EXPECT_EQ(running(), std::vector<int>{4});
  // 3 seconds ran before the stop. The 5 seconds with the question open are not counted, or this
  // would be 8.
  EXPECT_EQ(stopwatches[2].getseconds(), 3);
}

TEST_F(StopwatchTest, PauseOptionOffAndFullGridKeepThemStopped) {
  setchronopaused(true);
  EXPECT_EQ(running(), std::vector<int>{});
  setchronopaused(false);
  EXPECT_EQ(running(), std::vector<int>{2});

  chro = 0;
  // chro is set directly, unlike the pause with its own setter, so the stopwatches follow it only
  // after this call.
  updatechronos();
  EXPECT_EQ(running(), std::vector<int>{});
  chro = 1;

  setchronorunning(false);
  for (int cell = 2; cell <= 6; ++cell) boards[0].setcellvalue(cell, cell);
  // Without a full grid the empty result below would prove nothing about full grids, so the test
  // ends here if the cells do not fill it.
  ASSERT_TRUE(boards[0].isgridfull());
  setchronorunning(true);
  EXPECT_EQ(running(), std::vector<int>{});
}

TEST_F(StopwatchTest, LabelTextIsPaddedAndWrittenOnlyWhenItChanges) {
  HeapString text;
  // Stopped, so that the time changes only through addseconds: 7, then 7 + 58 = 65 seconds, shown
  // as 1mn 05s.
  setchronorunning(false);
  stopwatches[2].addseconds(7);
  chronotext(text);
  EXPECT_STREQ(text.getcstr(), "   7s");
  stopwatches[2].addseconds(58);
  chronotext(text);
  EXPECT_STREQ(text.getcstr(), " 1mn 05s");

  // The text x stands for a label not yet written to, and shows below whether showchronotext
  // touched it.
  HWND label = CreateWindowExA(0, "static", "x", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
  barstopwatchlabel = label;
  char shown[32];
  looprunning = 0;  // before the message loop nothing is written
  showchronotext();
  GetWindowTextA(label, shown, sizeof shown);
  EXPECT_STREQ(shown, "x");
  looprunning = 1;
  showchronotext();
  GetWindowTextA(label, shown, sizeof shown);
  EXPECT_STREQ(shown, " 1mn 05s");
  // Changes the label without the stopwatch code knowing. If y survives the next call, that call
  // compared the time with the last one shown and wrote nothing.
  SetWindowTextA(label, "y");
  showchronotext();  // unchanged time: the label is left alone
  GetWindowTextA(label, shown, sizeof shown);
  EXPECT_STREQ(shown, "y");
  chro = 0;
  // The time is different now, so it is the option being off that keeps the label as it is.
  stopwatches[2].addseconds(1);
  showchronotext();
  GetWindowTextA(label, shown, sizeof shown);
  EXPECT_STREQ(shown, "y");
}

}  // namespace
