// Set computations on lists of canonical names: the shape of a grid from its cells and centres.
// The computations a grid runs at load and first paint work on integer keys of points and
// cells when their input lists hold plain names (canonical cells, plain centre paths);
// any other list goes the general way, by names, which gives the same results.
#include "lattice/setcompute.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "lattice/latticecell.h"
#include "lattice/listwalk.h"
#include "lattice/nameorder.h"
#include "lattice/pathcounts.h"
#include "lattice/pointkeys.h"
#include "lattice/symmetry.h"
#include "lattice/topotables.h"
#include "lib/keyvaluelist.h"
#include "lib/startup.h"
#include "lib/stringlist.h"

uint8_t hexonlylinks = 0;

namespace {

// Membership as the lists test it (ASCII case folded), without a linear search per test.
class NameSet {
public:
  NameSet() = default;
  explicit NameSet(const StringList& list) {
    for (const char* item : stringitems(list)) names_.insert(foldname(item));
  }
  bool has(const std::string& name) const { return names_.count(foldname(name.c_str())) != 0; }
  void add(const std::string& name) { names_.insert(foldname(name.c_str())); }

private:
  std::unordered_set<std::string> names_;
};

std::string longcell(const std::string& text) { return cellnametext('L', text.c_str()); }

std::string longedge(const std::string& text) { return edgenametext('L', text.c_str()); }

// The corner point P of a cell P:AB or P:AF.
std::string cellpoint(const std::string& cell) {
  return cell.size() >= 3 ? cell.substr(0, cell.size() - 3) : std::string();
}

bool isupward(const std::string& cell) {
  return cell.size() >= 3 && foldname(cell.c_str() + cell.size() - 3) == ":AB";
}

void corners(const std::string& cell, std::string out[3]) {
  std::string p = cellpoint(cell);
  out[0] = p;
  out[1] = longcell(p + "A");
  out[2] = longcell(p + (isupward(cell) ? "B" : "F"));
}

// The six cells around a centre; a marked centre ("X") names the same hexagon.
void hexcells(const std::string& centre, std::string out[6]) {
  const std::vector<std::string>& items = topoitems().hexcells;
  size_t x = centre.find_first_of("Xx");
  if (x == std::string::npos) {
    for (int i = 0; i < 6; i++) out[i] = longcell(centre + items[static_cast<size_t>(i)]);
    return;
  }
  for (int i = 0; i < 6; i++) {
    std::string text = centre + items[static_cast<size_t>(i)];
    text.erase(x, 1);
    out[i] = longcell(text);
  }
}

int countin(const std::string& centre, const NameSet& cells) {
  std::string six[6];
  hexcells(centre, six);
  int n = 0;
  for (const std::string& c : six)
    if (cells.has(c)) n++;
  return n;
}

// The six cells around each point, computed once per point.
class HexCache {
public:
  const std::string* cells(const std::string& centre) {
    auto it = map_.find(centre);
    if (it == map_.end()) {
      std::array<std::string, 6> six;
      hexcells(centre, six.data());
      it = map_.emplace(centre, std::move(six)).first;
    }
    return it->second.data();
  }

private:
  std::unordered_map<std::string, std::array<std::string, 6>> map_;
};

// Sorted, unique, without the cell itself, as a comma text.
void finishneighbours(std::vector<std::string>& found, const char* cell, HeapString& out) {
  std::stable_sort(found.begin(), found.end(), namebefore);
  std::vector<const std::string*> kept;
  for (const std::string& n : found) {
    if (!kept.empty() && !namebefore(*kept.back(), n))
      kept.back() = &n;  // equal ignoring case: the later one stays
    else
      kept.push_back(&n);
  }
  std::string self = foldname(cell), text;
  bool skipped = false;
  for (const std::string* n : kept) {
    if (!skipped && foldname(n->c_str()) == self) {
      skipped = true;
      continue;
    }
    text += *n;
    text += ',';
  }
  out.set(text.c_str());
}

void vertexneighbours(HeapString& out, const NameSet& cells, HexCache& cache, const char* cell) {
  std::string c[3];
  corners(cell ? cell : "", c);
  std::vector<std::string> found;
  for (const std::string& corner : c) {
    const std::string* six = cache.cells(corner);
    for (int i = 0; i < 6; i++)
      if (cells.has(six[i])) found.push_back(six[i]);
  }
  finishneighbours(found, cell, out);
}

void hexmates(HeapString& out, const NameSet& centres, HexCache& cache, const char* cell) {
  std::string c[3];
  corners(cell ? cell : "", c);
  c[0] = longcell(c[0]);  // the centres are looked up by canonical name
  std::vector<std::string> found;
  for (const std::string& corner : c) {
    if (!centres.has(corner)) continue;
    const std::string* six = cache.cells(corner);
    for (int i = 0; i < 6; i++) found.push_back(six[i]);
  }
  finishneighbours(found, cell, out);
}

void edgeneighbours(const std::string& cell, std::string out[3]) {
  std::string p = cellpoint(cell);
  if (isupward(cell)) {
    out[0] = longcell(p + ":AF");
    out[1] = longcell(p + "B:AF");
    out[2] = longcell(p + "C:AF");
  } else {
    out[0] = longcell(p + ":AB");
    out[1] = longcell(p + "E:AB");
    out[2] = longcell(p + "F:AB");
  }
}

// The end point of a straight segment P:XX..X.
std::string segmentend(const char* segment) {
  std::string s = segment;
  size_t colon = s.find(':');
  if (colon != std::string::npos) s.erase(colon, 1);
  return longcell(s.substr(0, s.find(':')));
}

}  // namespace

