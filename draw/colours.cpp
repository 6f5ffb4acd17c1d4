// The colour scheme and the three routines that set it.
#include "draw/colours.h"

#include "draw/board.h"
#include "draw/drawcontext.h"
#include "draw/painters.h"
#include "lib/shortrect.h"

// Keeps the drawing colours as globals and works them out from the state bytes and options.
// setcolours lays down a base scheme and hands over to setstatecolours, which replaces parts of it
// by state. initcolours runs that chain once at the start and then fixes some colours itself. The
// two print functions change no globals; they filter a colour at the moment it is used.
COLORREF linecolour = 0, bordercolour = 0, regioncolour = 0, cellcolour = 0, givencolour = 0, enteredcolour = 0;
COLORREF grey20 = 0, grey30 = 0, grey80 = 0, grey30init = 0, grey60 = 0, palegreen = 0, spareviolet = 0;
COLORREF linkcolour = 0xFFFF00;
uint8_t colourstate1 = 0, colourstate2 = 0, colourstate3 = 0;
uint8_t printjobflag = 0, monoprint = 0, monoprint2 = 0, blackwhite = 0, greyscheme = 0, bluedigits = 0;
uint8_t blacklineson = 0, blacklines = 0, regiontint = 1, greyregion = 1, colourprint = 0;

namespace {

bool printing() { return printingflag || printjobflag; }

}  // namespace

void initcolours() {
  grey20 = greylevel(20);
  grey30init = greylevel(30);
  grey60 = greylevel(60);
  // Must be filled before setcolours, which reads grey80 for the lines before setstatecolours
  // assigns it.
  grey80 = greylevel(80);
  setcolours();
  givencolour = 0x000000;
  enteredcolour = 0xFF00FF;
  cellcolour = lightencolor(0x00FFFF);
  bordercolour = 0x000000;
  palegreen = lightencolor(0x00FF00);
}

void setcolours() {
  givencolour = 0x000000;
  enteredcolour = 0xFF00FF;
  palegreen = 0x99FF99;
  bordercolour = 0x000000;
  cellcolour = colourstate1 ? 0x99FFFF : 0xFFFFFF;
  // The first matching branch wins, so these three options outrank the grey scheme and the
  // printing tints.
  if (blacklineson || position1option2 || blackwhite) {
    linecolour = 0x000000;
    regioncolour = 0xFFFFFF;
  } else if (greyscheme || !printing()) {
    // Off the printer this branch takes all remaining cases, so regiontint and greyregion matter
    // only while printing.
    linecolour = grey80;
    regioncolour = grey30;
  } else if (regiontint) {
    linecolour = grey80;
    regioncolour = lightencolor(0xFF0000);
  } else if (greyregion) {
    linecolour = grey80;
    regioncolour = grey30;
  } else {
    linecolour = 0x000000;
    regioncolour = grey30;
  }
  // Overrides the branch above, yet setstatecolours can still replace it: state bytes 1, 0, 0 make
  // the lines blue.
  if (blacklines) linecolour = 0x000000;
  setstatecolours();
}

void setstatecolours() {
  grey30 = greylevel(30);
  spareviolet = 0x9C00FF;
  grey80 = greylevel(80);
  if (colourstate2) {
    if (printing() && (monoprint || monoprint2)) {
      linecolour = 0x000000;
      givencolour = enteredcolour = 0xFF0000;
      cellcolour = 0xFFFFFF;
      regioncolour = 0xFF9999;
    } else {
      if (blackwhite) {
        givencolour = enteredcolour = linecolour = 0x000000;
        regioncolour = grey30;
        cellcolour = 0xFFFFFF;
      } else if (greyscheme) {
        givencolour = enteredcolour = linecolour = grey80;
        regioncolour = grey30;
        cellcolour = 0xFFFFFF;
      }
      // Tested after the two schemes, so blue digits replace their digit and region colours but
      // keep their line and cell colours.
      if (bluedigits) {
        givencolour = enteredcolour = 0xFF0000;
        regioncolour = 0xFF9999;
      }
    }
  } else if (!colourstate3 && colourstate1) {
    linecolour = 0xFF0000;
    givencolour = 0x000000;
    enteredcolour = 0xFF00FF;
    regioncolour = lightencolor(0xFF0000);
    cellcolour = lightencolor(0x00FFFF);
  }
  // Comes last so that the borders follow whichever branch set the lines, replacing the black from
  // setcolours.
  bordercolour = linecolour;
}

void refreshcolours() { setcolours(); }

namespace {

// Printing in black: a printing flag set while neither colour printing nor the line colour is kept.
bool printinblack() { return printing() && !colourprint && !uselinecolour; }

}  // namespace

COLORREF printlinecolour(COLORREF colour) {
  if (!printinblack()) return colour;
  return greyregion && paintingflag ? linecolour : 0x000000;
}

COLORREF printbackcolour(COLORREF colour) { return printinblack() ? 0xFFFFFF : colour; }
