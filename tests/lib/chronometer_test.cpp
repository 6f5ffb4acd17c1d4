// Tests of the chronometer, driven by the fake tick clock.
#include "lib/chronometer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "lib/heapstring.h"
#include "platform/testing.h"

namespace {

// The fixture replaces the tick clock with a fake one that starts at 1000 and puts the real one
// back afterwards, so time passes only when a test calls advanceclock with milliseconds. A
// Chronometer collects time from start and stop intervals, or directly from addseconds, and split
// or format turns the total into days, hours, minutes and seconds. The tests read both the public
// fields, which hold closed intervals, and the getters, which also count a running one.
class ChronometerTest : public ::testing::Test {
protected:
  void SetUp() override { platformtest::usefakeclock(1000); }
  void TearDown() override { platformtest::userealclock(); }

  static std::string formatted(Chronometer& c) {
    HeapString out;
    c.format(out);
    return out.getcstr();
  }
};

// Seconds are dropped once there are hours: 3725 gives "1h 02mn". INT32_MAX seconds are 596523
// hours, 14 minutes and 7 seconds, so the hours are clamped while the minutes stay exact.
TEST_F(ChronometerTest, FormatsElapsedTime) {
  struct {
    int32_t seconds;
    const char* text;
  } cases[] = {
      {0, "0s"},
      {7, "7s"},
      {17, " 17s"},
      {65, "1mn 05s"},
      {600, "10mn 00s"},
      {3600 + 120 + 5, "1h 02mn"},
      {25 * 3600, "25h 00mn"},
      {-5, " -5s"},
      {INT32_MAX, "32767h 14mn"},  // hours held at the 16-bit room
  };
  for (auto c : cases) {
    Chronometer chrono;
    chrono.addseconds(c.seconds);
    EXPECT_EQ(formatted(chrono), c.text) << c.seconds;
  }
}

// With days on, the seconds disappear when the hours are not zero: 3 hours hide the 03s that 0
// hours leave visible. Zero minutes are left out, as in "3j 0h  07s".
TEST_F(ChronometerTest, DaysWhenAsked) {
  struct {
    int32_t seconds;
    bool hide;
    const char* text;
  } cases[] = {
      {86400 + 5 * 60 + 3, false, "1j 0h 05mn 03s"},
      {86400 + 3 * 3600 + 5 * 60 + 3, false, "1j 3h 05mn"},
      {65, true, "1mn"},
      {3 * 86400 + 7, false, "3j 0h  07s"},
  };
  for (auto c : cases) {
    Chronometer chrono;
    chrono.setdayson();
    if (c.hide) chrono.hideseconds();
    chrono.addseconds(c.seconds);
    EXPECT_EQ(formatted(chrono), c.text) << c.seconds;
  }
  Chronometer chrono;
  chrono.addseconds(2 * 86400);
  chrono.setdaysoff();
  chrono.split();
  EXPECT_EQ(chrono.hours, 48);
  EXPECT_EQ(chrono.days, 0);
  // Without the day flags the same 172800 seconds split into 2 days and 0 hours instead of 48
  // hours.
  chrono.cleardayflags();
  chrono.split();
  EXPECT_EQ(chrono.hours, 0);
  EXPECT_EQ(chrono.days, 2);
}

TEST_F(ChronometerTest, IntervalsAccumulateWholeSecondsAndTenths) {
  Chronometer chrono;
  chrono.start();
  platformtest::advanceclock(2900);
  EXPECT_EQ(chrono.getseconds(), 2);
  chrono.stop();
  EXPECT_EQ(chrono.seconds, 2);
  EXPECT_EQ(chrono.tenths, 29);
  chrono.start();
  platformtest::advanceclock(500);
  chrono.stop();
  // Seconds and tenths are cut off separately for each interval. The 500 ms add 0 whole seconds
  // but 5 tenths, so 34 tenths stand beside 2 seconds.
  EXPECT_EQ(chrono.seconds, 2);
  EXPECT_EQ(chrono.tenths, 34);
  platformtest::advanceclock(10000);  // stopped: nothing counts
  chrono.stop();
  EXPECT_EQ(chrono.getseconds(), 2);
  EXPECT_EQ(chrono.gettenths(), 34);
  EXPECT_EQ(chrono.running, 0);

  chrono.start();
  platformtest::advanceclock(1500);
  chrono.start();  // a restart closes the running interval first
  platformtest::advanceclock(1500);
  chrono.stop();
  // Two intervals of 1500 ms add 1 second each to the 2 already there; one interval of 3000 ms
  // would have added 3.
  EXPECT_EQ(chrono.seconds, 4);
  chrono.reset();
  EXPECT_EQ(chrono.getseconds(), 0);
  EXPECT_EQ(chrono.nodays, 1);
}

TEST_F(ChronometerTest, TickCounterWrapWithinAnInterval) {
  // The start lies 256 ticks before the wrap, so the clock ends at 2744. The unsigned difference
  // is still 3000.
  platformtest::usefakeclock(0xFFFFFF00u);
  Chronometer chrono;
  chrono.start();
  platformtest::advanceclock(3000);  // wraps through 0
  EXPECT_EQ(chrono.getseconds(), 3);
  chrono.stop();
  EXPECT_EQ(chrono.tenths, 30);
}

TEST_F(ChronometerTest, SavedTimesOutOfRangeDoNotOverflow) {
  Chronometer chrono;
  chrono.addseconds(INT32_MAX);
  chrono.addseconds(INT32_MAX);
  EXPECT_EQ(chrono.getseconds(), INT32_MAX);
  chrono.start();
  platformtest::advanceclock(5000);
  EXPECT_EQ(chrono.getseconds(), INT32_MAX);
  chrono.stop();
  EXPECT_EQ(chrono.seconds, INT32_MAX);
  // From INT32_MAX this leads to -1, and the next call would pass the lower limit and is held
  // there.
  chrono.addseconds(INT32_MIN);
  chrono.addseconds(INT32_MIN);
  EXPECT_EQ(chrono.getseconds(), INT32_MIN);
  chrono.split();
  EXPECT_EQ(chrono.hours, INT16_MIN);
  // Subtracting INT32_MIN adds 2147483648, which does not fit in 32 bits, so the tenths stop at
  // INT32_MAX.
  chrono.subtracttenths(INT32_MIN);
  EXPECT_EQ(chrono.gettenths(), INT32_MAX);
}

TEST_F(ChronometerTest, RepeatingTenthsInterval) {
  Chronometer chrono;
  chrono.start();
  platformtest::advanceclock(400);
  // Too early, so the interval runs on; the next 100 ms complete the 5 tenths.
  EXPECT_EQ(chrono.tenthselapsed(5), 0);
  platformtest::advanceclock(100);
  EXPECT_EQ(chrono.tenthselapsed(5), 1);
  EXPECT_EQ(chrono.gettenths(), 0);  // the interval restarted
  platformtest::advanceclock(300);
  EXPECT_EQ(chrono.gettenths(), 3);
  chrono.subtracttenths(2);
  EXPECT_EQ(chrono.gettenths(), 1);
}

}  // namespace
