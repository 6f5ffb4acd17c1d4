// The cursors: their planes against the pictures they were drawn from, the choice and the busy count.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "draw/appstate.h"
#include "draw/cursors.h"
#include "platform/user.h"

namespace {

// The planes as 32 rows of B (black), W (white), . (transparent); ? for AND 1 with XOR 1.
std::vector<std::string> picture(const CursorPlanes& p) {
  std::vector<std::string> rows;
  for (int y = 0; y < 32; ++y) {
    std::string row;
    for (int x = 0; x < 32; ++x) {
      // A row takes four bytes with its leftmost pixel in the top bit. For x = 10 and y = 2 the
      // byte is 2 * 4 + 1 = 9 and the bit is 0x80 >> 2 = 0x20.
      int at = y * 4 + x / 8, bit = 0x80 >> (x & 7);
      bool a = p.andplane[at] & bit, x1 = p.xorplane[at] & bit;
      // The screen is ANDed first and XORed after, so AND 0 with XOR 1 leaves white and AND 1 with
      // XOR 1 inverts what lies below. None of the expected pictures holds a '?', so an inverting
      // pixel fails the comparison.
      row += a ? (x1 ? '?' : '.') : (x1 ? 'W' : 'B');
    }
    rows.push_back(row);
  }
  return rows;
}

// A row of black runs such as "9-10, 22-23".
std::string runs(const char* text) {
  // The empty text leaves 32 dots, which is how a fully transparent row is expected.
  std::string row(32, '.');
  // strtol moves p past each number. "9-10, 22-23" gives a = 9 and b = 10, skips the comma and the
  // space, then gives 22 and 23. The text may hold nothing but numbers, dashes, commas and spaces,
  // because strtol leaves p in place on other characters and the loop would not end.
  for (const char* p = text; *p;) {
    int a = int(std::strtol(p, const_cast<char**>(&p), 10)), b = a;
    // Reading resumes after the dash, since strtol would take "-10" as a negative number.
    if (*p == '-') b = int(std::strtol(p + 1, const_cast<char**>(&p), 10));
    // Both ends belong to the run, and a lone number is a run of one. Columns must lie in 0 to 31,
    // as the index is not checked.
    for (int c = a; c <= b; ++c) row[size_t(c)] = 'B';
    while (*p == ',' || *p == ' ') ++p;
  }
  return row;
}

// A cursor expected in black on transparent, with its rows in sparse form: each pair holds a row
// number from 0 to 31 and the text that runs() expands.
struct RunCursor {
  const char* name;
  int kind;
  std::vector<std::pair<int, const char*>> rows;  // rows not listed are empty
};

// The tables keep their rows as drawn.
// clang-format off
const RunCursor runcursors[] = {
    {"cross", cursorcross,
     {{6, "24-25"}, {7, "23-24"}, {8, "7, 22-23"}, {9, "8-9, 20-23"}, {10, "9-11, 19-22"},
      {11, "10-13, 18-21"}, {12, "12-15, 17-20"}, {13, "13-20"}, {14, "14-19"}, {15, "15-19"},
      {16, "14-19"}, {17, "14-20"}, {18, "13-16, 18-20"}, {19, "13-15, 19-21"}, {20, "12-14, 20-21"},
      {21, "12-13, 21-22"}, {22, "11-12, 22-23"}, {23, "11, 23"}, {24, "10-11, 24"}, {25, "10"},
      {26, "9"}}},
    {"burst", cursorburst,
     {{2, "7, 19"}, {3, "7, 19, 25"}, {4, "8, 19, 24"}, {5, "8, 18, 24"}, {6, "9, 18, 23"},
      {7, "9-10, 18, 23"}, {8, "2, 10, 18, 22"}, {9, "2, 10-11, 18"}, {10, "3, 11, 17"},
      {11, "4, 11, 17, 27-28"}, {12, "7, 12, 17, 25-26"}, {13, "8, 12, 21, 24"}, {14, "8-9, 20-21"},
      {15, "9-10, 18-20"}, {16, "9-12, 17-20"}, {17, "10-13, 16-19"}, {18, "3-4, 10-19, 21-25"},
      {19, "5-6, 11-23"}, {20, "7-8, 11-21"}, {21, "12-19, 27-29"}, {22, "5, 11-20, 24-26"},
      {23, "3-4, 10-21"}, {24, "2, 9-16, 18-22"}, {25, "8-10, 13-16, 20-23"}, {26, "7-8, 14-15, 23-24"},
      {27, "6, 11, 14-15, 18"}, {28, "10, 15, 19"}, {29, "10, 20"}, {30, "9, 21"}}},
    {"hexagon", cursorhexagon,
     {{5, "10-22"}, {6, "9-23"}, {7, "9-10, 22-23"}, {8, "8-10, 22-24"}, {9, "8-9, 23-24"},
      {10, "7-8, 12, 20, 24-25"}, {11, "7-8, 13, 19, 24-25"}, {12, "6-7, 14, 18, 25-26"},
      {13, "6-7, 14, 18, 25-26"}, {14, "5-6, 15, 17, 26-27"}, {15, "5-6, 10-22, 26-27"},
      {16, "5-6, 15, 17, 26-27"}, {17, "6-7, 14, 18, 25-26"}, {18, "6-7, 14, 18, 25-26"},
      {19, "7-8, 13, 19, 24-25"}, {20, "7-8, 12, 20, 24-25"}, {21, "8-9, 23-24"}, {22, "8-10, 22-24"},
      {23, "9-10, 22-23"}, {24, "9-23"}, {25, "10-22"}}},
};

// Rows 0 to 21, columns 0 to 10 of the digit cursors. Each string needs exactly 11 characters,
// because it replaces 11 dots of a 32-character row and another length would shift the digit
// beside it.
const char* const arrow[22] = {
    "B..........", "BB.........", "BBB........", "BWBB.......", "BWWBB......", "BWWWBB.....",
    "BWWWWBB....", "BWWWWWBB...", "BWWWWWWBB..", "BWWWWWWWBB.", "BWWWWWBBBBB", "BWWWWWB....",
    "BWWBWWWB...", "BWBBWWWB...", "BBB.BWWWB..", "BB..BWWWB..", "B....BWWWB.", ".....BWWWB.",
    "......BWWWB", "......BWWBB", ".......BB..", ".......B...",
};

// Rows 11 to 20, columns 15 to 21, of digits 1 to 6.
const char* const digits[6][10] = {
    {"....BB.", "..BBBB.", "....BB.", "....BB.", "....BB.", "....BB.", "....BB.", "....BB.", "....BB.", "....BB."},
    {"..BBBB.", ".BB..BB", ".BB..BB", ".....BB", "....BB.", "...BB..", "..BB...", ".BB....", ".BB....", ".BBBBBB"},
    {"..BBBB.", ".BB..BB", ".....BB", ".....BB", "...BBB.", ".....BB", ".....BB", ".....BB", ".BB..BB", "..BBBB."},
    {"....BB.", "...BBB.", "..BBBB.", "..BBBB.", ".BB.BB.", "BB..BB.", "BBBBBB.", "....BB.", "....BB.", "....BB."},
    {".BBBBBB", ".BB....", ".BB....", ".BB....", ".BBBBB.", ".BB..BB", ".....BB", ".....BB", ".BB..BB", "..BBBB."},
    {".BBBB..", "BB..BB.", "BB.....", "BB.....", "BBBBB..", "BBB.BB.", "BB..BB.", "BB..BB.", "BB..BB.", ".BBBB.."},
};

// clang-format on

}  // namespace

