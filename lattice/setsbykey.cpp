// The set computations on integer keys: lists of plain names read into points and cells
// once, sets of keys instead of sets of texts, names written only for the results. The
// names are sorted by the lists' own order, so that every result comes out as by names.
#include "lattice/setsbykey.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "lattice/borderflood.h"
#include "lattice/keytable.h"
#include "lattice/nameorder.h"
#include "lattice/pointkeys.h"
#include "lib/listwalk.h"
#include "lib/stringlist.h"

namespace {

// Computes the set results on integer keys instead of texts. readcells or readcentres first turns
// a whole list into cells or points, and a false result means the list can't be handled here; the
// ...bykey functions then shift those by direction steps and the relativecells offsets, test
// membership in key sets, and write names only for what they found. Most results pass through
// setsortedunique, which orders them, while neighbourhood lines and grid lines are put in order
// here.
KeySet cellkeys(const StringList& list, size_t extra = 0) {
  KeySet keys;
  keys.reserve(size_t(list.countitems()) + extra);
  LatticeXY p;
  bool up;
  // An item that isn't a cell name in either case gets no key and is passed over, so it never
  // matches a computed cell.
  for (const char* item : stringitems(list))
    if (readcellname(item, false, p, up)) keys.add(cellkey(p, up));
  return keys;
}

KeySet pointkeys(const StringList& list) {
  KeySet keys;
  keys.reserve(size_t(list.countitems()));
  LatticeXY p;
  // Only canonical names get a key: A2 and AC both describe points, but readlongname refuses them,
  // so they count as not listed.
  for (const char* item : stringitems(list))
    if (readlongname(item, std::strlen(item), p)) keys.add(pointkey(p));
  return keys;
}

// The keys of cells read by readcells: every item of their list.
KeySet cellkeys(const std::vector<KeyedCell>& cells) {
  KeySet keys;
  keys.reserve(cells.size());
  for (const KeyedCell& c : cells) keys.add(cellkey(c.p, c.up));
  return keys;
}

// The first two corners are common to both orientations. At the origin an upward cell has (0, 0),
// (1, 0), (0, 1), and a downward one (0, 0), (1, 0), (1, -1).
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

// Cells met by the neighbourhood lines, each named once and ranked in list order.
class CellTable {
public:
  explicit CellTable(size_t n) {
    index_.reserve(n);
    cells_.reserve(n);
  }
  // insert hands back the stored index and whether the key was new. A new cell takes the next free
  // index, which is also its place in cells_, so a cell met many times keeps one index.
  uint32_t intern(const KeyedCell& c) {
    auto at = index_.insert(keyof(c), uint32_t(cells_.size()));
    if (at.second) cells_.push_back(c);
    return at.first;
  }
  // Call once, after the last intern and before rankof or the names by rank are used. ranks_ and
  // byrank_ are inverse permutations: for C:AB, A:AB, B:AB interned in that order, byrank_ is {1,
  // 2, 0} and ranks_ is {2, 0, 1}.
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
    // The extra entry closes the last name, so length can subtract neighbouring starts for every
    // cell.
    start_[n] = text_.size();
    std::vector<uint32_t> order(n);
    for (size_t k = 0; k < n; k++) order[k] = uint32_t(k);
    // Taken only once text_ has stopped growing, since appending could move the characters.
    const char* t = text_.data();
    std::sort(order.begin(), order.end(), [this, t](uint32_t a, uint32_t b) {
      return namebefore(std::string_view(t + start_[a], length(a)), std::string_view(t + start_[b], length(b)));
    });
    ranks_.resize(n);
    for (size_t j = 0; j < n; j++) ranks_[order[j]] = uint32_t(j);
    byrank_ = std::move(order);
  }
  uint32_t rankof(uint32_t k) const { return ranks_[k]; }
  // Names lie back to back with no terminator between them, so the pointer is only usable together
  // with lengthatrank.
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
  // work is scratch space that the caller passes in again for each line, which saves an allocation
  // per call.
  work.clear();
  for (size_t k = 0; k < n; k++) work.push_back(table.rankof(found[k]));
  std::sort(work.begin(), work.end());
  // Two finds share a rank exactly when they are the same cell, so sorting and thinning integers
  // gives the order and uniqueness of the names without comparing texts.
  work.erase(std::unique(work.begin(), work.end()), work.end());
  uint32_t selfrank = table.rankof(self);
  // The exact size is added up first: 3 for the separator, then each name and its comma. Cell
  // ":AB" with the single find "A:AF" needs 3 + 3 + 5 = 11 characters, plus one for the
  // terminator.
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
  // Going from last to first while inserting in front leaves the list in the order of texts.
  for (size_t k = texts.size(); k-- > 0;) list.adoptfront(texts[k]);
  // The list holds the pointers from here on, so the vector must forget them.
  texts.clear();
}

