// Chooses the backend: the one installed, else the X display, else a clear message and exit.
#include "platform/backend/driver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend/headless/headless.h"
#include "platform/backend/x11/x11.h"
#include "platform/gdi/gdiinternal.h"
#include "platform/user/userinternal.h"

namespace {
Driver* current = nullptr;
}

bool hasdriver() { return current != nullptr; }

void installdriver(Driver* driver) {
  // The windows and cursors made on the old backend go with it.
  if (current) resetuserstate();
  delete current;
  current = driver;
}

Driver& activedriver() {
  if (current) return *current;
  const char* backend = getenv("ZEMU_BACKEND");
  if (backend && strcmp(backend, "headless") == 0) {
    current = newheadlessdriver();
    return *current;
  }
  const char* display = getenv("DISPLAY");
  if (!display || !*display) {
    fprintf(stderr, "This program needs an X display: DISPLAY is not set.\n");
    exit(2);
  }
  current = newx11driver();
  if (!current) {
    fprintf(stderr, "This program cannot open the X display \"%s\".\n", display);
    exit(2);
  }
  return *current;
}
