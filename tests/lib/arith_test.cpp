// Numeric helpers: wrapping, clamping, whole division, rounding, distances, point tables.
#include "lib/arith.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// Tables of inputs and expected results for the small integer and float helpers, weighted towards
// the ends of the int range, where a plain difference, negation or width would overflow. The cases
// also fix what the helpers return for input with no proper answer, such as an empty range, a zero
// divisor or NaN. Each test stands alone and shares no state with the others.
struct WrapCase {
  // Both bounds belong to the range, and v = expected + turns * (hi - lo + 1): for -721 in 0..359
  // that is 359 - 3 * 360.
  int v, lo, hi, expected, turns;
};

TEST(Arith, WrapRangeBringsValuesIntoTheRangeAndCountsTurns) {
  const WrapCase cases[] = {
      {0, 1, 7, 7, -1},
      {8, 1, 7, 1, 1},
      {15, 1, 7, 1, 2},
      {-6, 1, 7, 1, -1},
      {7, 1, 7, 7, 0},
      {1, 1, 7, 1, 0},
      {360, 0, 359, 0, 1},
      {-1, 0, 359, 359, -1},
      {-721, 0, 359, 359, -3},
      {5, 5, 5, 5, 0},
      {9, 5, 5, 5, 4},
      {INT_MAX, 0, 359, INT_MAX % 360, INT_MAX / 360},
      {INT_MIN, INT_MIN, INT_MAX, INT_MIN, 0},
      {INT_MIN, 0, 9, 2, -214748365},
  };
  for (const WrapCase& c : cases) {
    // Starts at a value no case expects, so a call that fails to write turns is noticed.
    int turns = 99;
    EXPECT_EQ(wraprangecount(c.v, c.lo, c.hi, &turns), c.expected) << c.v << " " << c.lo << ".." << c.hi;
    EXPECT_EQ(turns, c.turns) << c.v << " " << c.lo << ".." << c.hi;
    EXPECT_EQ(wraprange(c.v, c.lo, c.hi), c.expected);
  }
}

TEST(Arith, WrapRangeOnAnEmptyRangeReturnsAtOnce) {
  int turns = 99;
  // With lo above hi the result is lo and no turns are counted.
  EXPECT_EQ(wraprangecount(3, 7, 1, &turns), 7);
  EXPECT_EQ(turns, 0);
  EXPECT_EQ(wraprange(100, 10, 9), 10);
  EXPECT_EQ(wraprange(INT_MIN, INT_MAX, INT_MIN), INT_MAX);
}

TEST(Arith, ClampValueLetsHiWinOverLo) {
  // The last two cases have lo above hi; the upper bound is applied last, so both give 1.
  const int cases[][4] = {{5, 1, 3, 3}, {-2, 1, 3, 1}, {2, 1, 3, 2}, {0, 5, 1, 1}, {9, 5, 1, 1}};
  for (const auto& c : cases) EXPECT_EQ(clampvalue(c[0], c[1], c[2]), c[3]) << c[0];
}

TEST(Arith, RemainderAndQuotientOnlyForPositiveOperands) {
  const int cases[][4] = {
      // a, b, remainder, quotient
      {2000, 400, 0, 5},
      {1900, 400, 300, 4},
      {0, 4, 0, 0},
      {7, 7, 0, 1},
      {3, 7, 3, 0},
      {-8, 4, 0, 0},
      {8, 0, 0, 0},
      {8, -3, 0, 0},
      {INT_MAX, 30000000, INT_MAX % 30000000, INT_MAX / 30000000},
      {INT_MAX, INT_MAX - 1, 1, 1},
  };
  // A zero or negative operand on either side gives 0 for both functions, so no division by zero
  // takes place.
  for (const auto& c : cases) {
    EXPECT_EQ(remainderof(c[0], c[1]), c[2]) << c[0] << " mod " << c[1];
    EXPECT_EQ(quotientof(c[0], c[1]), c[3]) << c[0] << " / " << c[1];
  }
}

TEST(Arith, RoundShortRoundsHalvesAwayFromZeroAndSaturates) {
  const struct {
    float x;
    int16_t expected;
  } cases[] = {{2.5f, 3},         {-2.5f, -3},   {2.49f, 2},          {-0.4f, 0},      {0.5f, 1},         {-0.5f, -1},
               {32767.4f, 32767}, {1e9f, 32767}, {-32768.0f, -32768}, {-1e9f, -32768}, {INFINITY, 32767}, {NAN, 0}};
  // Halves go away from zero, not to the even neighbour: 2.5 gives 3. Values beyond int16_t stop
  // at its limits, and NaN gives 0.
  for (const auto& c : cases) EXPECT_EQ(roundshort(c.x), c.expected) << c.x;
}

