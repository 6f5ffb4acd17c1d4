// The demo's windows and their procedures.
#include "tools/windemo/scene.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace windemo {

namespace {

// Builds a small window scene and turns what happens to it into one-line reports for a logger.
// create makes the main window, its controls and the popup; after that the caller's message loop
// drives mainproc, which paints, polls TAB on a timer and answers the buttons. The procedures and
// accessors share these variables, so they describe one scene at a time. Call setlog before
// create, as the first paint is reported while create is still running.
void (*logline)(const char*) = nullptr;
HWND mainhandle = nullptr, popuphandle = nullptr;
int hellos = 0, ticks = 0;
bool tabheld = false;
HCURSOR crosscursor = nullptr;

void report(const char* line) {
  if (logline) logline(line);
}

// A black cross on transparent, with a white outline so it shows on any colour.
HCURSOR makecursor() {
  // 32 rows of 4 bytes make 128. An AND bit of 1 with an XOR bit of 0 leaves the screen unchanged,
  // so the cursor starts out fully transparent.
  uint8_t andplane[128], xorplane[128];
  memset(andplane, 0xFF, sizeof andplane);
  memset(xorplane, 0, sizeof xorplane);
  auto set = [&](int x, int y, bool white) {
    if (x < 0 || y < 0 || x >= 32 || y >= 32) return;
    // The leftmost pixel is the highest bit: (18, 16) gives byte 16 * 4 + 2 = 66 and bit 0x80 >> 2
    // = 0x20.
    int byte = y * 4 + x / 8, bit = 0x80 >> (x % 8);
    andplane[byte] = uint8_t(andplane[byte] & ~bit);
    if (white) xorplane[byte] = uint8_t(xorplane[byte] | bit);
  };
  for (int i = 4; i <= 28; ++i) {
    for (int d = -1; d <= 1; d += 2) {
      set(i, 16 + d, true);
      set(16 + d, i, true);
    }
  }
  for (int i = 4; i <= 28; ++i) {
    set(i, 16, false);
    set(16, i, false);
  }
  return CreateCursor(nullptr, 16, 16, 32, 32, andplane, xorplane);
}

void paintmain(HWND hwnd) {
  PAINTSTRUCT ps;
  // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  HBRUSH back = CreateSolidBrush(RGB(255, 250, 220));
  FillRect(dc, &r, back);
  DeleteObject(back);
  // A hexagon under the controls.
  POINT hex[6];
  const int cx = r.right / 2, cy = 170, rx = 26, ry = 22;
  const int dx[6] = {rx, rx / 2, -rx / 2, -rx, -rx / 2, rx / 2}, dy[6] = {0, -ry, -ry, 0, ry, ry};
  for (int i = 0; i < 6; ++i) hex[i] = POINT{cx + dx[i], cy + dy[i]};
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 255));
  HBRUSH fill = CreateSolidBrush(RGB(153, 255, 255));
  HGDIOBJ oldpen = SelectObject(dc, pen), oldbrush = SelectObject(dc, fill);
  Polygon(dc, hex, 6);
  // The old pen and brush go back first, because GDI objects must not be deleted while selected
  // into a DC.
  SelectObject(dc, oldpen);
  SelectObject(dc, oldbrush);
  DeleteObject(pen);
  DeleteObject(fill);
  EndPaint(hwnd, &ps);
  report("painted");
}

LRESULT CALLBACK mainproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: SetTimer(hwnd, 1, 500, nullptr); return 0;
    case WM_PAINT: paintmain(hwnd); return 0;
    // Claims the erase as done: paintmain fills the whole client area, so a separate erase would
    // only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_TIMER: {
      if (++ticks == 1) report("tick");
      // The keys are polled, as the game polls its digits.
      bool held = (GetAsyncKeyState(VK_TAB) & 0x8000) != 0;
      // The assignment inside the call stores the new state, so a held key is reported once and
      // not on every tick.
      if (held != tabheld) report((tabheld = held) ? "tab down" : "tab up");
      return 0;
    }
    case WM_COMMAND: {
      // The high word is the notification code and the low word the control id.
      if (HIWORD(wparam) != BN_CLICKED) return 0;
      char line[64];
      snprintf(line, sizeof line, "command %d", int(LOWORD(wparam)));
      report(line);
      HWND text = GetDlgItem(hwnd, label);
      switch (LOWORD(wparam)) {
        case hello:
          snprintf(line, sizeof line, "Hello number %d", ++hellos);
          SetWindowTextA(text, line);
          // As a tip that moves on to the next button, and a window placed on top again.
          SetWindowPos(popuphandle, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
          SetWindowPos(popuphandle, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
          SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
          break;
        case ask: {
          // Blocks until answered, but runs its own message loop, so mainproc still gets timer and
          // paint messages. Yes reports "answer 6", No "answer 7".
          int answer = MessageBoxA(nullptr, "Do you like hexagons?", question, MB_YESNO | MB_ICONQUESTION);
          SetWindowTextA(text, answer == IDYES ? "You like hexagons" : "You do not like hexagons");
          snprintf(line, sizeof line, "answer %d", answer);
          report(line);
          break;
        }
        case quit: DestroyWindow(hwnd); break;
        default: break;
      }
      return 0;
    }
    case WM_MOVING: {
      // Where the window is, as the game records it.
      RECT r;
      GetWindowRect(hwnd, &r);
      char line[64];
      snprintf(line, sizeof line, "moving %d %d", int(r.left), int(r.top));
      report(line);
      // The proposed rectangle in lparam is left as it came, so the drag is not constrained.
      return TRUE;
    }
    case WM_SIZE:
      if (wparam == SIZE_MINIMIZED) report("minimised");
      if (wparam == SIZE_RESTORED) report("restored");
      return 0;
    case WM_DESTROY:
      KillTimer(hwnd, 1);
      // The popup has no owner window, so it would not be destroyed along with the main one.
      if (popuphandle) DestroyWindow(popuphandle);
      popuphandle = nullptr;
      mainhandle = nullptr;
      PostQuitMessage(0);
      return 0;
    default: return DefWindowProcA(hwnd, message, wparam, lparam);
  }
}

