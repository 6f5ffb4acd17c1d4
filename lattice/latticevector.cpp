// Lattice vectors: the path notation, the one normalised form and its two names.
#include "lattice/latticevector.h"

#include <algorithm>
#include <array>
#include <vector>

#include "lattice/pathcounts.h"
#include "lib/listwalk.h"

namespace {

int16_t wrap16(int v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

// Counts are judged as signed 16-bit numbers, so a count of 32768 or more reads as negative and is
// left uncancelled.
bool positive(uint16_t v) { return static_cast<int16_t>(v) > 0; }

// Removes m steps from both counts (and adds them to a third when given).
bool cancel(uint16_t counts[6], int i, int j, int k) {
  if (!positive(counts[i]) || !positive(counts[j])) return false;
  // Taking the smaller count empties at least one of the two directions in one go and keeps the
  // unsigned subtractions from wrapping.
  uint16_t m = counts[i] < counts[j] ? counts[i] : counts[j];
  counts[i] = static_cast<uint16_t>(counts[i] - m);
  counts[j] = static_cast<uint16_t>(counts[j] - m);
  if (k >= 0) counts[k] = static_cast<uint16_t>(counts[k] + m);
  return true;
}

}  // namespace

int directionindex(int ch) {
  if (ch >= 'A' && ch <= 'F') return ch - 'A';
  if (ch >= 'a' && ch <= 'f') return ch - 'a';
  return -1;
}

// A letter already counts as one step, so a following digit adds its value less one: "A3" gives 1
// + 2 = 3. Digits in a row add up instead of forming a number: "A23" gives 1 + 1 + 2 = 4. A null
// path gives six zeros, the origin.
void parsepathcounts(const char* path, uint16_t counts[6]) {
  for (int i = 0; i < 6; i++) counts[i] = 0;
  if (!path) return;
  int current = -1;
  for (const char* p = path; *p; p++) {
    int d = directionindex(static_cast<unsigned char>(*p));
    if (d >= 0) {
      counts[d]++;
      current = d;
    } else if (*p >= '1' && *p <= '9') {
      // A digit before any letter has nothing to repeat: it is skipped.
      if (current >= 0) counts[current] = static_cast<uint16_t>(counts[current] + (*p - '1'));
    } else {
      // Any other character ends the path, including "0" and the ":" of a cell or edge suffix.
      break;
    }
  }
}

// Opposite steps vanish, and two steps two directions apart become the one between them, as A plus
// C is B. "AACD" first loses A against D, then its remaining A and C turn into B. Each
// cancellation lowers the total number of steps, so the loop ends. Counts that stay below 32768
// finish with at most two neighbouring directions, which makes equal points equal counts.
void normalisecounts(uint16_t counts[6]) {
  bool changed = true;
  while (changed) {
    changed = false;
    for (int i = 0; i < 3; i++) changed |= cancel(counts, i, i + 3, -1);
    for (int i = 0; i < 6; i++) changed |= cancel(counts, i, (i + 2) % 6, (i + 1) % 6);
  }
}

void writelongname(const uint16_t counts[6], std::string& out) {
  out.clear();
  for (int i = 0; i < 6; i++) out.append(counts[i], static_cast<char>('A' + i));
}

void writecompactname(const uint16_t counts[6], std::string& out) {
  out.clear();
  for (int i = 0; i < 6; i++) {
    unsigned left = counts[i];
    while (left > 0) {
      // A single digit can repeat at most nine steps, so 12 steps A become "A9A3", which parses
      // back as 9 + 3.
      unsigned chunk = left > 9 ? 9 : left;
      out.push_back(static_cast<char>('A' + i));
      if (chunk > 1) out.push_back(static_cast<char>('0' + chunk));
      left -= chunk;
    }
  }
}

LatticeVector::LatticeVector() { reset(); }

LatticeVector::~LatticeVector() { release(); }

// The counts and the geometry keep their values here; only a new parse replaces the counts.
void LatticeVector::reset() {
  textcache.set("");
  parsed = 0;
  normalised = 0;
  longcached = 0;
  compactcached = 0;
}

void LatticeVector::release() {
  reset();
  textcache.freetext();
}

void LatticeVector::parse(const char* path) { parsepath(path); }

void LatticeVector::parsepath(const char* path) {
  parsepathcounts(path, counts);
  parsed = 1;
  textcache.set("");
  normalised = 0;
  longcached = 0;
  compactcached = 0;
}

// Rewrites the counts in place, so both name flags must fall even though the cached text itself
// stays.
void LatticeVector::normalise() {
  if (normalised) return;
  normalisecounts(counts);
  normalised = 1;
  longcached = 0;
  compactcached = 0;
}

void LatticeVector::getlongtext(HeapString& out) {
  normalise();
  // One buffer serves both name forms, so at most one of the two flags may be set; writing either
  // form clears the other's flag. A null text, as after a release, also forces a rewrite.
  if (!longcached || !textcache.text) {
    std::string name;
    writelongname(counts, name);
    textcache.set(name.c_str());
    longcached = 1;
    compactcached = 0;
  }
  out.set(textcache.getcstr());
}

void LatticeVector::getcompacttext(HeapString& out) {
  normalise();
  if (!compactcached || !textcache.text) {
    std::string name;
    writecompactname(counts, name);
    textcache.set(name.c_str());
    compactcached = 1;
    longcached = 0;
  }
  out.set(textcache.getcstr());
}

void LatticeVector::getpointname(HeapString& out) { getlongtext(out); }

// Sums wrap in 16 bits; they are taken modulo 2^32 first so that no overflow can occur.
int16_t LatticeVector::getx() const {
  // The counts need no normalising first: the geometry derives vertex 2 as vertex 1 minus vertex 0
  // and negates opposites exactly, so every path to a point gives the same sum. The geometry must
  // have been computed before, as its offsets start at zero.
  uint32_t sum = 0;
  for (int i = 0; i < 6; i++) sum += uint32_t(counts[i]) * uint32_t(int32_t(getvertexx(i)));
  return static_cast<int16_t>(static_cast<uint16_t>(sum));
}

int16_t LatticeVector::gety() const {
  uint32_t sum = 0;
  for (int i = 0; i < 6; i++) sum += uint32_t(counts[i]) * uint32_t(int32_t(getvertexy(i)));
  return static_cast<int16_t>(static_cast<uint16_t>(sum));
}

int16_t LatticeVector::gettrianglex(int k) const { return wrap16(getx() + getcentroidx(k)); }

int16_t LatticeVector::gettriangley(int k) const { return wrap16(gety() + getcentroidy(k)); }

int LatticeVector::gettrianglepolygons(POINT* points, int cx, int cy) const {
  for (int i = 0; i < 6; i++) {
    int d = (i + 1) % 6;
    points[3 * i] = POINT{cx, cy};
    points[3 * i + 1] = POINT{cx + getvertexx(i), cy + getvertexy(i)};
    points[3 * i + 2] = POINT{cx + getvertexx(d), cy + getvertexy(d)};
  }
  // The 19th point returns to the centre and closes the last triangle; the caller's array must
  // have room for it.
  points[18] = POINT{cx, cy};
  return 4;
}

int LatticeVector::gettrianglecentres(POINT* points, int cx, int cy) const {
  for (int i = 0; i < 6; i++) {
    int d = (i + 1) % 6;
    // The centre adds nothing to the sum of corners, so two vertices over 3 give the centroid.
    // Dividing after adding rounds only once, towards zero.
    points[i] = POINT{cx + (getvertexx(i) + getvertexx(d)) / 3, cy - (getvertexy(i) + getvertexy(d)) / 3};
  }
  return 6;
}

int LatticeVector::gethexoutline(POINT* points, int x, int y) const {
  for (int i = 0; i < 6; i++) points[i] = POINT{x + getvertexx(i), y + getvertexy(i)};
  points[6] = points[0];
  return 7;
}

int LatticeVector::gethexoutlinediameters(POINT* points, int x, int y) const {
  // Drawn as one line, this goes round the outline back to vertex 0, then crosses 0-3, 4-1 and
  // 2-5, retracing the edges 3-4 and 1-2 between them.
  static const int order[12] = {0, 1, 2, 3, 4, 5, 0, 3, 4, 1, 2, 5};
  for (int i = 0; i < 12; i++) points[i] = POINT{x + getvertexx(order[i]), y + getvertexy(order[i])};
  return 12;
}

int LatticeVector::getcentroidpoints(POINT* points, int x, int y) const {
  // The six triangle centroids with y up, the mirror of gettrianglecentres.
  for (int i = 0; i < 6; i++) {
    int d = (i + 1) % 6;
    points[i] = POINT{x + (getvertexx(i) + getvertexx(d)) / 3, y + (getvertexy(i) + getvertexy(d)) / 3};
  }
  return 6;
}

void LatticeVector::negate() {
  for (int i = 0; i < 3; i++) {
    uint16_t t = counts[i];
    counts[i] = counts[i + 3];
    counts[i + 3] = t;
  }
  normalised = 0;
  longcached = 0;
  compactcached = 0;
}

void LatticeVector::addpath(const char* path) {
  uint16_t add[6];
  parsepathcounts(path, add);
  for (int i = 0; i < 6; i++) counts[i] = static_cast<uint16_t>(counts[i] + add[i]);
  parsed = 1;
  textcache.set("");
  normalised = 0;
  longcached = 0;
  compactcached = 0;
}

void LatticeVector::subtractpath(const char* path) {
  uint16_t add[6];
  parsepathcounts(path, add);
  // Subtracting a step means adding its opposite, so the unsigned counts never go below zero; a
  // later normalise cancels the pairs.
  for (int i = 0; i < 6; i++) counts[i] = static_cast<uint16_t>(counts[i] + add[(i + 3) % 6]);
  parsed = 1;
  textcache.set("");
  normalised = 0;
  longcached = 0;
  compactcached = 0;
}

// In a row of three points the middle one has 2 listed neighbours, so 6 - 2 = 4 is capped to 3; a
// point with all six neighbours listed gives 0. An empty list gives 3, and duplicates change
// nothing because only presence is tested.
int16_t LatticeVector::countfreesides(StringList& points) {
  // Equal normalised counts are equal names, so the points are compared as counts.
  std::vector<std::array<uint16_t, 6>> listed;
  int n = points.countitems();
  listed.reserve(n);
  for (const char* item : stringitems(points)) {
    std::array<uint16_t, 6> c;
    parsepathcounts(item, c.data());
    normalisecounts(c.data());
    listed.push_back(c);
  }
  std::vector<std::array<uint16_t, 6>> sorted = listed;
  std::sort(sorted.begin(), sorted.end());
  int most = 0;
  for (const auto& p : listed) {
    int found = 0;
    for (int d = 0; d < 6; d++) {
      std::array<uint16_t, 6> q = p;
      q[d]++;
      // A step can undo an earlier one: from "D", a step A must become the origin's six zeros
      // before the search can match it.
      normalisecounts(q.data());
      if (std::binary_search(sorted.begin(), sorted.end(), q)) found++;
    }
    if (found > most) most = found;
  }
  int free = 6 - most;
  return static_cast<int16_t>(free < 3 ? free : 3);
}

int ishexletter(int ch) { return directionindex(ch) >= 0 ? 1 : 0; }

// Meant for capitals: a small "a" would be stepped down to "C", not "A".
char wraphexletter(int code) {
  while (code < 'A') code += 6;
  while (code > 'F') code -= 6;
  return static_cast<char>(code);
}

// A negative value keeps its sign, -7 giving -1, so the result is no direction index until 6 is
// added.
int16_t mod6(int16_t value) { return static_cast<int16_t>(value % 6); }

// All callers share this one object, so its counts, cached name and geometry last only until the
// next user changes them.
LatticeVector& scratchvector() {
  static LatticeVector vector;
  return vector;
}
