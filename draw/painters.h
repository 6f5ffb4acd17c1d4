// The board painters' free helpers and options: cell digits, lattice points in pixels, labels, hints.
//
// The painters themselves are Board members (draw/board.h): dessingrifond paints the static
// layer (enclosed outside cells, every cell's shape), dessingrifin the working layer (digits,
// pencil marks or the link overlay, hexagon-centre dots, grid lines, pan arrows). Coordinates
// are board pixels relative to the context's origin, y up; floats become integers by
// truncation toward zero.
#pragma once

#include <cstdint>

#include "lib/bitset.h"
#include "platform/wintypes.h"

class Board;
class DrawContext;

// Options the game never changes.
extern uint8_t debugdraw;                              // only grid lines (green) and pan arrows, a circle on the origin
extern uint8_t noregionfill;                           // no fill of the enclosed outside cells
extern uint8_t noexteriorfill;                         // 1: the exterior border cells are not filled
extern uint8_t hollowcells;                            // cells outlined without fill
extern uint8_t hidevalues1, hidevalues2, hidevalues3;  // no placed values in the play view
extern uint8_t hidedigits;                             // values not drawn as digits
extern uint8_t emptydots;                              // a red dot on every empty cell
extern uint8_t hintoption;                             // hintcolour may answer the hint colour
// The digits of the hint colour (size 6); nothing fills or reads it: hintcolour asks the
// current digit.
extern BitSet hintdigits;
extern uint8_t uselinecolour;  // 1: grid lines always take linecolour
// Set from the start of dessingrifond to the end of dessingrifin.
extern uint8_t paintingflag;

inline constexpr COLORREF hintfill = 0x7FFF7F;

// One character centred on a cell: the font from fontboard's digit height x scale, the
// position from posboard's cell, the escapement rotation x 10. slot is not used.
void drawcelldigit(int16_t slot, Board& fontboard, Board& posboard, DrawContext& context, COLORREF colour, int cell,
                   char character, float scale, int16_t rotation);
// The board pixels of a lattice point path.
void pointtopix(int& x, int& y, Board& board, const char* path);
// '0' + value; on a board in letters mode the value-th letter of "AVENIR".
char celllabelchar(int16_t slot, int value);
// The hint colour for an empty cell that may take the current digit (play view, hintoption),
// else colour.
COLORREF hintcolour(int16_t slot, int cell, COLORREF colour);

// ---- Not called by the game.
// "tag,x,y[,angle]": x and y divided by divisor (below 2 counts as 1), the angle only when
// the tag is "xya" (case ignored), else 0.
void parsexya(int& x, int& y, int& angle, int16_t divisor, const char* text);
