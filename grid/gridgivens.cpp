// The givens dictionary of a grid, its copy into the cells, and the pixel positions.
#include <string>

#include "grid/grid.h"
#include "lib/commatext.h"
#include "lib/listwalk.h"

// Holds the givens in two forms, a dictionary of "cell=digit,level" entries and fields in the
// cells, and copies them either way. hasgivens tells whether the dictionary counts, givensincells
// whether the cells already hold it; ensuregivens uses both to clear, load or do nothing. Loading
// ends in applygivens, after the raw fields are filled. Pixel positions follow the same on-demand
// pattern under haspositions and need both the cell and hexagon tables.
void Grid::cleargivens() {
  givens.clear();
  hasgivens = 0;
}

void Grid::cleargivendata() {
  if (cells) {
    for (int k = 0; k <= ncells; ++k) {
      cells[k].levelmark = 0;
      cells[k].givenvalue = 0;
      cells[k].given = 0;
    }
  }
  givensincells = 0;
}

void Grid::resetgivendata() {
  ensurecells();
  cleargivendata();
}

void Grid::loadgivens() {
  ensurecells();
  cleargivendata();
  for (const char* entry : stringitems(givens)) {
    std::string e = entry;
    size_t eq = e.find('=');
    if (eq == std::string::npos) continue;
    int k = findcellname(e.substr(0, eq).c_str());
    // A given whose cell is not in this grid is skipped, and stays in the dictionary.
    if (!validcell(k)) continue;
    std::string value = e.substr(eq + 1);
    // The first call takes its number off the text in place, so the second reads the next one:
    // "5,3" gives digit 5, level 3. This needs a writable copy of the entry.
    int digit = popint(value.data());
    int mark = popint(value.data());
    cells[k].givenvalue = int16_t(digit);
    cells[k].levelmark = int16_t(mark);
    cells[k].given = 1;
  }
  givensincells = 1;
  applygivens();
}

void Grid::ensuregivens() {
  if (!hasgivens) {
    ensurecells();
    resetgivendata();
  } else if (!givensincells) {
    loadgivens();
  }
}

void Grid::clearpositions() {
  if (cells) {
    for (int k = 0; k <= ncells; ++k) cells[k].x = cells[k].y = 0;
  }
  if (hextable) {
    for (int k = 0; k <= nhexallocated; ++k) hextable[k].x = hextable[k].y = 0;
  }
  haspositions = 0;
}

void Grid::computepositions() {
  if (!cells || !hextable) return;
  int x = 0, y = 0, k = 0;
  for (const char* item : stringitems(celllist)) {
    if (++k > ncells) break;
    getcellcentre(item, x, y);
    cells[k].x = int16_t(x);
    cells[k].y = int16_t(y);
  }
  k = 0;
  auto place = [&](const char* centre) {
    // k runs on from hexlist into partiallist, matching the hexagon numbering: with 7 full
    // hexagons the first partial one is 8.
    if (++k > nhextotal || k > nhexallocated) return;
    getnodepos(centre, x, y);
    hextable[k].x = int16_t(x);
    hextable[k].y = int16_t(y);
  };
  for (const char* centre : stringitems(hexlist)) place(centre);
  for (const char* centre : stringitems(partiallist)) place(centre);
  haspositions = 1;
}

void Grid::ensurepositions() {
  if (haspositions) return;
  ensurecells();
  ensurehextable();
  computepositions();
}

void Grid::storegivens() {
  cleargivens();
  if (cells) {
    int k = 0;
    for (const char* item : stringitems(celllist)) {
      if (++k > ncells) break;
      // Only givens now flagged in the cells are written; a given held in givenvalue without its
      // flag leaves the dictionary.
      if (!cells[k].given) continue;
      std::string value = std::to_string(cells[k].givenvalue) + "," + std::to_string(cells[k].levelmark);
      givens.setvalue(item, value.c_str());
    }
  }
  // Cells and dictionary now agree, so ensuregivens has nothing to do, even when no given was
  // found.
  givensincells = 1;
  hasgivens = 1;
}
