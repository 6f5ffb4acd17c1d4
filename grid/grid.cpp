// The grid object: construction, stars, dropping the derived items, bringing a grid up to date.
#include "grid/grid.h"

#include <cstring>
#include <string>

#include "lattice/setcompute.h"
#include "lib/commatext.h"
#include "lib/textbuf.h"

// Creates, empties and refreshes a grid whose derived tables are tracked by has... flags.
// restoregame brings the tables up to date and then drains the shared replaylist into the cells,
// while the release and clear functions drop tables in groups of different size. Changes of angle
// or cell size meet in rebuildstars, which also invalidates the positions if a hextable exists.
// The hexonly state is derived in contex from an option and the global override.
StringList replaylist;
uint8_t restoresuppress = 0;
uint8_t pairedoff = 0;
ShortArray scratchview;

uint8_t hexonlyoverride = 0;

// resetgrid says what an empty grid holds; it also builds the stars for the cell size.
Grid::Grid() { resetgrid('C'); }

Grid::~Grid() { resetgrid('N'); }

// 'C' is for a new object, whose flags hold nothing usable yet; 'N' releases the tables first,
// while the counts and pointers reset below still describe them.
void Grid::resetgrid(char kind) {
  if (kind == 'C') {
    // No table exists yet: the flags drop without releasing anything.
    hashexcells = haspositions = hasbordercells = haslines = hasneighbourhoods = haslinks = 0;
    hasgivens = hasbaselists = hasvertices = hascells = hashextable = haspairs = 0;
    haspairedslots = hasbco = hasoverlaps = hasquads = hasworkarray = givensincells = 0;
    chosenlevel = effectivelevel = 6;
  } else if (kind == 'N') {
    cleargrid();
  }
  hexonlyoption = hexonly = 0;
  maxrow = maxcolumn = nhextotal = npartial = nhex = nvertices = ncells = 0;
  noverlaps = noverlapcc = noverlapcp = npairs1 = npairs2 = nquads = 0;
  touchingrule = 1;
  neighbours = nullptr;
  activepairs = nullptr;
  name.set("");
  nocandidates = 0;
  angle = 0;
  levelshift = 0;
  levelset = 0;
  effectivethreshold = chosenthreshold = 100;
  appliedthreshold = 0;
  // rebuildstars tests hashextable, so during construction that flag must already have been
  // lowered above.
  setcellsize(40);
}

void Grid::setname(const char* text) { name.set(orempty(text)); }

void Grid::setgridangle(int16_t degrees) {
  angle = degrees;
  HexGeometry::setangle(degrees);
  cellstar.setangle(degrees);
  smallstar.setangle(degrees);
  rebuildstars();
}

void Grid::setcellsize(int16_t pixels) {
  cellsize = pixels;
  rebuildstars();
}

void Grid::rebuildstars() {
  cellstar.setstar(6, cellsize);
  int q = cellsize / 3;
  // Rounds a third to the nearest whole number: 40 gives 13, but 41 leaves a remainder of 2 and
  // gives 14.
  if (3 * q < cellsize - 1) ++q;
  smallstar.setstar(6, int16_t(q));
  cellstar.setflag();
  smallstar.setflag();
  if (hashextable) invalidatepositions();
}

// Each release and clear runs once: a release does nothing once its flag is down, and nothing
// here builds an item again. The neighbour tables go before the pair tables, so releasing
// the pairs has no paired slots left to empty; clearcelllist clears the vertices too.
void Grid::cleartables() {
  releasequads();
  releasebco();
  releasecells();
  releasehextable();
  releasepairs();
  releaseoverlaps();
  clearlinks();
  hashexcells = 0;
  clearallcandidates();
  cleargivendata();
  clearbordercells();
  cleargridlines();
  clearneighbourhoods();
  cleargivens();
  clearpartials();
  clearcelllist();
}

void Grid::cleargrid() {
  cleartables();
  hexlist.clear();
  nhextotal = 0;
  nhex = 0;
  hasbaselists = 0;
}

void Grid::restoregame() {
  // When suppressed, the entries in replaylist stay queued for a later call.
  if (restoresuppress) return;
  ensurebaselists();
  ensurevertices();
  ensurehextable();
  ensurecells();
  ensurepositions();
  // Givens come before the saved moves, because a "V" entry is refused on a cell marked as given.
  if (hasgivens) applylevel();
  applysavedmoves();
  ensuregridlines();
}

void Grid::applylevel() {
  if (!hasgivens) {
    givensincells = 0;
    return;
  }
  ensuregivens();
  if (!updatelevel()) applygivens();
}

