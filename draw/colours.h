// The colour scheme: the board's drawing colours as global COLORREFs (0x00BBGGRR), recomputed
// at every mode change, with the state bytes and the never-set options that choose them.
//
// During play (state bytes 1, 0, 0) lines and cell borders are blue 0xFF0000, the enclosed
// outside cells 0xFF9999, cells 0x99FFFF, given digits black and placed digits 0xFF00FF.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

extern COLORREF linecolour;                                  // grid lines
extern COLORREF bordercolour;                                // outline of every cell (= linecolour)
extern COLORREF regioncolour;                                // fill and outline of the enclosed outside cells
extern COLORREF cellcolour;                                  // fill of every cell
extern COLORREF givencolour;                                 // digits of given cells
extern COLORREF enteredcolour;                               // digits the player placed
extern COLORREF grey20;                                      // inactive pan arrows
extern COLORREF grey30;                                      // region colour of the alternative schemes
extern COLORREF grey80;                                      // line and digit colour of the alternative schemes
extern COLORREF grey30init, grey60, palegreen, spareviolet;  // set, never read
extern COLORREF linkcolour;                                  // brush of the link-graph display mode; 0xFFFF00

// Set by every mode change to 1, 0, 0: the play view, an alternative scheme, keep the colours.
extern uint8_t colourstate1, colourstate2, colourstate3;

// Options that the game never sets (printingflag of draw/drawcontext.h is the first printing flag).
extern uint8_t printjobflag;           // the second printing flag
extern uint8_t monoprint, monoprint2;  // monochrome printing
extern uint8_t blackwhite;             // black-and-white scheme
extern uint8_t greyscheme;             // grey scheme
extern uint8_t bluedigits;             // digits in blue
extern uint8_t blacklineson;           // lines black on white regions (position1option2 of draw/board.h likewise)
extern uint8_t blacklines;             // lines black; setappli clears it
extern uint8_t regiontint;             // printing: tinted regions (1)
extern uint8_t greyregion;             // printing: grey regions (1)
extern uint8_t colourprint;            // printing in colour

void initcolours();  // once, at the start-of-run reset
void setcolours();
void setstatecolours();  // at every mode change, after the state bytes are set
void refreshcolours();   // setcolours
// The colour, or while printing in black (a printing flag set, colourprint and uselinecolour
// clear) linecolour under greyregion and the painting flag, else black.
COLORREF printlinecolour(COLORREF colour);
// The colour, or white under the same printing condition.
COLORREF printbackcolour(COLORREF colour);
