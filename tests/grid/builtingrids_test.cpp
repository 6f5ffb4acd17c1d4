// The built-in grid store: lookup, token rules, and the content of the ten grids checked by the solvers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "grid/builtingrids.h"
#include "grid/grid.h"
#include "lib/descramble.h"
#include "tests/grid/gridfixtures.h"
#include "tools/gridmaker/logicsolver.h"
#include "tools/gridmaker/puzzle.h"

namespace {

// ---- Lookup.

TEST(BuiltinStore, LookupMatchesWholeNamesAndFixesTheProgramValues) {
  // The line store and these values are globals that other tests change too, so they are reset to
  // show what the lookups themselves set.
  builtingridlines.clear();
  pendinglevel = 0;
  editionnumber = gridslotcount = 0;
  // The leading space alone makes this name fail, as 1251-1 is a stored grid. Names are compared
  // whole, without trimming.
  EXPECT_FALSE(findbuiltingrid(" 1251-1"));
  EXPECT_FALSE(findbuiltingrid("X"));
  EXPECT_FALSE(findbuiltingrid(nullptr));
  // Even failed lookups set the edition number and the slot count, while the level and the lines
  // stay as they were.
  EXPECT_EQ(editionnumber, 159);
  EXPECT_EQ(gridslotcount, 5);
  EXPECT_EQ(pendinglevel, 0);
  EXPECT_EQ(builtingridlines.countitems(), 0);

  ASSERT_TRUE(findbuiltingrid("1239-1"));
  EXPECT_EQ(pendinglevel, 6);
  EXPECT_EQ(builtingridlines.countitems(), 13);
  std::vector<std::string> first = items(builtingridlines);
  // Emptied so that the comparison sees the lines of the second lookup alone; a lookup must give
  // the same text each time.
  builtingridlines.clear();
  ASSERT_TRUE(findbuiltingrid("1239-1"));
  EXPECT_EQ(items(builtingridlines), first);
  builtingridlines.clear();
}

TEST(BuiltinStore, NamesOfTheButtonsAreFiveGridsOfRisingLevel) {
  setbuiltingridnames();
  EXPECT_STREQ(builtingridnames.getcstr(), storedgridnames());
  std::vector<std::string> names;
  std::string list = builtingridnames.getcstr();
  for (size_t start = 0; start < list.size();) {
    size_t comma = list.find(',', start);
    // The last name has no comma after it, so the end of the list closes it; start then passes the
    // end and the loop stops.
    if (comma == std::string::npos) comma = list.size();
    names.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  ASSERT_EQ(names.size(), 5u) << list;
  int previous = 0;
  for (const std::string& n : names) {
    builtingridlines.clear();
    EXPECT_TRUE(findbuiltingrid(n.c_str())) << n;
    // Strictly greater, starting from 0: two buttons with the same level would fail.
    EXPECT_GT(pendinglevel, previous) << n;
    previous = pendinglevel;
  }
  builtingridlines.clear();
}

// ---- Token rules.

struct TokenCase {
  const char* name;
  std::vector<const char*> lines;
  std::vector<std::string> elements;
};

// A line is cut at its commas, and a token starting with a percent sign sets the tag for what
// follows. In the second case XA comes before %90 and stays bare, AWPK becomes AWPK%90, and BVQK
// loses its surrounding spaces before it is tagged. Only %0 clears the tag, while %00 is kept as
// one. The fifteen characters of a long tag include the percent sign, which leaves fourteen
// digits.
const std::vector<TokenCase> tokencases = {
    {"untagged tokens pass as they stand", {"XA,AWPK"}, {"XA", "AWPK"}},
    {"a tag follows every later element of its line", {"XA,%90,AWPK, BVQK "}, {"XA", "AWPK%90", "BVQK%90"}},
    {"a hash token is dropped", {"%85,#cat,AWPK"}, {"AWPK%85"}},
    {"percent zero empties the tag", {"%80,A,%0,B"}, {"A%80", "B"}},
    {"percent and two zeros is a tag of its own", {"%00,AWPK"}, {"AWPK%00"}},
    {"an empty token is the bare tag", {"%80,A,,B"}, {"A%80", "%80", "B%80"}},
    {"a tag keeps fifteen characters", {"%1234567890123456789,A"}, {"A%12345678901234"}},
    {"the tag does not carry over to the next line", {"%95,A", "B"}, {"A%95", "B"}},
    {"an empty line adds nothing", {""}, {}},
};

TEST(BuiltinStore, TokenRules) {
  for (const TokenCase& c : tokencases) {
    builtingridlines.clear();
    for (const char* l : c.lines) builtingridlines.addtext(l);
    StringList out;
    appendbuiltinelements(out);
    EXPECT_EQ(items(out), c.elements) << c.name;
  }
  builtingridlines.clear();
}

// ---- Content of the ten grids.

struct Golden {
  // Rows stand in the order of builtingrids, because the content test pairs the two tables by
  // index.
  const char* name;
  int hexagons, cells, gamelevel;
};

// Counts of the figures in tools/gridmaker/figures.txt, and the level each plays at.
const std::vector<Golden> golden = {
    {"1918-2", 55, 186, 2},  {"1604-9", 121, 366, 3}, {"1735-19", 113, 294, 4}, {"2150-3", 72, 216, 5},
    {"2147-22", 98, 276, 6}, {"1251-1", 6, 36, 5},    {"1251-2", 37, 138, 3},   {"1251-3", 48, 156, 4},
    {"1222-65", 19, 78, 5},  {"1239-1", 46, 138, 6},
};

// What the grid loader does with a built-in grid, on a plain grid.
void loadstored(const char* name, Grid& g) {
  builtingridlines.clear();
  // ASSERT_TRUE leaves only this helper and not the calling test, so the caller asserts the same
  // lookup before it comes here.
  ASSERT_TRUE(findbuiltingrid(name));
  StringList def;
  // The elements go into a local list before the global store is emptied again.
  appendbuiltinelements(def);
  builtingridlines.clear();
  g.setfromgrivecdef(def);
  g.setthreshold(100);
  // pendinglevel was set by the lookup above, so the name must be found before the level is
  // applied.
  g.setlevel(pendinglevel);
  g.ensurecells();
  g.ftbco();
  g.restoregame();
}

// Kept for each grid until all are solved, since the last check compares grids with one another.
struct Played {
  std::string name;
  int gamelevel = 0, hardest = 0;
};

TEST(BuiltinContent, EveryGridHasOneSolutionReachedByDeductionAlone) {
  // Guards the indexing of golden in the loop below when a grid is added or removed.
  ASSERT_EQ(golden.size(), static_cast<size_t>(builtingridcount));
  std::vector<Played> played;
  for (int i = 0; i < builtingridcount; ++i) {
    const BuiltinGrid& b = builtingrids[i];
    const Golden& want = golden[static_cast<size_t>(i)];
    SCOPED_TRACE(std::string("grid ") + b.name);
    ASSERT_STREQ(b.name, want.name);

    for (int k = 0; k < b.linecount; ++k) EXPECT_LE(std::strlen(descramble(b.lines[k])), 151u) << "line " << k + 1;
    builtingridlines.clear();
    ASSERT_TRUE(findbuiltingrid(b.name));
    EXPECT_EQ(builtingridlines.countitems(), b.linecount);

    Grid g;
    loadstored(b.name, g);
    EXPECT_EQ(g.nhex, want.hexagons);
    EXPECT_EQ(g.ncells, want.cells);
    EXPECT_EQ(g.effectivelevel, want.gamelevel);
    EXPECT_EQ(g.effectivethreshold, Grid::levelthreshold(want.gamelevel));

    const Puzzle p = makepuzzle(g);
    // Both vectors count cells from 0 while the grid counts from 1, and 0 means no digit. all
    // takes the stored given of each cell, shown only the digits of cells the loaded game marks as
    // given.
    std::vector<int> shown(static_cast<size_t>(g.ncells), 0), all(shown);
    for (int c = 1; c <= g.ncells; ++c) {
      all[static_cast<size_t>(c - 1)] = g.cells[c].givenvalue;
      if (g.cells[c].given) shown[static_cast<size_t>(c - 1)] = g.cells[c].value;
    }
    EXPECT_TRUE(givensagree(p, all)) << "two touching givens hold the same digit";
    std::vector<int> solution;
    // Looking for two solutions is enough to tell a unique one from several, without counting them
    // all.
    ASSERT_EQ(countsolutions(p, shown, 2, &solution), 1) << "the shown givens must have one solution";
    for (int c = 0; c < g.ncells; ++c) {
      // This covers givens that are stored but not shown at this level: they too must match the
      // one solution.
      if (all[static_cast<size_t>(c)]) {
        EXPECT_EQ(all[static_cast<size_t>(c)], solution[static_cast<size_t>(c)])
            << "the given of " << g.getcellname(c + 1) << " disagrees with the solution";
      }
    }

    // Solves again from the same shown digits, now by deduction up to tier 3, and must arrive at
    // the solution found by counting.
    const LogicResult r = solvelogically(p, shown, 3);
    EXPECT_TRUE(r.solved) << "the logical solver is stuck";
    EXPECT_EQ(r.values, solution);
    if (want.gamelevel <= 3) {
      EXPECT_LE(r.hardest, 1) << "an easy grid needs singles only";
    }
    played.push_back({b.name, want.gamelevel, r.hardest});
  }
  for (const Played& a : played) {
    for (const Played& b : played) {
      // The loops meet each pair in both orders and this keeps the one with the lower level first.
      // Grids of equal level, such as 1735-19 and 1251-3 at 4, are not compared.
      if (a.gamelevel < b.gamelevel) {
        EXPECT_LE(a.hardest, b.hardest) << a.name << " (level " << a.gamelevel << ") needs tier " << a.hardest
                                        << " but " << b.name << " (level " << b.gamelevel << ") only tier "
                                        << b.hardest;
      }
    }
  }
}

// ---- The solvers on a small figure.

TEST(BuiltinSolvers, CountAndDeduceOnTheFlower) {
  Grid g;
  buildgrid(g, flower);
  const Puzzle p = makepuzzle(g);
  ASSERT_EQ(p.hexagons.size(), 7u);
  std::vector<int> none(static_cast<size_t>(p.size()), 0), solution;
  EXPECT_EQ(countsolutions(p, none), 2);
  ASSERT_TRUE(randomsolution(p, 5, solution));
  std::vector<int> again;
  ASSERT_TRUE(randomsolution(p, 5, again));
  EXPECT_EQ(again, solution) << "the same seed draws the same solution";
  EXPECT_TRUE(givensagree(p, solution));
  EXPECT_EQ(countsolutions(p, solution), 1);

  const LogicResult full = solvelogically(p, solution, 1);
  EXPECT_TRUE(full.solved);
  // steps is indexed by tier from 1, and a board that starts full needs no deduction at any tier.
  EXPECT_EQ(full.steps[1] + full.steps[2] + full.steps[3], 0) << "givens are no steps";

  std::vector<int> clash = solution;
  // Gives the first neighbour of cell 0 the digit of cell 0, so two touching cells hold the same
  // one. The check, the counter and the deducing solver must each refuse such a board.
  clash[static_cast<size_t>(p.touching[0][0])] = clash[0];
  EXPECT_FALSE(givensagree(p, clash));
  EXPECT_EQ(countsolutions(p, clash), 0);
  EXPECT_FALSE(solvelogically(p, clash, 3).solved);

  // One hexagon less one cell: a naked or hidden single fills it.
  std::vector<int> holey = solution;
  // With a single empty cell, the solver held to tier 1 must finish in exactly one step.
  holey[static_cast<size_t>(p.hexagons[0][0])] = 0;
  const LogicResult one = solvelogically(p, holey, 1);
  EXPECT_TRUE(one.solved);
  EXPECT_EQ(one.steps[1], 1);
  EXPECT_EQ(one.hardest, 1);
}

}  // namespace