// Names of keyed cells or edges sorted in the lists' order; out := the permutation.
void sortbyname(const std::vector<std::string>& names, std::vector<uint32_t>& order) {
  order.resize(names.size());
  for (size_t k = 0; k < order.size(); k++) order[k] = uint32_t(k);
  // This sort doesn't keep the order of equal names, so callers pass names that are all different.
  std::sort(order.begin(), order.end(), [&names](uint32_t a, uint32_t b) { return namebefore(names[a], names[b]); });
}

// Straight lines of one direction: start point and number of unit edges.
struct Line {
  LatticeXY p;
  int32_t length = 1;
};

// A line from point (1, 0) with length 3 in direction 1 is written A:BBB.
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
  // Maps each start point to its line. Entries of absorbed lines stay in the table, which is why
  // alive is consulted after every lookup.
  KeyTable start;
  start.reserve(lines.size());
  for (size_t k = 0; k < lines.size(); k++) start.insert(pointkey(lines[k].p), uint32_t(k));
  std::vector<uint8_t> alive(lines.size(), 1);
  LatticeXY step = latticestep(direction);
  bool joined = true;
  while (joined) {
    joined = false;
    // Unit edges along A at (0, 0), (1, 0), (2, 0): the last finds nothing beyond it, the middle
    // one takes it in and has length 2, then the first takes in the middle one and has length 3. A
    // second pass joins nothing and ends the loop.
    for (size_t k = lines.size(); k-- > 0;) {
      if (!alive[k]) continue;
      // The end lies length steps beyond the start, which is where a line that continues this one
      // has to begin.
      LatticeXY end{lines[k].p.q + step.q * lines[k].length, lines[k].p.r + step.r * lines[k].length};
      const uint32_t* at = start.find(pointkey(end));
      if (!at || *at == k || !alive[*at]) continue;
      // The absorbed line may itself have grown, so its whole length is added rather than one. Its
      // flag is then cleared so that it is neither extended nor written.
      lines[k].length += lines[*at].length;
      alive[*at] = 0;
      joined = true;
    }
  }
  // Survivors keep their places in lines, so sorted input gives lines in the order of their first
  // edges' names.
  for (size_t k = 0; k < lines.size(); k++)
    if (alive[k]) out.push_back(linename(lines[k], direction));
}

// The unit edges of one direction sorted by name.
std::vector<Line> sortedlines(const std::vector<LatticeXY>& points, int direction) {
  std::vector<std::string> names(points.size());
  for (size_t k = 0; k < points.size(); k++) names[k] = linename(Line{points[k], 1}, direction);
  std::vector<uint32_t> order;
  // The points must be distinct, which the callers ensure by collecting them through key tables.
  sortbyname(names, order);
  std::vector<Line> lines;
  lines.reserve(points.size());
  for (uint32_t k : order) lines.push_back(Line{points[k], 1});
  return lines;
}

}  // namespace

bool readcells(const StringList& list, std::vector<KeyedCell>& out) {
  out.clear();
  out.reserve(size_t(list.countitems()));
  for (const char* item : stringitems(list)) {
    KeyedCell c;
    // The match is exact, so a lower-case name makes the whole list fail. out then holds only the
    // cells read before it and must not be used.
    if (!readcellname(item, true, c.p, c.up)) return false;
    out.push_back(c);
  }
  return true;
}

bool readcentres(const StringList& list, std::vector<LatticeXY>& out) {
  out.clear();
  out.reserve(size_t(list.countitems()));
  for (const char* item : stringitems(list)) {
    LatticeXY p;
    // Looser than readcells: any plain path will do, in either case, so AC is accepted and read as
    // the point (0, 1).
    if (!readplainpath(item, std::strlen(item), p)) return false;
    out.push_back(p);
  }
  return true;
}

