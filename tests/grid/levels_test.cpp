// Givens with level marks, difficulty levels and the filtering of the givens into the cells.
#include <gtest/gtest.h>

#include <string>

#include "gridfixtures.h"

namespace {
// One hexagon: :AB gives 1 (mark 80), :AF 2 (100), C:AF 3 (120), D:AB 4 (no mark).
const std::initializer_list<const char*> marked = {"X", "WPK%80", "VQK%100", "CVRK%120", "DWSK"};

// Looks the cell up by name on each read, so the tests do not depend on the order of the cell
// list.
int value(Grid& g, const char* cell) { return g.getcellvalue(g.findcellname(cell)); }
}  // namespace

TEST(Levels, ThresholdTable) {
  // Levels 0 and 8 lie outside 1 to 7 and fall back to 75, the threshold of level 1.
  const int thresholds[] = {75, 75, 80, 85, 90, 95, 100, 120, 75};
  for (int level = 0; level <= 8; ++level) EXPECT_EQ(Grid::levelthreshold(level), thresholds[level]) << level;
  for (int level = 2; level <= 7; ++level) EXPECT_EQ(Grid::thresholdlevel(thresholds[level]), level);
  // A threshold that matches no level counts as level 1, however large or negative it is.
  for (int t : {75, 0, 77, 121, -80}) EXPECT_EQ(Grid::thresholdlevel(t), 1) << t;
}

TEST(Levels, ShiftOfASparseFigure) {
  // The effective level is the chosen one plus the shift, capped at 6: 1 + 3 = 4 with threshold
  // 90, but 4 + 3 stops at 6. The shown level and chosenthreshold still follow the player's
  // choice.
  const struct {
    int level, effective, threshold, shown;
  } cases[] = {{1, 4, 90, 1}, {2, 5, 95, 2}, {4, 6, 100, 4}, {6, 6, 100, 6}};
  Grid g;
  buildgrid(g, marked);
  for (auto c : cases) {
    g.setlevel(c.level);
    EXPECT_EQ(g.levelshift, 3);
    EXPECT_EQ(g.effectivelevel, c.effective) << c.level;
    EXPECT_EQ(g.effectivethreshold, c.threshold) << c.level;
    EXPECT_EQ(g.shownlevel, c.shown) << c.level;
    EXPECT_EQ(g.chosenthreshold, Grid::levelthreshold(c.level));
    EXPECT_EQ(g.levelset, 1);
  }
}

TEST(Levels, GivensShownFromTheirThreshold) {
  Grid g;
  buildgrid(g, marked);
  g.setlevel(2);  // effective 5, threshold 95
  int player = g.findcellname("E:AB");
  // Placed before restoregame so that the first application of the givens has a player value to
  // wipe.
  g.setcellvalue(player, 6);
  g.restoregame();
  EXPECT_EQ(value(g, ":AB"), 0);
  EXPECT_EQ(value(g, ":AF"), 2);
  EXPECT_EQ(value(g, "C:AF"), 3);
  EXPECT_EQ(value(g, "D:AB"), 0);        // no mark: hidden at every level
  EXPECT_EQ(g.getcellvalue(player), 0);  // applying the givens wipes the player's values
  EXPECT_EQ(g.cells[g.findcellname(":AF")].given, 1);
  EXPECT_EQ(g.cells[g.findcellname(":AB")].given, 0);
  // A hidden given keeps its digit in givenvalue while the cell itself reads as empty.
  EXPECT_EQ(g.cells[g.findcellname(":AB")].givenvalue, 1);
  EXPECT_EQ(g.appliedthreshold, 95);

  // Same threshold again: the givens are not written a second time.
  g.setcellvalue(player, 6);
  g.restoregame();
  // The 6 survives this call, unlike the first one, so restoregame cannot serve to wipe entries
  // while the threshold is unchanged.
  EXPECT_EQ(g.getcellvalue(player), 6);

  // A mark equal to the threshold is shown: level 3 lifted to 6, threshold 100.
  g.setlevel(3);
  g.restoregame();
  EXPECT_EQ(g.effectivethreshold, 100);
  EXPECT_EQ(value(g, ":AF"), 2);
  EXPECT_EQ(value(g, "C:AF"), 3);
}

