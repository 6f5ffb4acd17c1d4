// Name lists, cell indexes, neighbour tables, rows and columns, and the grid's lifecycle.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gridfixtures.h"
#include "lib/textbuf.h"
#include "tests/support/savedvalue.h"

using Names = std::vector<std::string>;

TEST(GridLists, OneHexagon) {
  Grid g;
  buildgrid(g, onehex);
  EXPECT_EQ(items(g.hexlist), Names{""});
  EXPECT_EQ(items(g.celllist), (Names{":AB", ":AF", "C:AF", "D:AB", "D:AF", "E:AB"}));
  EXPECT_EQ(g.nhex, 1);
  EXPECT_EQ(g.npartial, 0);
  EXPECT_EQ(g.ncells, 6);
  // All six cells share the centre: each touches the five others, in index order.
  for (int k = 1; k <= 6; ++k) {
    std::vector<int> row;
    for (int s = 0; s < 12; ++s) row.push_back(g.getcellneighbour(k, s));
    std::vector<int> expect;
    for (int j = 1; j <= 6; ++j)
      if (j != k) expect.push_back(j);
    // Unused slots read 0, so cell 3 expects 1, 2, 4, 5, 6 and then seven zeros.
    expect.resize(12, 0);
    EXPECT_EQ(row, expect) << k;
  }
}

TEST(GridLists, CountsOfTheFixtures) {
  struct Case {
    const char* what;
    std::initializer_list<const char*> def;
    int nhex, npartial, ncells;
  };
  // A cell shared by hexagons counts once: the two hexagons of twohex have two cells in common, so
  // 6 + 6 - 2 gives 10. The third number counts the partial hexagons, those with some of their
  // cells missing from the grid.
  const Case cases[] = {{"two", twohex, 2, 2, 10}, {"flower", flower, 7, 12, 42}, {"ring", ring, 12, 18, 48}};
  for (const Case& c : cases) {
    Grid g;
    buildgrid(g, c.def);
    EXPECT_EQ(g.nhex, c.nhex) << c.what;
    EXPECT_EQ(g.npartial, c.npartial) << c.what;
    EXPECT_EQ(g.nhextotal, c.nhex + c.npartial) << c.what;
    EXPECT_EQ(g.ncells, c.ncells) << c.what;
    EXPECT_EQ(g.nhexallocated, g.nhextotal) << c.what;
  }
}

TEST(GridLists, HexagonsCompletedByCellsAndCellsListedOnce) {
  Grid g;
  // The six cells of the hexagon at B, one of them twice and in lower case, no mark.
  loaddefinition(g, {"B:AB", "B:AF", "BC:AF", "C:AB", "C:AF", "b:ab", "BE:AB"});
  // No entry marks B as a hexagon; it is listed because all six of its cells are present. Seven
  // entries give six cells, since b:ab repeats B:AB.
  EXPECT_EQ(items(g.hexlist), Names{"B"});
  EXPECT_EQ(g.ncells, 6);
  Grid h;
  loaddefinition(h, {"X", ":AB", "XD"});  // ":AB" belongs to the marked hexagon
  // 6 + 6 cells less the two shared ones. Listing :AB a second time would give 11.
  EXPECT_EQ(h.ncells, 10);
}

TEST(GridLists, IndexesFollowTheSortedCellList) {
  for (auto def : {onehex, twohex, flower, ring}) {
    Grid g;
    buildgrid(g, def);
    Names names = items(g.celllist);
    ASSERT_EQ(int(names.size()), g.ncells);
    // Strictly less, so a duplicate name fails here as well as a wrong order.
    for (size_t i = 1; i < names.size(); ++i) EXPECT_LT(names[i - 1], names[i]);
    for (int k = 1; k <= g.ncells; ++k) {
      std::string lower = names[size_t(k - 1)];
      for (char& c : lower) c = lowchar(c);
      EXPECT_EQ(g.findcellname(names[size_t(k - 1)].c_str()), k);
      EXPECT_EQ(g.findcellname(lower.c_str()), k);
    }
    // An unknown name gives 0, which is no cell's index because cells count from 1.
    EXPECT_EQ(g.findcellname("AAAAAAAA:AB"), 0);
    EXPECT_EQ(g.findcellname(""), 0);
  }
}

