// The narrow interface between the window layer and where windows really go (a display or memory).
#pragma once

#include <cairo.h>

#include <cstdint>

// A monochrome cursor as CreateCursor takes it: AND and XOR planes, leftmost pixel in the high bit.
struct CursorImage {
  int width = 32, height = 32, hotx = 0, hoty = 0;
  const uint8_t* andplane = nullptr;  // (width + 7) / 8 bytes per row
  const uint8_t* xorplane = nullptr;
  int stock = 0;  // 0 for an image; else the stock cursor number (32512 arrow, 32514 wait, ...)
};

// What the desktop is told a window is for (its task bar, compositor, tools).
enum class DesktopType { normal, dialog, splash, tooltip, menu };

struct DriverWindow {
  int x = 0, y = 0, width = 1, height = 1;
  bool popup = false;    // no window manager at all (override-redirect)
  bool topmost = false;  // kept above the ordinary windows
  const char* title = "";
  DesktopType type = DesktopType::normal;
  // The window's icon for the desktop: iconsize x iconsize pixels 0xAARRGGBB (not premultiplied),
  // row by row; null for none.
  const uint32_t* icon = nullptr;
  int iconsize = 0;
};

// One of these is active per process. Native objects are opaque to the window layer.
class Driver {
public:
  virtual ~Driver() = default;
  virtual const char* name() const = 0;
  // Whether someone else (a window manager and its task bar) can restore a minimised window.
  virtual bool windowmanager() const = 0;
  virtual void* createwindow(const DriverWindow& desc) = 0;
  virtual void destroywindow(void* native) = 0;
  virtual void showwindow(void* native, bool visible) = 0;
  virtual void minimisewindow(void* native) = 0;
  virtual void movewindow(void* native, int x, int y, int width, int height) = 0;
  virtual void raisewindow(void* native) = 0;
  virtual void focuswindow(void* native) = 0;
  // While on, every pointer event comes to this program, also over other programs' windows.
  virtual void grabpointer(void* native, bool on) = 0;
  virtual void settitle(void* native, const char* utf8title) = 0;
  // Window coordinates; null removes the shape.
  virtual void setshape(void* native, const cairo_region_t* shape) = 0;
  // Shows the given area (window coordinates) of the window's surface.
  virtual void present(void* native, cairo_surface_t* surface, const cairo_region_t* area) = 0;
  virtual void* createcursor(const CursorImage& image) = 0;
  virtual void destroycursor(void* native) = 0;
  virtual void setcursor(void* native) = 0;
  // Waits at most timeoutms (-1: no limit) for input and hands what came to the window layer
  // (userinput_* in platform/user/userinternal.h). False when nothing can ever come (the
  // headless backend without a script): the caller then stops waiting.
  virtual bool wait(int timeoutms) = 0;
};

// The active driver: the one installed, else x11 when DISPLAY is set (ZEMU_BACKEND=headless picks
// the headless one); without a display the program says so and exits.
Driver& activedriver();
bool hasdriver();
// Installs a driver (tests: the headless one). Every window, timer and queued message of the
// previous driver is gone first, its cursors given back, and then it is deleted.
void installdriver(Driver* driver);
