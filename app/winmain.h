// The program's spine: WinMain with its start-up steps, the relaunch under the versioned name,
// the start-up names and the main window's handle.
#pragma once

#include <cstdint>

#include "lib/heapstring.h"
#include "platform/winapi.h"

extern HINSTANCE appinstance;
// The main window; null until CreateWindowExA has returned it.
extern HWND mainwindow;
// 2 while the main window is being created (its WM_CREATE does the window set-up), else 0.
extern uint8_t creatingmain;
// A stored prefix followed by the edition number; the caption of every box.
extern HeapString windowtitle;
// "ZEMU-demo" and the edition number: the program's own file name, without ".exe".
extern HeapString versionedname;
// windowtitle + ".TXT", in the current directory.
extern HeapString settingspath;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandline, int showcommand);

// Makes sure the program runs as wanted (".exe" added): deletes the old copy named by a
// "killexe=" command line when it is a plain name of the current directory and a copy of this
// program; when running under another name and allowed, copies the real program file to the
// wanted name in the current directory, starts that copy and ends. Returns 1 when the program
// runs under the wanted name; 0 when it goes on under its own (copy or start failed).
int ensureexename(const char* wanted, bool allowed);
// CreateProcessA of the path with the command line ("" for none); waits for the end when asked.
BOOL launchprogram(const char* path, bool wait, const char* commandline);
// Starts the path without waiting and ends the process (exit code 0) when the start worked;
// returns FALSE when it failed, so that the caller can go on.
BOOL launchwithargsandexit(const char* path, const char* commandline);
// launchwithargsandexit with an empty command line.
BOOL launchandexit(const char* path);
// 1 when the file is gone afterwards: a missing file at once, else after the wait, wiped
// (secure) or removed.
int deletefileafter(const char* path, int16_t milliseconds, bool secure);
// The file a "killexe=" command line names (the prefix in any case, the blanks around it
// skipped): 1 and out := the rest of the line; 0 and out := "" when the line does not start
// so or nothing follows.
int killexetarget(HeapString& out, const char* commandline);
// 1 when the name has no folder part and is not "." or "..": a name of the current directory.
int isplainname(const char* name);
// 1 when the name is a plain file name of the current directory (no folder part, not "." or
// ".."), a regular file (not a link), not the program file itself, and byte for byte the
// program file at programpath.
int isowncopy(const char* name, const char* programpath);
