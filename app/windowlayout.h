// The main window's size, shape, placement and panning (the cell size itself: app/cellsize.h).
//
// The window is as large as the grid at the chosen cell size and shaped to its hexagons, the
// bar column and a strip of the title bar. Where the screen cuts the window on the right or at
// the bottom, the board pans by whole cells (arrows at the visible edges) or by dragging. The
// layout is rebuilt lazily: whatever changes the grid, the cell size or the pan clears
// layoutvalid, and the next paint lays the window out and places it.
#pragma once

#include <cstdint>

#include "platform/winapi.h"

// Placements under way; the deferred redraw waits while it is above 0.
extern int16_t placementdepth;
// The window's outer size from the layout.
extern int16_t windowwidth;
extern int16_t windowheight;
// Bottom of the bar column in the window region (window coordinates).
extern int16_t panelheight;
// Client x where the board area starts, right of the bar column (client x 30 to 80).
extern int16_t boardleft;
// The board's extent around the grid origin at the current cell size.
extern int16_t extentleft, extentright, extentup, extentdown;
// How far the window passes the screen's right edge, and its bottom edge less 30; 0 when it fits.
extern int16_t overflowx, overflowy;
// In cells: panx in -overflowx / cell size .. 0, pany in 0 .. overflowy / cell size.
extern float panx, pany;

// Click box of a pan arrow: client pixels, bounds included.
struct ArrowBox {
  int32_t x0, y0, x1, y1;
};
// Right, left, upper, lower.
extern ArrowBox arrowboxes[4];
// The rectangle calcwindowrect computes: left, top, width, height.
extern RECT windowrect;

void relayout(HWND window);
void layoutwindow();
void clamppan();
void buildgridregion();
void addpanelregion();
void resetwindowregion(HWND window);
void applyregion(HWND window);
void shapewindow(HWND window);
void unshapewindow(HWND window);
void calcwindowrect();
void placewindow();
void replacewindow();
void hidemainwindow();
// On WM_MOVING: keeps the position the window moves to (the proposed rectangle when given,
// else the window's current one).
void notewindowpos(HWND window, const RECT* proposed = nullptr);
// 2 right by a cell (panx + 1), 3 left, 4 up, 5 down; relayout and redraw follow.
void steppan(int16_t direction);
// By board pixels, in cells of the current board's size.
void dragpan(int dx, int dy);
