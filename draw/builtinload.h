// Loading a built-in grid onto one of the boards: the store's lines become the board's grid.
#pragma once

#include <cstdint>

// Board slot (0..15) receives the built-in grid of that name: definition list, grid name,
// grid rebuilt (or kept when it was the last one parsed), level, cells, neighbour tables and
// candidates. A name that is no built-in grid, or a slot outside 0..15, leaves every board as
// it was; the store's program-wide values (edition number, grid-slot count, loaded display
// mode) are set in every case.
void loadbuiltingrid(int slot, const char* name);