// Two cells touch exactly when their triangles share a corner, measured in pixels.
TEST(GridTables, NeighbourRowsMatchTheGeometry) {
  const std::initializer_list<const char*> three = {"X", "XA", "XB"};  // all around the cell :AB
  for (auto def : {twohex, flower, ring, three}) {
    Grid g;
    buildgrid(g, def);
    std::vector<std::set<std::pair<int, int>>> corners(size_t(g.ncells) + 1);
    for (int k = 1; k <= g.ncells; ++k) {
      POINT p[4];
      g.getcelltriangle(k, p);
      // getcelltriangle is given room for four points, but the first three are enough to name the
      // corners. Exact comparison works because touching cells must arrive at the same pixel for a
      // common corner.
      for (int i = 0; i < 3; ++i) corners[size_t(k)].insert({int(p[i].x), int(p[i].y)});
    }
    int twelve = 0;
    for (int k = 1; k <= g.ncells; ++k) {
      std::vector<int> expect;
      // Going through j in ascending order builds the expected row in index order, the order the
      // table must have as well.
      for (int j = 1; j <= g.ncells; ++j) {
        if (j == k) continue;
        for (auto& c : corners[size_t(j)])
          if (corners[size_t(k)].count(c)) {
            expect.push_back(j);
            // Neighbours along an edge share two corners; without this break they would be listed
            // twice.
            break;
          }
      }
      // Has to be counted before the resize, after which every row has length 12.
      twelve += expect.size() == 12;
      expect.resize(12, 0);
      std::vector<int> row;
      for (int s = 0; s < 12; ++s) row.push_back(g.getcellneighbour(k, s));
      EXPECT_EQ(row, expect) << k;
      for (int s = 0; s < 3; ++s) EXPECT_EQ(g.getpairedcell(k, s), 0);
      // The second table holds the same rows.
      for (int s = 0; s < 12; ++s) EXPECT_EQ(g.neighbours2[k].touching[s], g.neighbours1[k].touching[s]);
    }
    // Of the four definitions only the last has three hexagons. Its 13 cells are :AB and the
    // twelve around it, so exactly one row is full, down to slot 11.
    if (g.nhex == 3) {
      EXPECT_EQ(twelve, 1);
      EXPECT_NE(g.getcellneighbour(g.findcellname(":AB"), 11), 0);
    }
  }
}

TEST(GridTables, FreshCellArrayAndHexagonTable) {
  Grid g;
  loaddefinition(g, twohex);
  g.ensurecells();
  g.ensurehextable();
  // Allocation alone gives zeroed records. The candidates of 63 and the coordinates come from
  // later steps, the coordinates from ensurepositions below.
  for (int k = 0; k <= g.ncells; ++k) {
    EXPECT_EQ(g.cells[k].candidates, 0);
    EXPECT_EQ(g.cells[k].x, 0);
    EXPECT_EQ(g.cells[k].y, 0);
  }
  g.ensurepositions();
  // Complete hexagons first: the origin, then A; the two partial ones follow.
  EXPECT_EQ(g.gethexcentrex(1), 0);
  EXPECT_EQ(g.gethexcentrey(1), 0);
  EXPECT_EQ(g.gethexcentrex(2), 40);
  EXPECT_EQ(g.gethexcentrey(2), 0);
  // Compared as a set, so the order of the two partial hexagons does not matter. With a cell size
  // of 40 the next row of centres is 20 across and 35 up or down, 35 being 40 times 0.866 rounded.
  std::set<std::pair<int, int>> partial = {{g.gethexcentrex(3), g.gethexcentrey(3)},
                                           {g.gethexcentrex(4), g.gethexcentrey(4)}};
  EXPECT_EQ(partial, (std::set<std::pair<int, int>>{{20, 35}, {20, -35}}));
  g.ensurehexcells();
  EXPECT_EQ(g.hextable[1].count, 6);
  EXPECT_EQ(g.hextable[3].count, 3);
  // The cells fill the front of the record; slots from count onward are 0.
  EXPECT_EQ(g.hextable[3].cells[3], 0);
}

TEST(GridCoords, NameCoordinates) {
  // Coordinates are sums over the letters before the colon: A adds 2 to X, B adds 1 to X and 1 to
  // Y, and D, E and F add -2/0, -1/-1 and 1/-1. So AAB gives X = 2 + 2 + 1 = 5 and Y = 1. The part
  // after the colon adds nothing, and an axis other than X or Y gives 0.
  const struct {
    char axis;
    const char* name;
    int value;
  } cases[] = {{'X', "AAB:AF", 5}, {'Y', "AAB:AF", 1}, {'X', "", 0},      {'Y', "", 0},
               {'Z', "AAB", 0},    {'X', "def", -2},   {'Y', "EF:AB", -2}};
  for (auto c : cases) EXPECT_EQ(Grid::namecoord(c.axis, c.name), c.value) << c.axis << c.name;
}