TEST(Levels, LevelSeven) {
  Grid g;
  buildgrid(g, marked);
  g.setlevel(7);
  // Level 7 needs the marks in the cells, so setlevel has to follow ensuregivens; before that it
  // settles for 6.
  EXPECT_EQ(g.effectivelevel, 6);  // the marks are not in the cells yet
  g.ensuregivens();
  g.setlevel(7);
  EXPECT_EQ(g.effectivelevel, 7);
  EXPECT_EQ(g.shownlevel, 7);
  EXPECT_EQ(g.effectivethreshold, 120);
  g.restoregame();
  EXPECT_EQ(value(g, "C:AF"), 3);
  // At threshold 120 the mark of 100 is too low, so level 7 shows fewer givens than level 6.
  EXPECT_EQ(value(g, ":AF"), 0);
  EXPECT_EQ(g.setthreshold(120), 120);

  Grid no120;
  buildgrid(no120, {"X", "WPK%80", "VQK%100"});
  no120.ensuregivens();
  // No given carries 120, so level 7 drops to 6 even with the marks loaded.
  no120.setlevel(7);
  EXPECT_EQ(no120.effectivelevel, 6);
  EXPECT_EQ(no120.shownlevel, 6);

  Grid no100;
  // Marks of 120 and above without one of exactly 100 make no level 7: ensuregivens lowers 130 and
  // 120 to 100 and leaves 80. A threshold of 120 is then cut to 100 as well, or no given would
  // reach it.
  buildgrid(no100, {"X", "WPK%80", "VQK%130", "CVRK%120"});
  no100.ensuregivens();
  EXPECT_FALSE(no100.haslevelseven());
  EXPECT_EQ(no100.cells[no100.findcellname(":AF")].levelmark, 100);
  EXPECT_EQ(no100.cells[no100.findcellname("C:AF")].levelmark, 100);
  EXPECT_EQ(no100.cells[no100.findcellname(":AB")].levelmark, 80);
  EXPECT_EQ(no100.setthreshold(120), 100);
  EXPECT_EQ(no100.levelset, 0);
}

TEST(Levels, LevelFromTheThresholdWhenNoneWasChosen) {
  // Thresholds below 75 choose level 6. 77 matches no level and becomes 1, lifted by the shift to
  // 4; 85 is level 3, lifted to 6.
  const struct { int threshold, chosen, effective; } cases[] = {{74, 6, 6}, {0, 6, 6}, {77, 1, 4}, {85, 3, 6}};
  for (auto c : cases) {
    Grid g;
    buildgrid(g, marked);
    g.setthreshold(c.threshold);
    EXPECT_FALSE(g.updatelevel());
    EXPECT_EQ(g.chosenlevel, c.chosen) << c.threshold;
    EXPECT_EQ(g.effectivelevel, c.effective) << c.threshold;
  }
}

TEST(Levels, GridWithoutGivens) {
  Grid g;
  buildgrid(g, onehex);
  g.setcellvalue(2, 4);
  g.applygivens();
  g.restoregame();
  // With no givens to apply, neither call wipes the player's 4.
  EXPECT_EQ(g.getcellvalue(2), 4);
  g.ensuregivens();
  EXPECT_EQ(g.givensincells, 0);
  for (int k = 1; k <= g.ncells; ++k) EXPECT_EQ(g.cells[k].given, 0);
}

TEST(Levels, Names) {
  HeapString n, fr, en;
  Grid::makelevelnames(n, fr, en, 1);
  EXPECT_STREQ(n.getcstr(), "1");
  // The text is Latin-1, one byte for the accented letter. The escape ends at the s because s is
  // no hexadecimal digit; a letter from a to f there would be absorbed into it.
  EXPECT_STREQ(fr.getcstr(), "1-tr\xE8s facile");
  EXPECT_STREQ(en.getcstr(), "1-very easy");
  Grid::makelevelnames(n, fr, en, 7);
  EXPECT_STREQ(fr.getcstr(), "7-diabolique");
  EXPECT_STREQ(en.getcstr(), "7-diabolic");
  Grid::makelevelnames(n, fr, en, 8);
  EXPECT_STREQ(n.getcstr(), "x");
  EXPECT_STREQ(fr.getcstr(), "xxx");
  EXPECT_STREQ(en.getcstr(), "xxx");

  Grid g;
  buildgrid(g, marked);
  g.setlevel(2);  // shown 2, effective 5
  HeapString out;
  // Codes 12 and 99 report the effective level 5, the others 2. With the flag set, 10 and 13 add
  // the English name, 11 and 14 the French one.
  const struct {
    int code, flag, level;
    const char* text;
  } cases[] = {{11, 0, 2, "2"},      {10, 1, 2, "2-easy"},   {11, 1, 2, "2-facile"}, {12, 0, 5, "5"},
               {13, 1, 2, "2-easy"}, {14, 1, 2, "2-facile"}, {15, 0, 2, "2"},        {99, 0, 5, "5"}};
  for (auto c : cases) {
    EXPECT_EQ(g.getlevelname(out, c.code, c.flag), c.level) << c.code;
    EXPECT_STREQ(out.getcstr(), c.text) << c.code;
  }
}

TEST(Givens, DictionaryAndCells) {
  Grid g;
  loaddefinition(g, {"X", "WPK%80", "wqk%85", "VRK", "AAAW SL"});
  EXPECT_EQ(g.givens.countitems(), 3);  // the second :AB replaced the first
  HeapString v;
  g.givens.getvalue(v, ":AB");
  EXPECT_STREQ(v.getcstr(), "2,85");
  g.givens.getvalue(v, ":AF");
  EXPECT_STREQ(v.getcstr(), "3,0");
  g.ensuregivens();
  EXPECT_EQ(g.givensincells, 1);
  EXPECT_EQ(g.cells[g.findcellname(":AF")].levelmark, 0);

  // Stored back from the cells that show their given.
  g.effectivethreshold = 85;
  g.applygivens();
  g.storegivens();
  EXPECT_EQ(g.givens.countitems(), 1);
  g.givens.getvalue(v, ":AB");
  EXPECT_STREQ(v.getcstr(), "2,85");
}