void listcellcornersbykey(StringList& out, const std::vector<KeyedCell>& keyed) {
  KeySet seen;
  seen.reserve(keyed.size() * 3);
  std::vector<std::string> points;
  for (const KeyedCell& c : keyed) {
    // Neighbouring cells share corners; the key set lets a corner's name be written only the first
    // time it is met.
    LatticeXY corner[3];
    cellcorners(c, corner);
    for (const LatticeXY& p : corner)
      if (seen.add(pointkey(p))) points.push_back(longpointname(p));
  }
  setsortedunique(out, std::move(points));
}

void collecthexcellsbykey(StringList& cells, const std::vector<LatticeXY>& keyed) {
  // Sized for the listed cells and up to six new ones per centre.
  KeySet have = cellkeys(cells, keyed.size() * 6);
  // The existing texts are copied out before cells is cleared and refilled. A cell already listed
  // keeps its own spelling, because its key is in have and no second name is added.
  std::vector<std::string> names = listnames(cells);
  for (const LatticeXY& centre : keyed) {
    for (int i = 0; i < 6; i++) {
      KeyedCell c = hexcell(centre, i);
      if (have.add(keyof(c))) names.push_back(longcellname(c.p, c.up));
    }
  }
  setsortedunique(cells, std::move(names));
}

void findhexesbykey(StringList& full, StringList& partial, const std::vector<KeyedCell>& keyed) {
  KeySet have = cellkeys(keyed);
  // full is both input and output: its points are keyed here and its names copied below, so what
  // it held survives the refill.
  KeySet infull = pointkeys(full);
  partial.clear();
  KeySet seen;
  seen.reserve(keyed.size() * 3);
  std::vector<std::string> fullnames = listnames(full), partialnames;
  for (const KeyedCell& c : keyed) {
    LatticeXY corner[3];
    cellcorners(c, corner);
    for (const LatticeXY& p : corner) {
      // A corner shared by several cells is counted once only, whatever the outcome.
      if (!seen.add(pointkey(p))) continue;
      int n = counthexcells(p, have);
      if (n == 6) {
        // A point that full already held isn't added again. Corners with fewer than three listed
        // cells go to neither list.
        if (infull.add(pointkey(p))) fullnames.push_back(longpointname(p));
      } else if (n >= 3) {
        partialnames.push_back(longpointname(p));
      }
    }
  }
  setsortedunique(full, std::move(fullnames));
  setsortedunique(partial, std::move(partialnames));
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
      // Listed cells are dropped first, then repeats, since hexagons close together touch the same
      // cells.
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
  // Puts cells and names into name order together. From here on k means the same cell in
  // candidates, names, index, counts and waiting.
  for (size_t k = 0; k < order.size(); k++) {
    candidates[k] = found[order[k]];
    names[k] = std::move(foundnames[order[k]]);
    index.insert(keyof(candidates[k]), uint32_t(k));
  }

  std::vector<std::array<int32_t, 6>> counts(candidates.size());
  for (size_t k = 0; k < candidates.size(); k++) longcounts(candidates[k].p, counts[k].data());
  std::vector<uint8_t> waiting(candidates.size(), 1);
  // Candidates are measured by the sum of two neighbouring direction counts, with a = 5 pairing F
  // and A. The point (-1, 3) has B = 2 and C = 1, so it measures 3 for a = 1 but 2 for a = 0.
  std::deque<size_t> queue = borderseeds(
      waiting, [&counts](size_t k, int a) { return counts[k][size_t(a)] + counts[k][size_t((a + 1) % 6)]; });

  std::vector<size_t> reached = floodfromseeds(std::move(queue), waiting, [&](size_t k, auto visit) {
    const KeyedCell& c = candidates[k];
    // The three cells across the edges always have the opposite orientation. For the upward cell
    // at P, the downward cell at P + B shares the edge from P + A to P + B.
    KeyedCell n[3];
    if (c.up)
      n[0] = {c.p, false}, n[1] = {c.p + latticestep(1), false}, n[2] = {c.p + latticestep(2), false};
    else
      n[0] = {c.p, true}, n[1] = {c.p + latticestep(4), true}, n[2] = {c.p + latticestep(5), true};
    // Only candidates are in the index, so the flood can't pass through listed cells or leave the
    // band touching the hexagons.
    for (const KeyedCell& e : n)
      if (const uint32_t* at = index.find(keyof(e))) visit(*at);
  });
  std::vector<std::string> outside, holes;
  for (size_t k : reached) outside.push_back(names[k]);
  // A candidate still waiting after the flood wasn't reached from the border, which makes it part
  // of a hole.
  for (size_t k = 0; k < candidates.size(); k++)
    if (waiting[k]) holes.push_back(names[k]);
  setsortedunique(enclosed, std::move(holes));
  setsortedunique(exterior, std::move(outside));
}

