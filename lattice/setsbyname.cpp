// The set computations by names: every form for lists in any spelling, and the
// computations that have no keyed form. Names are compared as the lists compare them,
// letters folded; sets of names stand in for the lists' linear searches.
#include "lattice/setsbyname.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "lattice/borderflood.h"
#include "lattice/latticecell.h"
#include "lattice/nameorder.h"
#include "lattice/pathcounts.h"
#include "lattice/setcompute.h"
#include "lattice/symmetry.h"
#include "lattice/topotables.h"
#include "lib/keyvaluelist.h"
#include "lib/listwalk.h"
#include "lib/stringlist.h"
#include "lib/textbuf.h"

// ---- Names and sets of names

namespace {

// Membership as the lists test it (ASCII case folded), without a linear search per test.
class NameSet {
public:
  NameSet() = default;
  // Items are stored folded to upper case but otherwise as spelled, so two different spellings of
  // one cell count as two names. The set is a snapshot: later changes to the list do not reach it,
  // and callers that add names to their results must call add as well.
  explicit NameSet(const StringList& list) {
    for (const char* item : stringitems(list)) names_.insert(uppercopy(item));
  }
  bool has(const std::string& name) const { return names_.count(uppercopy(name.c_str())) != 0; }
  void add(const std::string& name) { names_.insert(uppercopy(name.c_str())); }

private:
  std::unordered_set<std::string> names_;
};

std::string longcell(const std::string& text) { return cellnametext('L', text.c_str()); }

std::string longedge(const std::string& text) { return edgenametext('L', text.c_str()); }

// The corner point P of a cell P:AB or P:AF.
std::string cellpoint(const std::string& cell) {
  // Drops the three characters of the orientation, so "AC:AB" gives "AC" and ":AB" gives the empty
  // path, which is the origin. Text shorter than three characters also gives the empty path.
  return cell.size() >= 3 ? cell.substr(0, cell.size() - 3) : std::string();
}

// Only an ending of :AB in either case counts as upward. Everything else is handled as downward,
// including text too short to carry an orientation.
bool isupward(const std::string& cell) {
  return cell.size() >= 3 && uppercopy(cell.c_str() + cell.size() - 3) == ":AB";
}

// For "C:AB" the corners are C and the canonical names of CA and CB; for "C:AF" the last one is
// CF. The first corner is left as it was spelled, so a caller that looks it up by canonical name
// has to convert it first, as hexmates does.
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
    // The mark sits in the centre part, so its position is the same in the joined text. It has to
    // go before longcell sees the path, and just the first mark is removed.
    text.erase(x, 1);
    out[i] = longcell(text);
  }
}

// The result runs from 0 to 6. The callers take 6 as a full hexagon and 3 to 5 as a partial one.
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
  // The pointer leads to six strings inside the map. It stays valid while the cache lives, because
  // an unordered_map does not move its elements when it grows. The key is the centre as spelled,
  // so two spellings of one point are computed separately but give the same cells.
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
  // Sorting brings equal names together, which the loop below relies on to find duplicates by
  // looking at the last kept name alone. The kept pointers refer into found, so found must not
  // change until the text is built.
  std::stable_sort(found.begin(), found.end(), namebefore);
  std::vector<const std::string*> kept;
  for (const std::string& n : found) {
    if (!kept.empty() && !namebefore(*kept.back(), n))
      kept.back() = &n;  // equal ignoring case: the later one stays
    else
      kept.push_back(&n);
  }
  std::string self = uppercopy(cell), text;
  bool skipped = false;
  for (const std::string* n : kept) {
    if (!skipped && uppercopy(n->c_str()) == self) {
      skipped = true;
      continue;
    }
    // Each name is followed by a comma, the last one too, and a cell without neighbours gives an
    // empty text.
    text += *n;
    text += ',';
  }
  out.set(text.c_str());
}

// Gathers the listed cells around all three corners. In a fully filled area that is 18 finds: the
// cell itself three times and each of its three edge neighbours twice, so 13 different names.
// finishneighbours then removes the cell itself and leaves 12.
void vertexneighbours(HeapString& out, const NameSet& cells, HexCache& cache, const char* cell) {
  std::string c[3];
  corners(orempty(cell), c);
  std::vector<std::string> found;
  for (const std::string& corner : c) {
    const std::string* six = cache.cells(corner);
    for (int i = 0; i < 6; i++)
      if (cells.has(six[i])) found.push_back(six[i]);
  }
  finishneighbours(found, cell, out);
}

// Takes the whole hexagon of each corner that is a listed centre. The mates are not tested against
// a cell list, unlike in vertexneighbours, so they can name cells that no list holds.
void hexmates(HeapString& out, const NameSet& centres, HexCache& cache, const char* cell) {
  std::string c[3];
  corners(orempty(cell), c);
  c[0] = longcell(c[0]);  // the centres are looked up by canonical name
  std::vector<std::string> found;
  for (const std::string& corner : c) {
    if (!centres.has(corner)) continue;
    const std::string* six = cache.cells(corner);
    for (int i = 0; i < 6; i++) found.push_back(six[i]);
  }
  finishneighbours(found, cell, out);
}

