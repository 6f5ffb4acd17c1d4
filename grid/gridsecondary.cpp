// The secondary tables: hexagon links, cell pairs and paired slots, quadruples and overlap rows.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "grid/grid.h"
#include "lattice/setcompute.h"
#include "lattice/symmetry.h"
#include "lib/commatext.h"
#include "lib/listwalk.h"

namespace {

// The first n comma items of a text, trimmed.
std::vector<std::string> firstitems(const char* text, size_t n) {
  std::vector<std::string> items;
  // Items past the first n are still walked but dropped; a short text gives fewer than n, so
  // callers check the size.
  forcommaitems(text, false, [&](const std::string& item) {
    if (items.size() < n) items.push_back(item);
  });
  return items;
}

}  // namespace

void Grid::ensurelinks() {
  if (haslinks) return;
  ensurebaselists();
  // Stands in for the partial hexagons with hexonly, so that no link to one is listed.
  StringList nopartials;
  listhexlinks(links, hexlist, hexonly ? nopartials : partiallist);
  haslinks = 1;
}

void Grid::ensurepairs() {
  if (haspairs) return;
  ensurebaselists();
  buildpairs();
}

// Fills both tables with the same pairs, from the supported ones with hexonly and from all listed
// pairs otherwise. Rows count from 1, hence the extra element.
void Grid::buildpairs() {
  releasepairs();
  StringList pairlist, supported;
  listoppositepairs(pairlist, supported, celllist, hexlist);
  pairlist.sort();
  supported.sort();
  StringList& inforce = hexonly ? supported : pairlist;
  int n = inforce.countitems();
  npairs1 = npairs2 = int16_t(n);
  pairs1 = new PairRow[size_t(n) + 1];
  pairs2 = new PairRow[size_t(n) + 1];
  haspairs = 1;
  int k = 0;
  for (const char* item : stringitems(inforce)) {
    ++k;
    std::vector<std::string> two = firstitems(item, 2);
    // A name that is not in the grid is stored as 0, which fillpairedslots later skips.
    for (size_t i = 0; i < 2 && i < two.size(); ++i)
      pairs1[k].cells[i] = pairs2[k].cells[i] = int16_t(findcellname(two[i].c_str()));
  }
  activepairs = hexonly ? pairs2 : pairs1;
}

// The pairs have to exist before the slots can be filled, and fillpairedslots also needs hasbco to
// be set by then.
void Grid::ensurepairedslots() {
  if (haspairedslots) return;
  ensurepairs();
  ftbco();
  fillpairedslots();
}

void Grid::fillpairedslots() {
  clearpairedslots();
  // Leaves haspairedslots unset, so the next ensurepairedslots tries again.
  if (!hasbco || !activepairs) return;
  int n = activepairs == pairs2 ? npairs2 : npairs1;
  // Takes the first free slot of the row in both neighbour tables; a fourth partner finds none and
  // is dropped.
  auto put = [&](int row, int cell) {
    if (row < 1 || row > ncells || cell < 1) return;
    for (NeighbourRow* table : {neighbours1, neighbours2}) {
      for (int i = 0; i < 3; ++i) {
        if (table[row].paired[i] == 0) {
          table[row].paired[i] = int16_t(cell);
          break;
        }
      }
    }
  };
  // Entered in both directions: the pair 4 and 9 puts 9 into row 4 and 4 into row 9.
  for (int k = 1; k <= n; ++k) {
    int a = activepairs[k].cells[0];
    int b = activepairs[k].cells[1];
    put(a, b);
    put(b, a);
  }
  haspairedslots = 1;
}

void Grid::ensurequads() {
  if (hasquads) return;
  // Quadruples are not used with hexonly, so any table left from before is released.
  if (hexonly) {
    releasequads();
    return;
  }
  ensurebaselists();
  StringList groups;
  listfourcellgroups(groups, celllist, hexlist);
  buildquads(groups);
}

