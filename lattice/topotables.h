// The neighbourhood tables as vectors of items, for the set computations' inner loops.
#pragma once

#include <string>
#include <vector>

struct TopoItems {
  std::vector<std::string> hexcells, outerpairs, oppositepattern, outeredges, cornercells, touchingcells, spokes,
      perimeteredges;
};

// The items of the eight tables, built (once) on first use.
const TopoItems& topoitems();
// Splits a comma text (items followed by ',') into trimmed items.
void splitcommatext(const char* text, std::vector<std::string>& items);
