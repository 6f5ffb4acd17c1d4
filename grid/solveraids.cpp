// Solver aids: the candidate group, the cell stack and queue, work numbers and cell choosers.
#include "grid/solveraids.h"

#include <vector>

#include "grid/digitsets.h"
#include "grid/grid.h"
#include "lib/bitset.h"
#include "lib/shortarray.h"

// ---------------------------------------------------------------- candidate group

void CandidateGroup::reset() {
  count = 6;
  spare = 0;
  positionselection = digitselection = 0;
  for (int i = 0; i < 6; ++i) {
    masks[i] = 0;
    cells[i] = 0;
  }
}

void CandidateGroup::setcell(int position, int cell) {
  if (position >= 0 && position < 6) cells[position] = int16_t(cell);
}

void CandidateGroup::setmask(int position, int mask) {
  if (position >= 0 && position < 6) masks[position] = uint8_t(mask);
}

int CandidateGroup::getmask(int position) const { return position >= 0 && position < 6 ? masks[position] : 0; }

int CandidateGroup::positionsof(int digit) const {
  int bit = digitbit(digit);
  int set = 0;
  // Members beyond the count are left out, so masks still stored there have no effect.
  for (int i = 0; i < members(); ++i)
    if (masks[i] & bit) set |= 1 << i;
  return set;
}

int CandidateGroup::countpositionsof(int digit) const {
  int n = countbits(positionsof(digit));
  // Capped, so the result reads as 0 absent, 1 a single place, 2 two or more.
  return n > 2 ? 2 : n;
}

int CandidateGroup::countdigits() const {
  int all = 0;
  for (int i = 0; i < members(); ++i) all |= masks[i];
  return countbits(all);
}

int CandidateGroup::countselecteddigits() const {
  // The selection names its members itself, whatever the count.
  int all = 0;
  for (int i = 0; i < 6; ++i)
    if (positionselection & (1 << i)) all |= masks[i];
  return countbits(all);
}

int CandidateGroup::selectedpositions() const {
  int set = 0;
  // Unites the places of the selected digits: digit 2 at positions 1 and 4 and digit 5 at position
  // 4 give bits 1 and 4, a set of 18.
  for (int d = 1; d <= 6; ++d)
    if (digitselection & digitbit(d)) set |= positionsof(d);
  return set;
}

// Compares the number of digits with the number of places they occupy. The places come from
// digitselection, not from the argument, so both must name the same digits. Example: digits 2 and
// 5 give digitset 18; if they occur just in members with masks 19 and 50, two places match two
// digits and both masks become 18.
bool CandidateGroup::hiddensubset(int digitset) {
  int b = countbits(digitset);
  // A digit with fewer than two places ends the call before a mask has changed.
  for (int d = 1; d <= 6; ++d)
    if ((digitset & digitbit(d)) && countpositionsof(d) < 2) return false;
  int p = selectedpositions();
  if (countbits(p) != b) return false;
  bool changed = false;
  for (int i = 0; i < members(); ++i) {
    if (!(p & (1 << i))) continue;
    int m = masks[i];
    if (m != (m & digitset)) {
      masks[i] = uint8_t(m & digitset);
      changed = true;
    }
  }
  return changed;
}

// ---------------------------------------------------------------- cell stack and queue

void CellArrays::release() {
  capacity = 0;
  if (!owns) return;
  delete[] cells;
  delete[] flags;
  cells = nullptr;
  flags = nullptr;
  owns = 0;
}

void CellArrays::allocate(int n) {
  release();
  if (n < 0) n = 0;
  // One element more than n, because the numbers 0..n index the flags. The trailing () zeroes both
  // arrays, so no cell starts out as a member.
  cells = new int16_t[size_t(n) + 1]();
  flags = new uint8_t[size_t(n) + 1]();
  capacity = int16_t(n);
  owns = 1;
}

void CellStack::reset() {
  count = 0;
  release();
}

void CellStack::init(int n) {
  reset();
  allocate(n);
}

void CellStack::push(int cell) {
  if (!holds(cell)) return;
  // Taking the cell out first frees its slot, so a cell already on a full stack can still move to
  // the top.
  if (flags[cell]) remove(cell);
  if (count >= capacity) return;
  cells[count++] = int16_t(cell);
  flags[cell] = 1;
  if (count < capacity) cells[count] = 0;
}

void CellStack::remove(int cell) {
  if (!holds(cell) || !flags[cell] || count <= 0) return;
  int i = 0;
  while (i < count && cells[i] != cell) ++i;
  // Closing the gap by shifting keeps the order of the remaining cells.
  for (; i + 1 < count; ++i) cells[i] = cells[i + 1];
  flags[cell] = 0;
  --count;
}

int CellStack::pop() {
  if (!owns || count <= 0) return 0;
  int cell = cells[--count];
  flags[cell] = 0;
  return cell;
}