namespace {

void listcellcornersbyname(StringList& out, StringList& cells) {
  std::vector<std::string> points;
  for (const char* cell : stringitems(cells)) {
    std::string c[3];
    corners(cell, c);
    for (std::string& p : c) points.push_back(std::move(p));
  }
  setsortedunique(out, std::move(points));
}

}  // namespace

void listedgeneighbours(HeapString& out, const char* cell) {
  std::string n[3];
  edgeneighbours(cell ? cell : "", n);
  out.set((n[0] + "," + n[1] + "," + n[2] + ",").c_str());
}

void listvertexneighbours(HeapString& out, StringList& centres, StringList& cells, const char* cell) {
  (void)centres;
  HexCache cache;
  vertexneighbours(out, NameSet(cells), cache, cell);
}

void listhexmates(HeapString& out, StringList& centres, const char* cell) {
  HexCache cache;
  hexmates(out, NameSet(centres), cache, cell);
}

namespace {

void collecthexcellsbyname(StringList& cells, StringList& centres) {
  NameSet have(cells);
  std::vector<std::string> names = listnames(cells);
  for (const char* centre : stringitems(centres)) {
    std::string six[6];
    hexcells(centre, six);
    for (const std::string& c : six) {
      if (have.has(c)) continue;
      names.push_back(c);
      have.add(c);
    }
  }
  setsortedunique(cells, std::move(names));
}

void findhexesbyname(StringList& full, StringList& partial, StringList& cells) {
  StringList points;
  listcellcornersbyname(points, cells);
  NameSet have(cells);
  NameSet infull(full);
  partial.clear();
  NameSet inpartial(partial);
  std::vector<std::string> fullnames = listnames(full), partialnames;
  for (const char* point : stringitems(points)) {
    int n = countin(point, have);
    if (n == 6 && !infull.has(point)) {
      fullnames.emplace_back(point);
      infull.add(point);
    } else if (n >= 3 && n < 6 && !inpartial.has(point)) {
      partialnames.emplace_back(point);
      inpartial.add(point);
    }
  }
  setsortedunique(full, std::move(fullnames));
  setsortedunique(partial, std::move(partialnames));
}

}  // namespace

void findhexesoverpoints(StringList& full, StringList& partial, StringList& cells, StringList& points) {
  full.clear();
  partial.clear();
  NameSet have(cells);
  for (const char* point : stringitems(points)) {
    int n = countin(point, have);
    if (n == 6)
      full.addunique(point);
    else if (n >= 3)
      partial.addunique(point);
  }
}

namespace {

void splitbordercellsbyname(StringList& enclosed, StringList& exterior, StringList& cells, StringList& centres) {
  NameSet have(cells);
  const std::vector<std::string>& touching = topoitems().touchingcells;
  std::vector<std::string> candidates;
  for (const char* centre : stringitems(centres)) {
    for (const std::string& item : touching) {
      std::string c = longcell(centre + item);
      if (!have.has(c)) candidates.push_back(std::move(c));
    }
  }
  StringList sorted;
  setsortedunique(sorted, std::move(candidates));
  candidates = listnames(sorted);

  // One seed per sector: the candidate farthest out along its two directions, the later
  // one in sort order on a tie, the first candidate when none lies out there.
  static const char* const sectors[6] = {"AB", "BC", "CD", "DE", "EF", "FA"};
  std::vector<uint8_t> waiting(candidates.size(), 1);
  std::deque<size_t> queue;
  for (const char* pair : sectors) {
    size_t best = candidates.size(), first = candidates.size();
    int bestvalue = 0;
    for (size_t k = candidates.size(); k-- > 0;) {
      if (!waiting[k]) continue;
      first = k;
      int v = sumdirectioncounts(candidates[k].c_str(), pair);
      if (v > bestvalue) {
        bestvalue = v;
        best = k;
      }
    }
    if (first == candidates.size()) break;  // no candidate left
    if (best == candidates.size()) best = first;
    waiting[best] = 0;
    queue.push_back(best);
  }

  // Flood from the seeds through edge-sharing candidates only.
  std::unordered_map<std::string, size_t> index;
  for (size_t k = 0; k < candidates.size(); k++) index.emplace(foldname(candidates[k].c_str()), k);
  std::vector<std::string> outside;
  while (!queue.empty()) {
    size_t k = queue.front();
    queue.pop_front();
    std::string n[3];
    edgeneighbours(candidates[k], n);
    for (const std::string& c : n) {
      auto at = index.find(foldname(c.c_str()));
      if (at == index.end() || !waiting[at->second]) continue;
      waiting[at->second] = 0;
      queue.push_back(at->second);
    }
    outside.push_back(candidates[k]);
  }
  std::vector<std::string> holes;
  for (size_t k = 0; k < candidates.size(); k++)
    if (waiting[k]) holes.push_back(candidates[k]);
  setsortedunique(enclosed, std::move(holes));
  setsortedunique(exterior, std::move(outside));
}

}  // namespace