TEST(CursorPlanes, TheCrossBurstAndHexagonAreBlackOnTransparentRowByRow) {
  // Rows without an entry are compared as well, so a stray pixel outside the drawing fails the
  // test too.
  for (const RunCursor& c : runcursors) {
    SCOPED_TRACE(c.name);
    CursorPlanes planes;
    // A kind that cannot be built ends the test here, before its planes are read.
    ASSERT_TRUE(buildcursorplanes(c.kind, planes));
    std::vector<std::string> got = picture(planes);
    for (int y = 0; y < 32; ++y) {
      // Stays empty when the table has no entry for row y.
      const char* expected = "";
      for (const auto& [row, text] : c.rows)
        if (row == y) expected = text;
      EXPECT_EQ(got[size_t(y)], runs(expected)) << "row " << y;
    }
  }
}

TEST(CursorPlanes, EachDigitCursorIsTheWhiteArrowWithItsDigitBelowRight) {
  // The digit itself is the cursor kind, while the digits table starts at 0, hence d - 1 below.
  for (int d = 1; d <= 6; ++d) {
    SCOPED_TRACE(d);
    CursorPlanes planes;
    ASSERT_TRUE(buildcursorplanes(d, planes));
    std::vector<std::string> got = picture(planes);
    for (int y = 0; y < 32; ++y) {
      std::string expected(32, '.');
      // The arrow fills columns 0 to 10 and the digit columns 15 to 21, so the two replacements do
      // not touch. Row 11 of digit 3 shows both: "BWWWWWB....", four dots, "..BBBB.", then ten
      // dots.
      if (y < 22) expected.replace(0, 11, arrow[y]);
      if (y >= 11 && y <= 20) expected.replace(15, 7, digits[d - 1][y - 11]);
      EXPECT_EQ(got[size_t(y)], expected) << "row " << y;
    }
  }
}

