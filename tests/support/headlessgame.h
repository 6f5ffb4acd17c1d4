// The game on the headless backend, as the end-to-end runs, benchmarks and tools drive it: its
// set-up, the player's clicks, and a cell to play.
#pragma once

#include <filesystem>

#include "app/mainwindow.h"
#include "draw/board.h"
#include "platform/backend/headless/headless.h"
#include "platform/testing.h"
#include "platform/winapi.h"

// A headless screen of that size, no beeps, no command line, and the program's own name in
// folder (so that it needs no relaunch).
inline void startheadlessgame(int screenwidth, int screenheight, const std::filesystem::path& folder) {
  headless::use();
  headless::setscreen(screenwidth, screenheight);
  platformtest::silentbeeps(true);
  platformtest::setcommandline("");
  platformtest::setmodulepath((folder / "ZEMU-demo159.exe").string());
}

// Message boxes answered No when they ask, OK otherwise: nobody is at the controls.
inline void answernotoquestions() {
  headless::setresponder([](const MessageBoxRecord& b) { return (b.flags & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK; });
}

// A click (after a move there) at the point of the main window's client area.
inline void clickclient(POINT p, headless::Button button = headless::left) {
  const POINT s = headless::clientpoint(mainwindow, p.x, p.y);
  headless::mousemove(s.x, s.y);
  headless::click(s.x, s.y, button);
}

// A left click (after a move there) at the centre of the control.
inline void clickcontrol(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  headless::mousemove(x, y);
  headless::click(x, y);
}

// The first empty cell of board 0 after 'after' that still takes some digit, and that digit.
inline bool findplayable(int after, int& cell, int& digit) {
  Board& b = boards[0];
  b.resetcandidates();
  for (int k = after + 1; k <= b.ncells; ++k) {
    if (!b.iscellempty(k) || b.iscellgiven(k)) continue;
    for (int d = 1; d <= 6; ++d) {
      if (b.iscandidate(k, d)) {
        cell = k;
        digit = d;
        return true;
      }
    }
  }
  return false;
}
