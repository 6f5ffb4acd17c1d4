// The derived name lists of a grid and the index of its cell names.
#include <cstring>
#include <string>
#include <vector>

#include "grid/grid.h"
#include "lattice/latticecell.h"
#include "lattice/setcompute.h"
#include "lib/listwalk.h"
#include "lib/textbuf.h"

// Puts the hexagon names into their long form first, because the cells, the partial hexagons and
// the counts are all derived from hexlist.
void Grid::ensurebaselists() {
  if (hasbaselists) return;
  HeapString longname;
  std::vector<std::string> names;
  // The names are copied before the loop below, since setitem changes the list that the walk would
  // still be reading.
  for (const char* item : stringitems(hexlist)) names.emplace_back(item);
  for (size_t k = 0; k < names.size(); ++k) {
    getlongcellname(longname, names[k].c_str());
    if (names[k] != longname.getcstr()) hexlist.setitem(int(k + 1), longname.getcstr());
  }
  collecthexcells(celllist, hexlist);
  ncells = int16_t(celllist.countitems());
  findhexes(hexlist, partiallist, celllist);
  nhex = int16_t(hexlist.countitems());
  updatehexcounts();
  // The index keeps pointers into celllist, which has just been refilled.
  dropcellindex();
  hasbaselists = 1;
}

void Grid::updatehexcounts() {
  nhex = int16_t(hexlist.countitems());
  // With hexonly the partial hexagons count as none even if partiallist has items, so nhextotal
  // equals nhex.
  npartial = hexonly ? int16_t(0) : int16_t(partiallist.countitems());
  nhextotal = int16_t(nhex + npartial);
}

void Grid::ensurevertices() {
  if (hasvertices) return;
  ensurebaselists();
  listcellcorners(vertexlist, celllist);
  nvertices = int16_t(vertexlist.countitems());
  hasvertices = 1;
}

void Grid::ensureneighbourhoods() {
  if (hasneighbourhoods) return;
  ensurebaselists();
  listcellneighbourhoods(touchinglist, matelist, celllist, hexlist);
  hasneighbourhoods = 1;
}

void Grid::ensuregridlines() {
  if (haslines) return;
  computegridlines(hexlist, innerlines, outerlines);
  haslines = 1;
}

// Does not build the base lists itself, unlike ensurevertices, so celllist must be filled before
// the call.
void Grid::ensurebordercells() {
  if (hasbordercells) return;
  splitbordercells(enclosedcells, exteriorcells, celllist, hexlist);
  hasbordercells = 1;
}

// The vertices go too, because they are computed from the cells. With hasbaselists at 0 the next
// ensurebaselists builds the list again.
void Grid::clearcelllist() {
  celllist.clear();
  ncells = 0;
  hasbaselists = 0;
  dropcellindex();
  clearvertices();
}

void Grid::clearpartials() {
  partiallist.clear();
  npartial = 0;
}

void Grid::clearvertices() {
  vertexlist.clear();
  nvertices = 0;
  hasvertices = 0;
}

void Grid::clearneighbourhoods() {
  touchinglist.clear();
  matelist.clear();
  hasneighbourhoods = 0;
}

void Grid::cleargridlines() {
  innerlines.clear();
  outerlines.clear();
  haslines = 0;
}

void Grid::clearbordercells() {
  enclosedcells.clear();
  exteriorcells.clear();
  hasbordercells = 0;
}

void Grid::dropcellindex() const {
  cellindex.clear();
  cellnames.clear();
  cellindexhead = nullptr;
  // No real count is -1, so the next refresh rebuilds even when the list is empty and its head is
  // null.
  cellindexcount = -1;
}

// Rebuilds the index whenever the list it was made from is no longer the same;
// false when ncells does not match the list, so that callers read the list itself.
bool Grid::refreshcellindex() const {
  int count = ncells;
  // The list counts as unchanged if its head and the count are the same. An edit in place that
  // keeps both is not noticed here and needs a dropcellindex of its own.
  if (cellindexhead == celllist.head && cellindexcount == count) return true;
  dropcellindex();
  int k = 0;
  // Fills slot 0, so that a cell number, which starts at 1, can be used directly as the position.
  cellnames.push_back(nullptr);
  for (const char* item : stringitems(celllist)) {
    cellindex.emplace(uppercopy(item), int16_t(++k));
    // Stores the list's own pointer and not a copy, so it holds no longer than the item does.
    cellnames.push_back(item);
  }
  if (k != count) {
    dropcellindex();
    return false;
  }
  cellindexhead = celllist.head;
  cellindexcount = count;
  return true;
}

int Grid::findcellname(const char* cellname) const {
  if (!cellname) return 0;
  if (!refreshcellindex()) return celllist.findtext(cellname);
  // Static to reuse its buffer from call to call, which also means that two threads must not
  // search at the same time.
  static std::string key;
  key.assign(cellname);
  uppercase(key.data());
  auto it = cellindex.find(key);
  return it == cellindex.end() ? 0 : it->second;
}

// Cells count from 1, and a number outside the list gives null. The text belongs to celllist and
// must not be kept across a change of that list.
const char* Grid::getcellname(int cell) const {
  if (cell < 1) return nullptr;
  if (!refreshcellindex()) return celllist.getitem(cell);
  return cell < int(cellnames.size()) ? cellnames[size_t(cell)] : nullptr;
}

int Grid::findhexname(const char* hexname) const { return hexname ? hexlist.findtext(hexname) : 0; }
