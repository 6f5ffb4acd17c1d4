// The set computations worked by names: the general forms, for lists in any spelling.
// They give the results of setcompute.h for every input and are what the keyed forms
// (setsbykey.h) are checked against; the entry points choose between the two.
#pragma once

class StringList;

void listcellcornersbyname(StringList& out, StringList& cells);
void collecthexcellsbyname(StringList& cells, StringList& centres);
void findhexesbyname(StringList& full, StringList& partial, StringList& cells);
void splitbordercellsbyname(StringList& enclosed, StringList& exterior, StringList& cells, StringList& centres);
void listcellneighbourhoodsbyname(StringList& vertexlines, StringList& matelines, StringList& cells,
                                  StringList& centres);
void computegridlinesbyname(StringList& centres, StringList& interior, StringList& outline);
