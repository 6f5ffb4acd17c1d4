// Direction symmetries as character maps, and the neighbourhood tables of a hexagon.
#pragma once

#include <cstdint>

#include "lib/charmap.h"
#include "lib/heapstring.h"

class StringList;

// The five symmetries, identity maps until first used.
extern CharMap rotate60map;
extern CharMap rotate120map;
extern CharMap rotate180map;
extern CharMap mirrorleftrightmap;
extern CharMap mirrorupdownmap;

// Comma texts of names relative to a hexagon centre at the origin (built by buildtopotables).
extern HeapString hexcelltable;          // the six cells of the hexagon
extern HeapString outerpairtable;        // outer edge cells in opposite pairs
extern HeapString oppositepatterntable;  // three groups: two opposite outer cells, four directions
extern HeapString outeredgetable;        // the six outer cells sharing an edge
extern HeapString cornercelltable;       // the twelve outer cells touching at a vertex only
extern HeapString touchingcelltable;     // outeredgetable then cornercelltable
extern HeapString spoketable;            // the six edges from the centre
extern HeapString perimeteredgetable;    // the six outer edges

// Each direction letter of either case becomes the next upper-case one ("F" becomes "A").
void rotateletters(char* text);
void rotateletters(HeapString& text);
// Translate a text in place through one symmetry.
void rotatedirections60(char* text);
void rotatedirections120(char* text);
void rotatedirections180(char* text);
void mirrorleftright(char* text);
void mirrorupdown(char* text);
void rotatedirections60(HeapString& text);
void rotatedirections120(HeapString& text);
void rotatedirections180(HeapString& text);
void mirrorleftright(HeapString& text);
void mirrorupdown(HeapString& text);

// Sum of the path's (not normalised) counts over the letters, each as often as it occurs.
int sumdirectioncounts(const char* path, const char* letters);
// The six cells of the hexagon around the centre, each followed by ','.
void listhexcells(HeapString& out, const char* centre);
int16_t counthexcellsin(const char* centre, StringList& cells);
// The three corner points of a cell, each followed by ','.
void listtrianglecorners(HeapString& out, const char* cell);
void buildtopotables();
void removepercent(char* text);
void removepercent(HeapString& text);

// out := path followed by name: the name moved by the path, before canonicalising.
void prependtext(HeapString& out, const char* name, const char* path);
// The six points one step away, in the order A to F, each followed by ','.
void listneighbourpoints(HeapString& out, const char* point);
// out := those of the six neighbours of the point that the point list holds.
void listneighbourpointsin(StringList& out, StringList& points, const char* point);
