// The window layer's own state: windows, classes, the queue, timers; shared by platform/user/*.cpp.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/driver.h"
#include "platform/backend/headless/headless.h"
#include "platform/gdi.h"
#include "platform/handles.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "platform/user/userinput.h"

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr, smallicon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  bool builtin = false;
  // Internal windows say what they are for; the program's windows are judged by their styles.
  bool hasdesktoptype = false;
  DesktopType desktoptype = DesktopType::normal;
};

struct Window {
  HWND handle = nullptr;
  std::string classname;
  WNDPROC proc = nullptr;
  HCURSOR classcursor = nullptr;
  HBRUSH background = nullptr;
  HICON icon = nullptr;       // small: the caption's
  HICON largeicon = nullptr;  // the desktop's
  DWORD style = 0, exstyle = 0;
  UINT classstyle = 0;
  std::string text;
  Window* parent = nullptr;       // children only
  std::vector<Window*> children;  // bottom to top
  int id = 0;
  HINSTANCE instance = nullptr;
  RECT rect{};  // screen for top-levels, parent's client for children
  bool iconic = false;
  bool topmost = false;
  HRGN shapehandle = nullptr;         // owned
  cairo_region_t* shape = nullptr;    // window coordinates; null: rectangular
  cairo_region_t* invalid = nullptr;  // client coordinates
  bool erase = false;
  bool framedirty = false;
  bool internalpaint = false;  // the first paint after showing, even when tiny
  bool destroying = false;
  bool noclose = false;    // the close box is shown disabled and closes nothing
  bool focuscues = false;  // its buttons show which one has the keyboard (boxes)
  bool inpaint = false;
  cairo_surface_t* surface = nullptr;  // top-levels only
  cairo_region_t* damage = nullptr;    // top-levels: surface area not yet presented
  void* native = nullptr;
  LONG_PTR userdata = 0;
  HFONT font = nullptr;
  // Button state.
  bool pressed = false, tracking = false;
  // Extra data of internal windows (message box, menu).
  void* extra = nullptr;
  // Minimised where no window manager can restore it: the strip that stands for it, and back.
  HWND iconstrip = nullptr, stripowner = nullptr;
};

// A raw input event, turned into a message when it is taken from the queue.
struct InputEvent {
  InputKind kind = InputKind::move;
  int x = 0, y = 0;  // screen
  int key = 0;
  DWORD time = 0;
  HWND hwnd = nullptr;  // moved: the top-level window
};

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  DWORD due;
  TIMERPROC proc;
};

struct Cursor {
  CursorImage image;
  std::vector<uint8_t> andplane, xorplane;
  int stock = 0;
  void* native = nullptr;
};

struct Icon {
  int stock = 0;  // the IDI_ number
};

struct UserState {
  std::vector<WindowClass> classes;
  std::vector<Window*> toplevels;  // bottom to top
  std::deque<MSG> posted;
  std::deque<InputEvent> input;
  std::vector<Timer> timers;
  UINT_PTR nexttimerid = 1;
  bool quitposted = false;
  int quitcode = 0;
  HWND focus = nullptr, capture = nullptr, active = nullptr;
  uint8_t keydown[256] = {};
  uint8_t keypressed[256] = {};
  POINT cursorpos{0, 0};
  HCURSOR cursor = nullptr;
  DWORD messagetime = 0;
  int framedx = 6, framedy = 32;
  int buttons = 0;  // MK_ flags of the mouse buttons held
  // Message boxes: what a test answers, and what was asked.
  std::function<int(const MessageBoxRecord&)> responder;
  std::vector<MessageBoxRecord> boxes;
  int idlestops = 0;
};

UserState& userstate();

// Windows.
Window* findwindow(HWND hwnd);
Window* toplevelof(Window* w);
bool iscaptioned(const Window* w);
bool takesfocus(const Window* w);
bool isshown(const Window* w);  // visible with every ancestor, top-level not iconic
// Non-client margins of a window: left, top, right, bottom.
void framemargins(const Window* w, int& left, int& top, int& right, int& bottom);
int windowwidth(const Window* w);
int windowheight(const Window* w);
// Where the window's (0, 0) and client (0, 0) lie on its top-level's surface.
POINT surfaceorigin(const Window* w);
POINT clientsurfaceorigin(const Window* w);
POINT clientscreenorigin(const Window* w);
void destroyallwindows();
// After a display raised a top-level: the topmost windows (popups, boxes) go back above it.
void keeptopmostabove(const Window* raised);
void resetuserstate();
// Gives back to the backend every cursor it made (before another backend takes over).
void releasecursornatives();

// Hit tests: the window and hit code at a screen point, or null when nothing of ours is there.
Window* hittest(int x, int y, int* code);
int framehittest(const Window* top, int wx, int wy);  // window coordinates of a top-level
void frameparts(const Window* top, RECT* caption, RECT* icon, RECT* minbox, RECT* closebox);

// Painting.
void invalidatewindow(Window* w, const cairo_region_t* area, bool erase, bool children);
void invalidateall(Window* w, bool erase);
bool needspaint(const Window* w);
void drawframe(Window* w);
void adddamage(Window* w, const cairo_region_t* surfacearea);
void present(Window* top);
void presentall();
void resizesurface(Window* top);
// The window's client area on its surface, clipped by its ancestors (surface coordinates).
cairo_region_t* clientclip(const Window* w);
HBRUSH backgroundbrush(HBRUSH classbrush, bool* created);
void drawstockicon(HDC dc, int x, int y, int size, int stock);
// A stock icon as size x size pixels 0xAARRGGBB, transparent around the drawing.
std::vector<uint32_t> stockiconpixels(int stock, int size);
// The stock icon an icon handle draws: the application's for none.
int iconstock(HICON icon);
// A caption bar: its colour, the stock icon in icon (none for 0) and the title beside it.
void drawcaptionbar(HDC dc, const RECT& caption, const RECT& icon, int stock, const std::string& title);

// Messages.
void removewindowmessages(HWND hwnd);
// Takes one message (PM_REMOVE); false when nothing is ready now.
bool takemessage(MSG* msg, HWND filter, UINT first, UINT last);
// How long a wait may last before the next timer is due, in ms; -1 without timers.
int nexttimeout();
// Something to do now: queued messages or input, a paint or a due timer.
bool somethingpending();
// Blocks until a message is ready; false when the backend can wait no more (no WM_QUIT taken).
bool waitmessage(MSG* msg);
void activatewindow(Window* top);
bool ismousemessage(UINT message);

// Built-in classes.
LRESULT CALLBACK buttonproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK staticproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
void registerbuiltinclasses();
// The lines of a text broken at its line feeds (carriage returns dropped); at least one.
std::vector<std::string> textlines(const std::string& text);

// Strips for minimised windows where nobody else can restore them (a display without window
// manager): a small caption at the bottom of the screen that restores its window on a click.
void showiconstrip(Window* owner);
void hideiconstrip(Window* owner);

// The small menu of the system-menu icon; runs its own loop.
void runsystemmenu(HWND owner);