TEST(CursorPlanes, SystemKindsHaveNoPlanesAndEveryDrawnKindItsHotspot) {
  CursorPlanes planes;
  EXPECT_FALSE(buildcursorplanes(cursorwait, planes));
  EXPECT_FALSE(buildcursorplanes(cursorarrow, planes));
  EXPECT_FALSE(buildcursorplanes(11, planes));
  // Column 1 of arrow row 1 is a black pixel, so the click point lies on the drawing and not
  // beside it.
  EXPECT_EQ(cursorhotspot(3).x, 1);  // just inside the arrow's tip
  EXPECT_EQ(cursorhotspot(3).y, 1);
  // The burst is pointed with its lower middle: row 22 holds the run 11 to 20, which contains
  // column 15.
  EXPECT_EQ(cursorhotspot(cursorburst).x, 15);
  EXPECT_EQ(cursorhotspot(cursorburst).y, 22);
  EXPECT_EQ(cursorhotspot(cursorcross).x, 16);
  EXPECT_EQ(cursorhotspot(cursorhexagon).y, 16);
}

// The choice depends on shared globals, so each test starts from a known state: mode 5, digit 1,
// no hover, no erasing and no busy level. The cursors are created first because the checks compare
// GetCursor with the handles in cursorbykind.
class CursorChoice : public ::testing::Test {
protected:
  void SetUp() override {
    createcursors();
    busycount = 0;
    programmode = 5;
    hoverhex = erasing = 0;
    currentdigit = 1;
    // A value that none of the tests expects as a kind, so the kind remembered from an earlier
    // test cannot make the first unforced update look like no change.
    lastcursorkind = 999;
  }
  void TearDown() override {
    // The last test has already destroyed the cursors when this runs, so destroycursors has to
    // accept a second call.
    destroycursors();
    programmode = 0;
    hoverhex = erasing = 0;
    currentdigit = 1;
    busycount = 0;
  }
  // A cursor that is none of the program's, to see whether SetCursor was called.
  HCURSOR marker() {
    // The handle is loaded once and is the same on later calls, so a test can put the marker up
    // again and compare with the handle it got before. It is a shared system cursor and needs no
    // destroying.
    static HCURSOR own = LoadCursorA(nullptr, IDC_CROSS);
    SetCursor(own);
    return own;
  }
};