void CellStack::shufflecells() {
  // Up to four cells keep their order. The flags need no update, as membership does not change.
  if (!owns || count <= 4) return;
  ShortArray view;
  view.attach(count, cells);
  view.shuffle();
}

void CellQueue::reset() {
  head = tail = 0;
  release();
}

void CellQueue::init(int n) {
  reset();
  allocate(n);
}

void CellQueue::enqueue(int cell) {
  if (!holds(cell) || flags[cell]) return;
  // Keeps tail from catching up with head, which would read as empty. With capacity 0 it also
  // returns before the modulo below could divide by zero.
  if (size() >= capacity - 1) return;
  flags[cell] = 1;
  cells[tail] = int16_t(cell);
  tail = int16_t((tail + 1) % capacity);
}

int CellQueue::dequeue() {
  if (!owns || head == tail) return 0;
  int cell = cells[head];
  head = int16_t((head + 1) % capacity);
  flags[cell] = 0;
  return cell;
}

int CellQueue::size() const {
  int n = tail - head;
  // A negative difference means the ring has wrapped: capacity 10, head 8 and tail 3 give -5 + 10
  // = 5 cells.
  return n < 0 ? n + capacity : n;
}

// Gives an end that is not below head: with capacity 10, head 8 and tail 3 it is 13, so the
// indices 8..12, taken modulo 10, cover the five cells.
int CellQueue::unwrappedtail() const { return tail < head ? tail + capacity : tail; }

void CellQueue::shufflecells() {
  // The view needs one straight stretch from index 0, so a queue whose head has moved on is left
  // as it is.
  if (!owns || head != 0 || tail - head <= 4) return;
  ShortArray view;
  view.attach(tail, cells);
  view.shuffle();
}

// ---------------------------------------------------------------- work numbers and choosers

void Grid::countemptyneighbours() {
  if (!cells) return;
  for (int k = 1; k <= ncells; ++k) {
    int n = 0;
    if (iscellempty(k)) {
      for (int s = 0; s < 12; ++s) {
        int c = getcellneighbour(k, s);
        n += c > 0 && iscellempty(c);
      }
    }
    cells[k].worknumber = int16_t(n);
  }
}

void Grid::computedistances() {
  if (!cells) return;
  // Filled cells are the sources at 0, and empty ones start above the longest possible path. Those
  // with no path to a filled cell keep ncells + 5.
  for (int k = 1; k <= ncells; ++k) cells[k].worknumber = int16_t(iscellempty(k) ? ncells + 5 : 0);
  bool changed = true;
  // Passes repeat until no number falls, so the order of cells does not matter. An empty cell
  // beside a filled one ends at 1, one behind it at 2.
  while (changed) {
    changed = false;
    for (int k = 1; k <= ncells; ++k) {
      for (int s = 0; s < 12; ++s) {
        int c = getcellneighbour(k, s);
        if (c <= 0) continue;
        if (cells[c].worknumber + 1 < cells[k].worknumber) {
          cells[k].worknumber = int16_t(cells[c].worknumber + 1);
          changed = true;
        }
      }
    }
  }
}

int Grid::pickbusiestcell() {
  if (!cells || ncells < 1) return 0;
  // Overwrites worknumber, the field in which computedistances leaves its result.
  countemptyneighbours();
  std::vector<int16_t> order(static_cast<size_t>(ncells));
  ShortArray view;
  view.attach(ncells, order.data());
  view.fillsequence(1);
  view.shuffle();
  int best = 0, most = 0;
  for (int16_t k : order) {
    // The strict comparison over a shuffled order lets the first of equals win, so ties are broken
    // at random. Empty cells without an empty neighbour cannot beat the initial 0, so the result
    // may be 0.
    if (iscellempty(k) && cells[k].worknumber > most) {
      most = cells[k].worknumber;
      best = k;
    }
  }
  return best;
}

int Grid::pickfewestcandidates() {
  if (!cells || ncells < 1) return 0;
  ensureworkarray();
  int n = 0, fewest = 10;
  for (int k = 1; k <= ncells; ++k) {
    if (!iscellempty(k)) continue;
    int c = countcellcandidates(k);
    if (c < fewest) {
      fewest = c;
      // A new minimum discards the ties gathered so far: counts 3, 2, 4, 2 leave the second and
      // fourth cell, and the shuffle picks one of them.
      n = 0;
    }
    if (c == fewest) workarray[n++] = int16_t(k);
  }
  if (n == 0) return 0;
  ShortArray view;
  view.attach(int16_t(n), workarray);
  view.shuffle();
  return workarray[0];
}

char* Grid::candidatestext(int cell) const {
  uint8_t mask = uint8_t(getcandidates(cell) & 63);
  BitSet set(6);
  return set.listbits(&mask);
}
