// The cell size applied to board 0.
#include "app/cellsize.h"

#include "draw/appstate.h"
#include "draw/board.h"

// Sets the cell size of a board; applycellsize stores the size before passing it on, because
// setboardcellsize takes unitpx from appliedcellsize and not from its own argument.
int16_t appliedcellsize = 0;

void applycellsize(int16_t size) {
  appliedcellsize = size;
  setboardcellsize(0, size);
  layoutvalid = 0;
}

void setboardcellsize(int16_t board, int16_t size) {
  if (board < 0 || board >= boardcount) return;
  Board& b = boards[board];
  b.setcellsize(0, size);
  b.unitmm = 0.0f;
  b.unitpx = appliedcellsize;
}

int16_t getcurrentcellsize() { return currentboard ? currentboard->cellpx : 0; }
