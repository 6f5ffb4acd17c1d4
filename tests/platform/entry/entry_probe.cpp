// A WinMain that checks what the entry hands it: exit code 0 when every fact holds.
#include <cstdio>
#include <cstring>

#include "platform/entry/winmain.h"

namespace {

// Runs as a program's WinMain and compares its arguments and a few related calls with the expected
// facts. A failed check prints its sentence and raises this count without stopping, so one run
// reports all broken facts before the count becomes the exit code.
int failures = 0;

void check(bool fact, const char* sentence) {
  if (!fact) {
    fprintf(stderr, "entry_probe: %s\n", sentence);
    ++failures;
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandline, int showcommand) {
  check(instance != nullptr, "the instance handle is a live handle");
  check(instance == GetModuleHandleA(nullptr), "the instance is the program's module handle");
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, sizeof path);
  // The pointer is at the last slash, hence the + 1 below; a path without a slash is used whole.
  const char* name = strrchr(path, '/');
  check(GetModuleHandleA(name ? name + 1 : path) == instance, "the executable's own name finds the module");
  check(GetModuleHandleA("kernel32.dll") == nullptr, "another module name finds nothing");
  check(previous == nullptr, "there is no previous instance");
  check(commandline && strcmp(commandline, GetCommandLineA()) == 0, "the command line is GetCommandLineA's");
  // The probe has to be started with exactly these two arguments; the one with a space is expected
  // in quotes.
  check(commandline && strcmp(commandline, "killexe=old.exe \"two words\"") == 0,
        "the command line holds the arguments without the program path");
  check(showcommand == SW_SHOWDEFAULT, "the show command is that of a normal start");

  HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(instance, MAKEINTRESOURCE(901), IMAGE_BITMAP, 0, 0, 0));
  check(bitmap != nullptr, "LoadImageA with the instance finds the embedded bitmap");
  BITMAP info{};
  // A null bitmap ends the expression before GetObjectA and fails this check too.
  check(bitmap && GetObjectA(bitmap, sizeof info, &info) != 0 && info.bmWidth == 2 && info.bmHeight == 2,
        "the embedded bitmap is the 2 x 2 picture");
  if (bitmap) DeleteObject(bitmap);
  // Id 901 must be embedded in the program and 902 must stay unused.
  check(LoadImageA(instance, MAKEINTRESOURCE(902), IMAGE_BITMAP, 0, 0, 0) == nullptr,
        "an id without a resource loads nothing");
  return failures == 0 ? 0 : 1;
}
