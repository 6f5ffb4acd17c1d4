// Values, candidate masks, pencil marks and the cell accessors.
#include <algorithm>
#include <vector>

#include "grid/digitsets.h"
#include "grid/grid.h"
#include "lib/arith.h"
#include "lib/shortarray.h"
#include "lib/textbuf.h"

void Grid::resetcandidates() {
  if (nocandidates || !cells) return;
  // Sets the low six bits, one for each digit. All masks must be full before the first placevalue,
  // because in a single pass a later cell's reset would bring back digits already struck from it.
  for (int k = 1; k <= ncells; ++k) cells[k].candidates = 63;
  for (int k = 1; k <= ncells; ++k)
    if (cells[k].value > 0) placevalue(k, cells[k].value);
}

// Reports whether the cell's value or a neighbour's mask changed; narrowing the cell's own mask to
// the digit does not count by itself.
bool Grid::placevalue(int cell, int digit) {
  if (!validcell(cell)) return false;
  bool changed = false;
  if (cells[cell].value != digit) {
    cells[cell].value = int16_t(digit);
    changed = true;
  }
  cells[cell].candidates = digitbit(digit);
  // The call stands before the ||, since the other way round an earlier change would skip the
  // elimination.
  changed = eliminatetouching(cell, digit) || changed;
  changed = eliminatepaired(cell, digit) || changed;
  return changed;
}

// A slot of 0 holds no neighbour. Without the touching rule or the neighbour table nothing is
// struck and the result is false.
bool Grid::eliminatetouching(int cell, int digit) {
  if (!touchingrule || !neighbours || !validcell(cell)) return false;
  bool changed = false;
  const NeighbourRow& row = neighbours[cell];
  for (int i = 0; i < 12; ++i) {
    int n = row.touching[i];
    if (n > 0 && iscellempty(n)) changed = removecandidate(n, digit) || changed;
  }
  return changed;
}

// Pairs play no part with hexonly or while they are switched off, so the masks then follow from
// the touching cells alone.
bool Grid::eliminatepaired(int cell, int digit) {
  if (hexonly || pairedoff || !neighbours || !validcell(cell)) return false;
  bool changed = false;
  const NeighbourRow& row = neighbours[cell];
  for (int i = 0; i < 3; ++i) {
    int n = row.paired[i];
    if (n > 0 && iscellempty(n)) changed = removecandidate(n, digit) || changed;
  }
  return changed;
}

bool Grid::removecandidate(int cell, int digit) {
  // Filled cells keep their mask, which placevalue has narrowed to their digit.
  if (cell <= 0 || !validcell(cell) || cells[cell].value > 0) return false;
  int m = cells[cell].candidates;
  int m2 = m & digitclearmask(digit);
  if (m2 == m) return false;
  cells[cell].candidates = int16_t(m2);
  return true;
}

bool Grid::iscandidate(int cell, int digit) const {
  return validcell(cell) && (cells[cell].candidates & digitbit(digit)) != 0;
}

// Writes the value and nothing else: masks keep their old state until resetcandidates or
// placevalue runs. 0 empties the cell, and values outside 0 to 6 are ignored.
void Grid::setcellvalue(int cell, int value) {
  if (validcell(cell) && value >= 0 && value <= 6) cells[cell].value = int16_t(value);
}

bool Grid::isgridfull() const {
  // A grid without a cell table counts as full.
  if (!cells) return true;
  for (int k = 1; k <= ncells; ++k)
    if (cells[k].value == 0) return false;
  return true;
}

// Marks are kept apart from the candidates, so toggling one does not affect what the rules have
// eliminated.
void Grid::togglemark(int cell, int digit) {
  if (!validcell(cell)) return;
  int16_t& m = cells[cell].marks;
  if (m & digitbit(digit))
    m = int16_t(m & digitclearmask(digit));
  else
    m = int16_t(m | digitbit(digit));
}

void Grid::clearmarks(int cell) {
  if (validcell(cell)) cells[cell].marks = 0;
}

void Grid::clearallmarks() {
  if (!cells) return;
  for (int k = 0; k <= ncells; ++k) cells[k].marks = 0;
}

