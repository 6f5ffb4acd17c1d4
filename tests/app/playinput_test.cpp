// Tests of play input: playing a cell under the placing rule, the sixes, and the polled keys.
#include "app/playinput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appfixtures.h"

namespace {

using Beeps = std::vector<platformtest::BeepRecord>;
const Beeps refused = {{800, 5}, {1200, 5}};
const Beeps erasedbeeps = {{250, 80}, {200, 80}, {150, 80}};

struct PlayCase {
  const char* name;
  std::vector<std::pair<int, int>> values;  // cell, value placed before
  int markedcell;                           // cell given pencil marks before, 0 none
  int digit;
  int cell;
  int value;  // of the cell afterwards
  Beeps beeps;
  const char* undo;  // last undo entry, "" none
  int digitafter;
  int solvedafter;
};

const PlayCase playcases[] = {
    {"a candidate digit is placed and recorded", {}, 0, 3, 2, 3, {}, "v3,2", 3, 0},
    {"a digit that a touching cell holds is refused with two short beeps", {{3, 3}}, 0, 3, 2, 0, refused, "", 3, 0},
    {"the eraser on an empty cell clears its marks when any cell has marks", {}, 4, 0, 2, 0, {{200, 50}}, "", 0, 0},
    {"the eraser on an empty cell with no marks anywhere is refused", {}, 0, 0, 2, 0, refused, "", 0, 0},
    {"the same digit empties a placed cell with three falling beeps", {{2, 4}}, 0, 4, 2, 0, erasedbeeps, "/v4,2", 4, 0},
    {"another digit on a placed cell is refused", {{2, 4}}, 0, 5, 2, 4, refused, "", 5, 0},
    {"the eraser empties a placed cell", {{2, 4}}, 0, 0, 2, 0, erasedbeeps, "/v4,2", 0, 0},
    {"a given is never changed and makes its digit current", {}, 0, 3, 1, 1, {}, "", 1, 0},
    {"the eraser on a given makes its digit current", {}, 0, 0, 1, 1, {}, "", 1, 0},
    {"the digit that fills the last empty cell solves the grid",
     {{2, 2}, {3, 3}, {4, 4}, {5, 5}},
     0,
     6,
     6,
     6,
     {},
     "v6,6",
     6,
     1},
};

TEST(PlayCell, Cases) {
  headless::use();
  for (const PlayCase& c : playcases) {
    SCOPED_TRACE(c.name);
    headless::reset();
    buildonehexagon();
    Board& b = boards[0];
    for (auto [cell, value] : c.values) b.setcellvalue(cell, value);
    if (c.markedcell) b.togglemark(c.markedcell, 2);
    b.resetcandidates();
    solved = 0;
    currentdigit = static_cast<int16_t>(c.digit);
    selectedcell = static_cast<int16_t>(c.cell);
    playcell();
    EXPECT_EQ(b.getcellvalue(c.cell), c.value);
    EXPECT_EQ(platformtest::beeps(), c.beeps);
    const int n = undolist.countitems();
    EXPECT_EQ(std::string(n ? undolist.getitem(n) : ""), c.undo);
    EXPECT_EQ(currentdigit, c.digitafter);
    EXPECT_EQ(solved, c.solvedafter);
    EXPECT_EQ(erasing, 0);
    if (c.markedcell) {
      EXPECT_EQ(b.cells[c.markedcell].marks, c.markedcell == c.cell ? 0 : 2);
    }
  }
  solved = 0;
  headless::reset();
}

TEST(PlayCell, UndoAndRedoActOnBoardZero) {
  headless::use();
  headless::reset();
  buildonehexagon();
  currentdigit = 3;
  selectedcell = 2;
  playcell();
  undoredomove(6);
  EXPECT_EQ(boards[0].getcellvalue(2), 0);
  undoredomove(5);
  EXPECT_EQ(boards[0].getcellvalue(2), 3);
  headless::reset();
}

TEST(Sixes, SixConsecutiveSixesTurnTheLinksOnAndAnotherDigitOff) {
  sixescount = 0;
  sixesflag = 0;
  for (int k = 1; k <= 5; ++k) selectdigitfrom(frompalette, 6);
  EXPECT_EQ(sixesflag, 0);
  redrawrequest = 0;
  selectdigitfrom(fromkeyboard, 6);
  EXPECT_EQ(sixesflag, 1);
  EXPECT_EQ(redrawrequest, 1);  // the links appear
  selectdigit(6);
  EXPECT_EQ(sixescount, 6);
  selectdigitfrom(fromgiven, 2);
  EXPECT_EQ(sixesflag, 0);
  EXPECT_EQ(sixescount, 0);
  // A digit outside 0..6 changes nothing.
  selectdigitfrom(fromkeyboard, 7);
  EXPECT_EQ(currentdigit, 2);
}

TEST(PollKeys, DigitsKeypadAndTab) {
  headless::use();
  headless::reset();
  focusedwindow();
  sixescount = 0;

  // Holding '2' and keypad 5 together selects 5: the keypad is read last.
  headless::key('2', true);
  headless::key(VK_NUMPAD5, true);
  headless::pump();
  pollkeys();
  EXPECT_EQ(currentdigit, 5);
  headless::key('2', false);
  headless::key(VK_NUMPAD5, false);
  headless::pump();
  pollkeys();  // the presses were already seen
  EXPECT_EQ(currentdigit, 5);

  // A quick tap between two polls still counts.
  headless::typekey('0');
  headless::pump();
  pollkeys();
  EXPECT_EQ(currentdigit, 0);

  // TAB from the eraser goes to 1, from 6 back to 1.
  headless::typekey(VK_TAB);
  headless::pump();
  pollkeys();
  EXPECT_EQ(currentdigit, 1);
  currentdigit = 6;
  headless::typekey(VK_TAB);
  headless::pump();
  pollkeys();
  EXPECT_EQ(currentdigit, 1);

  // A held 6 counts once per poll: six polls turn the links on.
  sixesflag = 0;
  headless::key('6', true);
  headless::pump();
  for (int k = 0; k < 6; ++k) pollkeys();
  EXPECT_EQ(sixesflag, 1);
  headless::key('6', false);
  headless::pump();
  pollkeys();
  currentdigit = 1;
  sixesflag = 0;
  sixescount = 0;
  headless::reset();
}

}  // namespace
