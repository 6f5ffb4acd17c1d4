// Integer keys of lattice points and cells and their canonical long names.
#include "lattice/pointkeys.h"

#include <cstring>
#include <vector>

#include "lattice/pathcounts.h"
#include "lattice/topotables.h"
#include "lib/textbuf.h"

namespace {

// Converts between texts and lattice coordinates. Reading tallies a text's letters into six
// direction counts, which fromcounts sums over this step table; writing goes the other way, with
// longcounts finding the one or two neighbouring directions that reach the point and
// appendlongname repeating their letters. relativecells puts the neighbourhood tables' items
// through the same path reader and keeps the result for later calls.
const LatticeXY ksteps[6] = {{1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}, {1, -1}};

LatticeXY fromcounts(const uint16_t counts[6]) {
  LatticeXY p;
  for (int d = 0; d < 6; d++) {
    p.q += int32_t(counts[d]) * ksteps[d].q;
    p.r += int32_t(counts[d]) * ksteps[d].r;
  }
  return p;
}

}  // namespace

// d indexes the step table directly, so it must be 0..5.
LatticeXY latticestep(int d) { return ksteps[d]; }

bool readplainpath(const char* text, size_t len, LatticeXY& out) {
  uint16_t counts[6] = {};
  int current = -1;
  for (size_t i = 0; i < len; i++) {
    char c = text[i];
    int d = directionindex(static_cast<unsigned char>(c));
    if (d >= 0) {
      current = d;
      counts[d]++;
    } else if (c >= '1' && c <= '9') {
      // The letter has already counted one step, so a digit adds its value less one: A3 gives 1 +
      // 2 = 3. A digit before the first letter changes nothing.
      if (current >= 0) counts[current] = static_cast<uint16_t>(counts[current] + (c - '1'));
    } else {
      return false;
    }
    // Tested after every character, so a count is stopped long before the 16-bit field could wrap;
    // 4095 is the largest accepted.
    if (current >= 0 && counts[current] >= kplaincount) return false;
  }
  out = fromcounts(counts);
  return true;
}

bool readlongname(const char* text, size_t len, LatticeXY& out) {
  uint16_t counts[6] = {};
  int last = -1;
  for (size_t i = 0; i < len; i++) {
    char c = upchar(text[i]);
    if (c < 'A' || c > 'F') return false;
    int d = c - 'A';
    if (d < last) return false;  // letters stand in the order A to F
    last = d;
    if (++counts[d] >= knamecount) return false;
  }
  // Normalised: the non-zero counts are one direction or two neighbouring ones.
  int first = -1, second = -1, n = 0;
  for (int d = 0; d < 6; d++) {
    if (!counts[d]) continue;
    if (n == 0)
      first = d;
    else
      second = d;
    n++;
  }
  if (n > 2) return false;
  // A and F are neighbours across the end of the numbering, hence the extra case. AC is refused
  // because A + C is the single step B, and AD because the two steps cancel.
  if (n == 2 && second - first != 1 && !(first == 0 && second == 5)) return false;
  out = fromcounts(counts);
  return true;
}

// The path may be empty, so ":AB" is the upward cell at the origin. up is set before the path is
// checked: use p and up only when the result is true.
bool readcellname(const char* text, bool exact, LatticeXY& p, bool& up) {
  size_t len = std::strlen(text);
  if (len < 3) return false;
  const char* s = text + len - 3;
  char a = exact ? s[1] : upchar(s[1]), b = exact ? s[2] : upchar(s[2]);
  if (s[0] != ':' || a != 'A' || (b != 'B' && b != 'F')) return false;
  up = b == 'B';
  // readlongname folds case, so an exact match has to refuse lower-case letters here first.
  if (exact)
    for (size_t i = 0; i < len - 3; i++)
      if (text[i] < 'A' || text[i] > 'F') return false;
  return readlongname(text, len - 3, p);
}

void longcounts(LatticeXY p, int32_t counts[6]) {
  // The sector of the point gives the two neighbouring directions of its normal form.
  int32_t q = p.q, r = p.r;
  for (int d = 0; d < 6; d++) counts[d] = 0;
  if (q >= 0 && r >= 0) {
    counts[0] = q;
    counts[1] = r;
  } else if (q < 0 && r > 0 && q + r >= 0) {
    // For q = -1, r = 3 this gives one C and two B: (-1, 1) + (0, 2) = (-1, 3).
    counts[2] = -q;
    counts[1] = q + r;
  } else if (r > 0 && q + r < 0) {
    counts[2] = r;
    counts[3] = -q - r;
  } else if (q <= 0 && r <= 0) {
    counts[3] = -q;
    counts[4] = -r;
  } else if (q > 0 && r < 0 && q + r <= 0) {
    counts[5] = q;
    counts[4] = -q - r;
  } else {  // q > 0, r < 0, q + r > 0
    counts[5] = -r;
    counts[0] = q + r;
  }
}

void appendlongname(std::string& out, LatticeXY p) {
  int32_t counts[6];
  longcounts(p, counts);
  for (int d = 0; d < 6; d++) out.append(size_t(counts[d]), static_cast<char>('A' + d));
}

std::string longpointname(LatticeXY p) {
  std::string s;
  appendlongname(s, p);
  return s;
}

std::string longcellname(LatticeXY p, bool up) {
  std::string s;
  s.reserve(24);
  appendlongname(s, p);
  s += up ? ":AB" : ":AF";
  return s;
}

namespace {

void readitems(const std::vector<std::string>& items, std::vector<RelativeCell>& out) {
  out.clear();
  for (const std::string& item : items) {
    RelativeCell c;
    size_t colon = item.find(':');
    if (colon == std::string::npos) colon = item.size();
    readplainpath(item.c_str(), colon, c.d);
    std::string suffix = item.substr(colon);
    c.up = suffix == ":AB";
    // Edges keep their direction 0..2 (":A", ":B", ":C").
    c.direction = suffix.size() == 2 ? suffix[1] - 'A' : -1;
    out.push_back(c);
  }
}

}  // namespace

const RelativeCells& relativecells() {
  static const RelativeCells cells = [] {
    RelativeCells c;
    const TopoItems& t = topoitems();
    std::vector<RelativeCell> v;
    readitems(t.hexcells, v);
    // The table must supply at least six hexagon cells; their order fixes what index 0..5 means to
    // callers.
    for (int i = 0; i < 6; i++) c.hexcells[i] = v[size_t(i)];
    readitems(t.touchingcells, c.touching);
    readitems(t.spokes, c.spokes);
    readitems(t.perimeteredges, c.perimeter);
    return c;
  }();
  return cells;
}
