// The cell array, the hexagon table, the neighbour tables and the release of the secondary tables.
#include <string>

#include "grid/grid.h"
#include "lattice/symmetry.h"
#include "lib/listwalk.h"

// Allocates, fills and frees the grid's arrays, with a flag beside each that tells whether it
// exists. The ensure methods build on first use, and the builders of cells, hexagons and the work
// array release the old array first. Cells and hexagons are numbered from 1, so their arrays get
// one extra element at index 0. Neighbours and hexagon cells come from text lists whose names are
// looked up as cell numbers, where 0 means no cell.
void Grid::ensurecells() {
  if (hascells) return;
  ensurebaselists();
  buildcells();
}

void Grid::buildcells() {
  releasecells();
  cells = new GridCell[size_t(ncells < 0 ? 0 : ncells) + 1];
  hascells = 1;
  // Must run before clearallcandidates: clearcell sets candidates to 63, and a newly built grid is
  // meant to leave here with 0.
  for (int k = 0; k <= ncells; ++k) clearcellfull(k);
  clearallcandidates();
  computerowscols();
  clearallmarks();
}

void Grid::releasecells() {
  if (!hascells) return;
  delete[] cells;
  cells = nullptr;
  hascells = 0;
  // The work array is sized by ncells, so it goes with the cells. The flags below are dropped
  // because they describe data held for the old cells.
  releaseworkarray();
  haspositions = 0;
  givensincells = 0;
  appliedthreshold = 0;
}

void Grid::clearcell(int cell) {
  if (!cells || cell < 0 || cell > ncells) return;
  GridCell& c = cells[cell];
  c.value = 0;
  c.given = 0;
  // Bits 0..5 set, one for each digit 1..6. Pencil marks are not touched here; buildcells clears
  // them separately.
  c.candidates = 63;
  c.levelmark = 0;
  c.givenvalue = 0;
}

void Grid::clearcellfull(int cell) {
  if (!cells || cell < 0 || cell > ncells) return;
  clearcell(cell);
  GridCell& c = cells[cell];
  c.x = c.y = c.row = c.column = c.third = 0;
  if (hasbco) {
    for (int i = 0; i < 3; ++i) neighbours1[cell].paired[i] = neighbours2[cell].paired[i] = 0;
  }
}

void Grid::clearallcandidates() {
  if (!cells) return;
  for (int k = 0; k <= ncells; ++k) cells[k].candidates = 0;
}

void Grid::ensurehextable() {
  if (hashextable) return;
  ensurebaselists();
  buildhextable();
}

void Grid::buildhextable() {
  releasehextable();
  // Full hexagons take the numbers 1..nhex and the partial ones follow, the order in which
  // fillhexcells walks the two lists.
  nhextotal = int16_t(nhex + npartial);
  hextable = new HexRecord[size_t(nhextotal < 0 ? 0 : nhextotal) + 1];
  nhexallocated = nhextotal;
  hashextable = 1;
  // The new records have no cells filled in yet, so the next ensurehexcells has to do it again.
  hashexcells = 0;
}

void Grid::releasehextable() {
  if (!hashextable) return;
  delete[] hextable;
  hextable = nullptr;
  hashextable = 0;
  haspositions = 0;
  nhexallocated = 0;
  hashexcells = 0;
}

void Grid::clearhexcells() {
  if (hashextable) {
    for (int k = 1; k <= nhexallocated; ++k)
      for (int i = 0; i < 6; ++i) hextable[k].cells[i] = 0;
  }
  hashexcells = 0;
}

void Grid::ftbco() {
  if (!hasbco) {
    ensureneighbourhoods();
    creatbco();
  }
  selectbco();
}

void Grid::creatbco() {
  delete[] neighbours1;
  delete[] neighbours2;
  size_t rows = size_t(ncells < 0 ? 0 : ncells) + 1;
  neighbours1 = new NeighbourRow[rows];
  neighbours2 = new NeighbourRow[rows];
  StringList& source = hexonly ? matelist : touchinglist;
  fillbcorows(neighbours1, source);
  // The second table has the same content: a copy of the first saves reading the list again.
  for (size_t k = 0; k < rows; ++k) neighbours2[k] = neighbours1[k];
  // This pointer borrows the first table and owns nothing, which is why releasebco sets it to null
  // without a delete.
  neighbours = neighbours1;
  haspairedslots = 0;
  hasbco = 1;
}

void Grid::selectbco() { neighbours = neighbours1; }

void Grid::releasebco() {
  if (!hasbco) return;
  delete[] neighbours1;
  delete[] neighbours2;
  neighbours1 = neighbours2 = nullptr;
  haspairedslots = 0;
  hasbco = 0;
  neighbours = nullptr;
}

