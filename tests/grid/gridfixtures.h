// Small grids shared by the grid tests: one hexagon, two, a flower of seven, a ring of twelve.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "grid/grid.h"
#include "lib/stringlist.h"
#include "tests/support/listitems.h"

inline void loaddefinition(Grid& g, std::initializer_list<const char*> elements) {
  StringList def;
  for (const char* e : elements) def.addtext(e);
  g.setfromgrivecdef(def);
}

// Import, then what the grid loader does: cells, neighbour tables, candidates.
inline void buildgrid(Grid& g, std::initializer_list<const char*> elements) {
  loaddefinition(g, elements);
  g.ensurecells();
  g.ftbco();
  g.ensurepositions();
  g.resetcandidates();
}

inline const std::initializer_list<const char*> onehex = {"X"};
inline const std::initializer_list<const char*> twohex = {"X", "XA"};
inline const std::initializer_list<const char*> flower = {"X", "XAA", "XBB", "XCC", "XDD", "XEE", "XFF"};
inline const std::initializer_list<const char*> ring = {"XAA", "XAB", "XBB", "XBC", "XCC", "XCD",
                                                        "XDD", "XDE", "XEE", "XEF", "XFF", "XAF"};