TEST(Arith, ToRadiansIsComputedInDouble) {
  // Compared exactly, so the result must be the double value rounded to float once.
  EXPECT_EQ(toradians(180.0f), static_cast<float>(3.141592653589793));
  EXPECT_EQ(toradians(90.0f), static_cast<float>(3.141592653589793 / 2));
}

TEST(Arith, DistanceIsManhattanAndSaturates) {
  EXPECT_EQ(getdistance(1, 2, 4, -2), 7);
  EXPECT_EQ(getdistance(4, -2, 1, 2), 7);
  // The true distance is 2^32 - 1, which does not fit an int.
  EXPECT_EQ(getdistance(INT_MIN, 0, INT_MAX, 0), INT_MAX);
}

TEST(Arith, ParityOfNegativeValuesFollowsTheirAbsoluteValue) {
  const int cases[][2] = {{-3, 1}, {-4, 0}, {0, 0}, {7, 1}, {INT_MIN, 0}, {INT_MAX, 1}};
  for (const auto& c : cases) {
    // In C++ -3 % 2 is -1, so a bare remainder would not be the flag 1 expected here.
    EXPECT_EQ(isodd(c[0]), c[1]) << c[0];
    EXPECT_EQ(iseven(c[0]), 1 - c[1]) << c[0];
  }
}

TEST(Arith, FlagsAreExactlyZeroOrOneAndShortFormsIgnoreHighBits) {
  EXPECT_EQ(non(0), 1);
  EXPECT_EQ(non(-5), 0);
  EXPECT_EQ(non('\0'), 1);
  EXPECT_EQ(non('\x80'), 0);
  EXPECT_EQ(tobool(-5), 1);
  EXPECT_EQ(tobool(0), 0);
  // The cast keeps the low 16 bits: 0x10000 becomes 0 and 0x1FFFF becomes -1.
  EXPECT_EQ(isshortzero(static_cast<int16_t>(0x10000)), 1);
  EXPECT_EQ(toboolshort(static_cast<int16_t>(0x10000)), 0);
  EXPECT_EQ(isequalshort(static_cast<int16_t>(0x1FFFF), -1), 1);
  EXPECT_EQ(isinranges('c', 'A', 'F', 'a', 'f'), 1);
  EXPECT_EQ(isinranges('g', 'A', 'F', 'a', 'f'), 0);
  EXPECT_EQ(pickifequal(3, 3, 9), 9);
  // When the first two differ, the second is returned.
  EXPECT_EQ(pickifequal(3, 4, 9), 4);
  EXPECT_EQ(choose('\x80', 1, 2), 1);
}

TEST(Arith, RandomRangeStaysInsideAndNeverDividesByZero) {
  for (int i = 0; i < 200; ++i) {
    const int v = randomrange(-3, 2);
    EXPECT_GE(v, -3);
    // The upper bound is excluded: -3..2 yields -3 to 1.
    EXPECT_LE(v, 1);
  }
  EXPECT_EQ(randomrange(5, 5), 5);
  EXPECT_EQ(randomrange(5, 1), 5);
  const int wide = randomrange(INT_MIN, INT_MAX);
  EXPECT_LT(wide, INT_MAX);
}

TEST(Arith, OffsetPointsWritesExactlyCountPoints) {
  const int table[] = {1, 2, -3, 4, 100, 100};
  POINT out[3] = {{7, 7}, {7, 7}, {7, 7}};
  // With a count of 0 nothing may be written.
  offsetpoints(table, out, 0, 10, 20);
  EXPECT_EQ(out[0].x, 7);
  // The table holds x, y pairs: -3, 4 moved by 10, -20 is 7, -16. The third point keeps its 7, 7,
  // which shows that writing stopped at the count.
  offsetpoints(table, out, 2, 10, -20);
  EXPECT_EQ(out[0].x, 11);
  EXPECT_EQ(out[0].y, -18);
  EXPECT_EQ(out[1].x, 7);
  EXPECT_EQ(out[1].y, -16);
  EXPECT_EQ(out[2].x, 7);
  EXPECT_EQ(out[2].y, 7);

  // Only y changes sign, and the point past the count is left alone.
  mirrorpoints(out, out, 2);  // in place
  EXPECT_EQ(out[0].x, 11);
  EXPECT_EQ(out[0].y, 18);
  EXPECT_EQ(out[1].y, 16);
  EXPECT_EQ(out[2].y, 7);
}

}  // namespace