namespace {

void listcellneighbourhoodsbyname(StringList& vertexlines, StringList& matelines, StringList& cells,
                                  StringList& centres) {
  vertexlines.clear();
  matelines.clear();
  NameSet havecells(cells);
  NameSet havecentres(centres);
  HexCache cache;
  HeapString out;
  std::vector<std::string> vertex, mates;
  for (const char* cell : stringitems(cells)) {
    vertexneighbours(out, havecells, cache, cell);
    vertex.push_back(std::string(cell) + ",  " + out.getcstr());
    hexmates(out, havecentres, cache, cell);
    mates.push_back(std::string(cell) + ",  " + out.getcstr());
  }
  setnames(vertexlines, vertex);
  setnames(matelines, mates);
}

}  // namespace

// The keyed forms.
namespace {

// Integer keys to values, open addressing over a power-of-two table: no allocation per key.
class KeyTable {
public:
  // The value stored under the key, or null.
  const uint32_t* find(uint64_t key) const {
    if (keys_.empty()) return nullptr;
    for (size_t i = slot(key);; i = (i + 1) & mask_) {
      if (!used_[i]) return nullptr;
      if (keys_[i] == key) return &values_[i];
    }
  }
  // The value under the key, and whether it was added now (with the value given).
  std::pair<uint32_t, bool> insert(uint64_t key, uint32_t value) {
    if ((count_ + 1) * 2 > keys_.size()) rehash(keys_.empty() ? 16 : keys_.size() * 2);
    for (size_t i = slot(key);; i = (i + 1) & mask_) {
      if (!used_[i]) {
        used_[i] = 1;
        keys_[i] = key;
        values_[i] = value;
        count_++;
        return {value, true};
      }
      if (keys_[i] == key) return {values_[i], false};
    }
  }
  void reserve(size_t n) {
    size_t size = 16;
    while (size < n * 2 + 2) size *= 2;
    if (size > keys_.size()) rehash(size);
  }

private:
  size_t slot(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> shift_); }
  void rehash(size_t size) {
    std::vector<uint64_t> oldkeys;
    std::vector<uint32_t> oldvalues;
    std::vector<uint8_t> oldused;
    oldkeys.swap(keys_);
    oldvalues.swap(values_);
    oldused.swap(used_);
    keys_.assign(size, 0);
    values_.assign(size, 0);
    used_.assign(size, 0);
    mask_ = size - 1;
    shift_ = 64;
    for (size_t n = size; n > 1; n >>= 1) shift_--;
    count_ = 0;
    for (size_t i = 0; i < oldkeys.size(); i++)
      if (oldused[i]) insert(oldkeys[i], oldvalues[i]);
  }

  std::vector<uint64_t> keys_;
  std::vector<uint32_t> values_;
  std::vector<uint8_t> used_;
  size_t mask_ = 0, count_ = 0;
  int shift_ = 64;
};

// Membership of names in a list, as keys: an item is found under a key when, letters
// folded, it is the canonical long name of that key; other items match no computed name.
class KeySet {
public:
  bool has(uint64_t key) const { return table_.find(key) != nullptr; }
  // Adds the key; false when it was there already.
  bool add(uint64_t key) { return table_.insert(key, 0).second; }
  void reserve(size_t n) { table_.reserve(n); }

private:
  KeyTable table_;
};

KeySet cellkeys(const StringList& list, size_t extra = 0) {
  KeySet keys;
  keys.reserve(size_t(list.countitems()) + extra);
  LatticeXY p;
  bool up;
  for (const char* item : stringitems(list))
    if (readcellname(item, false, p, up)) keys.add(cellkey(p, up));
  return keys;
}

KeySet pointkeys(const StringList& list) {
  KeySet keys;
  keys.reserve(size_t(list.countitems()));
  LatticeXY p;
  for (const char* item : stringitems(list))
    if (readlongname(item, std::strlen(item), p)) keys.add(pointkey(p));
  return keys;
}

struct KeyedCell {
  LatticeXY p;
  bool up = false;
};

// The cells of a list when every one is written in its canonical long form; false sends
// the caller to the general path.
bool readcells(const StringList& list, std::vector<KeyedCell>& out) {
  out.clear();
  out.reserve(size_t(list.countitems()));
  for (const char* item : stringitems(list)) {
    KeyedCell c;
    if (!readcellname(item, true, c.p, c.up)) return false;
    out.push_back(c);
  }
  return true;
}