void listcellneighbourhoodsbykey(StringList& vertexlines, StringList& matelines, StringList& cells,
                                 const std::vector<KeyedCell>& keyed, StringList& centres) {
  // Both outputs are emptied before cells and centres are read, so neither may be the same list as
  // an input.
  vertexlines.clear();
  matelines.clear();
  KeySet havecells = cellkeys(keyed);
  KeySet havecentres = pointkeys(centres);
  // First every cell's finds as table entries, then one ranking of all their names.
  CellTable table(keyed.size() * 2);
  std::vector<uint32_t> self(keyed.size()), vertexfound, matefound;
  // Finds of all cells share one array per kind; these hold where each cell's run stops, and the
  // run starts where the previous one stopped.
  std::vector<size_t> vertexend(keyed.size()), mateend(keyed.size());
  vertexfound.reserve(keyed.size() * 13);
  const RelativeCell* rel = relativecells().hexcells;
  for (size_t k = 0; k < keyed.size(); k++) {
    // The cell itself is always interned, so neighbourline can ask for its rank and leave it out.
    self[k] = table.intern(keyed[k]);
    LatticeXY corner[3];
    cellcorners(keyed[k], corner);
    for (const LatticeXY& p : corner) {
      for (int i = 0; i < 6; i++) {
        KeyedCell c{p + rel[i].d, rel[i].up};
        // Inside a full grid the three corners yield 18 entries for 13 cells: the cell itself
        // three times, its three edge neighbours twice, nine others once. neighbourline removes
        // the repeats.
        if (havecells.has(keyof(c))) vertexfound.push_back(table.intern(c));
      }
    }
    vertexend[k] = vertexfound.size();
    for (const LatticeXY& p : corner) {
      if (!havecentres.has(pointkey(p))) continue;
      // Mates are taken whether or not they are listed as cells; only the centre has to be listed.
      for (int i = 0; i < 6; i++) matefound.push_back(table.intern(KeyedCell{p + rel[i].d, rel[i].up}));
    }
    mateend[k] = matefound.size();
  }
  // Ranks depend on the complete set of names, so this has to wait until both kinds of finds are
  // interned for every cell.
  table.rank();
  std::vector<char*> vertex, mates;
  vertex.reserve(keyed.size());
  mates.reserve(keyed.size());
  std::vector<uint32_t> work;
  size_t k = 0, vstart = 0, mstart = 0;
  // Walks the texts in step with the runs, so cells must hold the same items in the same order as
  // keyed. The text is used as the head of each line.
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
          // A spoke shared by two hexagons is met from both centres but kept once.
          if (spoke.insert(pointkey(p), 0).second) innerpoints.push_back(p);
        }
    for (const LatticeXY& centre : centres)
      for (const RelativeCell& item : rel.perimeter)
        if (item.direction == d) {
          LatticeXY p = centre + item.d;
          // An edge that is a spoke of some hexagon is already inside, so it is never counted as
          // perimeter. All spokes of this direction must therefore be gathered first.
          if (spoke.find(pointkey(p))) continue;
          auto at = perimeter.insert(pointkey(p), uint32_t(perimeterpoints.size()));
          if (at.second) {
            perimeterpoints.push_back(p);
            times.push_back(0);
          }
          // times runs parallel to perimeterpoints: the table's value is the index into both.
          times[at.first]++;
        }
    for (size_t k = 0; k < perimeterpoints.size(); k++) {
      if (times[k] >= 2) innerpoints.push_back(perimeterpoints[k]);
      // A count of 1 goes to the outline only, 2 to the interior only, and 3 to both, as 3 >= 2
      // and 3 % 2 = 1.
      if (times[k] % 2) outerpoints.push_back(perimeterpoints[k]);
    }
    std::vector<Line> lines = sortedlines(innerpoints, d);
    // Joining is done per direction and appended, so inner collects the A lines, then B, then C.
    joinlines(lines, d, inner);
    lines = sortedlines(outerpoints, d);
    joinlines(lines, d, outer);
  }
  // Stored as they stand: sorting the whole list by name would mix the three directions.
  setnames(interior, inner);
  setnames(outline, outer);
}
