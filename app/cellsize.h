// The cell size that drives the window layout: the size applied to board 0 and its limits.
#pragma once

#include <cstdint>

inline constexpr int16_t mincellsize = 40;
inline constexpr int16_t maxcellsize = 70;

// The size last applied to board 0.
extern int16_t appliedcellsize;

// appliedcellsize := size, board 0 takes it, and the layout must be rebuilt.
void applycellsize(int16_t size);
// The board (0..15; others do nothing) takes size in pixels; its units are reset to pixels of
// appliedcellsize until the next paint sets them again.
void setboardcellsize(int16_t board, int16_t size);
// The cell size in pixels of the current board (0 without one).
int16_t getcurrentcellsize();
