// Difficulty levels, their thresholds and the filtering of the givens into the cells.
#include <algorithm>
#include <string>

#include "grid/grid.h"
#include "lattice/latticevector.h"

// Indexed by level 1 to 7; slot 0 repeats the level 1 value. From level 1 on the values rise
// strictly, so thresholdlevel can turn a threshold back into one level.
static const int16_t thresholds[8] = {75, 75, 80, 85, 90, 95, 100, 120};

int Grid::levelthreshold(int level) { return level >= 1 && level <= 7 ? thresholds[level] : 75; }

// A value that matches no entry from 2 to 7 counts as level 1: 90 gives 4, but 78 gives 1.
int Grid::thresholdlevel(int threshold) {
  for (int level = 2; level <= 7; ++level)
    if (thresholds[level] == threshold) return level;
  return 1;
}

void Grid::computelevelshift() { levelshift = uint16_t(scratchvector().countfreesides(hexlist)); }

// Level 7 needs cells marked 120 as well as cells marked 100, or it would show the same cells as
// level 6. If 120 occurs without 100, the marks above 100 are lowered to 100 for good, so a later
// call finds no 120 at all.
bool Grid::haslevelseven() {
  if (!hascells || !cells) return false;
  bool has120 = false, has100 = false;
  for (int k = 1; k <= ncells; ++k) {
    has120 = has120 || cells[k].levelmark == 120;
    has100 = has100 || cells[k].levelmark == 100;
  }
  if (has120 && has100) return true;
  if (!has120) return false;
  for (int k = 1; k <= ncells; ++k)
    if (cells[k].levelmark > 100) cells[k].levelmark = 100;
  return false;
}

int Grid::setthreshold(int threshold) {
  if (threshold == 120 && !haslevelseven()) threshold = 100;
  chosenthreshold = int16_t(threshold);
  // Makes the next updatelevel derive the levels afresh from this threshold.
  levelset = 0;
  return chosenthreshold;
}

void Grid::setlevel(int level) {
  chosenlevel = int16_t(level);
  computelevelshift();
  if (level == 7) {
    effectivelevel = shownlevel = haslevelseven() ? 7 : 6;
  } else {
    // The shift makes more clues necessary to stay hidden: level 3 with shift 1 filters as level
    // 4, at 85 becoming 90. The cap at 6 keeps a shift from reaching level 7, which has to be
    // asked for and confirmed by haslevelseven.
    effectivelevel = int16_t(std::min(6, level + int(levelshift)));
    shownlevel = int16_t(level);
  }
  chosenthreshold = int16_t(levelthreshold(chosenlevel));
  effectivethreshold = int16_t(levelthreshold(effectivelevel));
  levelset = 1;
}

bool Grid::updatelevel() {
  if (!levelset) {
    // Thresholds below the table fall back to 100, which is level 6.
    if (chosenthreshold <= 74) chosenthreshold = 100;
    setlevel(thresholdlevel(chosenthreshold));
  }
  // False means the cells still carry the filtering of another threshold, so applygivens has yet
  // to run.
  return effectivethreshold == appliedthreshold;
}

void Grid::applygivens() {
  if (!hasgivens) return;
  ensuregivens();
  if (!cells) return;
  for (int k = 1; k <= ncells; ++k) {
    GridCell& c = cells[k];
    // A mark equal to the threshold stays: at 90, a mark of 85 empties the cell and 90 keeps it.
    // Either way the current value is overwritten, including one that was not a given.
    if (c.levelmark < effectivethreshold) {
      c.value = 0;
      c.given = 0;
    } else {
      c.value = c.givenvalue;
      c.given = 1;
    }
  }
  appliedthreshold = effectivethreshold;
}

void Grid::makelevelnames(HeapString& number, HeapString& french, HeapString& english, int level) {
  static const char* const frenchnames[8] = {
      "xxx",         "1-tr\xE8s facile",    "2-facile",    "3-moyen", "4-moyen haut",
      "5-difficile", "6-tr\xE8s difficile", "7-diabolique"};
  static const char* const englishnames[8] = {"xxx",           "1-very easy", "2-easy",           "3-middle",
                                              "4-high middle", "5-difficult", "6-very difficult", "7-diabolic"};
  bool known = level >= 1 && level <= 7;
  number.set(known ? std::to_string(level).c_str() : "x");
  french.set(frenchnames[known ? level : 0]);
  english.set(englishnames[known ? level : 0]);
}

int Grid::getlevelname(HeapString& out, int code, int textflag) {
  int b = thresholdlevel(effectivethreshold);
  int level;
  if (code == 10 || code == 11)
    level = shownlevel;
  else if (code == 15)
    level = chosenlevel;
  else if (code == 13 || code == 14)
    level = b == 7 ? b : b - int(levelshift);
  else
    level = b;
  HeapString number, french, english;
  makelevelnames(number, french, english, level);
  if (!textflag)
    out.set(number.getcstr());
  else
    out.set(code == 10 || code == 13 ? english.getcstr() : french.getcstr());
  return level;
}

int Grid::setthresholdandapply(int threshold) {
  setthreshold(threshold);
  applylevel();
  return threshold;
}