// Paints only the grey ground; the text is a child control. It posts no quit message, so
// destroying the popup does not end the loop.
LRESULT CALLBACK tipproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH b = CreateSolidBrush(RGB(153, 153, 153));
    FillRect(dc, &r, b);
    DeleteObject(b);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

}  // namespace

void setlog(void (*log)(const char*)) { logline = log; }

HWND mainwindow() { return mainhandle; }
HWND popup() { return popuphandle; }

// Joins an ellipse starting at y = 10 with a full-width strip 32 pixels high, which keeps the
// caption's corners from being cut off.
HRGN makeshape() {
  HRGN shape = CreateEllipticRgn(0, 10, width, height);
  HRGN caption = CreateRectRgn(0, 0, width, 32);
  CombineRgn(shape, shape, caption, RGN_OR);
  DeleteObject(caption);
  return shape;
}

POINT buttoncentre(int id) {
  RECT r{};
  // GetWindowRect gives screen coordinates even for a child window; r starts zeroed, so an id
  // without a control yields (0, 0).
  GetWindowRect(GetDlgItem(mainhandle, id), &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

HWND create(HINSTANCE instance) {
  hellos = ticks = 0;
  tabheld = false;
  if (!crosscursor) crosscursor = makecursor();
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = mainproc;
  wc.hInstance = instance;
  wc.hIcon = wc.hIconSm = LoadIconA(nullptr, IDI_APPLICATION);
  wc.hCursor = crosscursor;
  // A class brush may be given as a system colour index plus one, which keeps index 0 distinct
  // from null.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1));
  wc.lpszClassName = "WinDemo";
  if (!RegisterClassExA(&wc)) return nullptr;
  WNDCLASSA tip{};
  tip.lpfnWndProc = tipproc;
  tip.hInstance = instance;
  tip.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  tip.lpszClassName = "WinDemoTip";
  if (!RegisterClassA(&tip)) return nullptr;

  // mainproc receives WM_CREATE inside this call, before mainhandle is set, so it must work from
  // its own hwnd argument.
  mainhandle = CreateWindowExA(0, "WinDemo", title, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, left, top, width, height,
                               nullptr, nullptr, instance, nullptr);
  if (!mainhandle) return nullptr;
  struct Button {
    int id;
    const char* caption;
    int x;
  };
  // Buttons 70 wide with gaps of 10 cover 60..130, 140..210 and 220..290, the same span as the
  // label below.
  for (const Button& b : {Button{hello, "Hello", 60}, Button{ask, "Ask", 140}, Button{quit, "Quit", 220}}) {
    // For a child window the menu argument carries the control id, which WM_COMMAND and GetDlgItem
    // use.
    CreateWindowExA(0, "button", b.caption, WS_CHILD | WS_VISIBLE | WS_BORDER, b.x, 60, 70, 26, mainhandle,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(b.id)), instance, nullptr);
  }
  HWND text =
      CreateWindowExA(0, "static", "Click a button", WS_CHILD | WS_VISIBLE | WS_BORDER | SS_CENTER, 60, 110, 230, 24,
                      mainhandle, reinterpret_cast<HMENU>(static_cast<intptr_t>(label)), instance, nullptr);
  SendMessageA(text, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  // The system owns the region after this call, so it must not be deleted or reused here.
  SetWindowRgn(mainhandle, makeshape(), FALSE);

  popuphandle = CreateWindowExA(0, "WinDemoTip", "", WS_POPUP | WS_BORDER | WS_DISABLED, left + width + 10, top + 40,
                                150, 24, nullptr, nullptr, instance, nullptr);
  HWND tiptext = CreateWindowExA(0, "static", "A tip-like popup", WS_CHILD | WS_VISIBLE | SS_CENTER, 1, 1, 146, 20,
                                 popuphandle, reinterpret_cast<HMENU>(static_cast<intptr_t>(1)), instance, nullptr);
  SendMessageA(tiptext, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);

  ShowWindow(mainhandle, SW_SHOW);
  UpdateWindow(mainhandle);
  // Shown without activation, so the main window stays the active one.
  ShowWindow(popuphandle, SW_SHOWNA);
  return mainhandle;
}

}  // namespace windemo
