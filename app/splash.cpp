// The splash popup: its placement, its class and window, and its painting.
#include "app/splash.h"

#include <cstdlib>
#include <string>

#include "app/messagetexts.h"
#include "app/popupmessages.h"
#include "grid/builtingrids.h"
#include "lib/arith.h"
#include "lib/shortrect.h"
#include "lib/startup.h"
#include "platform/gdi.h"
#include "platform/kernel.h"

// Keeps the popup's place, size and colour as plain fields and passes place and size to the real
// window through applyposition, which does nothing until create has set created. Size and colour
// belong before create, since the class brush and the window are made from them. The visible flag
// must match the window's real state, because applyposition shows or hides by it. Painting reads
// the global splash object, not data tied to the window.
SplashWindow splash;

SplashWindow::SplashWindow() { reset(); }

SplashWindow::~SplashWindow() { freemembers(); }

void SplashWindow::reset() {
  x = y = 0;
  width = height = 100;
  colour = lightencolor(0xFF0000);
  created = visible = hasowner = 0;
  classname.set("RIVURE");
}

void SplashWindow::freemembers() {
  // The name is freed after reset, because reset sets it again.
  reset();
  classname.freetext();
}

void SplashWindow::setsizecolour(int16_t w, int16_t h, COLORREF c) {
  width = w;
  height = h;
  colour = c;
}

void SplashWindow::setowner(HWND ownerwindow) {
  owner = ownerwindow;
  hasowner = 1;
}

void SplashWindow::applyposition() {
  if (!created) return;
  // SWP_NOZORDER makes Windows ignore the null insert-after handle, so a move leaves the popup
  // topmost.
  SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | (visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void SplashWindow::moveto(int16_t px, int16_t py) {
  x = px;
  y = py;
  applyposition();
}

void SplashWindow::centreonscreen() {
  x = static_cast<int16_t>((screenwidth - width) / 2);
  // At 400 x 150 on a 1920 x 1080 screen this gives x 760 and y 465 - 20 = 445.
  y = static_cast<int16_t>((screenheight - height) / 2 - 20);
  applyposition();
}

void SplashWindow::centreonowner() {
  RECT r;
  // Without an owner, or when its rectangle cannot be read, the screen's centre is used. An owner
  // from 100 to 900 across and 50 to 650 down gives cx 500 and cy 330, so a 400 x 150 popup lands
  // at (300, 255).
  if (hasowner && GetWindowRect(owner, &r)) {
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2 - 20;
    x = static_cast<int16_t>(maxof(0, cx - width / 2));
    y = static_cast<int16_t>(maxof(0, cy - height / 2));
  } else {
    centreonscreen();
  }
  applyposition();
}

void SplashWindow::registerclass(HINSTANCE moduleinstance) {
  instance = moduleinstance;
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = splashwndproc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // The class brush takes the colour held at this moment; WM_PAINT makes its own brush from the
  // current one.
  wc.hbrBackground = CreateSolidBrush(colour);
  wc.lpszClassName = classname.getcstr();
  if (!RegisterClassA(&wc)) std::exit(0);
}

void SplashWindow::create(HINSTANCE moduleinstance) {
  registerclass(moduleinstance);
  window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, classname.getcstr(), "",
                           WS_POPUP | WS_DISABLED | WS_BORDER, x, y, width, height, nullptr, nullptr, nullptr, nullptr);
  // Must be set before the centring, or applyposition would return without moving the window.
  created = 1;
  visible = 0;
  centreonscreen();
}

void SplashWindow::show(bool on) {
  if (on) {
    if (visible) return;
    ShowWindow(window, SW_SHOW);
    visible = 1;
    // Paints at once instead of waiting for the message loop, so the popup is readable even if the
    // caller goes straight into long work.
    UpdateWindow(window);
  } else if (visible) {
    ShowWindow(window, SW_HIDE);
    visible = 0;
  }
}

void SplashWindow::showonowner(bool on) {
  if (on) {
    centreonowner();
    show(true);
  } else {
    // Hiding comes before the move, so the popup is not seen jumping.
    show(false);
    centreonowner();
  }
}

void SplashWindow::setownerandcentre(HWND ownerwindow) {
  setowner(ownerwindow);
  centreonowner();
}

void SplashWindow::showcentred(bool on) {
  if (on) {
    centreonscreen();
    show(true);
  } else {
    show(false);
    centreonscreen();
  }
}

void SplashWindow::close() {
  if (window) SendMessageA(window, WM_CLOSE, 0, 0);
}

void drawsplashtext(HDC dc) {
  HFONT font = CreateFontA(40, 20, 0, 0, 600, TRUE, FALSE, FALSE, 0, 0, 0, 0, 0, "Times New Roman");
  HGDIOBJ previous = SelectObject(dc, font);
  // With TA_CENTER the x passed is the middle of the line, 200 for a width of 400. The title
  // starts at 150 / 5 = 30 and its 40-pixel cell ends at 70, above the address at 75.
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, 0);
  const std::string title = "ZEMU " + std::to_string(editionnumber);
  TextOutA(dc, splashwidth / 2, splashheight / 5, title.c_str(), static_cast<int>(title.size()));
  const char* address = splashwebaddress();
  TextOutA(dc, splashwidth / 2, splashheight / 2, address, lstrlenA(address));
  // A font still selected into a device context cannot be deleted, so the old one goes back first.
  SelectObject(dc, previous);
  DeleteObject(font);
}

LRESULT CALLBACK splashwndproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT client;
      GetClientRect(hwnd, &client);
      HBRUSH brush = CreateSolidBrush(splash.colour);
      FillRect(dc, &client, brush);
      drawsplashtext(dc);
      DeleteObject(brush);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    default:
      if (ispopupquiet(message)) return 0;
      return DefWindowProcA(hwnd, message, wparam, lparam);
  }
}