TEST(GridCoords, RowsAndColumns) {
  Grid g;
  buildgrid(g, onehex);
  const struct {
    const char* cell;
    int row, column;
  } cases[] = {{":AB", 1, 3}, {":AF", 2, 3}, {"C:AF", 1, 2}, {"D:AB", 1, 1}, {"D:AF", 2, 1}, {"E:AB", 2, 2}};
  for (auto c : cases) {
    int k = g.findcellname(c.cell);
    EXPECT_EQ(g.cells[k].row, c.row) << c.cell;
    EXPECT_EQ(g.cells[k].column, c.column) << c.cell;
    EXPECT_EQ(g.cells[k].third, c.column) << c.cell;
  }
  EXPECT_EQ(g.maxrow, 2);
  EXPECT_EQ(g.maxcolumn, 3);
  HeapString label;
  // The separator goes between the two parts. For this cell column and third are both 2, so the
  // label reads the same whichever of them supplies the second number.
  g.makecelllabel(label, 1, g.findcellname("E:AB"), " ");
  EXPECT_STREQ(label.getcstr(), "L2 C2");
  g.makecelllabel(label, 0, g.findcellname("E:AB"), "/");
  EXPECT_STREQ(label.getcstr(), "L2/-P2");

  // Far from the origin the numbering still starts at 1.
  Grid far;
  buildgrid(far, {"XA9A9B9B9", "XA9A9B9B9AA"});
  int minrow = 99, mincol = 99;
  for (int k = 1; k <= far.ncells; ++k) {
    minrow = std::min(minrow, int(far.cells[k].row));
    // std::min needs both arguments of one type, hence the casts.
    mincol = std::min(mincol, int(far.cells[k].column));
  }
  EXPECT_EQ(minrow, 1);
  EXPECT_EQ(mincol, 1);

  // Sets third to the cell's rank from left to right within its row. Row 1 has no gaps, so the
  // ranks agree with the columns 1, 2 and 3.
  g.rankcolumnsinrows();
  for (auto c : {"D:AB", "C:AF", ":AB"}) EXPECT_EQ(g.cells[g.findcellname(c)].row, 1);
  EXPECT_EQ(g.cells[g.findcellname("D:AB")].third, 1);
  EXPECT_EQ(g.cells[g.findcellname("C:AF")].third, 2);
  EXPECT_EQ(g.cells[g.findcellname(":AB")].third, 3);
}

TEST(GridCoords, CellBoundsAndPositions) {
  Grid g;
  buildgrid(g, onehex);
  int k = g.findcellname(":AB");
  // The corners are (0,0), (40,0) and (20,35): x is (40 + 20) / 3 = 20 and y is 35 / 3 = 11 in
  // whole numbers.
  EXPECT_EQ(g.getcellx(k), 20);  // the corner plus a third of the two other corners
  EXPECT_EQ(g.getcelly(k), 11);
  int32_t l, t, r, b;
  g.getcellbounds(l, t, r, b);
  EXPECT_EQ(l, -20 - 40);
  // Y grows upwards, so the top is the larger value, and the margin on each side is one cell size.
  // The 24 comes from the truncating division: C:AF starts at its corner 35 high and adds -35 / 3
  // = -11.
  EXPECT_EQ(t, 24 + 40);  // the cells at C and E reach highest and lowest
  EXPECT_EQ(r, 20 + 40);
  EXPECT_EQ(b, -24 - 40);

  // A new cell size moves the centres at the next ensurepositions, not before.
  g.setcellsize(80);
  // Between the two calls the centre reads 0, not the former 20, so positions must be ensured
  // again before they are used.
  EXPECT_EQ(g.getcellx(k), 0);
  g.ensurepositions();
  EXPECT_EQ(g.getcellx(k), 40);
  EXPECT_EQ(g.getcelly(k), 23);
  EXPECT_EQ(g.gethexcentrex(1), 0);
}