// Most rows also set conditions of lower rank, which proves the order and not just each choice. In
// the first row mode 6, hover, erasing and digit 3 all ask for another cursor, yet busy wins.
TEST_F(CursorChoice, TheFirstMatchOfBusyRulesHoverErasingDigitWins) {
  struct Case {
    const char* name;
    int16_t busy, mode;
    uint8_t hover, erase;
    int16_t digit;
    int kind;
  };
  const Case cases[] = {
      {"busy beats everything", 1, 6, 1, 1, 3, cursorwait},
      {"rules pages show the arrow whatever the digit", 0, 6, 1, 1, 3, cursorarrow},
      {"hover beats erasing", 0, 5, 1, 1, 3, cursorhexagon},
      {"erasing shows the burst", 0, 5, 0, 1, 3, cursorburst},
      {"the digit 3", 0, 5, 0, 0, 3, 3},
      {"the eraser shows the cross", 0, 1, 0, 0, 0, cursorcross},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    busycount = c.busy;
    programmode = c.mode;
    hoverhex = c.hover;
    erasing = c.erase;
    currentdigit = c.digit;
    // Forced, so that a row does not depend on the kind the row before it left behind.
    updatecursor(1);
    EXPECT_EQ(lastcursorkind, c.kind);
    EXPECT_EQ(GetCursor(), cursorbykind[c.kind]);
  }
}

TEST_F(CursorChoice, ACursorIsSetOnlyWhenTheKindChangesUnlessForced) {
  currentdigit = 3;
  updatecursor(0);
  EXPECT_EQ(GetCursor(), cursorbykind[3]);
  HCURSOR own = marker();
  updatecursor(0);  // the same digit again
  EXPECT_EQ(GetCursor(), own);
  // Forcing puts the digit's cursor back although the kind is still 3, which undoes a change made
  // behind updatecursor's back.
  updatecursor(1);
  EXPECT_EQ(GetCursor(), cursorbykind[3]);
  currentdigit = 12;  // no such kind: remembered, nothing set
  // The forced update replaced the marker, so it has to go up again before the next check can tell
  // whether SetCursor was called.
  marker();
  updatecursor(0);
  EXPECT_EQ(lastcursorkind, 12);
  EXPECT_EQ(GetCursor(), own);
}

TEST_F(CursorChoice, NestedBusyKeepsTheWaitCursorAndTheCountNeverGoesBelowZero) {
  currentdigit = 2;
  updatecursor(0);
  // The count runs 1, 2, 1, 0 through the next calls. The wait cursor stays while it is above 0,
  // and the last endbusy brings back the cursor of digit 2.
  beginbusy();
  EXPECT_EQ(GetCursor(), cursorbykind[cursorwait]);
  beginbusy();
  endbusy();
  EXPECT_EQ(busycount, 1);
  EXPECT_EQ(GetCursor(), cursorbykind[cursorwait]);
  endbusy();
  EXPECT_EQ(busycount, 0);
  EXPECT_EQ(GetCursor(), cursorbykind[2]);
  HCURSOR own = marker();
  endbusy();  // at 0: stays 0, the cursor untouched
  EXPECT_EQ(busycount, 0);
  EXPECT_EQ(GetCursor(), own);
  // Had the extra endbusy taken the count to -1, this call would reach just 0 instead of the one
  // level that shows the wait cursor.
  beginbusy();  // one level raises the wait cursor again
  EXPECT_EQ(GetCursor(), cursorbykind[cursorwait]);
  endbusy();
}

TEST_F(CursorChoice, DestroyLeavesTheSystemCursorsAndClearsTheDrawnOnes) {
  HCURSOR arrow = cursorbykind[cursorarrow];
  // With every entry filled beforehand, the nulls checked below can come from destroycursors
  // alone.
  for (int k = 0; k < cursorkinds; ++k) EXPECT_NE(cursorbykind[k], nullptr) << k;
  destroycursors();
  for (int k : {0, 1, 6, cursorhexagon, cursorburst}) EXPECT_EQ(cursorbykind[k], nullptr) << k;
  EXPECT_EQ(cursorbykind[cursorarrow], arrow);
  SetCursor(arrow);
  EXPECT_EQ(GetCursor(), arrow);  // the system arrow still works
}
