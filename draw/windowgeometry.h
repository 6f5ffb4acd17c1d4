// The main window's rectangles: the client size read at creation, and a record of all of them.
#pragma once

#include <cstdint>

#include "platform/winapi.h"

// Written by getclientsize; they size the back buffer.
extern int16_t clientwidth, clientheight, clienthalfwidth, clienthalfheight;

// The client rectangle's size and its halves (truncated); 0 x 0 when the window is bad.
void getclientsize(HWND window);

struct WindowGeometry {
  int16_t windowtop = 0, windowleft = 0, windowwidth = 0, windowheight = 0;
  int16_t offsety = 0, offsetx = 0;  // client origin minus the window rectangle's top and left
  int16_t clienttop = 0, clientleft = 0, clientw = 0, clienth = 0;

  WindowGeometry() = default;
  ~WindowGeometry() { clear(); }
  WindowGeometry(const WindowGeometry&) = default;
  WindowGeometry& operator=(const WindowGeometry&) = default;

  void clear();  // all ten 0

  // Not called by the game: all ten from GetWindowRect, ClientToScreen and GetClientRect.
  void fill(HWND window);
};

// Only constructed and destroyed by the game.
extern WindowGeometry windowgeometry;
