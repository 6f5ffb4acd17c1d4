// ShortRect, the rectangle of 16-bit coordinates, and the colour helpers of the colour scheme.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ShortRect {
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
  uint8_t autonormalise;  // corner and size setters reorder so that left <= right, top <= bottom

  explicit ShortRect(int16_t n = 0);  // all 0; auto-normalise when n > 0
  ~ShortRect() {}

  void setcentredsquare(int16_t n);  // -n/2 .. n/2 on both axes (truncated)
  void setleft(int16_t v) { left = v; }
  void settop(int16_t v) { top = v; }
  void setright(int16_t v) { right = v; }
  void setbottom(int16_t v) { bottom = v; }
  void normalise();
  void setcorners(int16_t l, int16_t t, int16_t r, int16_t b);
  void setposandsize(int16_t l, int16_t t, int16_t width, int16_t height);  // 16-bit wrap
  void move(int16_t dx, int16_t dy);                                        // 16-bit wrap
};

COLORREF lightencolor(COLORREF c);  // c | 0x999999
COLORREF dimcolor(COLORREF c);      // c & 0x777777
// Grey of (100 - percent) * 255 / 100 per channel: 0 white, 100 black; percent clamped to 0..100.
COLORREF greylevel(int16_t percent);