TEST(GridObject, SmallStarLength) {
  // The small star is a third of the cell size rounded to the nearest whole number: 40 / 3 = 13.3
  // gives 13, 41 / 3 = 13.7 gives 14.
  const struct { int size, small; } cases[] = {{40, 13}, {41, 14}, {42, 14}, {3, 1}, {5, 2}};
  Grid g;
  EXPECT_EQ(g.cellsize, 40);
  for (auto c : cases) {
    g.setcellsize(int16_t(c.size));
    EXPECT_EQ(g.smallstar.length, c.small) << c.size;
    EXPECT_EQ(g.cellstar.length, c.size) << c.size;
  }
}

TEST(GridObject, ClearTablesKeepsHexagonsClearGridDropsAll) {
  Grid g;
  buildgrid(g, {"X", "XAA", "WPK%100"});
  g.restoregame();
  ASSERT_TRUE(g.hasgivens);
  g.cleartables();
  EXPECT_EQ(g.nhex, 2);
  EXPECT_EQ(g.hexlist.countitems(), 2);
  EXPECT_EQ(g.givens.countitems(), 0);
  EXPECT_EQ(g.ncells, 0);
  EXPECT_FALSE(g.hascells || g.hasbco || g.hashextable || g.haspositions || g.hasgivens || g.haslines);
  EXPECT_EQ(g.neighbours, nullptr);
  // Enough to get the cells back, because cleartables kept the hexagon list. The two hexagons
  // share no cell, hence 12. After cleargrid there would be nothing to rebuild from.
  g.ensurecells();  // rebuilt from the kept hexagons
  EXPECT_EQ(g.ncells, 12);
  g.cleargrid();
  EXPECT_EQ(g.hexlist.countitems(), 0);
  EXPECT_EQ(g.nhex, 0);
  EXPECT_EQ(g.ncells, 0);
}

TEST(GridObject, EmptyDefinitionGivesAnEmptyGrid) {
  Grid g;
  buildgrid(g, {});
  g.restoregame();
  EXPECT_EQ(g.ncells, 0);
  EXPECT_EQ(g.nhextotal, 0);
  // The flags mean that a table has been built, not that it has rows. An empty grid sets them too.
  EXPECT_TRUE(g.hasbaselists && g.hascells && g.hasbco && g.haslines);
  EXPECT_TRUE(g.isgridfull());
  EXPECT_EQ(g.findcellat(0, 0), 0);
  EXPECT_EQ(g.findhexat(0, 0), 0);
  EXPECT_EQ(g.findvertexat(0, 0), 0);
}

TEST(GridObject, GridLinesAndBorderCells) {
  Grid g;
  buildgrid(g, ring);
  g.restoregame();
  g.ensurebordercells();
  EXPECT_EQ(g.enclosedcells.countitems(), 6);  // the hole in the middle of the ring
  EXPECT_GT(g.exteriorcells.countitems(), 0);
  EXPECT_GT(g.innerlines.countitems(), 0);
  EXPECT_GT(g.outerlines.countitems(), 0);
  g.ensurevertices();
  EXPECT_EQ(g.nvertices, g.vertexlist.countitems());
}

TEST(GridObject, HexagonOnlyModeAndSecondaryRelease) {
  Grid g;
  buildgrid(g, twohex);
  // Setting the option changes nothing by itself; contex applies it and returns 1 if the mode
  // changed, 0 if it already matched.
  g.hexonlyoption = 1;
  EXPECT_EQ(g.contex(), 1);
  EXPECT_EQ(g.npartial, 0);
  // The partial names stay listed while their count is 0, so nhextotal is 2 + 0 and the full rule
  // can bring them back below.
  EXPECT_EQ(g.partiallist.countitems(), 2);
  EXPECT_EQ(g.nhextotal, 2);
  EXPECT_EQ(g.contex(), 0);
  g.hexonlyoption = 0;
  g.contex();
  EXPECT_EQ(g.npartial, 2);
  {
    SavedValue<uint8_t> full(hexonlyoverride, 1);
    g.hexonlyoption = 1;
    EXPECT_EQ(g.contex(), 0);  // the override keeps the full rule
    EXPECT_EQ(g.hexonly, 0);
    EXPECT_EQ(g.npartial, 2);
    g.hexonlyoption = 0;
  }

  // Pair tables released while the neighbour tables exist empty every paired slot.
  g.pairs1 = new PairRow[2];
  g.pairs2 = new PairRow[2];
  g.haspairs = 1;
  // activepairs points into pairs1, so releasing the pairs must reset it as well or it would
  // dangle.
  g.activepairs = g.pairs1;
  g.neighbours1[3].paired[1] = 7;
  g.neighbours2[3].paired[1] = 7;
  g.haspairedslots = 1;
  g.releasepairs();
  EXPECT_EQ(g.pairs1, nullptr);
  EXPECT_EQ(g.activepairs, nullptr);
  EXPECT_EQ(g.neighbours1[3].paired[1], 0);
  EXPECT_EQ(g.neighbours2[3].paired[1], 0);
  EXPECT_EQ(g.haspairedslots, 0);
  // Rows count from 1, so two quadruples need three records. The arrays are handed over to the
  // grid, which drops them in cleartables.
  g.quads = new QuadRow[3];
  g.hasquads = 1;
  g.nquads = 2;
  g.overlaps = new OverlapRow[2];
  g.hasoverlaps = 1;
  g.ensureworkarray();
  EXPECT_TRUE(g.hasworkarray);
  g.cleartables();
  EXPECT_FALSE(g.hasquads || g.hasoverlaps || g.hasworkarray || g.haspairs);
  EXPECT_EQ(g.nquads, 0);
}