// The centres of a list when every one is a plain path (no mark, blank or suffix).
bool readcentres(const StringList& list, std::vector<LatticeXY>& out) {
  out.clear();
  out.reserve(size_t(list.countitems()));
  for (const char* item : stringitems(list)) {
    LatticeXY p;
    if (!readplainpath(item, std::strlen(item), p)) return false;
    out.push_back(p);
  }
  return true;
}

// The keys of cells read by readcells: every item of their list.
KeySet cellkeys(const std::vector<KeyedCell>& cells) {
  KeySet keys;
  keys.reserve(cells.size());
  for (const KeyedCell& c : cells) keys.add(cellkey(c.p, c.up));
  return keys;
}

void cellcorners(const KeyedCell& c, LatticeXY out[3]) {
  out[0] = c.p;
  out[1] = c.p + latticestep(0);
  out[2] = c.p + latticestep(c.up ? 1 : 5);
}

KeyedCell hexcell(LatticeXY centre, int i) {
  const RelativeCell& rel = relativecells().hexcells[i];
  return KeyedCell{centre + rel.d, rel.up};
}

uint64_t keyof(const KeyedCell& c) { return cellkey(c.p, c.up); }

int counthexcells(LatticeXY centre, const KeySet& cells) {
  int n = 0;
  for (int i = 0; i < 6; i++)
    if (cells.has(keyof(hexcell(centre, i)))) n++;
  return n;
}

unsigned char foldchar(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 32) : u;
}

// The lists' order (letters folded, a prefix first) on texts given by start and length.
bool textbefore(const char* a, size_t na, const char* b, size_t nb) {
  size_t n = na < nb ? na : nb;
  for (size_t i = 0; i < n; i++) {
    unsigned char x = foldchar(a[i]), y = foldchar(b[i]);
    if (x != y) return x < y;
  }
  return na < nb;
}

// Cells met by the neighbourhood lines, each named once and ranked in list order.
class CellTable {
public:
  explicit CellTable(size_t n) {
    index_.reserve(n);
    cells_.reserve(n);
  }
  uint32_t intern(const KeyedCell& c) {
    auto at = index_.insert(keyof(c), uint32_t(cells_.size()));
    if (at.second) cells_.push_back(c);
    return at.first;
  }
  void rank() {
    size_t n = cells_.size();
    std::string name;
    start_.resize(n + 1);
    for (size_t k = 0; k < n; k++) {
      start_[k] = text_.size();
      name.clear();
      appendlongname(name, cells_[k].p);
      text_ += name;
      text_ += cells_[k].up ? ":AB" : ":AF";
    }
    start_[n] = text_.size();
    std::vector<uint32_t> order(n);
    for (size_t k = 0; k < n; k++) order[k] = uint32_t(k);
    const char* t = text_.data();
    std::sort(order.begin(), order.end(), [this, t](uint32_t a, uint32_t b) {
      return textbefore(t + start_[a], length(a), t + start_[b], length(b));
    });
    ranks_.resize(n);
    for (size_t j = 0; j < n; j++) ranks_[order[j]] = uint32_t(j);
    byrank_ = std::move(order);
  }
  uint32_t rankof(uint32_t k) const { return ranks_[k]; }
  const char* nameatrank(uint32_t r) const { return text_.data() + start_[byrank_[r]]; }
  size_t lengthatrank(uint32_t r) const { return length(byrank_[r]); }

private:
  size_t length(uint32_t k) const { return start_[k + 1] - start_[k]; }

  KeyTable index_;
  std::vector<KeyedCell> cells_;
  std::string text_;  // every name, one after the other
  std::vector<size_t> start_;
  std::vector<uint32_t> ranks_, byrank_;
};

// cell + ",  " + the found cells sorted, once each, without the cell itself, as a heap
// text for the list to adopt.
char* neighbourline(const char* cell, const CellTable& table, const uint32_t* found, size_t n, uint32_t self,
                    std::vector<uint32_t>& work) {
  work.clear();
  for (size_t k = 0; k < n; k++) work.push_back(table.rankof(found[k]));
  std::sort(work.begin(), work.end());
  work.erase(std::unique(work.begin(), work.end()), work.end());
  uint32_t selfrank = table.rankof(self);
  size_t celllength = std::strlen(cell), length = celllength + 3;
  for (uint32_t r : work)
    if (r != selfrank) length += table.lengthatrank(r) + 1;
  char* line = static_cast<char*>(std::malloc(length + 1));
  if (!line) return nullptr;
  char* w = line;
  std::memcpy(w, cell, celllength);
  w += celllength;
  std::memcpy(w, ",  ", 3);
  w += 3;
  for (uint32_t r : work) {
    if (r == selfrank) continue;
    size_t m = table.lengthatrank(r);
    std::memcpy(w, table.nameatrank(r), m);
    w += m;
    *w++ = ',';
  }
  *w = '\0';
  return line;
}

// list := the heap texts in order, adopted.
void adoptall(StringList& list, std::vector<char*>& texts) {
  list.clear();
  for (size_t k = texts.size(); k-- > 0;) list.adoptfront(texts[k]);
  texts.clear();
}

}  // namespace

