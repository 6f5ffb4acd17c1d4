// Rotation: exact quarter turns, the window around them, and truncation toward zero.
#include "lib/rotation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct QuarterCase {
  float degrees;
  float x, y;
  float rx, ry;
  int16_t exactangle;
};

TEST(Rotation, QuarterTurnsAreExact) {
  const QuarterCase cases[] = {
      {90, 10, 3, -3, 10, 90},   {89.8f, 10, 3, -3, 10, 90}, {90.7f, 10, 3, -3, 10, 90}, {180, 10, 3, -10, -3, 180},
      {270, 10, 3, 3, -10, 270}, {450, 10, 3, -3, 10, 90},   {0, 10, 3, 10, 3, 0},       {-1.2f, 10, 3, 10, 3, 0},
      {359.8f, 10, 3, 10, 3, 0}, {720, -4, 7, -4, 7, 0},
  };
  for (const auto& c : cases) {
    Rotation r;
    r.setangle(c.degrees);
    r.setpoint(c.x, c.y);
    EXPECT_EQ(r.exact, 1) << c.degrees;
    EXPECT_EQ(r.exactangle, c.exactangle) << c.degrees;
    EXPECT_EQ(r.rotatedx(), c.rx) << c.degrees;
    EXPECT_EQ(r.rotatedy(), c.ry) << c.degrees;
  }
}

TEST(Rotation, AnglesOutsideTheWindowUseSineAndCosine) {
  // -90 lands on 271 once a quarter degree is added and truncated, so it is not exact.
  for (float deg : {-90.0f, 90.75f, 0.75f, -1.25f, 45.0f, HUGE_VALF, NAN}) {
    Rotation r;
    r.setangle(deg);
    EXPECT_EQ(r.exact, 0) << deg;
    EXPECT_EQ(r.exactangle, 0) << deg;
  }
  Rotation r;
  r.setangle(-90);
  r.setpoint(10, 3);
  EXPECT_NEAR(r.rotatedx(), 3.0f, 1e-5);
  EXPECT_NEAR(r.rotatedy(), -10.0f, 1e-5);
}

TEST(Rotation, FortyFiveDegreesTruncate) {
  Rotation r;
  r.setangle(45);
  r.setpoint(10, 0);
  EXPECT_NEAR(r.rotatedx(), 7.0710678f, 1e-5);
  EXPECT_NEAR(r.rotatedy(), 7.0710678f, 1e-5);
  EXPECT_EQ(r.getrotatedx(), 7);
  EXPECT_EQ(r.getrotatedy(), 7);
  // Negative values truncate toward zero: -6.99 gives -6.
  r.setangle(180);
  r.setpoint(6.99f, -6.99f);
  EXPECT_EQ(r.getrotatedx(), -6);
  EXPECT_EQ(r.getrotatedy(), 6);
  // An exact negation of zero gives -0.0, which reads as 0.
  r.setpoint(0, 0);
  EXPECT_EQ(r.getrotatedx(), 0);
}

TEST(Rotation, TenthsAndRadians) {
  Rotation tenths, degrees;
  tenths.setangletenths(900);
  degrees.setangle(90);
  EXPECT_EQ(tenths.degrees, 90.0f);
  EXPECT_EQ(tenths.exactangle, 90);
  tenths.setpoint(5, 2);
  degrees.setpoint(5, 2);
  EXPECT_EQ(tenths.rotatedx(), degrees.rotatedx());
  EXPECT_EQ(tenths.rotatedy(), degrees.rotatedy());

  // Radians alone leave the degrees and the exact flag as they were.
  Rotation r;
  r.setangle(30);
  r.setradians(1.0f);
  EXPECT_EQ(r.degrees, 30.0f);
  EXPECT_EQ(r.exact, 0);
  r.setpoint(1, 0);
  EXPECT_NEAR(r.rotatedx(), 0.5403023f, 1e-6);
  r.clear();
  EXPECT_EQ(r.degrees, 0.0f);
  EXPECT_EQ(r.radians, 0.0f);
}

}  // namespace
