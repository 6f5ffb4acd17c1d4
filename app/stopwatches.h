// The stopwatches of the built-in grids: which one runs when, and the bar's stopwatch label.
//
// Stopwatch n times grid n (1 to gridslots); stopwatch 0 belongs to no grid. Only the stopwatch
// of currentgrid can run, and only while no box is open, the rules pages do not show, the
// game is not paused or minimised and the grid is not full.
#pragma once

#include <cstdint>

#include "lib/chronometer.h"

inline constexpr int stopwatchcount = 6;
extern Chronometer stopwatches[stopwatchcount];
// The chro option is on, chronorunning set and chronopaused clear (computed by updatechronos).
extern uint8_t chronoactive;

// Starts the stopwatch of currentgrid when active and its grid is not full; stops every other.
void updatechronos();
void setchronorunning(bool running);
void setchronopaused(bool paused);
// Writes the current grid's time, padded to stay centred, into the bar's stopwatch label when
// it changed; before the message loop runs it only forgets the last text.
void showchronotext();
// The label text for the stopwatch of currentgrid ("" outside 0..5).
void chronotext(struct HeapString& out);
