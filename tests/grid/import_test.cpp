// Definition import, the restart of a grid, and the export back into definition elements.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gridfixtures.h"
#include "lattice/latticecell.h"
#include "lib/keyvaluelist.h"

using Names = std::vector<std::string>;

// An element reads as path, orientation, digit and level: A2BWPK%80 is path AAB, W for :AB, P for
// digit 1 and level 80. BVUJ has no percent part, so its level becomes 0.
TEST(Import, ElementsInAnyCase) {
  Grid a, b;
  loaddefinition(a, {"XA", "A2BWPK%80", "BVUJ"});
  loaddefinition(b, {"xa", "a2bwpk%80", "bvuj"});
  EXPECT_EQ(items(a.celllist), items(b.celllist));
  EXPECT_EQ(items(a.hexlist), Names{"A"});
  EXPECT_EQ(items(a.givens), (Names{"AAB:AB=1,80", "B:AF=6,0"}));
  EXPECT_EQ(items(b.givens), items(a.givens));
  EXPECT_TRUE(a.hasgivens);
  EXPECT_EQ(a.ncells, 7);  // the hexagon's six and AAB:AB; B:AF is one of the six
}

// Both W elements name :AB, so the later one replaces digit 1 at level 80 with digit 4 at level
// 95. The last three entries have neither an X nor an orientation and add no cell, hexagon or
// given.
TEST(Import, LaterElementWinsAndBareEntriesCountForNothing) {
  Grid g;
  loaddefinition(g, {"X", "WPK%80", "WSL%95", "A", " B", "junk"});
  EXPECT_EQ(items(g.givens), Names{":AB=4,95"});
  // The hexagon at the origin has the empty string as its name, so this is a list of one entry,
  // not an empty list.
  EXPECT_EQ(items(g.hexlist), Names{""});
  EXPECT_EQ(g.ncells, 6);
  Grid none;
  loaddefinition(none, {"X"});
  EXPECT_FALSE(none.hasgivens);
  EXPECT_EQ(none.givens.countitems(), 0);
}

// The import gathers the givens and sorts them once: the list must be what one setvalue
// per given gave.
TEST(Import, LargeImportsKeepTheOrderOfOneInsertionPerItem) {
  const char* paths[] = {"", "A", "AA", "AB", "B", "A2B", "BC", "ab", "C0D", "F"};
  const char* tails[] = {"WPK", "VQL", "W", "V", "WUJ%80", "AB", ":AF", ":ab", "WSK%-3", "VTJ%120"};
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Seeding per round makes each list depend on the traced seed alone, so a failing round can be
    // repeated.
    std::srand(seed);
    StringList def;
    KeyValueList givens;
    LatticeCell entry;
    HeapString name;
    // The length runs from 0 to 79, so an empty definition can occur; with so few paths and tails,
    // longer lists repeat cells and put the replacement rule to work.
    for (int i = std::rand() % 80; i > 0; --i) {
      std::string e = std::rand() % 5 == 0 ? "X" : "";
      e += paths[std::rand() % 10];
      e += tails[std::rand() % 10];
      def.addtext(e.c_str());
      entry.parse(e.c_str());
      // The reference list follows the import's rules: an entry without orientation names no cell,
      // and one without a digit gives no given.
      if (!entry.oriented) continue;
      entry.getcellname(name);
      if (entry.digit != 0)
        givens.setvalue(name.getcstr(), (std::to_string(entry.digit) + "," + std::to_string(entry.level)).c_str());
    }
    Grid g;
    g.setfromgrivecdef(def);
    EXPECT_EQ(items(g.givens), items(givens));
  }
}

TEST(Import, RestartKeepsGivensAndMarks) {
  Grid g;
  buildgrid(g, {"X", "WPK%100"});
  g.setlevel(6);
  g.restoregame();
  // Cell 1 shows the given 1 and is left alone; the others receive player values, which
  // clearentries must remove without touching the pencil mark in cell 3.
  for (int k = 2; k <= g.ncells; ++k) g.setcellvalue(k, k);
  g.togglemark(3, 1);
  g.resetcandidates();
  g.clearentries();
  EXPECT_EQ(g.getcellvalue(1), 1);
  for (int k = 2; k <= g.ncells; ++k) EXPECT_EQ(g.getcellvalue(k), 0);
  EXPECT_EQ(g.cells[3].marks, 1);
  // Candidates end at 0 even in the given's cell, although resetcandidates ran just before.
  for (int k = 1; k <= g.ncells; ++k) EXPECT_EQ(g.getcandidates(k), 0);
}

