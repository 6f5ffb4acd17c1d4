// The mouse cursors of the main window, the choice among them and the busy count.
//
// A cursor kind names what a click will do: 0 the eraser's cross, 1..6 an arrow with that
// digit, 7 the system wait cursor, 8 the system arrow (rules pages), 9 a hexagon (the
// pointer is on a hexagon but no cell), 10 a burst (an erased cell's beeps play). The nine
// drawn cursors are 32 x 32 monochrome: AND and XOR planes of four bytes per row, the
// leftmost pixel in the high bit; AND 0 XOR 0 black, AND 0 XOR 1 white, AND 1 transparent.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

inline constexpr int cursorcross = 0, cursorwait = 7, cursorarrow = 8, cursorhexagon = 9, cursorburst = 10,
                     cursorkinds = 11;

struct CursorPlanes {
  uint8_t andplane[128];
  uint8_t xorplane[128];
};

// The cursor of each kind; null before createcursors and after destroycursors (drawn ones).
extern HCURSOR cursorbykind[cursorkinds];
// The kind last chosen; 999 at start, so the first choice always sets a cursor.
extern int16_t lastcursorkind;
// Above 0 while a paint, a painter or a grid load runs; never below 0.
extern int16_t busycount;

// The planes of a drawn kind (0..6, 9, 10); false for any other kind.
bool buildcursorplanes(int kind, CursorPlanes& planes);
// The hotspot of a drawn kind; (0, 0) for any other.
POINT cursorhotspot(int kind);
// Loads the two system cursors and creates the nine drawn ones.
void createcursors();
// Destroys the nine drawn cursors (not the system ones).
void destroycursors();
// The kind the program's state asks for: busy, rules pages, hover, erasing, else the digit.
int cursorkind();
// Sets the cursor of the state's kind when it differs from the last one, or always when forced.
void updatecursor(uint8_t force);
// Raises the busy count; the first level shows the wait cursor.
void beginbusy();
// Lowers the busy count; back at 0 the state's cursor returns. A count at 0 stays 0.
void endbusy();
