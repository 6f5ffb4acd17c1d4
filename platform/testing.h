// Hooks for tests and the headless backend: fake clock, records of beeps, processes and copies, pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wintypes.h"

namespace platformtest {

// While the fake clock runs, GetTickCount reads it and Sleep advances it instead of sleeping.
void usefakeclock(uint32_t start);
void advanceclock(uint32_t ms);
void userealclock();
bool fakeclock();

struct BeepRecord {
  DWORD frequency;
  DWORD duration;
  bool operator==(const BeepRecord&) const = default;
};
// Every Beep call in order. A beep plays when a sound device exists, unless silentbeeps(true)
// or the fake clock runs; a silent beep still takes its time (the fake clock moves by it).
std::vector<BeepRecord>& beeps();
void silentbeeps(bool silent);

struct ProcessRecord {
  std::string path;
  std::string commandline;
};
// Every CreateProcessA call in order. While recordonly is on, nothing is spawned and the call
// succeeds with a process handle that WaitForSingleObject finds finished.
std::vector<ProcessRecord>& processes();
void recordprocessesonly(bool recordonly);

struct CopyRecord {
  std::string from;
  std::string to;
  bool failifexists;
};
std::vector<CopyRecord>& copies();

// What GetCommandLineA and GetModuleFileNameA answer from now on.
void setcommandline(const std::string& commandline);
void setmodulepath(const std::string& path);

// Clears the records above and restores the real clock, command line and module path.
void resetkernel();

// Pixels of any DC's surface, in device coordinates: 0x00BBGGRR like COLORREF;
// CLR_INVALID (0xFFFFFFFF) outside the surface or for a bad DC.
COLORREF pixel(HDC dc, int x, int y);
int surfacewidth(HDC dc);
int surfaceheight(HDC dc);
// Saves what the DC draws on as PNG; false on failure.
bool savepng(HDC dc, const std::string& path);
// The same for a bitmap.
COLORREF bitmappixel(HBITMAP bitmap, int x, int y);
bool savebitmappng(HBITMAP bitmap, const std::string& path);

}  // namespace platformtest
