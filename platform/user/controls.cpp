// The "button" and "static" controls.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/user/userinternal.h"

namespace {

// Covers x from l up to but not including r, and y from t up to but not including b, so a
// one-pixel line is passed as t, t + 1. The brush lives for this call alone and callers have
// nothing to free.
void fill(HDC dc, int l, int t, int r, int b, COLORREF c) {
  // Empty or inverted rectangles are dropped, so the edge code needs no size checks. A default
  // button 2 pixels wide has l = 1 and rr = 1 after its inset, and its horizontal relief lines
  // vanish here.
  if (r <= l || b <= t) return;
  HBRUSH br = CreateSolidBrush(c);
  RECT rc{l, t, r, b};
  FillRect(dc, &rc, br);
  DeleteObject(br);
}

// A font given with WM_SETFONT; else buttons write in the system font (bold) and labels in the GUI font.
HFONT controlfont(const Window* w, int fallback) {
  return w->font ? w->font : static_cast<HFONT>(GetStockObject(fallback));
}

// The dotted rectangle of the button that has the keyboard, in windows driven by keys (boxes);
// elsewhere a click gives a button the focus without marking it.
void drawfocus(HDC dc, int l, int t, int r, int b, COLORREF c) {
  for (int x = l; x < r; x += 2) {
    SetPixel(dc, x, t, c);
    SetPixel(dc, x, b - 1, c);
  }
  for (int y = t; y < b; y += 2) {
    SetPixel(dc, l, y, c);
    SetPixel(dc, r - 1, y, c);
  }
}

// Works in layers, each painted over the last: face, black border of a default button, relief,
// focus mark, text. It only reads the pressed flag; buttonproc sets it and asks for the repaint.
void drawbutton(Window* w, HDC dc) {
  RECT r;
  GetClientRect(w->handle, &r);
  int width = r.right, height = r.bottom;
  bool down = w->pressed;
  fill(dc, 0, 0, width, height, GetSysColor(COLOR_BTNFACE));
  int inset = 0;
  if (w->style & BS_DEFPUSHBUTTON) {
    fill(dc, 0, 0, width, 1, 0);
    fill(dc, 0, height - 1, width, height, 0);
    fill(dc, 0, 0, 1, height, 0);
    fill(dc, width - 1, 0, width, height, 0);
    inset = 1;
  }
  int l = inset, t = inset, rr = width - inset, b = height - inset;
  // A pressed button gets a shadow at the top and left only. A raised one is lit there, with dark
  // lines at the right and bottom and a shadow just inside them; the dark lines come later and so
  // own the corners they share with the lit ones.
  if (down) {
    fill(dc, l, t, rr, t + 1, GetSysColor(COLOR_BTNSHADOW));
    fill(dc, l, t, l + 1, b, GetSysColor(COLOR_BTNSHADOW));
  } else {
    fill(dc, l, t, rr, t + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    fill(dc, l, t, l + 1, b, GetSysColor(COLOR_BTNHIGHLIGHT));
    fill(dc, l, b - 1, rr, b, GetSysColor(COLOR_3DDKSHADOW));
    fill(dc, rr - 1, t, rr, b, GetSysColor(COLOR_3DDKSHADOW));
    fill(dc, l + 1, b - 2, rr - 1, b - 1, GetSysColor(COLOR_BTNSHADOW));
    fill(dc, rr - 2, t + 1, rr - 1, b - 1, GetSysColor(COLOR_BTNSHADOW));
  }
  // The mark sits 3 pixels inside the relief. More than 8 pixels each way keeps it from
  // collapsing: at 9 it is still 3 pixels across.
  if (GetFocus() == w->handle && toplevelof(w)->focuscues && rr - l > 8 && b - t > 8)
    drawfocus(dc, l + 3, t + 3, rr - 3, b - 3, GetSysColor(COLOR_BTNTEXT));
  // The font has to be selected before the text is measured, and the old one goes back at the end
  // so that the device context does not keep the control's font.
  HGDIOBJ old = SelectObject(dc, controlfont(w, SYSTEM_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  SetTextColor(dc, GetSysColor((w->style & WS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, w->text.c_str(), int(w->text.size()), &size);
  // Text 30 wide in a button 80 wide starts at 25, or at 26 while pressed, which makes the label
  // sink with the button.
  int x = (width - size.cx) / 2 + (down ? 1 : 0), y = (height - size.cy) / 2 + (down ? 1 : 0);
  TextOutA(dc, x, y, w->text.c_str(), int(w->text.size()));
  SelectObject(dc, old);
}

void drawstatic(Window* w, HDC dc) {
  RECT r;
  GetClientRect(w->handle, &r);
  fill(dc, 0, 0, r.right, r.bottom, GetSysColor(COLOR_BTNFACE));
  HGDIOBJ old = SelectObject(dc, controlfont(w, DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  SetTextColor(dc, GetSysColor((w->style & WS_DISABLED) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  int y = 0;
  for (const std::string& line : textlines(w->text)) {
    SIZE size{0, 0};
    // The line height comes from a fixed sample, so an empty line moves y down as far as a full
    // one.
    GetTextExtentPoint32A(dc, "Ay", 2, &size);
    int lineheight = size.cy;
    GetTextExtentPoint32A(dc, line.c_str(), int(line.size()), &size);
    int x = 0;
    // The alignment is a value in the low two bits, not a set of flags, hence the comparison. With
    // a client width of 100 and a line of 40, centred text starts at 30 and right-aligned text at
    // 60.
    if ((w->style & 3) == SS_CENTER) x = (r.right - size.cx) / 2;
    if ((w->style & 3) == SS_RIGHT) x = r.right - size.cx;
    TextOutA(dc, x, y, line.c_str(), int(line.size()));
    y += lineheight;
  }
  SelectObject(dc, old);
}

// While the mouse is captured the pointer can be left of or above the control, so the coordinates
// are read as signed and negative ones count as outside.
bool inclient(HWND hwnd, LPARAM lparam) {
  RECT r;
  GetClientRect(hwnd, &r);
  int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
  return x >= 0 && y >= 0 && x < r.right && y < r.bottom;
}

// The parent is told at once and may destroy the button while handling it. Callers therefore do
// this last and do not touch the Window afterwards.
void clicked(HWND hwnd) {
  Window* w = findwindow(hwnd);
  if (!w || !w->parent) return;
  SendMessageA(w->parent->handle, WM_COMMAND, MAKEWPARAM(WORD(w->id), BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
}

// What both controls handle alike; false when the message is not one of them.
bool common(Window* w, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  HWND hwnd = w->handle;
  switch (message) {
    case WM_SETTEXT:
      *result = DefWindowProcA(hwnd, message, wparam, lparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return true;
    case WM_SETFONT:
      // Only the handle is kept, so the font must outlive its use by the control.
      w->font = reinterpret_cast<HFONT>(wparam);
      if (lparam) InvalidateRect(hwnd, nullptr, TRUE);
      *result = 0;
      return true;
    case WM_GETFONT: *result = reinterpret_cast<LRESULT>(w->font); return true;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      *result = 0;
      return true;
    // Reports the background as erased, because both paint functions fill the whole client area
    // themselves.
    case WM_ERASEBKGND: *result = 1; return true;
    default: return false;
  }
}

}  // namespace

// Starts with one empty line, so the result is never empty. "a\r\nb\n" gives "a", "b" and a last
// empty line.
std::vector<std::string> textlines(const std::string& text) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

// Two flags hold a press: tracking means a mouse press is under way, pressed means the button is
// drawn down. The space bar sets pressed alone.
LRESULT CALLBACK buttonproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = findwindow(hwnd);
  if (!w) return 0;
  LRESULT result = 0;
  if (common(w, message, wparam, lparam, &result)) return result;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc) drawbutton(w, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      // Changing the focus can run other window procedures, so the window is looked up again
      // before it is written to.
      if (!(w = findwindow(hwnd))) return 0;
      SetCapture(hwnd);
      w->tracking = true;
      w->pressed = true;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_MOUSEMOVE:
      if (w->tracking) {
        bool inside = inclient(hwnd, lparam);
        if (inside != w->pressed) {
          w->pressed = inside;
          InvalidateRect(hwnd, nullptr, FALSE);
        }
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!w->tracking) return 0;
      // Decided before the flags are cleared, since it depends on pressed. A release outside the
      // button ends the press without a click.
      bool click = w->pressed && inclient(hwnd, lparam);
      w->tracking = false;
      w->pressed = false;
      if (GetCapture() == hwnd) ReleaseCapture();
      InvalidateRect(hwnd, nullptr, FALSE);
      if (click) clicked(hwnd);
      return 0;
    }
    case WM_KEYDOWN:
      // Repeated key-downs of a held space bar find pressed already set and do nothing.
      if (wparam == VK_SPACE && !w->pressed) {
        w->pressed = true;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_KEYUP:
      if (wparam == VK_SPACE && w->pressed) {
        w->pressed = false;
        InvalidateRect(hwnd, nullptr, FALSE);
        clicked(hwnd);
      }
      return 0;
    case WM_SETFOCUS: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    // Losing the focus cancels a press, so a later release of the button or space bar does not
    // click.
    case WM_KILLFOCUS:
      if (w->pressed || w->tracking) {
        w->pressed = w->tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case BM_CLICK:
      if (!(w->style & WS_DISABLED)) clicked(hwnd);
      return 0;
    case BM_SETSTYLE:
      // Replaces the low four bits, the button's type, and leaves the window style bits alone:
      // 0x50000000 with wparam 1 becomes 0x50000001.
      w->style = (w->style & ~DWORD(0xF)) | DWORD(wparam & 0xF);
      if (lparam) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    default: return DefWindowProcA(hwnd, message, wparam, lparam);
  }
}

LRESULT CALLBACK staticproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = findwindow(hwnd);
  if (!w) return 0;
  LRESULT result = 0;
  if (common(w, message, wparam, lparam, &result)) return result;
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc) drawstatic(w, dc);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}
