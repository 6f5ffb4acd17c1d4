// RegionHolder, the builder of window shapes: a region grown by rectangles, ellipses, polygons
// and other holders, with the client area's offset inside the window rectangle.
//
// Regions are in window coordinates. Every addition makes the shape as a region of its own,
// combines it into `region` through a temporary copy, and deletes it; a shape whose region
// cannot be made (a polygon of fewer than three points, a bad handle) adds nothing. The holder
// owns `region` and never gives it away: SetWindowRgn takes a copy.
#pragma once

#include <cstdint>

#include "platform/winapi.h"

class RegionHolder {
public:
  HRGN region = nullptr;  // the region built so far
  int16_t dx = 6;         // client area's left edge minus the window rectangle's
  uint16_t dy = 32;       // client area's top edge minus the window rectangle's
  uint8_t owned = 0;      // region is deleted when the holder lets it go

  // An empty region; the client offset of the window, or (6, 32) without one.
  explicit RegionHolder(HWND window = nullptr);
  ~RegionHolder() { freeregion(); }
  RegionHolder(const RegionHolder&) = delete;
  RegionHolder& operator=(const RegionHolder&) = delete;

  void createregion();  // frees the owned region, then a new empty one
  void freeregion();    // deletes the region when owned
  void setclientoffset(HWND window);
  void addrect(int16_t x, int16_t y, int16_t w, int16_t h);       // (x, y) to (x + w, y + h)
  void addellipse(int16_t cx, int16_t cy, int16_t w, int16_t h);  // box around the centre, halves truncated
  void addpolygon(const POINT* points, int16_t count);            // ALTERNATE fill
  void addregion(const RegionHolder& other);                      // region OR other's
  void intersectregion(const RegionHolder& other);                // region AND other's

  // ---- Not called by the game
  void addregionhandle(HRGN handle);  // OR it in, then delete it
  void addcentredrect(int16_t cx, int16_t cy, int16_t w, int16_t h);
  void ensureregion();  // an empty region when none is owned
  void offsetregion(int16_t x, int16_t y);
  void resetregion();  // freeregion, then ensureregion

private:
  void combinewith(HRGN other, int mode);
  void addshape(HRGN shape);
};

// The main window's shape and the board's shape, both built without a window.
extern RegionHolder windowregion;
extern RegionHolder boardregion;
