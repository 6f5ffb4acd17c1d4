// The placing rule: candidates from values, the placing test, pencil marks, checked indexes.
#include <gtest/gtest.h>

#include <vector>

#include "grid/digitsets.h"
#include "gridfixtures.h"
#include "tests/support/savedvalue.h"

namespace {
// Expected candidate mask of the named cell. Digit d is bit d - 1, so 8 means digit 4 alone and 63
// means all six digits.
struct CellMask {
  const char* cell;
  int mask;
};
}  // namespace

TEST(PlacingRule, CandidatesFollowTheValues) {
  Grid g;
  buildgrid(g, {"X", "XA", "XB"});
  for (int k = 1; k <= g.ncells; ++k) EXPECT_EQ(g.getcandidates(k), 63);
  int centre = g.findcellname(":AB");
  // Its twelve neighbours get the digits 1..6 twice: nothing can be played there.
  for (int s = 0; s < 12; ++s) g.setcellvalue(g.getcellneighbour(centre, s), s % 6 + 1);
  EXPECT_EQ(g.getcandidates(centre), 63);  // storing a value eliminates nothing
  // Values stored directly leave the masks stale; this recomputes them and has to run before
  // iscandidate is asked.
  g.resetcandidates();
  EXPECT_EQ(g.getcandidates(centre), 0);
  for (int d = 0; d <= 6; ++d) EXPECT_FALSE(g.iscandidate(centre, d));
  // A filled cell keeps its own digit only.
  const CellMask filled[] = {{":AF", 1},  {"A:AB", 2}, {"A:AF", 4}, {"B:AB", 8}, {"B:AF", 16}, {"BC:AF", 32},
                             {"C:AB", 1}, {"C:AF", 2}, {"D:AB", 4}, {"D:AF", 8}, {"E:AB", 16}, {"F:AB", 32}};
  for (const CellMask& c : filled) EXPECT_EQ(g.getcandidates(g.findcellname(c.cell)), c.mask) << c.cell;
  // Emptied again, a cell may take the digits that none of the cells touching it holds:
  // A:AB's neighbours hold 1, 3, 4, 5, 6 and D:AF's 1, 2, 3, 5.
  g.setcellvalue(g.findcellname("A:AB"), 0);
  g.setcellvalue(g.findcellname("D:AF"), 0);
  g.resetcandidates();
  // The centre stays at 0 although two of its neighbours are empty now: C:AF still holds the 2
  // that A:AB gave up, and B:AB still holds the 4 that D:AF gave up. D:AF itself is left with
  // digits 4 and 6, hence 8 | 32.
  const CellMask emptied[] = {{"A:AB", 2}, {"D:AF", 8 | 32}, {":AB", 0}, {"A:AF", 4}};
  for (const CellMask& c : emptied) EXPECT_EQ(g.getcandidates(g.findcellname(c.cell)), c.mask) << c.cell;

  // With nocandidates set, resetcandidates leaves the masks alone: the 5 survives, where a recount
  // would give 0 because the neighbours still hold all six digits.
  g.nocandidates = 1;
  g.setcandidates(centre, 5);
  g.resetcandidates();
  EXPECT_EQ(g.getcandidates(centre), 5);
}

TEST(PlacingRule, PlaceValueAndRemoveCandidate) {
  Grid g;
  buildgrid(g, onehex);
  // Placing 3 in cell 1 changes the value and the five neighbours.
  EXPECT_TRUE(g.placevalue(1, 3));
  EXPECT_EQ(g.getcandidates(1), 4);
  for (int k = 2; k <= 6; ++k) EXPECT_EQ(g.getcandidates(k), 63 - 4);
  // Again: nothing changes any more.
  EXPECT_FALSE(g.placevalue(1, 3));
  // Neighbours without the digit already: true only because the value changed.
  g.setcellvalue(1, 0);
  EXPECT_TRUE(g.placevalue(1, 3));

  g.setcellvalue(2, 5);
  EXPECT_FALSE(g.removecandidate(2, 1));  // filled
  EXPECT_FALSE(g.removecandidate(3, 3));  // bit already clear
  EXPECT_TRUE(g.removecandidate(3, 1));
  // Digits 3 and 1 are gone, which leaves 58. Digit 5 stays, because setcellvalue on cell 2 did
  // not strike it from the neighbours as placevalue would have done.
  EXPECT_EQ(g.getcandidates(3), 63 - 4 - 1);
  EXPECT_FALSE(g.removecandidate(0, 1));

  // Filled neighbours keep their own masks, even with the same digit.
  g.setcellvalue(4, 3);
  g.resetcandidates();
  EXPECT_EQ(g.getcandidates(4), 4);
  EXPECT_EQ(g.getcandidates(1), 4);
}

TEST(PlacingRule, PairedCellsOnlyWithoutThePairedOffSwitch) {
  Grid g;
  buildgrid(g, flower);
  int a = 1, b = 0;
  // Finds the lowest cell that is absent from cell 1's neighbour row, so that a digit lost in b
  // can come through the paired slot alone. A row has twelve slots and the flower 42 cells, so
  // there is one.
  for (int j = 2; j <= g.ncells && !b; ++j) {
    bool touching = false;
    for (int s = 0; s < 12; ++s) touching = touching || g.getcellneighbour(a, s) == j;
    if (!touching) b = j;
  }
  ASSERT_NE(b, 0);
  // The pair is entered on a's side only, so the elimination has to run from the filled cell to
  // its partner.
  g.neighbours[a].paired[0] = int16_t(b);
  SavedValue<uint8_t> off(pairedoff, 1);
  g.setcellvalue(a, 2);
  g.resetcandidates();
  EXPECT_TRUE(g.iscandidate(b, 2));
  pairedoff = 0;
  g.resetcandidates();
  EXPECT_FALSE(g.iscandidate(b, 2));
  EXPECT_EQ(g.getpairedcell(a, 0), b);
}

