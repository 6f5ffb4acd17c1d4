// The secondary tables: hexagon links, overlap rows, cell pairs and paired slots, quadruples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gridfixtures.h"
#include "tests/support/savedvalue.h"

namespace {

std::vector<int> row(const int16_t* cells, int n) { return std::vector<int>(cells, cells + n); }

const std::initializer_list<const char*> sevenhex = {"X", "XA", "XB", "XC", "XD", "XE", "XF"};

}  // namespace

TEST(SecondaryTables, LinksAndOverlapsOfTwoHexagons) {
  Grid g;
  buildgrid(g, twohex);
  g.ensureoverlaps();
  EXPECT_EQ(items(g.links), (std::vector<std::string>{"cc:,A", "cp:,B", "cp:,F", "cp:A,B", "cp:A,F"}));
  ASSERT_EQ(g.noverlaps, 5);
  EXPECT_EQ(g.noverlapcc, 1);
  EXPECT_EQ(g.noverlapcp, 4);
  // The two shared cells, the other four of the first hexagon, the other four of the second.
  EXPECT_EQ(row(g.overlaps[1].cells, 10), (std::vector<int>{1, 2, 6, 7, 8, 9, 3, 4, 5, 10}));
  // A partial second hexagon holds fewer cells: the row ends in zeros.
  EXPECT_EQ(row(g.overlaps[2].cells, 10), (std::vector<int>{1, 6, 2, 7, 8, 9, 5, 0, 0, 0}));

  // In hexagon-only mode no link reaches a partial hexagon.
  Grid h;
  buildgrid(h, twohex);
  h.hexonly = 1;
  h.ensurelinks();
  EXPECT_EQ(items(h.links), (std::vector<std::string>{"cc:,A"}));
}

TEST(SecondaryTables, QuadruplesAndWorkArray) {
  Grid g;
  buildgrid(g, twohex);
  g.ensurequads();
  ASSERT_EQ(g.nquads, 4);
  EXPECT_EQ(row(g.quads[1].cells, 4), (std::vector<int>{5, 7, 8, 9}));
  EXPECT_EQ(row(g.quads[4].cells, 4), (std::vector<int>{10, 6, 7, 8}));
  g.cleartables();
  EXPECT_EQ(g.hasquads, 0);
  EXPECT_EQ(g.quads, nullptr);

  Grid h;
  buildgrid(h, twohex);
  h.hexonly = 1;
  h.ensurequads();
  EXPECT_EQ(h.hasquads, 0);
  h.ensureworkarray();
  ASSERT_EQ(h.hasworkarray, 1);
  EXPECT_EQ(h.workview.count, h.ncells);
  EXPECT_EQ(h.workview.countnonzero(), 0);
}

TEST(SecondaryTables, PairedSlotsDriveThePairedElimination) {
  Grid g;
  buildgrid(g, sevenhex);
  g.ensurepairedslots();
  ASSERT_EQ(g.haspairedslots, 1);
  ASSERT_EQ(g.npairs1, 9);
  int a = g.findcellname("B:AB"), b = g.findcellname("F:AF");
  EXPECT_EQ(g.pairs1[1].cells[0], a);
  EXPECT_EQ(g.pairs1[1].cells[1], b);
  EXPECT_EQ(g.getpairedcell(a, 0), b);
  EXPECT_EQ(g.getpairedcell(b, 0), a);
  EXPECT_EQ(g.neighbours2[a].paired[0], b);                             // both tables
  for (int s = 0; s < 12; ++s) ASSERT_NE(g.getcellneighbour(a, s), b);  // not touching

  {
    SavedValue<uint8_t> on(pairedoff, 0);
    EXPECT_TRUE(g.placevalue(a, 3));
    EXPECT_FALSE(g.iscandidate(b, 3));  // removed through the paired slot only
  }
  g.setcellvalue(a, 0);
  g.resetcandidates();
  {
    SavedValue<uint8_t> off(pairedoff, 1);  // as the game sets it
    g.placevalue(a, 3);
    EXPECT_TRUE(g.iscandidate(b, 3));
  }

  // Releasing the pairs while the neighbour tables stay empties every paired slot.
  g.releasepairs();
  EXPECT_EQ(g.haspairedslots, 0);
  for (int k = 1; k <= g.ncells; ++k)
    for (int s = 0; s < 3; ++s) ASSERT_EQ(g.getpairedcell(k, s), 0);
  EXPECT_NE(g.neighbours, nullptr);
}
