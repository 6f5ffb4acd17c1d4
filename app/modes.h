// Program modes (1 no grid, 5 playing, 6 rules pages), the drawing target's application
// number, the deferred redraw request and the start-up reset of the game state.
#pragma once

#include <cstdint>

#include "lib/heapstring.h"

// Cleared by every mode change; only togglesubmode sets it.
extern int16_t submode;
// The number last given to setappli.
extern int16_t applinumber;
// Earlier modes as "m," texts, newest first (pushmode).
extern HeapString modehistory;

// programmode is above 0 and equals a or b; b = 0 tests a alone.
bool ismode(int16_t a, int16_t b);
// Sets the mode, makes its board current (board 1 in mode 6, else 0), resets the colour
// state, makes the back buffer current and recomputes the state colours, even for the same mode.
void setmode(int16_t mode);
// A new or zero number resets the drawing target; the same non-zero number changes nothing.
void setappli(int16_t n);
void askredraw();
// Run once by the start-up: arrows off, board 0 current, cell size, colours, mode 1.
void resetgamestate();
// The modes module's start: the lattice module below it, then the digit tables.
void initmodes();

// ---- Not called by the game.
bool ismodeoffour(int16_t a, int16_t b, int16_t c, int16_t d);
bool isappli(int16_t n);
void pushmode(int16_t mode);
int16_t togglesubmode(int16_t n);
// programmode > 0 and equal to first or to one of the further values; the list ends with its
// first value above 9999.
bool ismodein(int first, ...);
