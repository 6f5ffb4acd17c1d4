// Set computations over lists of canonical names: corners, hexagons, borders, grid lines.
// Lists are StringLists in their default order (letters folded, a name before the longer
// names it begins); membership ignores case; "sorted" means sorted with duplicates removed.
// Inputs hold canonical long names without "X"; a comma text has every item followed by ','.
// A neighbourhood line is a cell, ",  " and a comma text of cells. Outputs are cleared
// first unless they are also inputs. None of these is re-entrant.
#pragma once

#include <cstdint>

#include "lib/heapstring.h"

class StringList;
class KeyValueList;

// Copy of the grid's hexagon-only rule, set by the grid; listhexlinks reads it.
extern uint8_t hexonlylinks;

// out := the corner points of all the cells (P, P + A, and P + B or P + F of P:AB or P:AF), sorted.
void listcellcorners(StringList& out, StringList& cells);
// out := the three cells sharing an edge with the cell, listed or not, in the fixed order
// P:AF, (P+B):AF, (P+C):AF for P:AB and P:AB, (P+E):AB, (P+F):AB for P:AF.
void listedgeneighbours(HeapString& out, const char* cell);
// out := the listed cells that share a corner with the cell, without it, sorted; centres unread.
void listvertexneighbours(HeapString& out, StringList& centres, StringList& cells, const char* cell);
// out := the six cells of every listed hexagon centred on a corner of the cell, without it, sorted.
void listhexmates(HeapString& out, StringList& centres, const char* cell);
// Adds the six cells of every centre's hexagon to cells, which ends sorted.
void collecthexcells(StringList& cells, StringList& centres);
// Over the cells' corners: those with all six hexagon cells listed join full (keeping what
// it held), those with three to five make partial; both end sorted.
void findhexes(StringList& full, StringList& partial, StringList& cells);
// The unlisted cells touching the hexagons, split into those an edge-sharing chain of them
// links to the outermost (exterior) and the holes (enclosed); both sorted.
void splitbordercells(StringList& enclosed, StringList& exterior, StringList& cells, StringList& centres);
// Per cell in list order, its neighbourhood line of listvertexneighbours and of listhexmates.
void listcellneighbourhoods(StringList& vertexlines, StringList& matelines, StringList& cells, StringList& centres);
// The hexagons' edges joined into straight lines P:AA..A, directions A, B, C in turn: interior
// := the spokes and the edges of two hexagons, outline := the edges of one.
void computegridlines(StringList& centres, StringList& interior, StringList& outline);
// Moves the edges listed twice into interior once and drops those interior holds; both end sorted.
void splitinterioredges(StringList& interior, StringList& edges);
// Sorts the segments and joins those that go on where another ends, until none does.
void joinsegments(StringList& segments);
// Builds the neighbourhood tables on the first call; later calls do nothing.
void inittopomodule();

// Not called by the game.
// As findhexes over the given points instead of the corners, both outputs in the points' order.
void findhexesoverpoints(StringList& full, StringList& partial, StringList& cells, StringList& points);
// Per centre and each of the six turns of its pattern, "outer,a,b,c," when the outer cell is
// listed: the cell across the edge and the far half of the hexagon; out sorted, duplicates kept.
void listfourcellgroups(StringList& out, StringList& cells, StringList& centres);
// Per centre n (1-based) and opposite group: "c1,c2,  hx=n" when both outer cells are listed;
// supported gets it too when the group's four neighbouring centres are all listed.
void listoppositepairs(StringList& pairs, StringList& supported, StringList& cells, StringList& centres);
// "cc:h,n" for full hexagons h, n one step A..C apart, "cp:h,n" for a partial neighbour n
// (none in hexagon-only mode); links sorted.
void listhexlinks(StringList& links, StringList& full, StringList& partial);
// Removes the centres whose hexagon the neighbouring listed hexagons already cover, unless
// one of its two cells carries a given; unused is not read.
void thinhexlist(StringList& centres, StringList& unused, KeyValueList& givens);
