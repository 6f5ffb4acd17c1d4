// Set computations on small figures: one hexagon, two, a flower of seven, a ring of twelve.
#include "lattice/setcompute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lattice/latticecell.h"
#include "lattice/latticevector.h"
#include "lattice/symmetry.h"
#include "lib/keyvaluelist.h"
#include "lib/stringlist.h"
#include "tests/support/listitems.h"
#include "tests/support/savedvalue.h"

namespace {

using Names = std::vector<std::string>;

// Compares the set computations with written-out results, by exact text and order, on figures
// small enough to draw. fill turns a vector of names into a StringList, and Figure runs
// collecthexcells and then findhexes, so tests built on it start from the output of those two and
// fail with them. touchingcount finds the border cells by a separate route, as a check on
// splitbordercells. Several output lists are given an old item before the call, to show whether
// the call replaces the list or adds to it.
const Names kone = {""};
const Names ktwo = {"", "A"};
// The six outer centres lie two steps from the origin, so the hexagons share edges but no cell: 7
// * 6 = 42 cells.
const Names kflower = {"", "AB", "AF", "BC", "CD", "DE", "EF"};
// The twelve points two steps from the origin. Neighbours on the ring are one step apart and share
// two cells, which gives 12 * 6 - 12 * 2 = 48 cells and leaves the hexagon around the origin
// empty.
const Names kring = {"AA", "AB", "AF", "BB", "BC", "CC", "CD", "DD", "DE", "EE", "EF", "FF"};

// The names moved by a path.
Names moved(const Names& names, const char* path) {
  Names out;
  for (const std::string& n : names) {
    HeapString name;
    // Path and name are simply joined, so the text has to be brought to the long form the lists
    // use. A digit repeats the letter before it: A9A is ten steps in direction A.
    getlongcellname(name, (path + n).c_str());
    out.push_back(name.getcstr());
  }
  return out;
}

void fill(StringList& list, const Names& names) {
  list.clear();
  for (const std::string& n : names) list.addtext(n.c_str());
}

// A figure as the grid builds it: the cells of the centres, then the hexagons they form.
struct Figure {
  StringList centres, cells, full, partial;
  explicit Figure(const Names& names) {
    fill(centres, names);
    collecthexcells(cells, centres);
    fill(full, names);
    // Needs the cells collected above. full already holds the marked centres; points whose six
    // cells are all present join them, such as A in the flower, where three hexagons give two
    // cells each.
    findhexes(full, partial, cells);
  }
};

// Cells outside the figure that share a point with one of its hexagons, counted point by
// point around every centre and vertex.
int touchingcount(Figure& f) {
  StringList around;
  for (const std::string& centre : items(f.centres)) {
    HeapString points;
    listneighbourpoints(points, centre.c_str());
    // The neighbour list ends in a comma, so the centre can be appended as one more item. Its own
    // six cells are in the figure and add nothing to the count.
    std::string all = points.getcstr() + centre;
    StringList pointlist;
    pointlist.setfromcommatext(all.c_str());
    for (const std::string& p : items(pointlist)) {
      HeapString six;
      listhexcells(six, p.c_str());
      StringList cells;
      cells.setfromcommatext(six.getcstr());
      // A cell outside is met from more than one point, hence addunique.
      for (const std::string& c : items(cells))
        if (!f.cells.findtext(c.c_str())) around.addunique(c.c_str());
    }
  }
  return around.countitems();
}

int unitedges(const StringList& lines) {
  int n = 0;
  // One letter after the colon is one unit edge: AF:CC has length 5 and its colon at index 2, so
  // it adds 5 - 2 - 1 = 2.
  for (const std::string& line : items(lines)) n += static_cast<int>(line.size() - line.find(':') - 1);
  return n;
}

// A point with three or four of its cells present is partial, one with two is not listed. In the
// pair, B touches two cells of each hexagon and one of these is common to both, so it has 3; AA
// has only 2.
TEST(SetCompute, HexagonsOfFigures) {
  const struct {
    const Names& centres;
    int cells;
    Names full;
    Names partial;
  } cases[] = {
      {kone, 6, {""}, {}},
      {ktwo, 10, {"", "A"}, {"B", "F"}},
      {kflower,
       42,
       {"", "A", "AB", "AF", "B", "BC", "C", "CD", "D", "DE", "E", "EF", "F"},
       {"AA", "BB", "CC", "DD", "EE", "FF"}},
      {kring,
       48,
       kring,
       {"A", "AAB", "AAF", "ABB", "AFF", "B", "BBC", "BCC", "C", "CCD", "CDD", "D", "DDE", "DEE", "E", "EEF", "EFF",
        "F"}},
  };
  for (const auto& c : cases) {
    Figure f(c.centres);
    EXPECT_EQ(f.cells.countitems(), c.cells) << c.centres.size();
    EXPECT_EQ(items(f.full), c.full) << c.centres.size();
    EXPECT_EQ(items(f.partial), c.partial) << c.centres.size();
  }
  Figure one(kone);
  EXPECT_EQ(items(one.cells), (Names{":AB", ":AF", "C:AF", "D:AB", "D:AF", "E:AB"}));
}

// The list is added to, not replaced. An item already there keeps its spelling, so d:af stands for
// D:AF and no second copy appears.
TEST(SetCompute, CollectKeepsListedCellsOnce) {
  StringList cells, centres;
  fill(cells, {"Q:AB", "d:af", ":AB"});
  // A and D are opposite steps, so AD is the origin again and its six cells add nothing new.
  fill(centres, {"", "AD"});
  collecthexcells(cells, centres);
  EXPECT_EQ(items(cells), (Names{":AB", ":AF", "C:AF", "D:AB", "d:af", "E:AB", "Q:AB"}));
  // A centre written with its mark is the same hexagon.
  cells.clear();
  fill(centres, {"xA"});
  collecthexcells(cells, centres);
  EXPECT_EQ(items(cells), (Names{":AB", ":AF", "A:AB", "A:AF", "B:AF", "F:AB"}));
}

TEST(SetCompute, HexagonsFoundFromCellsAlone) {
  // Six cells without a marked centre still make the hexagon; the full list keeps its items.
  StringList cells, full, partial;
  fill(cells, {":AB", ":AF", "C:AF", "D:AB", "D:AF", "E:AB"});
  fill(full, {"ZZ"});
  fill(partial, {"old"});
  // ZZ stays in full and the list comes back sorted, while the old item in partial is gone.
  findhexes(full, partial, cells);
  EXPECT_EQ(items(full), (Names{"", "ZZ"}));
  EXPECT_TRUE(partial.isempty());
}

TEST(SetCompute, CornersOfCells) {
  StringList cells, corners;
  // Three cells have nine corners, but the first two share the origin and A, which leaves seven
  // names.
  fill(cells, {":AB", ":AF", "AB:AF"});
  fill(corners, {"old"});
  listcellcorners(corners, cells);
  EXPECT_EQ(items(corners), (Names{"", "A", "AA", "AAB", "AB", "B", "F"}));
}

TEST(SetCompute, BorderCells) {
  const struct {
    Names centres;
    int exterior;
    Names enclosed;
  } cases[] = {
      {kone, 18, {}},
      {ktwo, 22, {}},
      {kflower, 42, {}},
      {kring, 42, {":AB", ":AF", "C:AF", "D:AB", "D:AF", "E:AB"}},
      // The same ring far from the origin: the seeds still start outside it.
      {moved(kring, "A9A"),
       42,
       {"AAAAAAAAA:AB", "AAAAAAAAA:AF", "AAAAAAAAAA:AB", "AAAAAAAAAA:AF", "AAAAAAAAAB:AF", "AAAAAAAAAF:AB"}},
  };
  for (const auto& c : cases) {
    Figure f(c.centres);
    StringList enclosed, exterior;
    // Cells that touch the figure are divided by whether they can be reached from outside. Only
    // the ring encloses some: the six around its middle.
    splitbordercells(enclosed, exterior, f.cells, f.centres);
    EXPECT_EQ(items(enclosed), c.enclosed) << c.centres.size();
    EXPECT_EQ(exterior.countitems(), c.exterior) << c.centres.size();
    // The two lists together must be exactly the touching cells, so a cell lost or listed twice
    // shows up here even if one of the counts above happens to fit.
    EXPECT_EQ(exterior.countitems() + enclosed.countitems(), touchingcount(f)) << c.centres.size();
    for (const std::string& cell : items(exterior)) EXPECT_EQ(f.cells.findtext(cell.c_str()), 0) << cell;
    EXPECT_TRUE(exterior.issorted());
  }
  // One hexagon: every touching cell lies outside.
  Figure one(kone);
  StringList enclosed, exterior, touching;
  splitbordercells(enclosed, exterior, one.cells, one.centres);
  touching.setfromcommatext(touchingcelltable.getcstr());
  // The table is in its own order, while exterior comes back sorted.
  touching.sortunique();
  EXPECT_EQ(items(exterior), items(touching));
}

TEST(SetCompute, BorderCellsOfAnEmptyFigure) {
  StringList enclosed, exterior, cells, centres;
  fill(enclosed, {"old"});
  splitbordercells(enclosed, exterior, cells, centres);
  EXPECT_TRUE(enclosed.isempty());
  EXPECT_TRUE(exterior.isempty());
}

// A line is a start point and one letter for each step: D:AA runs from D through the origin to A.
// Each cell has three edges, and an inner edge belongs to two cells, so the pair gives 10 * 3 = 2
// * 11 inner + 8 outer.
TEST(SetCompute, GridLines) {
  const struct {
    const Names& centres;
    Names interior, outline;
  } cases[] = {
      {kone, {"D:AA", "E:BB", "F:CC"}, {"C:A", "E:A", "D:B", "F:B", "A:C", "E:C"}},
      {ktwo, {"D:AAA", "E:BB", "F:BB", "AF:CC", "F:CC"}, {"C:AA", "E:AA", "AF:B", "D:B", "AA:C", "E:C"}},
  };
  for (const auto& c : cases) {
    StringList centres, interior, outline;
    fill(centres, c.centres);
    fill(interior, {"old"});
    computegridlines(centres, interior, outline);
    EXPECT_EQ(items(interior), c.interior) << c.centres.size();
    EXPECT_EQ(items(outline), c.outline) << c.centres.size();
  }
  // The flower: 42 spokes and 12 shared edges inside, 18 edges around it.
  StringList centres, interior, outline;
  fill(centres, kflower);
  computegridlines(centres, interior, outline);
  // The 42 cells have 126 edge sides, and 2 * 54 + 18 = 126.
  EXPECT_EQ(unitedges(interior), 54);
  EXPECT_EQ(unitedges(outline), 18);
}

TEST(SetCompute, SplitAndJoinEdges) {
  StringList inner, edges;
  fill(inner, {":A", "B:A"});
  fill(edges, {"A:A", "A:A", "B:A", "C:A", "D:A", "D:A", "E:A"});
  // An edge listed twice lies between two cells and moves to inner, here A:A and D:A. B:A occurs
  // once but is already in inner, so it leaves edges without being added again.
  splitinterioredges(inner, edges);
  EXPECT_EQ(items(inner), (Names{":A", "A:A", "B:A", "D:A"}));
  EXPECT_EQ(items(edges), (Names{"C:A", "E:A"}));

  // Segments join where one ends at the start of the next, whatever their order in the list. E:A
  // ends at F, where F:A starts, so they become E:AA; :A ends at A and AA:A starts at AA, so that
  // gap stays.
  const struct {
    Names segments, lines;
  } cases[] = {
      {{":A", "A:A", "AA:A"}, {":AAA"}},
      {{"AA:A", ":A", "A:A"}, {":AAA"}},
      {{":A", "AA:A"}, {":A", "AA:A"}},
      {{"B:A", "AB:A", "F:A", "E:A"}, {"B:AA", "E:AA"}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    StringList segments;
    fill(segments, c.segments);
    joinsegments(segments);
    EXPECT_EQ(items(segments), c.lines);
  }
}

TEST(SetCompute, NeighboursOfOneCell) {
  const struct {
    const char* cell;
    const char* edges;
  } cases[] = {{"AB:AB", "AB:AF,ABB:AF,BB:AF,"}, {":AF", ":AB,E:AB,F:AB,"}, {"D:AB", "D:AF,C:AF,CD:AF,"}};
  for (const auto& c : cases) {
    HeapString out;
    // The three cells across the edges, each with a trailing comma. AB:AB has the corners AB, AAB
    // and ABB, and ABB:AF shares the last two of them.
    listedgeneighbours(out, c.cell);
    EXPECT_STREQ(out.getcstr(), c.edges) << c.cell;
  }

  Figure one(kone), flower(kflower);
  HeapString out;
  listvertexneighbours(out, one.centres, one.cells, ":AB");
  EXPECT_STREQ(out.getcstr(), ":AF,C:AF,D:AB,D:AF,E:AB,");
  // Three corners with five other cells each make 15, and the three cells across an edge are
  // counted at two corners, so 15 - 3 = 12.
  listvertexneighbours(out, flower.centres, flower.cells, ":AB");
  StringList touching;
  touching.setfromcommatext(out.getcstr());
  EXPECT_EQ(touching.countitems(), 12);  // three across an edge, nine at a corner only
  EXPECT_TRUE(touching.issorted());

  // Only hexagons in the given list count. Among the seven centres just the origin holds :AB, so
  // its five other cells are the answer.
  listhexmates(out, flower.centres, ":AB");
  EXPECT_STREQ(out.getcstr(), ":AF,C:AF,D:AB,D:AF,E:AB,");
  listhexmates(out, flower.full, ":AB");  // the hexagons A and B hold it too
  touching.setfromcommatext(out.getcstr());
  EXPECT_EQ(touching.countitems(), 12);
  listhexmates(out, flower.centres, "AAAA:AB");
  EXPECT_STREQ(out.getcstr(), "");
  // The corner is the point of the name, whatever form the name gives it.
  StringList centreab;
  fill(centreab, {"AB"});
  // BA:AF is found in the hexagon AB, but the cell itself is left out by comparing text, so its
  // canonical name AB:AF stays among the six.
  listhexmates(out, centreab, "BA:AF");
  EXPECT_STREQ(out.getcstr(), "A:AB,AB:AB,AB:AF,B:AB,B:AF,BB:AF,");  // the cell is named otherwise
}

TEST(SetCompute, NeighbourhoodLines) {
  Figure one(kone);
  StringList vertex, mates;
  fill(vertex, {"old"});
  // Each cell gets one line in both lists: its name, a comma, two blanks, then its neighbours or
  // hexagon mates.
  listcellneighbourhoods(vertex, mates, one.cells, one.centres);
  ASSERT_EQ(vertex.countitems(), 6);
  EXPECT_STREQ(vertex.getitem(1), ":AB,  :AF,C:AF,D:AB,D:AF,E:AB,");
  EXPECT_STREQ(mates.getitem(6), "E:AB,  :AB,:AF,C:AF,D:AB,D:AF,");

  StringList cells, centres;
  fill(cells, {":AB", "AAAA:AB"});
  // Cells without any neighbour still get their line, so the line numbers keep matching the cell
  // list.
  listcellneighbourhoods(vertex, mates, cells, centres);
  EXPECT_EQ(items(vertex), (Names{":AB,  ", "AAAA:AB,  "}));
  EXPECT_EQ(items(mates), (Names{":AB,  ", "AAAA:AB,  "}));
}

TEST(SetCompute, HexagonsOverGivenPoints) {
  Figure two(ktwo);
  StringList full, partial, points;
  fill(points, {"A", "AA", "B", "", "A"});
  fill(full, {"old"});
  // Results follow the order of points, and the second A is dropped. AA has only two cells in the
  // figure and lands in neither list.
  findhexesoverpoints(full, partial, two.cells, points);
  EXPECT_EQ(items(full), (Names{"A", ""}));  // not sorted
  EXPECT_EQ(items(partial), (Names{"B"}));
}

TEST(SetCompute, HexagonLinks) {
  Figure two(ktwo);
  StringList links;
  // Links join hexagons whose centres are one step apart: cc between two full ones, cp between a
  // full and a partial one.
  listhexlinks(links, two.full, two.partial);
  EXPECT_EQ(items(links), (Names{"cc:,A", "cp:,B", "cp:,F", "cp:A,B", "cp:A,F"}));
  {
    // With hexonlylinks set, the cp links are left out.
    SavedValue<uint8_t> only(hexonlylinks, 1);
    listhexlinks(links, two.full, two.partial);
  }
  EXPECT_EQ(items(links), (Names{"cc:,A"}));
}

TEST(SetCompute, FourCellGroupsAndOppositePairs) {
  Figure one(kone), flower(kflower);
  StringList groups;
  listfourcellgroups(groups, one.cells, one.centres);
  EXPECT_TRUE(groups.isempty());
  listfourcellgroups(groups, flower.cells, flower.centres);
  EXPECT_EQ(groups.countitems(), 6 + 6 * 3);  // the centre borders six petals, a petal three
  // B:AF lies outside the origin hexagon, across the edge from A to B; the other three are the
  // cells on the far side inside it. A single hexagon has no cell outside and so no group.
  EXPECT_NE(groups.findtext("B:AF,D:AB,D:AF,E:AB,"), 0);
  EXPECT_TRUE(groups.issorted());

  StringList pairs, supported;
  listoppositepairs(pairs, supported, one.cells, one.centres);
  EXPECT_TRUE(pairs.isempty());
  // C:AB and E:AF lie across the opposite edges B to C and E to F. The pair also enters supported
  // when the hexagons at B, C, E and F are all in the given list, as they are in full.
  listoppositepairs(pairs, supported, flower.cells, flower.full);
  for (const char* p : {"C:AB,E:AF,  hx=1", "CD:AF,F:AB,  hx=1", "DE:AB,B:AF,  hx=1"}) {
    EXPECT_NE(pairs.findtext(p), 0) << p;
    EXPECT_NE(supported.findtext(p), 0) << p;
  }
  listoppositepairs(pairs, supported, flower.cells, flower.centres);
  EXPECT_NE(pairs.findtext("C:AB,E:AF,  hx=1"), 0);
  EXPECT_EQ(supported.findtext("C:AB,E:AF,  hx=1"), 0);  // the centres B, C, E, F are not listed
}

TEST(SetCompute, ThinHexList) {
  Figure flower(kflower);
  KeyValueList givens;
  StringList unused;
  StringList centres;
  fill(centres, items(flower.full));
  thinhexlist(centres, unused, givens);
  EXPECT_EQ(items(centres), kflower);  // the six vertex hexagons are covered by their neighbours

  // thinhexlist shortens the list in place, so it has to be filled again before the second run.
  fill(centres, items(flower.full));
  givens.setvalue("A:AB", "3,0");
  thinhexlist(centres, unused, givens);
  EXPECT_NE(centres.findtext("A"), 0);  // a given in its own cells keeps the hexagon
  EXPECT_EQ(centres.findtext("B"), 0);
}

TEST(SetCompute, ModuleStartBuildsTheTables) {
  inittopomodule();
  // A second start must not append to the tables: the spokes remain six, not twelve.
  inittopomodule();
  EXPECT_STREQ(spoketable.getcstr(), ":A,:B,:C,D:A,E:B,F:C,");
}

}  // namespace
