// Set computations over lists of canonical names: corners, hexagons, borders, grid lines.
#pragma once

#include <cstdint>

#include "lib/heapstring.h"

class StringList;
class KeyValueList;

// Copy of the grid's hexagon-only rule, set by the grid; listhexlinks reads it.
extern uint8_t hexonlylinks;

void listcellcorners(StringList& out, StringList& cells);
void listedgeneighbours(HeapString& out, const char* cell);
void listvertexneighbours(HeapString& out, StringList& centres, StringList& cells, const char* cell);
void listhexmates(HeapString& out, StringList& centres, const char* cell);
void collecthexcells(StringList& cells, StringList& centres);
void findhexes(StringList& full, StringList& partial, StringList& cells);
void splitbordercells(StringList& enclosed, StringList& exterior, StringList& cells, StringList& centres);
void listcellneighbourhoods(StringList& vertexlines, StringList& matelines, StringList& cells,
                            StringList& centres);
void computegridlines(StringList& centres, StringList& interior, StringList& outline);
void splitinterioredges(StringList& interior, StringList& edges);
void joinsegments(StringList& segments);
// The lattice module's start: announces itself, starts the module below, builds the tables.
void inittopomodule();

void findhexesoverpoints(StringList& full, StringList& partial, StringList& cells, StringList& points);
void listfourcellgroups(StringList& out, StringList& cells, StringList& centres);
void listoppositepairs(StringList& pairs, StringList& supported, StringList& cells, StringList& centres);
void listhexlinks(StringList& links, StringList& full, StringList& partial);
// Removes the centres whose hexagon the neighbouring listed hexagons already cover.
void thinhexlist(StringList& centres, StringList& unused, KeyValueList& givens);