void listcellcorners(StringList& out, StringList& cells) {
  std::vector<KeyedCell> keyed;
  if (!readcells(cells, keyed)) {
    listcellcornersbyname(out, cells);
    return;
  }
  KeySet seen;
  seen.reserve(keyed.size() * 3);
  std::vector<std::string> points;
  for (const KeyedCell& c : keyed) {
    LatticeXY corner[3];
    cellcorners(c, corner);
    for (const LatticeXY& p : corner)
      if (seen.add(pointkey(p))) points.push_back(longpointname(p));
  }
  setsortedunique(out, std::move(points));
}

void collecthexcells(StringList& cells, StringList& centres) {
  std::vector<LatticeXY> keyed;
  if (!readcentres(centres, keyed)) {
    collecthexcellsbyname(cells, centres);
    return;
  }
  KeySet have = cellkeys(cells, keyed.size() * 6);
  std::vector<std::string> names = listnames(cells);
  for (const LatticeXY& centre : keyed) {
    for (int i = 0; i < 6; i++) {
      KeyedCell c = hexcell(centre, i);
      if (have.add(keyof(c))) names.push_back(longcellname(c.p, c.up));
    }
  }
  setsortedunique(cells, std::move(names));
}

void findhexes(StringList& full, StringList& partial, StringList& cells) {
  std::vector<KeyedCell> keyed;
  if (!readcells(cells, keyed)) {
    findhexesbyname(full, partial, cells);
    return;
  }
  KeySet have = cellkeys(keyed);
  KeySet infull = pointkeys(full);
  partial.clear();
  KeySet seen;
  seen.reserve(keyed.size() * 3);
  std::vector<std::string> fullnames = listnames(full), partialnames;
  for (const KeyedCell& c : keyed) {
    LatticeXY corner[3];
    cellcorners(c, corner);
    for (const LatticeXY& p : corner) {
      if (!seen.add(pointkey(p))) continue;
      int n = counthexcells(p, have);
      if (n == 6) {
        if (infull.add(pointkey(p))) fullnames.push_back(longpointname(p));
      } else if (n >= 3) {
        partialnames.push_back(longpointname(p));
      }
    }
  }
  setsortedunique(full, std::move(fullnames));
  setsortedunique(partial, std::move(partialnames));
}

void listcellneighbourhoods(StringList& vertexlines, StringList& matelines, StringList& cells, StringList& centres) {
  std::vector<KeyedCell> keyed;
  if (!readcells(cells, keyed)) {
    listcellneighbourhoodsbyname(vertexlines, matelines, cells, centres);
    return;
  }
  vertexlines.clear();
  matelines.clear();
  KeySet havecells = cellkeys(keyed);
  KeySet havecentres = pointkeys(centres);
  // First every cell's finds as table entries, then one ranking of all their names.
  CellTable table(keyed.size() * 2);
  std::vector<uint32_t> self(keyed.size()), vertexfound, matefound;
  std::vector<size_t> vertexend(keyed.size()), mateend(keyed.size());
  vertexfound.reserve(keyed.size() * 13);
  const RelativeCell* rel = relativecells().hexcells;
  for (size_t k = 0; k < keyed.size(); k++) {
    self[k] = table.intern(keyed[k]);
    LatticeXY corner[3];
    cellcorners(keyed[k], corner);
    for (const LatticeXY& p : corner) {
      for (int i = 0; i < 6; i++) {
        KeyedCell c{p + rel[i].d, rel[i].up};
        if (havecells.has(keyof(c))) vertexfound.push_back(table.intern(c));
      }
    }
    vertexend[k] = vertexfound.size();
    for (const LatticeXY& p : corner) {
      if (!havecentres.has(pointkey(p))) continue;
      for (int i = 0; i < 6; i++) matefound.push_back(table.intern(KeyedCell{p + rel[i].d, rel[i].up}));
    }
    mateend[k] = matefound.size();
  }
  table.rank();
  std::vector<char*> vertex, mates;
  vertex.reserve(keyed.size());
  mates.reserve(keyed.size());
  std::vector<uint32_t> work;
  size_t k = 0, vstart = 0, mstart = 0;
  for (const char* cell : stringitems(cells)) {
    vertex.push_back(neighbourline(cell, table, vertexfound.data() + vstart, vertexend[k] - vstart, self[k], work));
    mates.push_back(neighbourline(cell, table, matefound.data() + mstart, mateend[k] - mstart, self[k], work));
    vstart = vertexend[k];
    mstart = mateend[k];
    k++;
  }
  adoptall(vertexlines, vertex);
  adoptall(matelines, mates);
}

