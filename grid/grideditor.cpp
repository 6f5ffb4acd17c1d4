// The grid editor: adding, removing, moving and transforming hexagons together with the givens.
#include <string>
#include <vector>

#include "grid/grid.h"
#include "lattice/latticecell.h"
#include "lattice/symmetry.h"
#include "lib/commatext.h"
#include "lib/listwalk.h"
#include "lib/textbuf.h"

namespace {

// The canonical long name of a point written in any case.
void normalisepoint(HeapString& out, const char* pointname) {
  std::string up = uppercopy(orempty(pointname));
  getlongcellname(out, up.c_str());
}

// A name moved or turned by one of the transformations, then named canonically.
void transformname(HeapString& out, int operation, const char* name, const char* path) {
  HeapString work;
  work.set(orempty(name));
  switch (operation) {
    // The path goes in front because a cell name ends in its orientation, and letters after the
    // ':' no longer count as steps.
    case 21: prependtext(work, name, orempty(path)); break;
    case 22: rotatedirections180(work); break;
    case 24: rotatedirections60(work); break;
    case 25: mirrorleftright(work); break;
    case 26: mirrorupdown(work); break;
    default: break;
  }
  getlongcellname(out, work.getcstr());
}

// Owns copies of both texts, so an entry outlives the clearing of the dictionary it was read from.
// The value stays the raw "digit,level" text.
struct GivenEntry {
  std::string cell;
  std::string value;
};

std::vector<GivenEntry> readgivens(const KeyValueList& givens) {
  std::vector<GivenEntry> entries;
  HeapString key, value;
  for (int n = 1; n <= givens.countitems(); ++n) {
    givens.splitentry(key, value, n);
    entries.push_back({key.getcstr(), value.getcstr()});
  }
  return entries;
}

}  // namespace

// cleartables empties the givens dictionary too; an edit of the figure would lose every
// given with it. The givens whose cell still lies in one of the hexagons come back.
void Grid::releasefigure() {
  std::vector<GivenEntry> kept = readgivens(givens);
  cleartables();
  // The cells are worked out from the hexagon names alone, since the tables that list them have
  // just been released. hexlist must therefore already hold the edited figure when this method is
  // called.
  StringList figure;
  HeapString six;
  for (const char* centre : stringitems(hexlist)) {
    listhexcells(six, centre);
    forcommaitems(six.getcstr(), false, [&](const std::string& cell) { figure.addtext(cell.c_str()); });
  }
  for (const GivenEntry& e : kept)
    if (figure.findtext(e.cell.c_str()) > 0) givens.setvalue(e.cell.c_str(), e.value.c_str());
  // The flag follows what is left: with no given kept, ensuregivens clears the cell fields instead
  // of loading an empty dictionary.
  hasgivens = givens.hasitems() ? 1 : 0;
}

int Grid::findhexbyname(const char* pointname) {
  if (isempty(orempty(pointname))) return 0;
  HeapString canonical;
  normalisepoint(canonical, pointname);
  return findhexname(canonical.getcstr());
}

// Expects a canonical name, as it is compared and stored unchanged. A name already listed changes
// nothing. The derived tables are not released here, so the caller does that, as edithex does.
void Grid::addhex(const char* pointname) {
  const char* n = orempty(pointname);
  if (hexlist.findtext(n) > 0) return;
  hexlist.addunique(n);
  hexlist.sort();
}

void Grid::removehex(const char* pointname) {
  int k = hexlist.findtext(orempty(pointname));
  if (k <= 0) return;
  // Deleted before releasefigure, which keeps givens by the remaining hexagons: a cell shared with
  // a neighbour keeps its given, a cell that belonged to this hexagon alone loses it.
  hexlist.deleteitem(k);
  releasefigure();
}

void Grid::movehex(int index, const char* path) {
  const char* item = hexlist.getitem(index);
  if (!item) return;
  HeapString moved;
  // A centre has no orientation suffix, so the path can simply be appended. The givens do not
  // travel with the hexagon; those outside the new figure are dropped.
  std::string target = std::string(item) + orempty(path);
  getlongcellname(moved, target.c_str());
  hexlist.setitem(index, moved.getcstr());
  // A hexagon moved onto another one is kept once.
  hexlist.sortunique();
  releasefigure();
}