TEST(GridObject, ScopesAndRebuilds) {
  Grid g;
  buildgrid(g, twohex);
  g.resetscope(5);
  EXPECT_TRUE(g.hascells);
  g.resetscope(4);
  EXPECT_FALSE(g.hascells || g.hashextable || g.hasbco || g.haspositions);
  // Scope 4 drops the tables but keeps the counts, so ncells alone does not tell whether the cell
  // array exists; hascells does. Scope 1 also drops the definition and the counts.
  EXPECT_EQ(g.ncells, 10);
  g.resetscope(1);
  EXPECT_EQ(g.hexlist.countitems(), 0);
  EXPECT_EQ(g.ncells, 0);

  buildgrid(g, twohex);
  g.setcellvalue(3, 4);
  // Starts again with blank cell records: the 4 in cell 3 is lost, and rows stay 0 until the row
  // and column step has run, which rebuildall includes.
  g.rebuildtables();
  EXPECT_TRUE(g.hascells && g.hashextable && g.hasworkarray);
  EXPECT_FALSE(g.hasbco);
  EXPECT_EQ(g.getcellvalue(3), 0);
  EXPECT_EQ(g.cells[3].row, 0);  // every record fully cleared
  EXPECT_EQ(g.levelshift, 3);
  g.rebuildall();
  EXPECT_TRUE(g.hasbco && g.haspositions && g.hashexcells);
  // Goes back to the lists and vertices; the cell array is gone afterwards and has to be ensured
  // again.
  g.rebuildbaselists();
  EXPECT_TRUE(g.hasvertices);
  EXPECT_FALSE(g.hascells);
}

TEST(GridLevels, ShiftFollowsTheNeighbouringCentres) {
  const struct {
    std::initializer_list<const char*> def;
    int shift;
  } cases[] = {
      {onehex, 3}, {twohex, 3}, {{"X", "XA", "XB", "XC", "XD"}, 2}, {{"X", "XA", "XB", "XC", "XD", "XE", "XF"}, 0}};
  for (const auto& c : cases) {
    Grid g;
    // The definition alone is enough here: the shift is computed without the cell or position
    // tables.
    loaddefinition(g, c.def);
    g.computelevelshift();
    EXPECT_EQ(g.levelshift, c.shift) << g.nhex;
  }
}

TEST(GridTables, HexagonRecordsFollowTheSortedLists) {
  Grid g;
  buildgrid(g, ring);
  Names full = items(g.hexlist), partial = items(g.partiallist);
  // Checked first because the loop below uses nhextotal to index these two lists.
  ASSERT_EQ(int(full.size() + partial.size()), g.nhextotal);
  for (size_t i = 1; i < partial.size(); ++i) EXPECT_LT(partial[i - 1], partial[i]);
  for (int k = 1; k <= g.nhextotal; ++k) {
    // Complete hexagons take the indexes 1 to nhex and partial ones follow. With the 12 of the
    // ring, k = 12 is full[11] and k = 13 is partial[0].
    const std::string& name = k <= g.nhex ? full[size_t(k - 1)] : partial[size_t(k - 1 - g.nhex)];
    int x, y;
    g.getnodepos(name.c_str(), x, y);
    EXPECT_EQ(g.gethexcentrex(k), x) << name;
    EXPECT_EQ(g.gethexcentrey(k), y) << name;
    // The way back from a point to an index must find partial hexagons too.
    EXPECT_EQ(g.findhexat(x, y), k) << name;
  }
}