namespace {

// Shared edges out of the edge list: those the inner list holds, and those listed twice,
// which go into the inner list once. Both end sorted and unique.
void splitedges(std::vector<std::string>& inner, std::vector<std::string>& edges) {
  NameSet spokes;
  for (const std::string& e : inner) spokes.add(e);
  std::vector<std::string> rest;
  for (const std::string& e : edges)
    if (!spokes.has(e)) rest.push_back(e);
  std::vector<std::string> copies, single;
  for (size_t k = rest.size(); k > 0;) {
    if (k >= 2 && foldname(rest[k - 1].c_str()) == foldname(rest[k - 2].c_str())) {
      copies.push_back(rest[k - 1]);
      k -= 2;
    } else {
      single.push_back(rest[k - 1]);
      k -= 1;
    }
  }
  // A copy goes in before the names equal to it, so of equal names the old one stays.
  std::vector<std::string> all(copies.rbegin(), copies.rend());
  all.insert(all.end(), inner.begin(), inner.end());
  StringList out;
  setsortedunique(out, std::move(all));
  inner = listnames(out);
  setsortedunique(out, std::vector<std::string>(single.rbegin(), single.rend()));
  edges = listnames(out);
}

void joinnames(std::vector<std::string>& v) {
  bool joined = true;
  while (joined) {
    joined = false;
    for (size_t k = v.size(); k-- > 0;) {
      std::string next = segmentend(v[k].c_str()) + ":";
      size_t j = 0;
      while (j < v.size() && !startswithname(v[j], next)) j++;
      if (j == v.size() || j == k) continue;
      v[k] += v[j].substr(v[j].find(':') + 1);
      v.erase(v.begin() + static_cast<long>(j));
      if (j < k) k--;  // the joined item moved one place to the front
      joined = true;
    }
  }
}

}  // namespace

void splitinterioredges(StringList& interior, StringList& edges) {
  std::vector<std::string> inner = listnames(interior), rest;
  // The pairs are found in the list's own order.
  rest = listnames(edges);
  splitedges(inner, rest);
  setnames(interior, inner);
  setnames(edges, rest);
}

void joinsegments(StringList& segments) {
  std::vector<std::string> v;
  if (segments.sortmode == 0) {
    v = listnames(segments);
    sortnames(v);
  } else {
    segments.sort();
    v = listnames(segments);
  }
  joinnames(v);
  setnames(segments, v);
}

namespace {

void computegridlinesbyname(StringList& centres, StringList& interior, StringList& outline) {
  std::vector<std::string> spokes[3], perimeter[3];
  const TopoItems& t = topoitems();
  for (int pass = 0; pass < 2; pass++) {
    for (const char* centre : stringitems(centres)) {
      for (const std::string& item : pass == 0 ? t.spokes : t.perimeteredges) {
        std::string e = longedge(centre + item);
        int d = e.empty() ? -1 : foldname(e.c_str() + e.size() - 1)[0] - 'A';
        if (d >= 0 && d < 3) (pass == 0 ? spokes : perimeter)[d].push_back(std::move(e));
      }
    }
  }
  interior.clear();
  outline.clear();
  std::vector<std::string> inner, outer;
  for (int d = 0; d < 3; d++) {
    // Spokes are kept once each; the perimeter keeps an edge of two hexagons twice,
    // newest first among equals as a sorted insertion leaves them.
    StringList once;
    setsortedunique(once, spokes[d]);
    spokes[d] = listnames(once);
    std::reverse(perimeter[d].begin(), perimeter[d].end());
    std::stable_sort(perimeter[d].begin(), perimeter[d].end(), namebefore);
    splitedges(spokes[d], perimeter[d]);
    joinnames(spokes[d]);
    joinnames(perimeter[d]);
    inner.insert(inner.end(), spokes[d].begin(), spokes[d].end());
    outer.insert(outer.end(), perimeter[d].begin(), perimeter[d].end());
  }
  setnames(interior, inner);
  setnames(outline, outer);
}

}  // namespace

