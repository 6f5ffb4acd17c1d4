// Shared set-up of the application tests: a one-hexagon grid on board 0 and a focused window.
#pragma once

#include <initializer_list>

#include "draw/appstate.h"
#include "draw/board.h"
#include "grid/undolist.h"
#include "lib/stringlist.h"
#include "platform/backend/headless/headless.h"
#include "platform/testing.h"
#include "platform/user.h"

// One hexagon whose cell 1 is a given 1 (every cell touches every other at the centre).
inline void buildonehexagon() {
  Board& b = boards[0];
  StringList def;
  for (const char* e : {"X", "WPK%100"}) def.addtext(e);
  b.setfromgrivecdef(def);
  b.ensurecells();
  b.ftbco();
  b.ensurepositions();
  b.setlevel(6);
  b.restoregame();
  b.resetcandidates();
  undolist.clear();
  playgrid = &b;
}

// A shown window with the focus, so that typed keys reach the program.
inline HWND focusedwindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "AppTestWindow";
  RegisterClassA(&wc);
  HWND h = CreateWindowExA(0, "AppTestWindow", "", WS_POPUP, 10, 10, 100, 100, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(h, SW_SHOW);
  SetFocus(h);
  headless::pump();
  return h;
}
