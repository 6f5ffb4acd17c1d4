// WinMain: the global start-up names, the start-up steps and the message loop; the relaunch
// under the versioned file name.
#include "app/winmain.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/buttonbar.h"
#include "app/cellsize.h"
#include "app/gridloading.h"
#include "app/mainwindow.h"
#include "app/messagetexts.h"
#include "app/modes.h"
#include "app/settingsfile.h"
#include "app/splash.h"
#include "app/tooltips.h"
#include "app/windowlayout.h"
#include "draw/appstate.h"
#include "draw/board.h"
#include "draw/builtinload.h"
#include "draw/cursors.h"
#include "draw/regionholder.h"
#include "grid/builtingrids.h"
#include "grid/undolist.h"
#include "lib/filename.h"
#include "lib/fileutil.h"
#include "lib/numtext.h"
#include "lib/shortrect.h"
#include "lib/startup.h"
#include "lib/textbuf.h"

// Start-up runs from fixing the edition number, through the names built from it, to the main
// window and its message loop. Before any settings are read, ensureexename may copy the running
// file to the versioned name, start that copy and end this process. The two processes are linked
// only by a "killexe=" command line: launchprogram passes it on, and killexetarget in the new
// process takes the old file's name from it. The handles and names defined here are filled in step
// by step by WinMain, so each is usable only after its step.
HINSTANCE appinstance = nullptr;
HWND mainwindow = nullptr;
uint8_t creatingmain = 0;
HeapString windowtitle;
HeapString versionedname;
HeapString settingspath;

// ---- Relaunch under the versioned name

namespace {

// Reads both files in blocks of 64 KB and compares the byte counts before the bytes, so a
// difference in length shows at the first unequal block. Two equal files of 70000 bytes give
// blocks of 65536 and 4464, then 0, which ends the loop with true. A file that cannot be opened
// counts as different.
bool samecontent(const char* a, const char* b) {
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  if (!fa || !fb) return false;
  char ba[65536], bb[65536];
  for (;;) {
    fa.read(ba, sizeof ba);
    fb.read(bb, sizeof bb);
    const std::streamsize na = fa.gcount(), nb = fb.gcount();
    if (na != nb || memcmp(ba, bb, size_t(na)) != 0) return false;
    if (na == 0) return true;
  }
}

void nameandextension(HeapString& out, const char* path) {
  FileName parts;
  parts.parsepath(path);
  parts.formatpath(out, "FX");
}

}  // namespace

int killexetarget(HeapString& out, const char* commandline) {
  out.set(commandline ? commandline : "");
  // The prefix is cut from out itself, so "killexe=old.exe" leaves "old.exe" there. Since out may
  // already be changed when the test fails, the failing path clears it.
  if (stripprefix(out.text, "killexe=") && out.hastext()) return 1;
  out.clear();
  return 0;
}

int isplainname(const char* name) {
  if (!name || !*name) return 0;
  if (strchr(name, '/') || strchr(name, '\\') || strcmp(name, ".") == 0 || strcmp(name, "..") == 0) return 0;
  return 1;
}

int isowncopy(const char* name, const char* programpath) {
  if (!isplainname(name) || !programpath || !*programpath) return 0;
  std::error_code error;
  // symlink_status looks at the link itself, not at its target, so a link to the program is
  // refused. With the error code passed, a missing name gives another file type instead of an
  // exception.
  if (std::filesystem::symlink_status(name, error).type() != std::filesystem::file_type::regular) return 0;
  // The program's own file is no copy of it.
  if (std::filesystem::equivalent(name, programpath, error)) return 0;
  return samecontent(name, programpath) ? 1 : 0;
}

int deletefileafter(const char* path, int16_t milliseconds, bool secure) {
  if (!fileexists(path)) return 1;
  // Only positive waits reach the cast: -1 as a DWORD would be 4294967295, which Sleep takes as
  // forever.
  if (milliseconds > 0) Sleep(DWORD(milliseconds));
  if (secure) {
    wipefile(path);
  } else {
    remove(path);
  }
  // Success is judged by looking for the file again, so a failed wipe and a failed remove both
  // give 0.
  return fileexists(path) ? 0 : 1;
}

