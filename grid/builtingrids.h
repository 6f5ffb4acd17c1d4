// The built-in grid store: the ten grids carried by the program, their lookup and their lines.
#pragma once

#include <cstdint>

#include "lib/heapstring.h"
#include "lib/stringlist.h"

// One built-in grid: its name, its level (2..6) and its stored, scrambled lines.
struct BuiltinGrid {
  const char* name;
  int16_t level;
  int16_t linecount;
  const char* const* lines;
};

inline constexpr int builtingridcount = 10;
// The grids in lookup order.
extern const BuiltinGrid builtingrids[builtingridcount];

// The lines of the grid being loaded, descrambled; empty between loads.
extern StringList builtingridlines;
// Level of the grid found by the last lookup, 0 before one.
extern int16_t pendinglevel;
// 159, set by every lookup.
extern int16_t editionnumber;
// 5, set by every lookup: grid buttons, stopwatches and saved progress entries.
extern int16_t gridslotcount;
// 7 (cells drawn as triangles), set by every load; the grid loader hands it to the board.
extern int16_t loadeddisplaymode;
// Comma list of the grid names behind the grid buttons, item n for button n.
extern HeapString builtingridnames;

// Looks the name up (whole text, case ignored); when found, pendinglevel := its level and its
// lines are descrambled onto the end of builtingridlines. Sets editionnumber and gridslotcount
// in every case.
bool findbuiltingrid(const char* name);

// builtingridnames := the descrambled stored list of button grid names.
void setbuiltingridnames();

// The elements of one grid line, appended to out: a token "%..." becomes the line's tag (at
// most 15 characters kept; "%0" empties it), a token "#..." is dropped, every other token
// (blanks around it trimmed, empty ones too) is appended followed by the tag. The tag starts
// empty on every line.
void appendgridlineelements(StringList& out, const char* line);

// appendgridlineelements for every item of builtingridlines, in order.
void appendbuiltinelements(StringList& out);

// The stored list of button grid names, descrambled (for the tests and tools).
const char* storedgridnames();
