// The set computations worked on integer keys of points and cells: the fast forms, for
// lists of plain names only. Each gives to the letter what its form in setsbyname.h gives
// for the same lists; the read functions say whether a list qualifies.
#pragma once

#include <vector>

#include "lattice/pointkeys.h"

class StringList;

struct KeyedCell {
  LatticeXY p;
  bool up = false;
};

// The cells of a list when every one is written in its canonical long form; false (out
// unspecified) otherwise.
bool readcells(const StringList& list, std::vector<KeyedCell>& out);
// The centres of a list when every one is a plain path (no mark, blank or suffix); false
// (out unspecified) otherwise.
bool readcentres(const StringList& list, std::vector<LatticeXY>& out);

// The forms of setcompute.h, given the list read above as well as the list itself where
// the results keep its items or its order.
void listcellcornersbykey(StringList& out, const std::vector<KeyedCell>& cells);
void collecthexcellsbykey(StringList& cells, const std::vector<LatticeXY>& centres);
void findhexesbykey(StringList& full, StringList& partial, const std::vector<KeyedCell>& cells);
void splitbordercellsbykey(StringList& enclosed, StringList& exterior, StringList& cells,
                           const std::vector<LatticeXY>& centres);
void listcellneighbourhoodsbykey(StringList& vertexlines, StringList& matelines, StringList& cells,
                                 const std::vector<KeyedCell>& keyed, StringList& centres);
void computegridlinesbykey(const std::vector<LatticeXY>& centres, StringList& interior, StringList& outline);
