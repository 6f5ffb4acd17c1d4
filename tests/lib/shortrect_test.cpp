// ShortRect setters and the colour helpers.
#include "lib/shortrect.h"

#include <gtest/gtest.h>

namespace {

void expectrect(const ShortRect& r, int l, int t, int rr, int b) {
  EXPECT_EQ(r.left, l);
  EXPECT_EQ(r.top, t);
  EXPECT_EQ(r.right, rr);
  EXPECT_EQ(r.bottom, b);
}

TEST(ShortRect, CentredSquareTruncatesTowardZeroAndIsNotReordered) {
  ShortRect r(1);
  r.setcentredsquare(40);
  expectrect(r, -20, -20, 20, 20);
  // 41 / 2 truncates to 20, so an odd size gives a square one unit smaller than asked.
  r.setcentredsquare(41);
  expectrect(r, -20, -20, 20, 20);
  // -5 / 2 truncates to -2, so left becomes 2 and right -2. The sides stay inverted even though
  // this rectangle normalises itself.
  r.setcentredsquare(-5);
  expectrect(r, 2, 2, -2, -2);
}

TEST(ShortRect, CornerAndSizeSettersReorderOnlyWhenAutoNormalising) {
  ShortRect on(1);
  ShortRect off(0);
  EXPECT_EQ(on.autonormalise, 1);
  EXPECT_EQ(off.autonormalise, 0);
  expectrect(off, 0, 0, 0, 0);

  on.setcorners(10, 10, 0, 0);
  expectrect(on, 0, 0, 10, 10);
  off.setcorners(10, 10, 0, 0);
  expectrect(off, 10, 10, 0, 0);

  // The second corner is position plus size, 10 - 5 = 5. The normalising rectangle swaps 5 and 10,
  // the other keeps right below left.
  on.setposandsize(10, 20, -5, 5);
  expectrect(on, 5, 20, 10, 25);
  off.setposandsize(10, 20, -5, 5);
  expectrect(off, 10, 20, 5, 25);

  on.setleft(50);  // single-field setters store as given
  expectrect(on, 50, 20, 10, 25);
  // Moving shifts the sides without reordering them either: left 50 and right 10 become 45 and 5.
  on.move(-5, 3);
  expectrect(on, 45, 23, 5, 28);
}

TEST(ShortRect, ColourHelpers) {
  // A COLORREF holds red in its low byte, so 0x0000FF is pure red. Lightening lifts a 0 channel to
  // 0x99 and leaves 0xFF alone; dimming takes 0xFF to 0x77 and leaves 0.
  const struct {
    COLORREF in, lightened, dimmed;
  } colours[] = {{0x000000, 0x999999, 0x000000},
                 {0x0000FF, 0x9999FF, 0x000077},
                 {0xFF0000, 0xFF9999, 0x770000},
                 {0x00FFFF, 0x99FFFF, 0x007777}};
  for (const auto& c : colours) {
    EXPECT_EQ(lightencolor(c.in), c.lightened) << std::hex << c.in;
    EXPECT_EQ(dimcolor(c.in), c.dimmed) << std::hex << c.in;
  }
  // The percentage is darkness, and the channel is truncated: 50 gives 127.5, stored as 127
  // (0x7F). Values below 0 or above 100 act as those limits.
  const struct {
    int16_t percent;
    COLORREF grey;
  } greys[] = {{0, 0xFFFFFF},  {50, 0x7F7F7F},  {100, 0x000000}, {20, 0xCCCCCC},
               {30, 0xB2B2B2}, {-10, 0xFFFFFF}, {250, 0x000000}};
  for (const auto& g : greys) EXPECT_EQ(greylevel(g.percent), g.grey) << g.percent;
}

}  // namespace
