// Minimised windows on a display without window manager: small captions at the bottom of the
// screen, as desktops showed them before task bars, each restoring its window on a click.
#include <algorithm>

#include "platform/user/userinternal.h"

namespace {

const char* const stripclass = "ZemuIconStrip";
constexpr int stripwidth = 160, stripgap = 2;

// Follows the frame's height but not below 18: framedy 26 gives 20, framedy 20 gives 18.
int stripheight() { return std::max(18, userstate().framedy - 6); }

void paintstrip(Window* w, HDC dc) {
  RECT r;
  GetClientRect(w->handle, &r);
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE), dark = GetSysColorBrush(COLOR_3DDKSHADOW);
  FillRect(dc, &r, face);
  RECT edges[4] = {{0, 0, r.right, 1},
                   {0, r.bottom - 1, r.right, r.bottom},
                   {0, 0, 1, r.bottom},
                   {r.right - 1, 0, r.right, r.bottom}};
  for (const RECT& e : edges) FillRect(dc, &e, dark);
  RECT caption{2, 2, r.right - 2, r.bottom - 2};
  // The owner is kept as a handle and looked up at each paint, so a missing owner only costs its
  // icon. The caption is the strip's own text, which DefWindowProcA updates when the owner's text
  // changes.
  Window* owner = findwindow(w->stripowner);
  // The icon is square, at most 16, and shrinks with the caption: a strip 18 high leaves a caption
  // of 14 and so an icon of 14.
  int is = std::min<int>(16, caption.bottom - caption.top);
  RECT icon{caption.left + 4, caption.top + (caption.bottom - caption.top - is) / 2, 0, 0};
  icon.right = icon.left + is;
  icon.bottom = icon.top + is;
  drawcaptionbar(dc, caption, icon, iconstock(owner ? owner->icon : nullptr), w->text);
}

LRESULT CALLBACK iconstripproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = findwindow(hwnd);
  if (!w) return 0;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc) paintstrip(w, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProcA(hwnd, message, wparam, lparam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return r;
    }
    case WM_LBUTTONDOWN: w->pressed = true; return 0;
    case WM_LBUTTONUP:
      // The restore comes as a task bar's would: the window's procedure sees SC_RESTORE.
      if (w->pressed && w->stripowner) PostMessageA(w->stripowner, WM_SYSCOMMAND, SC_RESTORE, 0);
      w->pressed = false;
      return 0;
    default: return DefWindowProcA(hwnd, message, wparam, lparam);
  }
}

}  // namespace

void showiconstrip(Window* owner) {
  if (owner->iconstrip || owner->parent) return;
  UserState& s = userstate();
  auto& classes = s.classes;
  // The class is registered when the first strip is needed and found by name after that.
  if (std::none_of(classes.begin(), classes.end(), [](const WindowClass& c) { return c.name == stripclass; })) {
    WindowClass c;
    c.name = stripclass;
    c.proc = iconstripproc;
    c.builtin = true;
    c.hasdesktoptype = true;  // a stand-in for a window, no tip
    classes.push_back(c);
  }
  // The first free place of the row along the bottom edge.
  int height = stripheight(), y = GetSystemMetrics(SM_CYSCREEN) - height - stripgap, x = stripgap;
  // The windows are not sorted by x, so each move to the right calls for another full pass. With
  // strips at 2 and 164, x ends at 326; a gap left by a restored window is filled first.
  for (bool taken = true; taken;) {
    taken = false;
    for (const Window* o : s.toplevels) {
      if (o->stripowner && o->rect.left == x) {
        taken = true;
        x += stripwidth + stripgap;
      }
    }
  }
  // Creating the strip can run window procedures, and the owner may be gone afterwards. Its handle
  // is saved so that it can be looked up again.
  HWND ownerhandle = owner->handle;
  HWND strip = CreateWindowExA(0, stripclass, owner->text.c_str(), WS_POPUP, x, y, stripwidth, height, nullptr, nullptr,
                               nullptr, nullptr);
  Window* sw = findwindow(strip);
  if (!sw || !(owner = findwindow(ownerhandle))) return;
  // Both links are set before the strip is shown, so its first paint can find the owner's icon.
  sw->stripowner = ownerhandle;
  owner->iconstrip = strip;
  ShowWindow(strip, SW_SHOWNA);
}

void hideiconstrip(Window* owner) {
  HWND strip = owner->iconstrip;
  // The links are cut on both sides before the strip is destroyed, so nothing that runs during the
  // destruction can follow them.
  owner->iconstrip = nullptr;
  if (Window* sw = findwindow(strip)) sw->stripowner = nullptr;
  if (strip) DestroyWindow(strip);
}