BOOL launchprogram(const char* path, bool wait, const char* commandline) {
  STARTUPINFOA startup;
  memset(&startup, 0, sizeof startup);
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  memset(&process, 0, sizeof process);
  HeapString line;
  line.set(commandline ? commandline : "");
  // The text becomes the whole command line, with no program name in front, so the started copy
  // finds "killexe=" at its very start. With a null line Windows uses the path instead.
  const BOOL started = CreateProcessA(path, line.isempty() ? nullptr : line.text, nullptr, nullptr, FALSE, 0, nullptr,
                                      nullptr, &startup, &process);
  if (started) {
    if (wait) WaitForSingleObject(process.hProcess, INFINITE);
    // Closing the handles does not end the started program; it only gives up this process's
    // references to it.
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  return started;
}

BOOL launchwithargsandexit(const char* path, const char* commandline) {
  if (launchprogram(path, false, commandline)) exit(0);
  return FALSE;
}

BOOL launchandexit(const char* path) { return launchwithargsandexit(path, ""); }

int ensureexename(const char* wanted, bool allowed) {
  HeapString target;
  target.set(wanted ? wanted : "");
  if (!endswithnocase(target.text, ".exe")) target.append(".exe");
  HeapString targetname, ownname;
  nameandextension(targetname, target.text);
  nameandextension(ownname, modulepath());

  HeapString old;
  // Must come before the name comparison: the relaunched copy already has the wanted name and
  // would return there without deleting anything. The 300 ms give the old process time to end, as
  // Windows does not delete a running program's file.
  if (killexetarget(old, commandline()) && fileexists(old.text)) {
    // Only an old copy of this very program, left beside us by the relaunch, is ever deleted.
    if (isowncopy(old.text, modulepath())) deletefileafter(old.text, 300, false);
  }

  // This also ends the relaunch chain, because the started copy stops here instead of copying
  // itself again.
  if (equalsnocase(ownname.text, targetname.text)) return 1;
  if (allowed) {
    // Copied from the program's real file, wherever it lies, never from a file of our name
    // that may happen to lie in the current directory.
    copyfile(modulepath(), targetname.text);
    // The copy is judged by its content, so a different file already lying under the target name
    // is not started.
    if (isowncopy(targetname.text, modulepath())) {
      HeapString handover;
      handover.settwo("killexe=", ownname.text);
      launchwithargsandexit(targetname.text, handover.text);
    }
  }
  return 0;
}
// ---- WinMain

namespace {

void showstartfailure(const char* text) { MessageBoxA(nullptr, text, "Error!", MB_SYSTEMMODAL | MB_ICONWARNING); }

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showcommand) {
  appinstance = instance;
  placementdepth = 0;
  // No grid has this name: no board changes, the store only fixes the edition number and the
  // number of grid buttons.
  loadbuiltingrid(0, "X");
  windowtitle.settwo(windowtitleprefix(), inttotext(editionnumber));
  startlibrary(windowtitle.text);
  tracevalue("//", "MODULE: ", "winmain");
  initmodes();
  versionedname.fillhash("ZEMU-demo#", editionnumber);

  splash.setsizecolour(400, 150, lightencolor(0xFF0000));
  splash.centreonscreen();
  splash.create(instance);

  ensureexename(versionedname.text, true);
  settingspath.settwo(windowtitle.text, ".TXT");
  resetgamestate();
  setbuiltingridnames();
  currentdigit = 1;
  loadsettings();
  splash.moveto(int16_t(windowleft + 180), int16_t(windowtop + 180));
  splash.show(true);

  WNDCLASSEXA wc;
  memset(&wc, 0, sizeof wc);
  wc.cbSize = sizeof wc;
  wc.style = 0;
  wc.lpfnWndProc = mainwndproc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  wc.hIconSm = LoadIconA(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // A system colour given as a class brush must be its index plus 1, so that index 0 is not taken
  // for a null brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(intptr_t(COLOR_BTNFACE + 1));
  wc.lpszClassName = "DemoZEMU";
  if (!RegisterClassExA(&wc)) {
    showstartfailure("Window Registration Failed!");
    return 0;
  }
  tooltips.registerclass(instance);
  tooltips.setoffset(25, 0);
  calcwindowrect();

  // Set before the call because WM_CREATE arrives inside CreateWindowExA, while mainwindow is
  // still null.
  creatingmain = 2;
  HWND window =
      CreateWindowExA(0, "DemoZEMU", windowtitle.text, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, windowrect.left,
                      windowrect.top, windowrect.right, windowrect.bottom, nullptr, nullptr, instance, nullptr);
  if (!window) {
    showstartfailure("Window Creation Failed!");
    return 0;
  }
  EnableWindow(window, TRUE);
  mainwindow = window;
  splash.setowner(mainwindow);
  settiptexts();
  createcursors();
  hidemainwindow();

  windowregion.setclientoffset(mainwindow);
  boardbounds.setcentredsquare(40);
  replacewindow();
  loadgrid(mainwindow, currentgrid, "", false);
  applycellsize(savedcellsize);
  // The shape follows the grid's hexagons at the current cell size, so the grid is loaded and the
  // size applied first.
  shapewindow(mainwindow);
  barallowed = 1;
  started = 1;
  replacewindow();
  createbar(instance, showcommand);
  looprunning = 1;

  MSG msg;
  memset(&msg, 0, sizeof msg);
  // The null window lets messages for all windows of this thread through; WM_QUIT ends the loop
  // and its wParam becomes the exit code.
  while (GetMessageA(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return int(msg.wParam);
}
