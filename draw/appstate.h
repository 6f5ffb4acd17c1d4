// The application's state: plain globals that the application changes and the drawing layer reads.
//
// One thread: every read and write happens in the window procedures or the start-up, so no
// variable is protected. 16-bit values are int16_t; a flag is a byte holding 0 or 1.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

// 1 no grid chosen, 5 a grid is being played, 6 the rules pages show (0 before the start-up reset).
extern int16_t programmode;
// A repaint of the main window is due after the current message.
extern uint8_t redrawrequest;
// Number of the built-in grid in board 0 (0, then 1 to 5 from the settings).
extern int16_t currentgrid;
// 0 the eraser, 1 to 6 the digit that a click plays.
extern int16_t currentdigit;
// Cell of board 0 chosen by the last left or right click.
extern int16_t selectedcell;
// Set by the sixth consecutive choice of the digit 6: the working layer then draws the links.
extern uint8_t sixesflag;
// Set while the falling beeps of an erased cell play: the cursor shows the burst.
extern uint8_t erasing;
// The pointer is over a hexagon of board 0 but on no cell.
extern uint8_t hoverhex;
// Lattice vertex numbers of the up to three marked hexagons, newest first; 0 none.
extern int16_t marknewest;
extern int16_t markmiddle;
extern int16_t markoldest;
// The grid became full; the next paint announces it.
extern uint8_t solved;
// Cell size chosen by the player: 40, 50, 60 or 70 pixels.
extern int16_t savedcellsize;
// The window layout and region fit the grid, the cell size and the pan.
extern uint8_t layoutvalid;
// The pan arrow at that edge can act.
extern uint8_t arrowright;
extern uint8_t arrowleft;
extern uint8_t arrowup;
extern uint8_t arrowdown;
// Right, left, upper and lower pan arrows in client pixels, the first point repeated at the end.
extern POINT arrowtriangles[4][4];
// Top-left corner of the main window on the screen.
extern int16_t windowleft;
extern int16_t windowtop;
// Texts in English (1) or French (0).
extern uint8_t english;
// Stopwatches in use (settings "chro").
extern uint8_t chro;
// The right button toggles single pencil marks even on a cell without marks (settings "cviz").
extern uint8_t cviz;
// No question box is open and the rules pages do not show.
extern uint8_t chronorunning;
// The player paused or the window is minimised.
extern uint8_t chronopaused;
// Rules page shown in mode 6, 1 to 9.
extern int16_t rulespage;
// Start-up has placed the window.
extern uint8_t started;
// The message loop runs.
extern uint8_t looprunning;