TEST(Export, DefinitionRoundTrip) {
  Grid g;
  buildgrid(g, {"X", "XAA", "WPK%100", "AAVQK%80"});
  g.setlevel(6);
  g.restoregame();
  // D:AF has no given, so its exported state is placed only: 2, written as L, two letters after J.
  // The shown given :AB has 1 + 2 = 3, hence M, and the given of mark 80, hidden at level 6, has
  // 0, hence J.
  g.setcellvalue(g.findcellname("D:AF"), 5);
  g.getgrivecdef();
  Names def = items(g.deflist);
  // States: given 1, placed 2. The hexagon marks ride on the cells at their centres.
  EXPECT_EQ(def, (Names{"DVTL", "XA2VQJ%80", "XWPM%100"}));

  Grid h;
  StringList list;
  for (auto& e : def) list.addtext(e.c_str());
  h.setfromgrivecdef(list);
  EXPECT_EQ(items(h.celllist), items(g.celllist));
  EXPECT_EQ(items(h.hexlist), items(g.hexlist));
  // The import makes a given of each element with a digit, so the player's 5 at D:AF now counts
  // beside the two original givens.
  EXPECT_EQ(h.givens.countitems(), 3);
}

TEST(Export, ElementHelpers) {
  // Digits 1 to 6 map to P to U when the second argument is 0 and to J to O when it is 1 or 2; a
  // digit outside that range yields 0.
  EXPECT_EQ(Grid::getdigitletter(1, 0), 'P');
  EXPECT_EQ(Grid::getdigitletter(6, 0), 'U');
  EXPECT_EQ(Grid::getdigitletter(1, 1), 'J');
  EXPECT_EQ(Grid::getdigitletter(6, 2), 'O');
  EXPECT_EQ(Grid::getdigitletter(0, 0), 0);
  EXPECT_EQ(Grid::getdigitletter(7, 1), 0);

  const struct {
    const char* in;
    const char* compressed;
  } names[] = {{"AAB:AB",
                "AAB"
                "W"},
               {"AAB:af", "AABV"},
               {"AB", "AB"}};
  HeapString t;
  for (auto c : names) {
    t.set(c.in);
    Grid::compresscellname(t);
    EXPECT_STREQ(t.getcstr(), c.compressed);
  }
  // Mode 2 expands both the run and the orientation letter, while mode 1 expands the run and keeps
  // the V.
  t.set("A2BV");
  Grid::expandcelltext(t, 2);
  EXPECT_STREQ(t.getcstr(), "AAB:AF");
  t.set("A2BV");
  Grid::expandcelltext(t, 1);
  EXPECT_STREQ(t.getcstr(), "AABV");

  // Six comma-separated fields come out: hexagon mark, path, orientation, digit, state and level.
  // A missing X becomes a dash, and other missing fields stay empty so that the positions hold.
  t.set("XA2BWPK%80");
  Grid::splitdefinitionitem(t);
  EXPECT_STREQ(t.getcstr(), "X,AAB,W,P,K,%80");
  t.set("C:AF");
  Grid::splitdefinitionitem(t);
  EXPECT_STREQ(t.getcstr(), "-,C,:AF,,,");
}

TEST(Export, RunLengthCoding) {
  // A count is one figure, so twelve A's need two runs, A9A3. Single letters carry no count, which
  // lets AF pass unchanged.
  const struct {
    const char* longform;
    const char* runs;
  } cases[] = {{"AAABB", "A3B2"}, {"AAAAAAAAAAAA", "A9A3"}, {"AAAAAAAAA", "A9"}, {"AF", "AF"},
               {"", ""},          {"ABBBC:AB", "AB3C:AB"}};
  HeapString t;
  for (auto c : cases) {
    t.set(c.longform);
    compressallruns(t);
    EXPECT_STREQ(t.getcstr(), c.runs) << c.longform;
    Grid::expandruns(t);
    EXPECT_STREQ(t.getcstr(), c.longform) << c.runs;
  }
  t.set("AB");
  // With 0 as the last argument even a single letter gets its count; B lies outside the range A to
  // A and stays bare.
  compressletterruns(t, 'A', 'A', 0);
  EXPECT_STREQ(t.getcstr(), "A1B");
  t.set("A0B1C");
  Grid::expandletterruns(t, 'A', 'x');
  EXPECT_STREQ(t.getcstr(), "A0B1C");
  t.set("AAB:AB");
  compresscellpath(t);
  EXPECT_STREQ(t.getcstr(), "A2BW");
}