TEST(PlacingRule, FullGridAndMarks) {
  Grid empty;
  buildgrid(empty, {});
  EXPECT_TRUE(empty.isgridfull());

  Grid g;
  buildgrid(g, onehex);
  EXPECT_FALSE(g.isgridfull());
  for (int k = 1; k <= 6; ++k) g.setcellvalue(k, k);
  EXPECT_TRUE(g.isgridfull());
  g.setcellvalue(6, 0);
  EXPECT_FALSE(g.isgridfull());

  EXPECT_FALSE(g.hasmarks());
  g.togglemark(6, 4);
  EXPECT_EQ(g.cells[6].marks, 8);
  EXPECT_TRUE(g.hasmarks());
  g.togglemark(6, 1);
  g.togglemark(6, 4);
  // The mask went 8, 9, 1: the second toggle of digit 4 takes away its own bit and leaves digit 1.
  EXPECT_EQ(g.cells[6].marks, 1);
  g.clearmarks(6);
  EXPECT_FALSE(g.hasmarks());
  g.togglemark(5, 2);
  g.togglemark(6, 2);
  g.clearallmarks();
  EXPECT_FALSE(g.hasmarks());
}

TEST(PlacingRule, IndexesOutsideTheTableReadZeroAndWriteNothing) {
  Grid g;
  buildgrid(g, onehex);
  std::vector<GridCell> before(g.cells, g.cells + g.ncells + 1);
  for (int bad : {0, -1, 7, 300, 32767, -32768}) {
    g.setcellvalue(bad, 3);
    g.togglemark(bad, 2);
    g.clearmarks(bad);
    g.setcandidates(bad, 9);
    g.cleargiven(bad);
    // This accessor returns a reference, so even for a bad index the write has to land somewhere.
    // The 5 must not show up in the read below or in record 0.
    g.getcandidatesaddr(bad) = 5;
    EXPECT_FALSE(g.placevalue(bad, 2));
    EXPECT_EQ(g.getcellvalue(bad), 0);
    EXPECT_EQ(g.getcandidates(bad), 0);
    EXPECT_FALSE(g.iscandidate(bad, 1));
    EXPECT_EQ(g.getcellneighbour(bad, 0), 0);
    EXPECT_EQ(g.getcellx(bad), 0);
    EXPECT_EQ(g.gethexcentrex(bad), 0);
    EXPECT_EQ(g.findmarkat(bad, 0, 0), 0);
  }
  EXPECT_EQ(g.getcellneighbour(1, 12), 0);
  EXPECT_EQ(g.getcellneighbour(1, -1), 0);
  g.setcellvalue(1, 7);  // no such digit
  g.setcellvalue(1, -1);
  // Starts at 0 because record 0 lies in front of the first cell and must stay untouched too.
  for (int k = 0; k <= g.ncells; ++k) {
    EXPECT_EQ(g.cells[k].value, before[size_t(k)].value) << k;
    EXPECT_EQ(g.cells[k].marks, before[size_t(k)].marks) << k;
    EXPECT_EQ(g.cells[k].candidates, before[size_t(k)].candidates) << k;
  }
}

TEST(PlacingRule, CountsAndSmallHelpers) {
  Grid g;
  buildgrid(g, onehex);
  g.setcellvalue(1, 2);
  g.cells[2].given = 1;
  EXPECT_EQ(g.countemptycells(), 5);
  // Counted by the given flag, not by the value: cell 2 is a given here although it is empty.
  EXPECT_EQ(g.countgivencells(), 1);
  EXPECT_FALSE(g.setcandidatesifchanged(3, g.getcandidates(3)));
  EXPECT_TRUE(g.setcandidatesifchanged(3, 21));
  // 21 is 1 + 4 + 16, the digits 1, 3 and 5.
  EXPECT_EQ(g.countcellcandidates(3), 3);
  EXPECT_EQ(Grid::countmaskdigits(64), 0);
  EXPECT_TRUE(g.isabcell(g.findcellname(":AB")));
  EXPECT_FALSE(g.isabcell(g.findcellname(":AF")));
  EXPECT_EQ(g.getrowslot(1, 0), 2);
  EXPECT_EQ(g.findhexname(""), 1);

  HeapString s;
  s.set("ab");
  // Columns count from 1: two blanks are added so that x becomes the fifth character.
  appendatcolumn(s, 5, "x");
  EXPECT_STREQ(s.getcstr(), "ab  x");
  int16_t src[3] = {1, 2, 3}, dst[3] = {0, 0, 0};
  copyshorts(dst, 3, src);
  // The last element proves that the count is in elements, not bytes.
  EXPECT_EQ(dst[2], 3);
}

TEST(PlacingRule, RandomHexagonFillUsesEachDigitOnce) {
  Grid g;
  buildgrid(g, twohex);
  g.ensurehexcells();
  g.fillhexrandom();  // hexagon 1: the only index randomrange gives over 1..2
  int mask = 0;
  for (int i = 0; i < 6; ++i) mask |= 1 << (g.getcellvalue(g.hextable[1].cells[i]) - 1);
  // A repeated digit would set the same bit twice and leave another one clear, so 63 needs six
  // different digits.
  EXPECT_EQ(mask, 63);
  EXPECT_EQ(g.countemptycells(), 4);
}
