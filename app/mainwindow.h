// The main window's procedure: the frame, the solved announcement, the commands of the bar,
// the mouse on the board, the tips and hover label, the stopwatch timer, moving and closing.
//
// Every handled message ends with the tail: the deferred redraw (once start-up is complete and
// no placement is under way), the stopwatch pause that follows the minimised state, and the
// polling of the digit keys.
#pragma once

#include <cstdint>

#include "lib/heapstring.h"
#include "lib/stringlist.h"
#include "platform/winapi.h"

// A point in board pixels: x = client x - origin x, y = origin y - client y (y up).
struct BoardPoint {
  int16_t x;
  int16_t y;
};

// Last recorded mouse point (press, WM_SETCURSOR and, outside the rules pages, every move).
extern POINT presspoint;
extern POINT releasepoint;
extern BoardPoint pressboard;
extern BoardPoint releaseboard;
// The hover point of the last move, in board pixels.
extern BoardPoint hoverboard;
// Set by the start-up reset; cleared when the pan hint is shown.
extern uint8_t firsthint;
// Set by the start-up reset; the first paint checks the layer size once.
extern uint8_t firstpaint;
// The grid's state string and undo entries kept while the rules pages show.
extern HeapString savedstate;
extern StringList undoexport;
extern int16_t undoexportcursor;

LRESULT CALLBACK mainwndproc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Asks for a repaint of the whole window.
void invalidatemain(HWND window);
// The client point in board pixels of the current drawing context.
BoardPoint toboard(POINT client);
