// The entry points of the set computations that a grid runs at load and first paint: each
// reads its input lists once and takes the keyed form (setsbykey.h) when they hold plain
// names (canonical cells, plain centre paths), the form by names (setsbyname.h) for any
// other list; both give the same results. The computations with no keyed form live with
// the forms by names.
#include "lattice/setcompute.h"

#include <vector>

#include "lattice/setsbykey.h"
#include "lattice/setsbyname.h"
#include "lattice/symmetry.h"
#include "lib/startup.h"

uint8_t hexonlylinks = 0;

void listcellcorners(StringList& out, StringList& cells) {
  std::vector<KeyedCell> keyed;
  if (readcells(cells, keyed))
    listcellcornersbykey(out, keyed);
  else
    listcellcornersbyname(out, cells);
}

void collecthexcells(StringList& cells, StringList& centres) {
  std::vector<LatticeXY> keyed;
  if (readcentres(centres, keyed))
    collecthexcellsbykey(cells, keyed);
  else
    collecthexcellsbyname(cells, centres);
}

void findhexes(StringList& full, StringList& partial, StringList& cells) {
  std::vector<KeyedCell> keyed;
  if (readcells(cells, keyed))
    findhexesbykey(full, partial, keyed);
  else
    findhexesbyname(full, partial, cells);
}

void splitbordercells(StringList& enclosed, StringList& exterior, StringList& cells, StringList& centres) {
  std::vector<LatticeXY> keyed;
  if (readcentres(centres, keyed))
    splitbordercellsbykey(enclosed, exterior, cells, keyed);
  else
    splitbordercellsbyname(enclosed, exterior, cells, centres);
}

void listcellneighbourhoods(StringList& vertexlines, StringList& matelines, StringList& cells, StringList& centres) {
  std::vector<KeyedCell> keyed;
  if (readcells(cells, keyed))
    listcellneighbourhoodsbykey(vertexlines, matelines, cells, keyed, centres);
  else
    listcellneighbourhoodsbyname(vertexlines, matelines, cells, centres);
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
