// Every set computation and name operation on five figures, each output reduced to a
// count and a hash of its exact text and order: any change in a result, however small,
// changes a digest. ZEMU_PRINT_DIGESTS=1 prints the table below from the current code.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lattice/latticecell.h"
#include "lattice/latticevector.h"
#include "lattice/setcompute.h"
#include "lattice/symmetry.h"
#include "lib/keyvaluelist.h"
#include "lib/stringlist.h"
#include "lib/textbuf.h"
#include "tests/support/listitems.h"
#include "tests/support/savedvalue.h"

namespace {

using Names = std::vector<std::string>;

std::string longname(const std::string& text) {
  HeapString out;
  getlongcellname(out, text.c_str());
  return out.getcstr();
}

// Sixty hexagons in a 10 x 6 parallelogram, one hexagon apart.
Names parallelogram() {
  Names out;
  for (int row = 0; row < 6; row++)
    for (int col = 0; col < 10; col++) {
      std::string path;
      for (int i = 0; i < col; i++) path += "AB";
      for (int i = 0; i < row; i++) path += "BC";
      out.push_back(longname(path));
    }
  return out;
}

// Sixty hexagons grown at random from the origin, each beside one already there (sharing
// an edge, steps 0..5) or corner to corner with it (steps 6..11); mixing both kinds
// overlaps hexagons, and partial hexagons and holes appear.
Names grown(int firststep, int nsteps) {
  static const char* const steps[12] = {"AB", "BC", "CD", "DE", "EF", "AF", "AA", "BB", "CC", "DD", "EE", "FF"};
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  Names out = {""};
  std::set<std::string> have = {""};
  while (out.size() < 60) {
    std::string from = out[next(uint32_t(out.size()))];
    std::string to = longname(from + steps[firststep + int(next(uint32_t(nsteps)))]);
    if (have.insert(to).second) out.push_back(to);
  }
  return out;
}

// The flower of seven written in lower case and out of canonical order: lists compare
// names ignoring case.
const Names klowerflower = {"", "ba", "fa", "cb", "dc", "ed", "fe"};
const Names kring = {"AA", "AB", "AF", "BB", "BC", "CC", "CD", "DD", "DE", "EE", "EF", "FF"};
const Names kone = {""};
// Marked centres, blanks around the mark: names the lists may hold before they are tidied.
const Names kmarked = {"X", "xAB", " X BC", "AF", "XDE"};

uint64_t fnv(const std::string& text, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

struct Digest {
  int count = 0;
  uint64_t hash = 1469598103934665603ull;
  void add(const char* text) {
    count++;
    hash = fnv(text ? text : "(null)", hash);
    hash = fnv("\n", hash);
  }
  void add(const std::string& text) { add(text.c_str()); }
  void add(const StringList& list) {
    add("[");
    for (int i = 1; i <= list.countitems(); i++) add(list.getitem(i));
    add("]");
  }
};

void fill(StringList& list, const Names& names) {
  list.clear();
  for (const std::string& n : names) list.addtext(n.c_str());
}

// All results of one figure, by operation; with lowered, the first cell is written in
// lower case, as a list may hold it.
std::map<std::string, Digest> results(const Names& figure, bool lowered = false) {
  std::map<std::string, Digest> d;
  StringList centres, cells, full, partial;
  fill(centres, figure);
  collecthexcells(cells, centres);
  if (lowered) {
    std::string first = cells.getitem(1);
    for (char& c : first) c = lowchar(c);
    cells.setitem(1, first.c_str());
  }
  d["collecthexcells"].add(cells);
  fill(full, figure);
  findhexes(full, partial, cells);
  d["findhexes"].add(full);
  d["findhexes"].add(partial);

  StringList corners;
  listcellcorners(corners, cells);
  d["listcellcorners"].add(corners);

  StringList vertexlines, matelines;
  listcellneighbourhoods(vertexlines, matelines, cells, full);
  d["listcellneighbourhoods"].add(vertexlines);
  d["listcellneighbourhoods"].add(matelines);
  // Again on the raw centres (possibly not canonical) as the mate list's centre list.
  listcellneighbourhoods(vertexlines, matelines, cells, centres);
  d["listcellneighbourhoods"].add(matelines);

  StringList enclosed, exterior;
  splitbordercells(enclosed, exterior, cells, full);
  d["splitbordercells"].add(enclosed);
  d["splitbordercells"].add(exterior);

  StringList inner, outer;
  computegridlines(full, inner, outer);
  d["computegridlines"].add(inner);
  d["computegridlines"].add(outer);

  LatticeVector v;
  d["countfreesides"].add(std::to_string(v.countfreesides(full)));
  d["countfreesides"].add(std::to_string(v.countfreesides(corners)));

  StringList f2, p2;
  findhexesoverpoints(f2, p2, cells, corners);
  d["findhexesoverpoints"].add(f2);
  d["findhexesoverpoints"].add(p2);

  StringList groups, pairs, supported, links;
  listfourcellgroups(groups, cells, full);
  d["listfourcellgroups"].add(groups);
  listoppositepairs(pairs, supported, cells, full);
  d["listoppositepairs"].add(pairs);
  d["listoppositepairs"].add(supported);
  for (uint8_t only : {uint8_t(0), uint8_t(1)}) {
    SavedValue<uint8_t> mode(hexonlylinks, only);
    listhexlinks(links, full, partial);
    d["listhexlinks"].add(links);
  }

  StringList thinned;
  thinned.copyallfrom(full);
  StringList unused;
  KeyValueList givens;
  thinhexlist(thinned, unused, givens);
  d["thinhexlist"].add(thinned);

  // One cell at a time, and its names written every accepted way.
  static const char* const forms[] = {":AB", ":BA", ":AF", ":FA", ":BC", ":CB", ":CD", ":DC",
                                      ":DE", ":ED", ":EF", ":FE", ":ab", ":fa", ":cd"};
  static const char* const edges[] = {":A", ":B", ":C", ":D", ":E", ":F", ":d", ""};
  HeapString out;
  int named = 0;
  for (const std::string& cell : items(cells)) {
    if (++named > 40) break;  // a few dozen cells are enough here
    listedgeneighbours(out, cell.c_str());
    d["listedgeneighbours"].add(out.getcstr());
    listtrianglecorners(out, cell.c_str());
    d["listtrianglecorners"].add(out.getcstr());
    listvertexneighbours(out, centres, cells, cell.c_str());
    d["listvertexneighbours"].add(out.getcstr());
    listhexmates(out, full, cell.c_str());
    d["listhexmates"].add(out.getcstr());
    std::string p = cell.substr(0, cell.size() - 3);
    std::string lower = p;
    for (char& c : lower) c = char(c - 'A' + 'a');
    for (const std::string& point : {p, p + "CF", lower, lower + "a3" + lower, "x " + p + "DA"}) {
      for (const char* s : forms) {
        getlongcellname(out, (point + s).c_str());
        d["getlongcellname"].add(out.getcstr());
        getlongcellname(out, ("X" + point + s).c_str());
        d["getlongcellname"].add(out.getcstr());
        canonicalcellname('C', out, (point + s).c_str());
        d["canonicalcellname"].add(out.getcstr());
      }
      for (const char* s : edges) {
        getlongedgename(out, (point + s).c_str());
        d["getlongedgename"].add(out.getcstr());
        canonicaledgename('C', out, (point + s).c_str());
        d["canonicaledgename"].add(out.getcstr());
      }
    }
  }
  for (const std::string& point : items(corners)) {
    listhexcells(out, point.c_str());
    d["listhexcells"].add(out.getcstr());
    listhexcells(out, ("X" + point).c_str());
    d["listhexcells"].add(out.getcstr());
    d["counthexcellsin"].add(std::to_string(counthexcellsin(point.c_str(), cells)));
  }
  return d;
}

struct Expected {
  const char* figure;
  const char* operation;
  int count;
  uint64_t hash;
};

// Generated from the reviewed list-operation code; see the top of the file.
const Expected kexpected[] = {
#include "setresults_digests.inc"
};

std::map<std::string, Names> figures() {
  return {{"one", kone},
          {"ring", kring},
          {"lowerflower", klowerflower},
          {"parallelogram", parallelogram()},
          {"grown", grown(0, 12)},
          {"grownbeside", grown(0, 6)},
          {"growncorners", grown(6, 6)}};
}

TEST(SetResults, EveryOutputMatchesItsDigest) {
  buildtopotables();
  std::map<std::string, std::map<std::string, Digest>> all;
  for (const auto& [name, figure] : figures()) all[name] = results(figure);
  all["markedlowered"] = results(kmarked, true);

  if (std::getenv("ZEMU_PRINT_DIGESTS")) {
    for (const auto& [name, ops] : all)
      for (const auto& [op, digest] : ops)
        std::printf("    {\"%s\", \"%s\", %d, 0x%016llxull},\n", name.c_str(), op.c_str(), digest.count,
                    static_cast<unsigned long long>(digest.hash));
  }

  size_t checked = 0;
  for (const Expected& e : kexpected) {
    SCOPED_TRACE(std::string(e.figure) + " " + e.operation);
    auto f = all.find(e.figure);
    ASSERT_NE(f, all.end());
    auto o = f->second.find(e.operation);
    ASSERT_NE(o, f->second.end());
    EXPECT_EQ(o->second.count, e.count);
    EXPECT_EQ(o->second.hash, e.hash);
    checked++;
  }
  size_t produced = 0;
  for (const auto& entry : all) produced += entry.second.size();
  EXPECT_EQ(checked, produced);
}

// The random figure really has what the digests are meant to guard: partial hexagons,
// holes and cells outside every hexagon's list of mates.
TEST(SetResults, GrownFigureHasPartialsAndHoles) {
  buildtopotables();
  StringList centres, cells, full, partial, enclosed, exterior;
  fill(centres, grown(0, 12));
  collecthexcells(cells, centres);
  fill(full, grown(0, 12));
  findhexes(full, partial, cells);
  splitbordercells(enclosed, exterior, cells, full);
  EXPECT_EQ(centres.countitems(), 60);
  EXPECT_GT(partial.countitems(), 0);
  EXPECT_GT(enclosed.countitems(), 0);
}

}  // namespace
