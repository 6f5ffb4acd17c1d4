// The settings and progress file: the player's options, the window position, the cell size,
// every grid's state string and stopwatch time, and the player's own "usr=" lines.
//
// The file is settingspath (the window title + ".TXT") in the current directory. It is read
// once at start-up and written whole only when the player saves. Reading trusts nothing: a
// grid number, window position or time out of range keeps its start value, the cell size is
// snapped to 40, 50, 60 or 70, and only grids 1 to 5 get progress and times.
#pragma once

#include <cstdint>

#include "lib/stringlist.h"

// Item n: the state string of grid n (items may be empty).
extern StringList progresslist;
// The "usr=" lines of the file read at start-up, written back unchanged.
extern StringList userlines;

// The format version written as "ver" and shown on the side panel.
inline constexpr const char* settingsversion = "3.6";
// Grids with progress and a stopwatch: 1 to savedgridcount.
inline constexpr int16_t savedgridcount = 5;
// A state string is saved in pieces of 60 characters with the letters A to Z: the rest of a
// longer one could not be read back, so it is not written.
inline constexpr int progresspiece = 60;
inline constexpr int progresspieces = 26;
// Saved times above ten years are taken as damage.
inline constexpr int32_t maxsavedseconds = 3650 * 86400;

// Writes the file through a temporary file renamed over the old one. On failure the old file
// stays whole, the player is told in a box (the stopwatch stopped meanwhile) and false returned.
bool savesettings();
// Reads the file (a missing one leaves the defaults); currentgrid ends within 1 to 5.
void loadsettings();
// The settings file as lines, as savesettings writes it.
void buildsettingslines(StringList& out);
// Reads settings from lines as loadsettings reads the file's.
void readsettingslines(StringList& lines);
// Appends empty items until progresslist has n items, then item n := text (n below 1 does nothing).
void setgridprogress(int16_t n, const char* text);
// The nearest of 40, 50, 60, 70; a tie goes to the smaller.
int16_t snapcellsize(int size);

// ---- Not called by the game.
// out := item n of progresslist, "" when there is none.
void getgridprogress(struct HeapString& out, int16_t n);
