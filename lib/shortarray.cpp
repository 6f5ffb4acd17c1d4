// ShortArray: a view over a caller's buffer of 16-bit integers; 0 marks a free element.
#include "lib/shortarray.h"

#include <string>
#include <vector>

#include "lib/arith.h"

// Works on count places of 16-bit integers in a buffer that the caller owns and must keep alive
// while the view uses it. The attach methods store the pointer and bounds, and the element loops
// run up to size(), which is 0 for a null buffer or a count below 1, so an unattached view behaves
// as empty. Because 0 marks a free element, addtofreeslot fills the first 0 it meets, and the
// removing methods close the gap and leave zeros at the end.
ShortArray::ShortArray() : data(nullptr), count(0), low(0), high(0), spare(0) {}

ShortArray::~ShortArray() {}

// Both bounds are included: lo 5 and hi 9 give count 5, and index 7 is then data[2].
void ShortArray::attachrange(int16_t lo, int16_t hi, int16_t* buffer) {
  data = buffer;
  low = lo;
  high = hi;
  count = static_cast<int16_t>(hi - lo + 1);
}

void ShortArray::attach(int16_t n, int16_t* buffer) { attachrange(0, static_cast<int16_t>(n - 1), buffer); }

void ShortArray::attachzeroed(int16_t n, int16_t* buffer) {
  attach(n, buffer);
  zeroall();
}

void ShortArray::zeroall() { fillvalue(0); }

// A new value is dropped when the array is full, since addtofreeslot finds no 0 to replace.
void ShortArray::adduniquevalue(int16_t v) {
  if (!containsvalue(v)) addtofreeslot(v);
}

void ShortArray::setspare(int16_t v) { spare = v; }

void ShortArray::addtofreeslot(int16_t v) {
  for (int i = 0; i < size(); i++) {
    if (data[i] == 0) {
      data[i] = v;
      return;
    }
  }
}

void ShortArray::copyfrombuffer(const int16_t* buffer) {
  for (int i = 0; i < size(); i++) data[i] = buffer[i];
}

void ShortArray::fillsequence(int16_t start) {
  for (int i = 0; i < size(); i++) data[i] = static_cast<int16_t>(start + i);
}

void ShortArray::fillvalue(int16_t v) {
  for (int i = 0; i < size(); i++) data[i] = v;
}

void ShortArray::setat(int16_t index, int16_t v) {
  if (size() > 0 && index >= low && index <= high) data[index - low] = v;
}

int16_t ShortArray::getat(int16_t index) const {
  if (size() > 0 && index >= low && index <= high) return data[index - low];
  return 0;
}

int ShortArray::containsvalue(int16_t v) const { return position(v) > 0 ? 1 : 0; }

int16_t ShortArray::indexof(int16_t v) const {
  int p = position(v);
  // Turns the 1-based place back into an index: with low 10, place 3 gives 3 - 1 + 10 = 12.
  return p > 0 ? static_cast<int16_t>(p - 1 + low) : 0;
}

int16_t ShortArray::position(int16_t v) const {
  for (int i = 0; i < size(); i++) {
    if (data[i] == v) return static_cast<int16_t>(i + 1);
  }
  return 0;
}

int16_t ShortArray::countvalue(int16_t v) const {
  int n = 0;
  for (int i = 0; i < size(); i++) n += data[i] == v;
  return static_cast<int16_t>(n);
}

int16_t ShortArray::countnonzero() const {
  int n = 0;
  for (int i = 0; i < size(); i++) n += data[i] != 0;
  return static_cast<int16_t>(n);
}

void ShortArray::sort() {
  int n = size();
  int i = 1;
  while (i < n) {
    // A smaller element is swapped back step by step until it fits: 3,1,2 becomes 1,3,2 and then
    // 1,2,3. Zeros are sorted like other values, after the negatives.
    if (data[i] < data[i - 1]) {
      int16_t t = data[i];
      data[i] = data[i - 1];
      data[i - 1] = t;
      if (i > 1) i--;
    } else {
      i++;
    }
  }
}

