// The window demo: runs the scene on the X display (or headless with ZEMU_BACKEND=headless).
#include <cstdio>

#include "tools/windemo/scene.h"

static void printline(const char* line) {
  printf("%s\n", line);
  fflush(stdout);
}

int main() {
  windemo::setlog(printline);
  if (!windemo::create(nullptr)) {
    fprintf(stderr, "windemo: the windows could not be created\n");
    return 1;
  }
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return int(msg.wParam);
}
