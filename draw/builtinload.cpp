// Loading a built-in grid onto a board.
#include "draw/builtinload.h"

#include "draw/board.h"
#include "grid/builtingrids.h"

// Resets the store's shared values, then, for a known name and a valid slot, refills one board's
// definition lines and rebuilds its grid, level, cells and candidates in that order.
void loadbuiltingrid(int slot, const char* name) {
  builtingridlines.clear();
  pendinglevel = 0;
  loadeddisplaymode = 7;
  // The lookup stands first, so it runs even when the slot is out of range.
  if (findbuiltingrid(name) && slot >= 0 && slot < boardcount) {
    Board& board = boards[slot];
    board.deflines.clear();
    board.setgridname(name);
    appendbuiltinelements(board.deflines);
    board.refreshgrid();
    if (pendinglevel > 0) board.setlevel(pendinglevel);
    if (!board.hascells) board.ensurecells();
    if (!board.hasbco) board.ftbco();
    board.resetcandidates();
  }
  builtingridlines.clear();
}
