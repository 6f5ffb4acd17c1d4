// The main window's client size and the record of its rectangles.
#include "draw/windowgeometry.h"

// Reads a window's sizes from the system and narrows them to 16 bits. getclientsize fills the four
// globals, while WindowGeometry keeps its own separate record, which its destructor zeroes through
// clear.
int16_t clientwidth = 0, clientheight = 0, clienthalfwidth = 0, clienthalfheight = 0;
WindowGeometry windowgeometry;

void getclientsize(HWND window) {
  // Starting from zeros is what yields 0 x 0 if the call fails. A client width of 1023 gives a
  // half of 511.
  RECT client{0, 0, 0, 0};
  GetClientRect(window, &client);
  clientwidth = static_cast<int16_t>(client.right - client.left);
  clientheight = static_cast<int16_t>(client.bottom - client.top);
  clienthalfwidth = static_cast<int16_t>(clientwidth / 2);
  clienthalfheight = static_cast<int16_t>(clientheight / 2);
}

void WindowGeometry::clear() {
  windowtop = windowleft = windowwidth = windowheight = 0;
  offsety = offsetx = 0;
  clienttop = clientleft = clientw = clienth = 0;
}

// The frame and the origin are in screen coordinates, so their difference is the border and
// caption offset: frame at (100, 50), origin at (108, 82) gives offsetx 8, offsety 32.
// GetClientRect answers in client coordinates, so clienttop and clientleft come out 0.
void WindowGeometry::fill(HWND window) {
  RECT frame{0, 0, 0, 0}, client{0, 0, 0, 0};
  POINT origin{0, 0};
  GetWindowRect(window, &frame);
  ClientToScreen(window, &origin);
  GetClientRect(window, &client);
  windowtop = static_cast<int16_t>(frame.top);
  windowleft = static_cast<int16_t>(frame.left);
  windowwidth = static_cast<int16_t>(frame.right - frame.left);
  windowheight = static_cast<int16_t>(frame.bottom - frame.top);
  offsety = static_cast<int16_t>(origin.y - frame.top);
  offsetx = static_cast<int16_t>(origin.x - frame.left);
  clienttop = static_cast<int16_t>(client.top);
  clientleft = static_cast<int16_t>(client.left);
  clientw = static_cast<int16_t>(client.right - client.left);
  clienth = static_cast<int16_t>(client.bottom - client.top);
}
