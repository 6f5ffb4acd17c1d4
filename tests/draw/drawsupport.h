// Helpers of the drawing tests: a plain headless window with a client area, and a filled bitmap.
#pragma once

#include "platform/gdi.h"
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

// A new bitmap of w x h filled with one colour; the caller owns it.
inline HBITMAP filledbitmap(int w, int h, COLORREF colour) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
  HGDIOBJ old = SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(colour);
  RECT all{0, 0, w, h};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}