TEST(Export, CellItemsAndStates) {
  Grid g;
  buildgrid(g, twohex);
  // The digit may be a figure or a letter: 8 stands for 2, J to O mark a given and P to U do not.
  // Blanks are ignored, and Z yields no digit.
  const struct {
    const char* item;
    int digit, given;
  } cases[] = {{"A W5", 5, 1}, {"AV8", 2, 1}, {"AWP", 1, 0}, {"AWJ", 1, 1}, {"AWZ", 0, 0}};
  for (auto c : cases) {
    HeapString item;
    item.set(c.item);
    EXPECT_EQ(g.parsecellitem(item, 1), c.digit) << c.item;
    EXPECT_EQ(g.parsecellitem(item, 2), c.given) << c.item;
  }
  HeapString item;
  // The second argument picks the result, here the cell's index for 3. Afterwards the item holds
  // the full cell name instead of its original text, so set it again before parsing something
  // else.
  item.set("a w 3");
  EXPECT_EQ(g.parsecellitem(item, 3), g.findcellname("A:AB"));
  EXPECT_EQ(g.parsecellitem(item, 4), 1);
  EXPECT_STREQ(item.getcstr(), "A:AB");
  item.set("XAW3");
  EXPECT_EQ(g.parsecellitem(item, 1), 0);

  g.deflist.clear();
  g.deflist.addtext("AWRM%90");  // a given 3, placed
  g.deflist.addtext("XDVQJ");    // marked: skipped
  g.loaddefinitionstates(17);
  int k = g.findcellname("A:AB");
  EXPECT_EQ(g.getcellvalue(k), 3);
  EXPECT_EQ(g.cells[k].given, 1);
  EXPECT_EQ(g.cells[k].levelmark, 90);
  EXPECT_EQ(g.getcellvalue(g.findcellname("D:AF")), 0);

  // New cells from the elements: the old tables are gone with the old count.
  g.deflist.addtext("AAAWPK");
  g.loaddefinitionstates(16);
  // Two adjacent hexagons share two cells, 6 + 6 - 2 = 10, and AAA:AB is the eleventh.
  EXPECT_EQ(g.ncells, 11);
  EXPECT_FALSE(g.hascells);
  EXPECT_GT(g.findcellname("AAA:AB"), 0);
  g.ensurecells();
  g.ftbco();
  EXPECT_EQ(g.getcellvalue(11), 0);
}

TEST(Export, DefaultGridAndValueTexts) {
  Grid g;
  g.startdefaultgrid(1);
  EXPECT_EQ(g.ncells, 6);
  EXPECT_TRUE(g.hashexcells);
  EXPECT_EQ(g.hextable[1].count, 6);
  for (int k = 1; k <= 6; ++k) g.setcellvalue(k, 7 - k);
  HeapString t;
  g.getvaluestext(t);
  EXPECT_STREQ(t.getcstr(), "654321");
  EXPECT_EQ(g.hexhasvalue(1, 4), 1);
  EXPECT_EQ(g.hexhasvalue(1, 0), 0);
  EXPECT_EQ(g.hexhasvalue(2, 4), 0);
  int16_t v[6];
  g.gethexvalues(1, v);
  int sum = 0;
  for (int i = 0; i < 6; ++i) sum += v[i];
  EXPECT_EQ(sum, 21);
  // An emptied cell is not turned into a given, so five of the six count.
  g.setcellvalue(2, 0);
  g.fixfilledcells();
  EXPECT_EQ(g.countgivencells(), 5);
  // There is no other default: asking for one ends the program.
  EXPECT_EXIT(g.startdefaultgrid(2), testing::ExitedWithCode(0), "");
}
