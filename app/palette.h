// The digit palette: a hexagon of six triangles in the bar, one per digit, drawn and hit-tested.
//
// Triangle k (0..5) shows digit palettedigit(k): 1 upper right, then 2, 3, 4, 5 clockwise and
// 6 at the top. Hits go to the nearest of the six triangle centroids and the six centroids of
// a hexagon twice as large around it (|dx| + |dy|, first on ties): an outer point, or a point
// farther than the radius, selects nothing.
#pragma once

#include <cstdint>

#include "lattice/latticevector.h"
#include "platform/winapi.h"

extern LatticeVector palettegeometry;
extern int16_t paletteradius;      // 0 until the first layout, then 30
extern int16_t palettecentrex;     // 55: the bar column's centre
extern int16_t palettecentrey;     // palette top + half height
extern int16_t palettetop;         // recorded by the bar layout
extern int16_t palettehalfheight;  // 0 until the first layout, then 30
extern POINT palettepolygons[19];
extern POINT palettecentres[6];
extern POINT palettelabels[6];
extern POINT paletteouter[6];
extern uint8_t palettelaidout;  // set by the first layout with a palette top above 0

// Lays the geometry out around (55, top + half height); only once a top is known.
void layoutpalette();
// The digit of triangle k: 1, 6, 5, 4, 3, 2 for k = 0..5; 0 for any other k.
int16_t palettedigit(int16_t k);
// Draws the palette on the device context; the current digit's label in magenta.
void drawpalette(HDC dc);
// The digit 1..6 under the client point, or 0 (also before any layout).
int16_t hitpalette(int16_t x, int16_t y);