void ShortArray::reverse() {
  for (int i = 0, j = size() - 1; i < j; i++, j--) {
    int16_t t = data[i];
    data[i] = data[j];
    data[j] = t;
  }
}

void ShortArray::shuffle() {
  int n = size();
  if (n < 2) return;
  int p = 0;
  for (int k = 0; k < n * 5; k++) {
    p = wraprange(p + randomrange(0, n - 1), 0, n - 1);
    int q = wraprange(p + randomrange(0, n - 1), 0, n - 1);
    int16_t t = data[p];
    data[p] = data[q];
    data[q] = t;
    // The next swap is counted from the place where this one ended.
    p = q;
  }
}

void ShortArray::permute() {
  int n = size();
  if (n < 1) return;
  if (n <= 5) {
    int scratchcount = 5 * n;
    std::vector<int16_t> scratch(scratchcount);
    ShortArray order;
    order.attachzeroed(static_cast<int16_t>(scratchcount), scratch.data());
    // Adding 0 leaves its place free, so 1 takes that place and the last place stays 0; the
    // scratch still holds each value from 0 to scratchcount - 1 once.
    for (int v = 0; v < scratchcount; v++) order.addtofreeslot(static_cast<int16_t>(v));
    order.shuffle();
    // Dropping the values from n up leaves 0..n-1 at the front in shuffled order, ready to serve
    // as indexes into old.
    for (int v = n; v < scratchcount; v++) order.removevalue(static_cast<int16_t>(v));
    std::vector<int16_t> old(data, data + n);
    for (int i = 0; i < n; i++) data[i] = old[scratch[i]];
    return;
  }
  int range = maxof(n, 5);
  int q = 0;
  for (int k = 0; k < n * 5; k++) {
    int p;
    do {
      p = wraprange(q + randomrange(0, range), 0, n - 1);
      q = wraprange(p + randomrange(0, range), 0, n - 1);
    } while (p == q);
    int16_t t = data[p];
    data[p] = data[q];
    data[q] = t;
  }
}

void ShortArray::pushfront(int16_t v) {
  int n = size();
  if (n < 1) return;
  // Runs from the end so that no element is overwritten before it is moved; the last one falls
  // out.
  for (int i = n - 1; i > 0; i--) data[i] = data[i - 1];
  data[0] = v;
}

// Callers make sure that place is within the array and that size() is at least 1.
void ShortArray::removeplace(int place) {
  int n = size();
  for (int i = place; i < n - 1; i++) data[i] = data[i + 1];
  data[n - 1] = 0;
}

int16_t ShortArray::removefirst() {
  if (size() < 1) return 0;
  int16_t v = data[0];
  removeplace(0);
  return v;
}

void ShortArray::removeat(int16_t index) {
  if (size() > 0 && index >= low && index <= high) removeplace(index - low);
}

int ShortArray::removevalue(int16_t v) {
  int p = position(v);
  if (p == 0) return 0;
  removeplace(p - 1);
  return 1;
}

void ShortArray::removeallvalue(int16_t v) {
  // Zeros go first, then v: removing 3 from 3,0,5,3 gives 3,5,3,0 and then 5,0,0,0.
  compact();
  int n = size();
  int kept = 0;
  for (int i = 0; i < n; i++) {
    if (data[i] != v) data[kept++] = data[i];
  }
  for (int i = kept; i < n; i++) data[i] = 0;
}

int ShortArray::movetofront(int16_t v) {
  // Removing first frees the last place, so pushfront pushes out a 0 and no value is lost.
  if (!removevalue(v)) return 0;
  pushfront(v);
  return 1;
}

void ShortArray::compact() {
  int n = size();
  int kept = 0;
  for (int i = 0; i < n; i++) {
    if (data[i] != 0) data[kept++] = data[i];
  }
  for (int i = kept; i < n; i++) data[i] = 0;
}

void ShortArray::totext(HeapString& out) const {
  std::string s;
  for (int i = 0; i < size(); i++) {
    s += std::to_string(data[i]);
    s += ',';
  }
  out.set(s.c_str());
}
