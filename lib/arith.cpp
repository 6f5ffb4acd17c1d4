// Small numeric helpers.
#include "lib/arith.h"

#include <climits>
#include <cmath>
#include <cstdlib>

// Computes small numeric results: 0-or-1 tests, extremes, range wrapping and clamping, guarded
// division, rounding and point-table transforms. Nothing is kept between calls; randomrange alone
// draws on outside state, the runtime's std::rand sequence. Where a sum or difference could leave
// 32 bits on the way, it is formed in long long and narrowed at the end. Compound helpers rest on
// the simple ones, as wraprange does on wraprangecount.
int non(int v) { return v == 0 ? 1 : 0; }
int non(char flag) { return flag == 0 ? 1 : 0; }
int iszero(int v) { return v == 0 ? 1 : 0; }
int isshortzero(int16_t v) { return v == 0 ? 1 : 0; }
int notshort(int16_t v) { return v == 0 ? 1 : 0; }
int tobool(int v) { return v != 0 ? 1 : 0; }
int toboolshort(int16_t v) { return v != 0 ? 1 : 0; }

int maxof(int a, int b) { return b < a ? a : b; }
int maxofthree(int a, int b, int c) { return maxof(maxof(a, b), c); }
int minof(int a, int b) { return a < b ? a : b; }
int minofthree(int a, int b, int c) { return minof(minof(a, b), c); }
int isbetween(int v, int lo, int hi) { return lo <= v && v <= hi ? 1 : 0; }
// Both tests give exactly 0 or 1, so the bitwise | does too; a range whose high end lies below its
// low end matches nothing.
int isinranges(int v, int lo1, int hi1, int lo2, int hi2) { return isbetween(v, lo1, hi1) | isbetween(v, lo2, hi2); }
int isequalshort(int16_t a, int16_t b) { return a == b ? 1 : 0; }
int isequal(int a, int b) { return a == b ? 1 : 0; }
int isequaleither(int v, int a, int b) { return v == a || v == b ? 1 : 0; }
int isequalany(int v, int a, int b, int c) { return v == a || v == b || v == c ? 1 : 0; }
int iseven(int v) { return v % 2 == 0 ? 1 : 0; }
// Compares with 0 and not with 1, because a negative odd number leaves -1: -3 % 2 is -1.
int isodd(int v) { return v % 2 != 0 ? 1 : 0; }

int wraprangecount(int v, int lo, int hi, int* turns) {
  if (turns) *turns = 0;
  if (hi < lo) return lo;
  // Whole spans at once: the same result as stepping span by span, without the wait.
  const long long span = static_cast<long long>(hi) - lo + 1;
  long long value = v;
  long long n = 0;
  if (value < lo) {
    // Rounds the missing spans up. For v = -7 in 1..5 the span is 5 and k = (1 + 7 + 4) / 5 = 2,
    // so the result is 3 and turns -2.
    const long long k = (lo - value + span - 1) / span;
    value += k * span;
    n = -k;
  } else if (value > hi) {
    // The mirror case: v = 11 in 1..5 gives k = (11 - 5 + 4) / 5 = 2, result 1 and turns 2.
    const long long k = (value - hi + span - 1) / span;
    value -= k * span;
    n = k;
  }
  if (turns) *turns = static_cast<int>(n);
  return static_cast<int>(value);
}

int wraprange(int v, int lo, int hi) { return wraprangecount(v, lo, hi, nullptr); }

int clampvalue(int v, int lo, int hi) {
  if (v < lo) v = lo;
  // Tested last, so hi wins when the limits are crossed: 5 with lo 10 and hi 3 becomes 10, then 3.
  if (v > hi) v = hi;
  return v;
}

int remainderof(int a, int b) {
  // Keeps a zero divisor away from the % and negative remainders out of the result: -7 by 3 gives
  // 0, not -1.
  if (a <= 0 || b <= 0) return 0;
  return a % b;
}

int quotientof(int a, int b) {
  if (a <= 0 || b <= 0) return 0;
  return a / b;
}

int getdistance(int x1, int y1, int x2, int y2) {
  // Widened before subtracting, since the distance between two far ints does not fit an int.
  const long long d = std::llabs(static_cast<long long>(x1) - x2) + std::llabs(static_cast<long long>(y1) - y2);
  return d > INT_MAX ? INT_MAX : static_cast<int>(d);
}

int16_t pickifequal(int16_t a, int16_t b, int16_t c) { return a == b ? c : b; }
int choose(char flag, int a, int b) { return flag != 0 ? a : b; }

int randomrange(int lo, int hi) {
  if (hi <= lo) return lo;
  // hi itself is excluded: 3 and 7 give a span of 4, a remainder of 0..3 and so a result of 3..6.
  const long long span = static_cast<long long>(hi) - lo;
  return static_cast<int>(lo + std::rand() % span);
}

void swapints(int* a, int* b) {
  const int t = *a;
  *a = *b;
  *b = t;
}
void swapshorts(int16_t* a, int16_t* b) {
  const int16_t t = *a;
  *a = *b;
  *b = t;
}
void swapchars(char* a, char* b) {
  const char t = *a;
  *a = *b;
  *b = t;
}

int16_t roundshort(float x) {
  // NaN fails both limit tests below and would reach the integer cast, where its result is
  // undefined.
  if (std::isnan(x)) return 0;
  const bool negative = x < 0;
  // Rounds the magnitude and restores the sign afterwards, so -2.5 becomes 3 and then -3.
  const double r = std::trunc(std::fabs(static_cast<double>(x)) + 0.5);
  if (negative) return r >= 32768.0 ? INT16_MIN : static_cast<int16_t>(-r);
  return r >= 32767.0 ? INT16_MAX : static_cast<int16_t>(r);
}

float toradians(float degrees) { return static_cast<float>(static_cast<double>(degrees) * 3.141592653589793 / 180.0); }

void offsetpoints(const int* table, POINT* out, int16_t count, int16_t dx, int16_t dy) {
  for (int i = 0; i < count; ++i) {
    // Wraps like the 32-bit sum instead of overflowing.
    out[i].x = static_cast<LONG>(static_cast<long long>(table[2 * i]) + dx);
    out[i].y = static_cast<LONG>(static_cast<long long>(table[2 * i + 1]) + dy);
  }
}

void mirrorpoints(const POINT* in, POINT* out, int16_t count) {
  for (int i = 0; i < count; ++i) {
    out[i].x = in[i].x;
    // The lowest LONG has no positive counterpart; negated in 64 bits it does not overflow, and
    // narrowing turns it back into itself.
    out[i].y = static_cast<LONG>(-static_cast<long long>(in[i].y));
  }
}
