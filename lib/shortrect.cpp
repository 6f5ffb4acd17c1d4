// ShortRect and the colour helpers.
#include "lib/shortrect.h"

// Holds two corners in 16-bit coordinates and computes channel-wise colour changes. The flag
// chosen at construction makes setcorners and setposandsize finish with normalise; the other
// methods leave the corners in the order they get.
ShortRect::ShortRect(int16_t n) : left(0), top(0), right(0), bottom(0), autonormalise(n > 0 ? 1 : 0) {}

void ShortRect::setcentredsquare(int16_t n) {
  const int16_t h = static_cast<int16_t>(n / 2);
  // For n = 7, h is 3 and the sides run from -3 to 3.
  left = top = static_cast<int16_t>(-h);
  right = bottom = h;
}

void ShortRect::normalise() {
  if (right < left) {
    const int16_t t = left;
    left = right;
    right = t;
  }
  if (bottom < top) {
    const int16_t t = top;
    top = bottom;
    bottom = t;
  }
}

void ShortRect::setcorners(int16_t l, int16_t t, int16_t r, int16_t b) {
  left = l;
  top = t;
  right = r;
  bottom = b;
  if (autonormalise) normalise();
}

void ShortRect::setposandsize(int16_t l, int16_t t, int16_t width, int16_t height) {
  left = l;
  top = t;
  right = static_cast<int16_t>(l + width);
  bottom = static_cast<int16_t>(t + height);
  // With left 10 and width -4, right is 6, and normalise turns the pair into 6 and 10.
  if (autonormalise) normalise();
}

void ShortRect::move(int16_t dx, int16_t dy) {
  left = static_cast<int16_t>(left + dx);
  right = static_cast<int16_t>(right + dx);
  top = static_cast<int16_t>(top + dy);
  bottom = static_cast<int16_t>(bottom + dy);
}

// OR cannot carry between channels: each ends at 0x99 or above.
COLORREF lightencolor(COLORREF c) { return c | 0x999999u; }
COLORREF dimcolor(COLORREF c) { return c & 0x777777u; }

COLORREF greylevel(int16_t percent) {
  int p = percent;
  if (p < 0) p = 0;
  if (p > 100) p = 100;
  // Multiplying first keeps the precision: 25 percent gives 75 * 255 / 100 = 191.
  const BYTE v = static_cast<BYTE>((100 - p) * 255 / 100);
  return RGB(v, v, v);
}