// Splits a neighbourhood line "cell,  n1,n2,...," into its comma items, trimmed of blanks.
static void splitline(const char* line, std::string items[], int& count, int room) {
  count = 0;
  const char* p = line;
  // A comma at the very end adds no empty item, since the loop stops at the terminator. Items
  // beyond room are ignored.
  while (*p && count < room) {
    const char* end = p;
    while (*end && *end != ',') ++end;
    const char* a = p;
    const char* b = end;
    while (a < b && *a == ' ') ++a;
    while (b > a && b[-1] == ' ') --b;
    items[count++].assign(a, size_t(b - a));
    p = *end ? end + 1 : end;
  }
}

void Grid::fillbcorows(NeighbourRow* table, StringList& lines) {
  if (!table) return;
  std::string items[40];
  int count = 0;
  for (const char* line : stringitems(lines)) {
    splitline(line, items, count, 40);
    if (count < 1) continue;
    int k = findcellname(items[0].c_str());
    if (k < 1 || k > ncells) continue;
    NeighbourRow& row = table[k];
    // Starting from an empty row lets a second line for the same cell replace the first one.
    for (int i = 0; i < 12; ++i) row.touching[i] = 0;
    for (int j = 1; j < count; ++j) {
      int n = findcellname(items[j].c_str());
      if (n == 0) continue;
      bool present = false;
      int free = -1;
      // One pass finds both a duplicate and the first free slot. A repeated neighbour is skipped,
      // and a thirteenth distinct one finds no slot and is dropped.
      for (int i = 0; i < 12; ++i) {
        if (row.touching[i] == n) present = true;
        if (free < 0 && row.touching[i] == 0) free = i;
      }
      if (!present && free >= 0) row.touching[free] = int16_t(n);
    }
  }
}

void Grid::ensurehexcells() {
  if (hashexcells) return;
  ensurehextable();
  fillhexcells();
}

void Grid::fillhexcells() {
  if (!hashextable) return;
  HeapString names;
  std::string items[6];
  int count = 0;
  int k = 0;
  auto fill = [&](const char* centre) {
    // The count runs on from hexlist into partiallist, so k also tells full from partial below.
    // Centres beyond the allocated records are skipped.
    if (++k > nhexallocated) return;
    HexRecord& h = hextable[k];
    for (int i = 0; i < 6; ++i) h.cells[i] = 0;
    listhexcells(names, centre);
    splitline(names.getcstr(), items, count, 6);
    int n = 0;
    for (int i = 0; i < count; ++i) {
      int c = findcellname(items[i].c_str());
      // A full hexagon keeps item i in slot i, with 0 where no cell was found, so the slot still
      // tells the position. A partial one is packed: cells found at items 0, 2 and 3 fill slots
      // 0..2 and count becomes 3.
      if (k <= nhex)
        h.cells[i] = int16_t(c);
      else if (c > 0)
        h.cells[n++] = int16_t(c);
    }
    h.count = int16_t(k <= nhex ? 6 : n);
  };
  for (const char* centre : stringitems(hexlist)) fill(centre);
  for (const char* centre : stringitems(partiallist)) fill(centre);
  hashexcells = 1;
}

void Grid::clearlinks() {
  links.clear();
  haslinks = 0;
}

void Grid::releasepairs() {
  if (!haspairs) return;
  delete[] pairs1;
  delete[] pairs2;
  pairs1 = pairs2 = nullptr;
  haspairs = 0;
  activepairs = nullptr;
  // The paired slots live in the neighbour tables, so they would outlast the pair arrays if they
  // were not emptied here.
  clearpairedslots();
}

void Grid::clearpairedslots() {
  if (hasbco) {
    for (int k = 1; k <= ncells; ++k)
      for (int i = 0; i < 3; ++i) neighbours1[k].paired[i] = neighbours2[k].paired[i] = 0;
  }
  haspairedslots = 0;
}

void Grid::releasequads() {
  if (!hasquads) return;
  delete[] quads;
  quads = nullptr;
  hasquads = 0;
  nquads = 0;
}

void Grid::releaseoverlaps() {
  if (!hasoverlaps) return;
  delete[] overlaps;
  overlaps = nullptr;
  hasoverlaps = 0;
}

void Grid::releaseworkarray() {
  if (!hasworkarray) return;
  delete[] workarray;
  workarray = nullptr;
  hasworkarray = 0;
  workdeque.clear();
}

void Grid::ensureworkarray() {
  if (!hasworkarray) buildworkarray();
}

void Grid::buildworkarray() {
  releaseworkarray();
  // At least one element, so that the array exists even for a grid without cells.
  int n = ncells < 1 ? 1 : ncells;
  workarray = new int16_t[size_t(n)];
  workdeque.setgrowstep(int16_t(n));
  hasworkarray = 1;
  // The view works on the same memory as workarray, so it has to be attached anew after a rebuild.
  workview.attachzeroed(int16_t(n), workarray);
}
