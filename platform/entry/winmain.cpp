// main for programs written with WinMain: hands over the instance, the command line and a show command.
#include "platform/entry/winmain.h"

int main() {
  // A program started from a shell or a desktop has no window-manager show request: the
  // default one, which shows the first window normally.
  return WinMain(GetModuleHandleA(nullptr), nullptr, GetCommandLineA(), SW_SHOWDEFAULT);
}
