// Loading a built-in grid into board 0 with the player's saved progress on it: at start-up,
// for the grid buttons (after a question) and when the rules pages close.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

// Loads grid n (1 to 5; its name from the built-in list when name is empty) into board 0,
// asking first when confirm is set (the reload question when n is the current grid). True when
// accepted. An n outside 1 to 5 is refused: there is no stopwatch or progress for it. The
// stopwatch stops during the question and runs again afterwards in every case.
bool loadgrid(HWND window, int16_t n, const char* name, bool confirm);

// ---- Not called by the game.
// The first of boards 1 to 15 with that name (case ignored), else 0.
int16_t findboardbyname(const char* name);
// The first of boards 1 to 15 without a name, else 0.
int16_t findfreeboard();
