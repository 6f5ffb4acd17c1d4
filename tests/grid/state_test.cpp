// The grid state string: writing, reading back, and discarding a text that does not fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gridfixtures.h"
#include "lib/textbuf.h"

namespace {
// Five cells of a hexagon without its sixth: no hexagon, just cells.
const std::initializer_list<const char*> fivecells = {":AB", ":AF", "C:AF", "D:AB", "D:AF"};

std::string state(const Grid& g, int format = 3) {
  HeapString out;
  g.writegridstate(format, out);
  return out.getcstr();
}

struct Snapshot {
  std::vector<int> values, marks;
  explicit Snapshot(const Grid& g) {
    for (int k = 1; k <= g.ncells; ++k) {
      values.push_back(g.cells[k].value);
      marks.push_back(g.cells[k].marks);
    }
  }
  bool operator==(const Snapshot& o) const { return values == o.values && marks == o.marks; }
};
}  // namespace

TEST(GridState, WriteRunsOfEmptyCells) {
  const struct {
    int cells;
    const char* text;
  } cases[] = {{1, "G"}, {2, "H"}, {3, "K"}, {7, "KKG"}, {8, "KKH"}};
  for (auto c : cases) {
    Grid g;
    StringList def;
    const char* names[] = {":AB", ":AF", "C:AF", "D:AB", "D:AF", "E:AB", "A:AB", "A:AF"};
    for (int i = 0; i < c.cells; ++i) def.addtext(names[i]);
    g.setfromgrivecdef(def);
    g.ensurecells();
    EXPECT_EQ(state(g), c.text) << c.cells;
  }
}

TEST(GridState, WriteEntries) {
  Grid g;
  buildgrid(g, fivecells);
  ASSERT_EQ(g.ncells, 5);
  g.setcellvalue(1, 3);
  g.cells[4].marks = 17;  // digits 1 and 5
  g.setcellvalue(5, 6);
  g.cells[5].marks = 2;  // a filled cell writes its letter only
  EXPECT_EQ(state(g), "CH12F");
  g.cells[2].marks = 63;
  g.cells[3].marks = 8;
  EXPECT_EQ(state(g), "C770112F");
  EXPECT_EQ(state(g, 4), "0077011200");
  EXPECT_EQ(state(g, 5), "30006");
  EXPECT_EQ(state(g, 6), "030707001102060");
  EXPECT_EQ(state(g, 9), "");
}

TEST(GridState, ReadBackEverything) {
  Grid g;
  buildgrid(g, flower);
  for (int k = 1; k <= g.ncells; ++k) {
    if (k % 3 == 0) g.setcellvalue(k, k % 6 + 1);
    if (k % 3 == 1) g.cells[k].marks = int16_t(k % 64);
  }
  std::string text = state(g);
  Grid h;
  buildgrid(h, flower);
  h.readgridstate(text.c_str());
  EXPECT_TRUE(Snapshot(h) == Snapshot(g));
  // The same again through the replay of the next restoregame, from lower case.
  Grid r;
  buildgrid(r, flower);
  std::string lower = text;
  for (char& c : lower) c = lowchar(c);
  r.readgridstate(lower.c_str());
  for (int k = 1; k <= r.ncells; ++k) r.cells[k].value = r.cells[k].marks = 0;
  r.restoregame();
  EXPECT_TRUE(Snapshot(r) == Snapshot(g));
  EXPECT_EQ(replaylist.countitems(), 0);
}

TEST(GridState, ReplayEntries) {
  Grid g;
  buildgrid(g, fivecells);
  g.readgridstate("ch12f");
  EXPECT_EQ(items(replaylist), (std::vector<std::string>{"v,1,3", "p,4,17", "v,5,6"}));
  g.restoregame();
  EXPECT_EQ(g.getcellvalue(1), 3);
  g.restoregame();  // replayed once only
  EXPECT_EQ(replaylist.countitems(), 0);
}

TEST(GridState, ShorterTextKeepsTheRestEmptyTextChangesNothing) {
  Grid g;
  buildgrid(g, fivecells);
  g.setcellvalue(5, 2);
  g.readgridstate("A");
  EXPECT_EQ(g.getcellvalue(1), 1);
  EXPECT_EQ(g.getcellvalue(5), 2);
  Snapshot before(g);
  g.readgridstate("");
  EXPECT_TRUE(Snapshot(g) == before);
  EXPECT_EQ(replaylist.countitems(), 0);
}

// A text that does not fit the grid is dropped whole: values, marks and replay entries.
TEST(GridState, MismatchDiscardsEverything) {
  const char* texts[] = {
      "GGGGGG",  // one entry too many
      "KKK",     // the same through a run
      "AB?",     // a character the writer never writes
      "A1",      // marks without their second digit
      "A18",     // a second digit out of range
      "A9",      // a first digit out of range
      "AB C",    // a blank
  };
  for (const char* t : texts) {
    Grid g;
    buildgrid(g, fivecells);
    g.setcellvalue(2, 4);
    g.cells[3].marks = 5;
    replaylist.addtext("v,1,1");
    g.readgridstate(t);
    for (int k = 1; k <= g.ncells; ++k) {
      EXPECT_EQ(g.cells[k].value, 0) << t;
      EXPECT_EQ(g.cells[k].marks, 0) << t;
      EXPECT_EQ(g.cells[k].candidates, 0) << t;
    }
    EXPECT_EQ(replaylist.countitems(), 0) << t;
  }
}

TEST(GridState, GivensKeepTheirValues) {
  Grid g;
  buildgrid(g, {":AB", ":AF", "C:AF", "VQK%100"});  // :AF gives 2
  g.setlevel(6);
  g.restoregame();
  ASSERT_EQ(g.getcellvalue(2), 2);
  g.readgridstate("CBA");
  EXPECT_EQ(items(replaylist), (std::vector<std::string>{"v,1,3", "v,3,1"}));
  EXPECT_EQ(g.getcellvalue(2), 2);
  EXPECT_EQ(g.getcellvalue(3), 1);
  g.readgridstate("CEA");  // a given holding another digit: not this grid's state
  EXPECT_EQ(g.getcellvalue(1), 0);
  EXPECT_EQ(g.getcellvalue(2), 2);
  EXPECT_EQ(g.getcellvalue(3), 0);
  EXPECT_EQ(replaylist.countitems(), 0);
  // A queued value for a given cell leaves the given alone.
  replaylist.addtext("v,2,5");
  replaylist.addtext("x,1,5");
  replaylist.addtext("v,99,5");
  replaylist.addtext("p,1,64");
  g.applysavedmoves();
  EXPECT_EQ(g.getcellvalue(2), 2);
  EXPECT_EQ(g.getcellvalue(1), 0);
  EXPECT_EQ(g.cells[1].marks, 0);
}
