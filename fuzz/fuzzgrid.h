// The grid the fuzz targets play on: a flower of seven hexagons with two givens, built once.
#pragma once

#include "grid/digitsets.h"
#include "grid/grid.h"
#include "lattice/setcompute.h"

inline Grid& fuzzflower() {
  static Grid* grid = [] {
    inittopomodule();
    initdigittables();
    initsettables();
    Grid* g = new Grid;
    StringList def;
    for (const char* e : {"X", "XAA", "XBB", "XCC", "XDD", "XEE", "XFF", "WPK%100", "AAVQK%80"}) def.addtext(e);
    g->setfromgrivecdef(def);
    g->ensurecells();
    g->ftbco();
    g->ensurepositions();
    g->setlevel(6);
    g->restoregame();
    return g;
  }();
  return *grid;
}
