// A plain headless window for the drawing tests that need a client area and a paint device context.
#pragma once

#include "platform/user.h"

inline LRESULT CALLBACK testwindowproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

// A window of class "DrawTestWindow" with the given style and window rectangle.
inline HWND testwindow(DWORD style, int x, int y, int w, int h) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = testwindowproc;
  wc.lpszClassName = "DrawTestWindow";
  RegisterClassA(&wc);  // a second registration fails harmlessly
  return CreateWindowExA(0, "DrawTestWindow", "t", style, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
}
