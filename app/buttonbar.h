// The side button bar: the column of one-letter buttons, the grid buttons, the two labels,
// the three rules-page buttons, their tips, enable states and the command lock.
//
// Every button sends its command id to the main window as WM_COMMAND with code 0. A control
// that could not be made has a null handle; showing, enabling or texting it does nothing.
#pragma once

#include <cstdint>

#include "platform/winapi.h"

// The bar may be created (set by the start-up just before it creates the bar).
extern uint8_t barallowed;
// Never set by the game: while set, createbar makes nothing.
extern uint8_t nobar;
// Forces the next updatebar to apply every enable state (also set by the cell-size commands).
extern uint8_t barchanged;
// Commands under way; a command is refused while it is 1 or more.
extern int16_t commandlock;

// Positions recorded by createbar for the side panel (client y) and the window layout.
extern int16_t barversiony;
extern int16_t barfirstgridy;
extern int16_t barlevely;
extern int16_t bardigitx;
extern int16_t bardigity;
extern int16_t barbottom;

// The controls, null until created.
extern HWND barlanguage, barsmaller, barbigger, barrules, barinfo, barhoverlabel, barundo, barredo;
extern HWND bargrid[5];  // "Gr1" to "Gr5"
extern HWND barerase, barstopwatchlabel, barfixed, barpause, barsave, barexit;
extern HWND barpreviouspage, barnextpage, barreturn;

// The number of grid buttons (from the built-in grid store): the grid buttons exist only above 1.
int16_t bargridcount();

HWND createbarbutton(int16_t id, const char* caption, int x, int y, int w, int h);
HWND createbarlabel(int16_t id, const char* text, int x, int y, int w, int h);
// Makes every control, hidden; once start-up is complete also shows the column and refreshes it.
void createbar(HINSTANCE instance, int showcommand);
void showbar(int showcommand);
void updatebar();
void settiptexts();
void begincommand();
void endcommand();
void barseparator();
