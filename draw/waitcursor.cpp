// The wait cursor and its nesting count.
#include "draw/waitcursor.h"

HCURSOR keptcursor = nullptr;
int16_t waitcount = 0;

void beginwaitcursor() { keptcursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT)); }

void restorecursor() { SetCursor(keptcursor); }

int16_t pushwait() { return ++waitcount; }

void popwait() {
  if (waitcount <= 0) return;
  if (--waitcount == 0) restorecursor();
}