// Row k holds the cells of the k-th group, counted from 1, with 0 for a name the grid does not
// know.
void Grid::buildquads(StringList& groups) {
  releasequads();
  nquads = int16_t(groups.countitems());
  quads = new QuadRow[size_t(nquads) + 1];
  hasquads = 1;
  int k = 0;
  for (const char* item : stringitems(groups)) {
    ++k;
    std::vector<std::string> four = firstitems(item, 4);
    for (size_t i = 0; i < four.size(); ++i) quads[k].cells[i] = int16_t(findcellname(four[i].c_str()));
  }
}

void Grid::ensureoverlaps() {
  if (hasoverlaps) return;
  ensurelinks();
  buildoverlaps();
}

void Grid::buildoverlaps() {
  // Repeated here because this method can also be called without ensureoverlaps.
  ensurelinks();
  noverlapcc = noverlapcp = 0;
  // Brings links with the same prefix together, so the "cc:" rows are not mixed with the "cp:"
  // rows.
  links.sort();
  // The grid indexes of a hexagon's cells that lie in the grid, ascending.
  auto hexindexes = [&](const std::string& centre) {
    HeapString names;
    listhexcells(names, centre.c_str());
    std::vector<int16_t> found;
    forcommaitems(names.getcstr(), false, [&](const std::string& cell) {
      int c = findcellname(cell.c_str());
      if (c > 0) found.push_back(int16_t(c));
    });
    // The ascending order decides which two shared cells are taken below.
    std::sort(found.begin(), found.end());
    return found;
  };
  std::vector<OverlapRow> rows;
  for (const char* link : stringitems(links)) {
    std::string text = link;
    bool complete = text.rfind("cc:", 0) == 0;
    if (!complete && text.rfind("cp:", 0) != 0) continue;
    std::vector<std::string> two = firstitems(text.c_str() + 3, 2);
    if (two.size() < 2) continue;
    std::vector<int16_t> first = hexindexes(two[0]);
    std::vector<int16_t> second = hexindexes(two[1]);
    std::vector<int16_t> shared;
    for (int16_t c : first)
      if (std::find(second.begin(), second.end(), c) != second.end()) shared.push_back(c);
    // Two hexagons with fewer than two cells in common inside the grid give no row.
    if (shared.size() < 2) continue;
    // The two highest shared cells lead the row. Hexagons 1 to 6 and 5 to 10 give 5, 6, then 1, 2,
    // 3, 4, then 7, 8, 9, 10.
    int16_t a = shared[shared.size() - 2], b = shared[shared.size() - 1];
    OverlapRow row;
    int n = 0;
    row.cells[n++] = a;
    row.cells[n++] = b;
    for (int16_t c : first)
      if (c != a && c != b && n < 6) row.cells[n++] = c;
    // The second hexagon's cells start at position 6 even if the first supplied fewer than four,
    // so readers can rely on fixed places.
    n = 6;
    for (int16_t c : second)
      if (c != a && c != b && n < 10) row.cells[n++] = c;
    rows.push_back(row);
    ++(complete ? noverlapcc : noverlapcp);
  }
  // The old table is replaced after all rows are collected, since their number is known only once
  // the links have been filtered.
  releaseoverlaps();
  noverlaps = int16_t(rows.size());
  overlaps = new OverlapRow[rows.size() + 1];
  hasoverlaps = 1;
  for (size_t k = 0; k < rows.size(); ++k) overlaps[k + 1] = rows[k];
}

void Grid::dumppairedslots() {
  HeapString text;
  for (int k = 1; k <= ncells; ++k) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d", k);
    std::string line = "//" + std::string(number) + " ";
    // Cell 7 with the single partner 12 reads "//007 12,0,0,", where 0 is a free slot.
    for (int i = 0; i < 3; ++i) line += std::to_string(getpairedcell(k, i)) + ",";
    text.set(line.c_str());
  }
}