bool Grid::hasmarks() const {
  if (!cells) return false;
  for (int k = 1; k <= ncells; ++k)
    if (cells[k].marks > 0) return true;
  return false;
}

int Grid::getcellvalue(int cell) const { return validcell(cell) ? cells[cell].value : 0; }

// An invalid number also counts as empty, because getcellvalue gives 0 for it; the elimination
// loops therefore test n > 0 first.
bool Grid::iscellempty(int cell) const { return getcellvalue(cell) <= 0; }

bool Grid::iscellfilled(int cell) const { return getcellvalue(cell) > 0; }

int Grid::iscellgiven(int cell) const { return validcell(cell) ? cells[cell].given : 0; }

void Grid::cleargiven(int cell) {
  if (validcell(cell)) cells[cell].given = 0;
}

int Grid::getcandidates(int cell) const { return validcell(cell) ? cells[cell].candidates : 0; }

void Grid::setcandidates(int cell, int mask) {
  if (validcell(cell)) cells[cell].candidates = int16_t(mask);
}

int16_t& Grid::getcandidatesaddr(int cell) {
  // An index outside the table gets a scratch mask of its own, never another cell's.
  static int16_t none;
  // Cleared on every call, so whatever was written through an earlier reference does not leak into
  // this one.
  none = 0;
  return validcell(cell) ? cells[cell].candidates : none;
}

int Grid::getcellx(int cell) const { return validcell(cell) ? cells[cell].x : 0; }

int Grid::getcelly(int cell) const { return validcell(cell) ? cells[cell].y : 0; }

int Grid::gethexcentrex(int hex) const { return validhex(hex) ? hextable[hex].x : 0; }

int Grid::gethexcentrey(int hex) const { return validhex(hex) ? hextable[hex].y : 0; }

int Grid::getcellneighbour(int cell, int slot) const {
  if (!neighbours || !validcell(cell) || slot < 0 || slot > 11) return 0;
  return neighbours[cell].touching[slot];
}

int Grid::getpairedcell(int cell, int slot) const {
  if (!neighbours || !validcell(cell) || slot < 0 || slot > 2) return 0;
  return neighbours[cell].paired[slot];
}

// The orientation is read from the cell's name, so a number without a name gives false.
bool Grid::isabcell(int cell) const {
  const char* n = getcellname(cell);
  return n && containsnocase(n, ":AB");
}

int Grid::countemptycells() const {
  int n = 0;
  for (int k = 1; cells && k <= ncells; ++k) n += cells[k].value <= 0;
  return n;
}

int Grid::countgivencells() const {
  int n = 0;
  for (int k = 1; cells && k <= ncells; ++k) n += cells[k].given != 0;
  return n;
}

bool Grid::setcandidatesifchanged(int cell, int mask) {
  // The mask is cut to 16 bits for the comparison, because that is the form in which it is stored.
  if (!validcell(cell) || cells[cell].candidates == int16_t(mask)) return false;
  cells[cell].candidates = int16_t(mask);
  return true;
}

int Grid::countcellcandidates(int cell) const { return countmaskdigits(getcandidates(cell)); }

// Joins both kinds of neighbour into one range: slots 0 to 11 are the touching cells and 12 to 14
// the paired ones, so slot 13 reads paired[1].
int Grid::getrowslot(int row, int slot) const {
  if (!neighbours || !validcell(row) || slot < 0 || slot > 14) return 0;
  return slot < 12 ? neighbours[row].touching[slot] : neighbours[row].paired[slot - 12];
}

// Gives one full hexagon a random order of the digits 1 to 6. Needs at least two full hexagons,
// and leaves the candidate masks as they were.
void Grid::fillhexrandom() {
  if (nhex < 2 || !hextable) return;
  int hex = randomrange(1, nhex);
  if (!validhex(hex)) return;
  int16_t digits[6];
  ShortArray view;
  view.attach(6, digits);
  view.fillsequence(1);
  view.shuffle();
  for (int i = 0; i < 6; ++i) setcellvalue(hextable[hex].cells[i], digits[i]);
}