// An entry "v,12,5" puts value 5 into cell 12. Entries leave the list even when rejected, so a
// second call does not replay them.
void Grid::applysavedmoves() {
  HeapString entry;
  while (replaylist.hasitems()) {
    replaylist.popfrontinto(entry);
    std::string t = entry.getcstr();
    size_t comma = t.find(',');
    std::string kind = uppercopy(t.substr(0, comma).c_str());
    // Trimmed like a comma item.
    while (!kind.empty() && kind.front() == ' ') kind.erase(0, 1);
    while (!kind.empty() && kind.back() == ' ') kind.pop_back();
    // Without a comma, comma + 1 would wrap to 0 and return the whole entry, kind included.
    std::string rest = comma == std::string::npos ? "" : t.substr(comma + 1);
    // popint takes its number off the front of rest, so the cell must be read before the value.
    int cell = popint(rest.data());
    int value = popint(rest.data());
    // The cell number comes from text and has to be checked before it indexes cells.
    if (!validcell(cell)) continue;
    if (kind == "V") {
      if (!cells[cell].given && value >= 0 && value <= 6) setcellvalue(cell, value);
    } else if (kind == "P") {
      if (value >= 0 && value <= 63) cells[cell].marks = int16_t(value);
    }
  }
}

void Grid::rebuildall() {
  ensurehextable();
  ensurecells();
  clearallcandidates();
  ftbco();
  ensuregivens();
  ensureworkarray();
  ensurehexcells();
  ensurepositions();
}

// A lower scope drops more: 4 drops only the tables in the middle block, 3 adds borders, grid
// lines, givens and vertices, 2 adds the cell list and partials, and 1 also the hexlist. Other
// values change nothing.
void Grid::resetscope(int scope) {
  if (scope < 1 || scope > 4) return;
  if (scope == 1) {
    hexlist.clear();
    nhex = nhextotal = 0;
    hasbaselists = 0;
  }
  if (scope <= 2) {
    clearcelllist();
    clearpartials();
  }
  releasecells();
  releasehextable();
  releasepairs();
  releasebco();
  releaseoverlaps();
  releasequads();
  clearpositions();
  clearneighbourhoods();
  clearlinks();
  clearhexcells();
  clearpairedslots();
  if (scope <= 3) {
    clearbordercells();
    cleargridlines();
    cleargivens();
    clearvertices();
    cleargivendata();
  }
}

void Grid::rebuildbaselists() {
  cleartables();
  ensurebaselists();
  ensurevertices();
}

void Grid::releasesecondary() {
  releasepairs();
  releasequads();
  releaseoverlaps();
  releasebco();
}

void Grid::releasetables() {
  if (hashextable) {
    releasecells();
    releasehextable();
    releaseworkarray();
    releasebco();
    nocandidates = 0;
  }
  // This runs even without a hextable; after the branch above, its releasebco finds nothing left
  // to do.
  releasesecondary();
}

void Grid::clearallrecords() {
  if (!hashextable) return;
  // Entry 0 is cleared too, and the loop stops at the allocated size if nhextotal is larger: 50
  // hexes with 40 allocated clear entries 0 to 40.
  for (int k = 0; k <= nhextotal && k <= nhexallocated; ++k) hextable[k] = HexRecord{};
  clearallcells();
  for (int k = 0; k <= ncells && cells; ++k) clearcellfull(k);
  clearallmarks();
}

void Grid::clearallcells() {
  for (int k = 0; k <= ncells && cells; ++k) clearcell(k);
  hexonlyoption = 0;
  // hexonly depends on the option just lowered, so it is derived again here.
  contex();
}

void Grid::rebuildtables() {
  releasetables();
  buildcells();
  buildhextable();
  ensureworkarray();
  releasebco();
  nocandidates = 0;
  sparetext.set("");
  // clearallrecords returns at once while hashextable is down, so it has to follow buildhextable.
  clearallrecords();
  computelevelshift();
}

// Returns 1 only when hexonly changed, but the counts and the bco selection are refreshed either
// way. A set override forces hexonly to 0 whatever the option says.
int Grid::contex() {
  uint8_t old = hexonly;
  hexonly = uint8_t(hexonlyoption && !hexonlyoverride);
  hexonlylinks = hexonly;
  updatehexcounts();
  selectbco();
  return old != hexonly;
}

void copyshorts(int16_t* dst, int n, const int16_t* src) {
  // memmove allows dst and src to overlap; the test keeps a negative n from becoming a huge size.
  if (n > 0) std::memmove(dst, src, size_t(n) * sizeof(int16_t));
}

void appendatcolumn(HeapString& out, int column, const char* text) {
  // Columns count from 1: for column 5 a shorter out is padded to 4 characters, so text starts at
  // the fifth.
  out.padright(int16_t(column - 1));
  out.append(orempty(text));
}
