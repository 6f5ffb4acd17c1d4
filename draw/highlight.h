// Hexagon highlights of the marked vertices, and pens, brushes and text by colour on the current context.
//
// A highlight outlines the hexagon of six triangles around a lattice vertex of board 0,
// hollow, with a pen 1 mm wide per 40 px of cell size (at least 1 mm).
#pragma once

#include <cstdint>

#include "lib/heapstring.h"
#include "platform/wintypes.h"

// Colour of the last brush of setbrushcolor.
extern COLORREF brushcolour;
// Colour of the last pen of setpencolor or setpencolormm; the text colour of drawtextmmfont.
extern COLORREF pencolour;
// Face of drawtextmmfont.
extern HeapString facename;

// Outlines the hexagon around board 0's vertex n (1..nvertices; any other n draws nothing).
void highlighthex(int16_t vertex, COLORREF colour);
// drawhexat at (mmtopixx(x), mmtopixy(y)) of the current context.
void drawhexatmm(int16_t xmm, int16_t ymm, const char* pointname, int16_t ignored = 0);
// The hexagon (a circle in display mode 9) around the current board's lattice point, shifted by (x, y).
void drawhexat(int16_t x, int16_t y, const char* pointname, int16_t ignored = 0);
void setbrushcolor(COLORREF colour);
void setpencolor(int16_t width, COLORREF colour);
void setpencolormm(float widthmm, COLORREF colour);
// Text in facename, size mm high (a third as wide), in pencolour, transparent, at (x, y) mm.
void drawtextmmfont(int16_t xmm, int16_t ymm, int16_t angle, float sizemm, int16_t italic, int16_t weight,
                    int16_t centred, const char* text);

// ---- Not called by the game.
// Set by drawgridonpage; nothing reads it.
extern uint8_t pagegridflag;
// Board 1 gets the built-in grid of that name at a cell size of sizemm, black lines, blue
// digits, white cells, its rotation and page positions (x, y), (115, y), (120, y), and is
// painted on the current context; the positions then return to 0. hide hides the digits.
// A name that is no built-in grid draws nothing.
void drawgridonpage(float xmm, float ymm, int16_t rotation, const char* name, float sizemm, int16_t ignored,
                    uint8_t hide);
