// Program modes, the application number, the redraw request and the start-up reset.
#include "app/modes.h"

#include <cstdarg>

#include "app/cellsize.h"
#include "app/mainwindow.h"
#include "draw/appstate.h"
#include "draw/board.h"
#include "draw/colours.h"
#include "draw/painters.h"
#include "draw/screens.h"
#include "grid/digitsets.h"
#include "grid/grid.h"
#include "grid/undolist.h"
#include "lattice/setcompute.h"
#include "lib/startup.h"

// Switches the program between modes and drawing targets, and puts the game state back to its
// start. setmode and setappli change shared globals and then make the back buffer current, while
// askredraw only raises a flag, so nothing is painted here. resetgamestate goes through both of
// them.
int16_t submode = 0;
int16_t applinumber = 0;
HeapString modehistory;

bool ismode(int16_t a, int16_t b) { return programmode > 0 && (programmode == a || (b != 0 && programmode == b)); }

void setmode(int16_t mode) {
  programmode = mode;
  submode = 0;
  selectgrid(mode == 6 ? 1 : 0);
  colourstate1 = 1;
  colourstate2 = 0;
  colourstate3 = 0;
  usescreenbuffer();
  setstatecolours();
}

void setappli(int16_t n) {
  HeapString text;
  text.fillhash("setappli #", n);
  tracetext(text.getcstr());
  // Zero passes this test even when applinumber is already 0, which lets a caller force the reset.
  if (n == 0 || n != applinumber) {
    applinumber = n;
    blacklines = 0;
    usescreenbuffer();
  }
}

void askredraw() { redrawrequest = 1; }

void resetgamestate() {
  arrowright = arrowleft = arrowup = arrowdown = 0;
  firsthint = 1;
  setcurrentgrid(boards[0], 0);
  // Undo and redo act on the grid being played.
  playgrid = &boards[0];
  setappli(0);
  colourstate1 = 0;
  selectedcell = 1;
  applycellsize(savedcellsize);
  firstpaint = 1;
  hintoption = 0;
  initcolours();
  pairedoff = 1;
  // The setappli(0) above left applinumber at 0, so 4 counts as new and resets the target again.
  // setmode(1) comes last and turns colourstate1 back to 1.
  setappli(4);
  setmode(1);
}

void initmodes() {
  tracevalue("//", "MODULE: ", "modes");
  inittopomodule();
  initdigittables();
  initsettables();
}

// ---- Not called by the game.

bool ismodeoffour(int16_t a, int16_t b, int16_t c, int16_t d) { return ismode(a, b) || ismode(c, d); }

bool isappli(int16_t n) { return n == applinumber; }

void pushmode(int16_t mode) {
  HeapString entry;
  // The old mode must be read before setmode overwrites it: in mode 5 with history "1," the
  // history becomes "5,1,".
  entry.fillhash("#,", programmode);
  entry.append(modehistory.getcstr());
  modehistory.set(entry.getcstr());
  setmode(mode);
}

int16_t togglesubmode(int16_t n) {
  // Giving the current submode again clears it; the result is n either way, not the new submode.
  submode = submode == n ? 0 : n;
  return n;
}

bool ismodein(int first, ...) {
  if (programmode <= 0) return false;
  bool found = programmode == first;
  va_list values;
  va_start(values, first);
  // The list ends with its first value above 9999.
  for (int v = va_arg(values, int); v <= 9999; v = va_arg(values, int))
    if (programmode == v) found = true;
  va_end(values);
  return found;
}