namespace {

// Names of keyed cells or edges sorted in the lists' order; out := the permutation.
void sortbyname(const std::vector<std::string>& names, std::vector<uint32_t>& order) {
  order.resize(names.size());
  for (size_t k = 0; k < order.size(); k++) order[k] = uint32_t(k);
  std::sort(order.begin(), order.end(), [&names](uint32_t a, uint32_t b) { return namebefore(names[a], names[b]); });
}

void splitbordercellsbykey(StringList& enclosed, StringList& exterior, StringList& cells,
                           const std::vector<LatticeXY>& centres) {
  KeySet have = cellkeys(cells);
  const std::vector<RelativeCell>& touching = relativecells().touching;
  KeySet seen;
  seen.reserve(centres.size() * touching.size());
  std::vector<KeyedCell> found;
  for (const LatticeXY& centre : centres) {
    for (const RelativeCell& item : touching) {
      KeyedCell c{centre + item.d, item.up};
      if (!have.has(keyof(c)) && seen.add(keyof(c))) found.push_back(c);
    }
  }
  std::vector<std::string> foundnames(found.size());
  for (size_t k = 0; k < found.size(); k++) foundnames[k] = longcellname(found[k].p, found[k].up);
  std::vector<uint32_t> order;
  sortbyname(foundnames, order);
  std::vector<KeyedCell> candidates(found.size());
  std::vector<std::string> names(found.size());
  KeyTable index;
  index.reserve(found.size());
  for (size_t k = 0; k < order.size(); k++) {
    candidates[k] = found[order[k]];
    names[k] = std::move(foundnames[order[k]]);
    index.insert(keyof(candidates[k]), uint32_t(k));
  }

  // One seed per sector: the candidate farthest out along its two directions, the later
  // one in sort order on a tie, the first candidate when none lies out there.
  std::vector<std::array<int32_t, 6>> counts(candidates.size());
  for (size_t k = 0; k < candidates.size(); k++) longcounts(candidates[k].p, counts[k].data());
  std::vector<uint8_t> waiting(candidates.size(), 1);
  std::deque<size_t> queue;
  for (int a = 0; a < 6; a++) {
    int b = (a + 1) % 6;
    size_t best = candidates.size(), first = candidates.size();
    int32_t bestvalue = 0;
    for (size_t k = candidates.size(); k-- > 0;) {
      if (!waiting[k]) continue;
      first = k;
      int32_t v = counts[k][size_t(a)] + counts[k][size_t(b)];
      if (v > bestvalue) {
        bestvalue = v;
        best = k;
      }
    }
    if (first == candidates.size()) break;  // no candidate left
    if (best == candidates.size()) best = first;
    waiting[best] = 0;
    queue.push_back(best);
  }

  // Flood from the seeds through edge-sharing candidates only.
  std::vector<std::string> outside;
  while (!queue.empty()) {
    size_t k = queue.front();
    queue.pop_front();
    const KeyedCell& c = candidates[k];
    KeyedCell n[3];
    if (c.up)
      n[0] = {c.p, false}, n[1] = {c.p + latticestep(1), false}, n[2] = {c.p + latticestep(2), false};
    else
      n[0] = {c.p, true}, n[1] = {c.p + latticestep(4), true}, n[2] = {c.p + latticestep(5), true};
    for (const KeyedCell& e : n) {
      const uint32_t* at = index.find(keyof(e));
      if (!at || !waiting[*at]) continue;
      waiting[*at] = 0;
      queue.push_back(*at);
    }
    outside.push_back(names[k]);
  }
  std::vector<std::string> holes;
  for (size_t k = 0; k < candidates.size(); k++)
    if (waiting[k]) holes.push_back(names[k]);
  setsortedunique(enclosed, std::move(holes));
  setsortedunique(exterior, std::move(outside));
}

// Straight lines of one direction: start point and number of unit edges.
struct Line {
  LatticeXY p;
  int32_t length = 1;
};

std::string linename(const Line& line, int direction) {
  std::string s;
  appendlongname(s, line.p);
  s += ':';
  s.append(size_t(line.length), static_cast<char>('A' + direction));
  return s;
}

// Joins lines end to end, scanning from the last to the first and repeating until a
// pass joins nothing; each start point is held by one line only.
void joinlines(std::vector<Line>& lines, int direction, std::vector<std::string>& out) {
  KeyTable start;
  start.reserve(lines.size());
  for (size_t k = 0; k < lines.size(); k++) start.insert(pointkey(lines[k].p), uint32_t(k));
  std::vector<uint8_t> alive(lines.size(), 1);
  LatticeXY step = latticestep(direction);
  bool joined = true;
  while (joined) {
    joined = false;
    for (size_t k = lines.size(); k-- > 0;) {
      if (!alive[k]) continue;
      LatticeXY end{lines[k].p.q + step.q * lines[k].length, lines[k].p.r + step.r * lines[k].length};
      const uint32_t* at = start.find(pointkey(end));
      if (!at || *at == k || !alive[*at]) continue;
      lines[k].length += lines[*at].length;
      alive[*at] = 0;
      joined = true;
    }
  }
  for (size_t k = 0; k < lines.size(); k++)
    if (alive[k]) out.push_back(linename(lines[k], direction));
}

// The unit edges of one direction sorted by name.
std::vector<Line> sortedlines(const std::vector<LatticeXY>& points, int direction) {
  std::vector<std::string> names(points.size());
  for (size_t k = 0; k < points.size(); k++) names[k] = linename(Line{points[k], 1}, direction);
  std::vector<uint32_t> order;
  sortbyname(names, order);
  std::vector<Line> lines;
  lines.reserve(points.size());
  for (uint32_t k : order) lines.push_back(Line{points[k], 1});
  return lines;
}

void computegridlinesbykey(const std::vector<LatticeXY>& centres, StringList& interior, StringList& outline) {
  const RelativeCells& rel = relativecells();
  std::vector<std::string> inner, outer;
  for (int d = 0; d < 3; d++) {
    // Spokes once each; a perimeter edge counted per hexagon: an edge of two hexagons is
    // inside, an edge of one (or three) on the outline, a spoke always inside.
    KeyTable spoke, perimeter;
    std::vector<LatticeXY> innerpoints, outerpoints, perimeterpoints;
    std::vector<uint32_t> times;
    for (const LatticeXY& centre : centres)
      for (const RelativeCell& item : rel.spokes)
        if (item.direction == d) {
          LatticeXY p = centre + item.d;
          if (spoke.insert(pointkey(p), 0).second) innerpoints.push_back(p);
        }
    for (const LatticeXY& centre : centres)
      for (const RelativeCell& item : rel.perimeter)
        if (item.direction == d) {
          LatticeXY p = centre + item.d;
          if (spoke.find(pointkey(p))) continue;
          auto at = perimeter.insert(pointkey(p), uint32_t(perimeterpoints.size()));
          if (at.second) {
            perimeterpoints.push_back(p);
            times.push_back(0);
          }
          times[at.first]++;
        }
    for (size_t k = 0; k < perimeterpoints.size(); k++) {
      if (times[k] >= 2) innerpoints.push_back(perimeterpoints[k]);
      if (times[k] % 2) outerpoints.push_back(perimeterpoints[k]);
    }
    std::vector<Line> lines = sortedlines(innerpoints, d);
    joinlines(lines, d, inner);
    lines = sortedlines(outerpoints, d);
    joinlines(lines, d, outer);
  }
  setnames(interior, inner);
  setnames(outline, outer);
}

}  // namespace