void Grid::removecellhexes(int cell) {
  const char* name = getcellname(cell);
  if (!name) return;
  HeapString corners;
  listtrianglecorners(corners, name);
  // A triangle lies in the hexagons centred on its three corners, so up to three go. Each corner
  // is looked up afresh because a deletion shifts the later indexes. The figure is released once,
  // after the last deletion.
  forcommaitems(corners.getcstr(), false, [&](const std::string& corner) {
    int k = hexlist.findtext(corner.c_str());
    if (k > 0) hexlist.deleteitem(k);
  });
  releasefigure();
}

void Grid::edithex(int operation, const char* pointname) {
  if (isempty(orempty(pointname))) return;
  HeapString canonical;
  normalisepoint(canonical, pointname);
  int h = findhexname(canonical.getcstr());
  // Makes the next ensure operation build the border lists again, whichever operation follows.
  hasbordercells = 0;
  switch (operation) {
    case 2:
      if (h == 0) {
        // Released before the new centre is listed, so the givens are kept by the old figure,
        // which the addition only enlarges.
        releasefigure();
        addhex(canonical.getcstr());
        // Operation 18 ignores its name, but an empty one would be turned away at the top of this
        // method.
        edithex(18, "bidon");
      }
      break;
    case 8:
      // Hexagon 1 is left in place, so this operation cannot empty the list.
      if (h > 1) removehex(canonical.getcstr());
      break;
    case 9:
      if (h > 1) {
        edithex(8, canonical.getcstr());
        edithex(18, "bidon");
      }
      break;
    case 18:
      for (const char* centre : stringitems(hexlist)) (void)centre;
      break;
    default: break;
  }
}

// Hexagons and given names go through the same transformation, so each given stays on its own cell
// of the moved figure. Compare movehex, which leaves the givens where they are.
void Grid::transformgrid(int operation, const char* path) {
  HeapString name;
  for (int k = 1; k <= hexlist.countitems(); ++k) {
    transformname(name, operation, hexlist.getitem(k), path);
    hexlist.setitem(k, name.getcstr());
  }
  // Sorted only after the loop, which renames by index; sorting inside it would rename some items
  // twice and skip others.
  hexlist.sort();
  std::vector<GivenEntry> entries = readgivens(givens);
  for (GivenEntry& e : entries) {
    transformname(name, operation, e.cell.c_str(), path);
    e.cell = name.getcstr();
  }
  // Empties the givens dictionary as well, so the renamed entries are put back afterwards from
  // their copies.
  cleartables();
  for (const GivenEntry& e : entries) givens.setvalue(e.cell.c_str(), e.value.c_str());
  // Without any given the grid stays one without givens, as an import would leave it.
  hasgivens = givens.hasitems() ? 1 : 0;
}

// Moves the figure against the path, so that the point the path leads to becomes the origin. With
// path AA, the hexagon AA becomes DDAA, whose steps 4 - 4 cancel out.
void Grid::translategrid(const char* path) {
  HeapString back;
  back.set(orempty(path));
  rotatedirections180(back);
  HeapString name;
  for (int k = 1; k <= hexlist.countitems(); ++k) {
    transformname(name, 21, hexlist.getitem(k), back.getcstr());
    hexlist.setitem(k, name.getcstr());
  }
  std::vector<GivenEntry> entries = readgivens(givens);
  for (GivenEntry& e : entries) {
    transformname(name, 21, e.cell.c_str(), back.getcstr());
    e.cell = name.getcstr();
  }
  rebuildbaselists();
  if (!entries.empty()) {
    // Clears the cell copies and givensincells, so that the next ensuregivens loads the renamed
    // dictionary.
    cleargivendata();
    givens.clear();
    for (const GivenEntry& e : entries) givens.setvalue(e.cell.c_str(), e.value.c_str());
    hasgivens = 1;
  }
}

// The digits and the given flags in the cells stay; only the record of which given belongs to
// which level goes.
void Grid::clearlevelmarks() {
  for (int k = 1; cells && k <= ncells; ++k) cells[k].levelmark = cells[k].givenvalue = 0;
}

void Grid::markfilledasgivens(int level) {
  for (int k = 1; cells && k <= ncells; ++k) {
    GridCell& c = cells[k];
    // A cell that already has a given value keeps its level, so repeated calls build up levels:
    // after a call with 2, a call with 3 marks only the cells filled since.
    if (c.value > 0 && c.givenvalue == 0) {
      c.givenvalue = c.value;
      c.levelmark = int16_t(level);
    }
  }
}
