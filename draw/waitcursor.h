// The wait cursor kept around long work: the cursor it replaced and a count of nested waits.
#pragma once

#include <cstdint>

#include "platform/winapi.h"

// The cursor that beginwaitcursor replaced (null before the first call).
extern HCURSOR keptcursor;
// Nesting count of pushwait and popwait.
extern int16_t waitcount;

void beginwaitcursor();  // the system wait cursor; keeps the one it replaced
void restorecursor();    // the kept cursor again
int16_t pushwait();      // the count plus 1, returned
void popwait();          // the count minus 1 when above 0; at the last one the kept cursor again