// The neighbours across the three edges always have the opposite orientation. For an upward cell
// at P with corners P, PA and PB, the cell PB:AF has the corners PB, PBA and PBF; B then F leads
// to the same point as A, so the two share the edge from PA to PB.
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

// Shared edges out of the edge list: those the inner list holds, and those listed twice,
// which go into the inner list once. Both end sorted and unique.
void splitedges(std::vector<std::string>& inner, std::vector<std::string>& edges) {
  NameSet spokes;
  for (const std::string& e : inner) spokes.add(e);
  std::vector<std::string> rest;
  for (const std::string& e : edges)
    if (!spokes.has(e)) rest.push_back(e);
  std::vector<std::string> copies, single;
  // Works from the end and takes two entries at a time when they match. For e1, e2, e2 the pair e2
  // goes to copies and e1 to single; a name present three times gives one copy and one single.
  for (size_t k = rest.size(); k > 0;) {
    if (k >= 2 && uppercopy(rest[k - 1].c_str()) == uppercopy(rest[k - 2].c_str())) {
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

// Appends to each segment the one that starts at its end: ":A" followed by "A:A" becomes ":AA".
// Directions are not compared, so the caller must pass segments of a single direction or the
// result would bend. Each join removes one item, so the passes come to an end, and the last pass
// is the one that joins nothing.
void joinnames(std::vector<std::string>& v) {
  bool joined = true;
  while (joined) {
    joined = false;
    for (size_t k = v.size(); k-- > 0;) {
      // The colon belongs to the searched prefix; without it the end point "A" would also match a
      // segment starting at "AB".
      std::string next = segmentend(v[k].c_str()) + ":";
      size_t j = 0;
      while (j < v.size() && !startswithname(v[j], next)) j++;
      // A segment found to start at its own end is left alone, since joining it to itself would
      // erase the item just extended.
      if (j == v.size() || j == k) continue;
      v[k] += v[j].substr(v[j].find(':') + 1);
      v.erase(v.begin() + static_cast<long>(j));
      if (j < k) k--;  // the joined item moved one place to the front
      joined = true;
    }
  }
}

}  // namespace

// ---- The general forms of the keyed computations

void listcellcornersbyname(StringList& out, StringList& cells) {
  std::vector<std::string> points;
  for (const char* cell : stringitems(cells)) {
    std::string c[3];
    corners(cell, c);
    for (std::string& p : c) points.push_back(std::move(p));
  }
  setsortedunique(out, std::move(points));
}

void collecthexcellsbyname(StringList& cells, StringList& centres) {
  NameSet have(cells);
  // The names already in the list go in first and keep their spelling; only cells that are not
  // found are added. Entering each new cell in the set as well stops neighbouring hexagons from
  // adding a shared cell twice.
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
  // A hexagon with at least one listed cell has its centre among the corners of that cell, so
  // these points are all the candidates that can reach a count of three.
  listcellcornersbyname(points, cells);
  NameSet have(cells);
  NameSet infull(full);
  partial.clear();
  NameSet inpartial(partial);
  // The earlier entries of full are kept and extended without being counted again, whereas partial
  // starts empty on each call.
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

// Looks at the cells just outside the hexagons, 18 per centre, that the cell list lacks. Those
// connected to the outer border through shared edges become exterior; those the flood cannot reach
// are enclosed.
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

  std::vector<uint8_t> waiting(candidates.size(), 1);
  static const char* const sectors[6] = {"AB", "BC", "CD", "DE", "EF", "FA"};
  // For sector a the measure of a candidate is the sum of its counts in two adjacent directions,
  // and borderseeds picks the starting cells from these six measures.
  std::deque<size_t> queue = borderseeds(
      waiting, [&candidates](size_t k, int a) { return sumdirectioncounts(candidates[k].c_str(), sectors[a]); });

  // Maps each folded name to its position in candidates, so that the flood can turn a neighbour's
  // name into the index used by waiting. The positions hold only while candidates stays in its
  // sorted order.
  std::unordered_map<std::string, size_t> index;
  for (size_t k = 0; k < candidates.size(); k++) index.emplace(uppercopy(candidates[k].c_str()), k);
  std::vector<size_t> reached = floodfromseeds(std::move(queue), waiting, [&](size_t k, auto visit) {
    std::string n[3];
    edgeneighbours(candidates[k], n);
    for (const std::string& c : n) {
      auto at = index.find(uppercopy(c.c_str()));
      if (at != index.end()) visit(at->second);
    }
  });
  std::vector<std::string> outside, holes;
  for (size_t k : reached) outside.push_back(candidates[k]);
  // A flag still set after the flood marks a candidate that was not reached, which is what makes
  // it a hole.
  for (size_t k = 0; k < candidates.size(); k++)
    if (waiting[k]) holes.push_back(candidates[k]);
  setsortedunique(enclosed, std::move(holes));
  setsortedunique(exterior, std::move(outside));
}

void listcellneighbourhoodsbyname(StringList& vertexlines, StringList& matelines, StringList& cells,
                                  StringList& centres) {
  vertexlines.clear();
  matelines.clear();
  NameSet havecells(cells);
  NameSet havecentres(centres);
  // One cache serves all cells and both kinds of line, because neighbouring cells share corners
  // and would otherwise have the same hexagons computed again.
  HexCache cache;
  HeapString out;
  std::vector<std::string> vertex, mates;
  for (const char* cell : stringitems(cells)) {
    vertexneighbours(out, havecells, cache, cell);
    // Both result lists get one line per cell in the order of the cell list, so line k of each
    // describes cell k. The cell is set off from its neighbours by a comma and two blanks.
    vertex.push_back(std::string(cell) + ",  " + out.getcstr());
    hexmates(out, havecentres, cache, cell);
    mates.push_back(std::string(cell) + ",  " + out.getcstr());
  }
  setnames(vertexlines, vertex);
  setnames(matelines, mates);
}

void computegridlinesbyname(StringList& centres, StringList& interior, StringList& outline) {
  std::vector<std::string> spokes[3], perimeter[3];
  const TopoItems& t = topoitems();
  for (int pass = 0; pass < 2; pass++) {
    for (const char* centre : stringitems(centres)) {
      for (const std::string& item : pass == 0 ? t.spokes : t.perimeteredges) {
        std::string e = longedge(centre + item);
        // The last letter of the edge name is its direction, and A, B and C select the groups 0, 1
        // and 2. Keeping the directions apart is what lets joinnames connect only segments lying
        // on one line. An empty name or another letter is dropped.
        int d = e.empty() ? -1 : uppercopy(e.c_str() + e.size() - 1)[0] - 'A';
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
    // Moves perimeter edges shared by two hexagons to the interior. Two hexagons with one common
    // edge give 12 perimeter entries, one edge among them twice: 10 edges remain as outline and
    // the interior has 12 spokes plus 1. This must come before joining, as joined segments no
    // longer match edge by edge.
    splitedges(spokes[d], perimeter[d]);
    joinnames(spokes[d]);
    joinnames(perimeter[d]);
    inner.insert(inner.end(), spokes[d].begin(), spokes[d].end());
    outer.insert(outer.end(), perimeter[d].begin(), perimeter[d].end());
  }
  setnames(interior, inner);
  setnames(outline, outer);
}

// ---- Computations with no keyed form

void listedgeneighbours(HeapString& out, const char* cell) {
  std::string n[3];
  edgeneighbours(orempty(cell), n);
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

// Tests just the points given, and empties both results first, whereas findhexesbyname derives its
// points from the cells and keeps what full already held.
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
  // joinnames takes the first segment that fits, so the order decides the result when several fit.
  // With sortmode 0 the copied names are sorted here; otherwise the list sorts itself before it is
  // copied.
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

void listfourcellgroups(StringList& out, StringList& cells, StringList& centres) {
  out.clear();
  NameSet have(cells);
  for (const char* centre : stringitems(centres)) {
    // The first cell lies outside the hexagon across one edge, and the other three are the
    // adjacent cells on the opposite side of the centre. Only the outer cell has to be listed for
    // a group to be written; the other three are not tested.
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
      // Turns the whole pattern by one step in place, so B:AF becomes C:BA. longcell brings such
      // names back to canonical form when they are used.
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
    // Counts each centre, also those without a pair, so hx is the position of the centre in the
    // list starting at 1.
    n++;
    for (size_t g = 0; g + 6 <= pattern.size(); g += 6) {
      std::string c1 = longcell(centre + pattern[g]);
      std::string c2 = longcell(centre + pattern[g + 1]);
      if (!have.has(c1) || !have.has(c2)) continue;
      std::string text = c1 + "," + c2 + ",  hx=" + std::to_string(n);
      pairs.addtext(text.c_str());
      bool all = true;
      // The last four items of a group are directions to the hexagon corners that the two outer
      // cells touch. The pair is supported only when all four points are themselves listed
      // centres.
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
      // A link between two full hexagons is seen from both ends, in opposite directions. Taking
      // only A to C writes it once: if n lies in direction A from h, then h lies in direction D
      // from n. Links to partial ones are seen from the full end alone, so all six directions
      // count there.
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
    // Each neighbouring hexagon holds two of the six cells, so at least three neighbours are
    // needed: those in directions A, C and E together cover all six.
    for (const std::string& c : own) all = all && have.has(c);
    if (all && neighbours.hasitems()) centres.deleteitem(k);
  }
}