void splitbordercells(StringList& enclosed, StringList& exterior, StringList& cells, StringList& centres) {
  std::vector<LatticeXY> keyed;
  if (readcentres(centres, keyed))
    splitbordercellsbykey(enclosed, exterior, cells, keyed);
  else
    splitbordercellsbyname(enclosed, exterior, cells, centres);
}

void computegridlines(StringList& centres, StringList& interior, StringList& outline) {
  std::vector<LatticeXY> keyed;
  if (readcentres(centres, keyed))
    computegridlinesbykey(keyed, interior, outline);
  else
    computegridlinesbyname(centres, interior, outline);
}

void inittopomodule() {
  static uint8_t started = 0;
  if (started) return;
  started = 1;
  tracevalue("//", "MODULE: ", "topo");
  initspdeuxbb();
  buildtopotables();
}

void listfourcellgroups(StringList& out, StringList& cells, StringList& centres) {
  out.clear();
  NameSet have(cells);
  for (const char* centre : stringitems(centres)) {
    std::string pattern = "B:AF,D:AB,D:AF,E:AB,";
    for (int r = 0; r < 6; r++) {
      std::vector<std::string> parts;
      splitcommatext(pattern.c_str(), parts);
      std::string outer = longcell(centre + parts[0]);
      if (have.has(outer)) {
        std::string text = outer + ",";
        for (size_t k = 1; k < parts.size(); k++) text += longcell(centre + parts[k]) + ",";
        out.addtext(text.c_str());
      }
      rotatedirections60(pattern.data());
    }
  }
  out.sort();
}

void listoppositepairs(StringList& pairs, StringList& supported, StringList& cells, StringList& centres) {
  pairs.clear();
  supported.clear();
  NameSet have(cells);
  NameSet listed(centres);
  const std::vector<std::string>& pattern = topoitems().oppositepattern;
  int n = 0;
  for (const char* centre : stringitems(centres)) {
    n++;
    for (size_t g = 0; g + 6 <= pattern.size(); g += 6) {
      std::string c1 = longcell(centre + pattern[g]);
      std::string c2 = longcell(centre + pattern[g + 1]);
      if (!have.has(c1) || !have.has(c2)) continue;
      std::string text = c1 + "," + c2 + ",  hx=" + std::to_string(n);
      pairs.addtext(text.c_str());
      bool all = true;
      for (size_t k = 2; k < 6; k++) all = all && listed.has(longcell(centre + pattern[g + k]));
      if (all) supported.addtext(text.c_str());
    }
  }
}

void listhexlinks(StringList& links, StringList& full, StringList& partial) {
  links.clear();
  NameSet isfull(full);
  NameSet ispartial(partial);
  for (const char* h : stringitems(full)) {
    for (char d = 'A'; d <= 'F'; d++) {
      std::string n = longcell(std::string(h) + d);
      if (isfull.has(n) && d <= 'C') {
        links.addsortedunique(("cc:" + std::string(h) + "," + n).c_str());
      } else if (ispartial.has(n) && !hexonlylinks) {
        links.addsortedunique(("cp:" + std::string(h) + "," + n).c_str());
      }
    }
  }
  links.sort();
}

void thinhexlist(StringList& centres, StringList& unused, KeyValueList& givens) {
  (void)unused;
  // A centre goes when its own two cells carry no given and the hexagons of its listed
  // neighbours already hold all six of its cells.
  for (int k = centres.countitems(); k >= 1; k--) {
    std::string p = centres.getitem(k);
    std::string up = longcell(p + ":AB"), down = longcell(p + ":AF");
    if (givens.haskey(up.c_str()) || givens.haskey(down.c_str())) continue;
    StringList neighbours;
    listneighbourpointsin(neighbours, centres, p.c_str());
    StringList covered;
    for (const char* q : stringitems(neighbours)) {
      std::string six[6];
      hexcells(q, six);
      for (const std::string& c : six) covered.addtext(c.c_str());
    }
    NameSet have(covered);
    std::string own[6];
    hexcells(p, own);
    bool all = true;
    for (const std::string& c : own) all = all && have.has(c);
    if (all && neighbours.hasitems()) centres.deleteitem(k);
  }
}
