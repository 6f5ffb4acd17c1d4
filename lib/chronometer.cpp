// Chronometer: intervals on GetTickCount, accumulated in whole seconds and tenths.
#include "lib/chronometer.h"

#include <algorithm>
#include <string>

#include "lib/heapstring.h"
#include "lib/numtext.h"
#include "lib/textbuf.h"
#include "platform/kernel.h"

namespace {

// Saved times come from the settings file: sums saturate instead of overflowing.
int32_t addclamped(int32_t a, int64_t b) {
  // In 64 bits the sum cannot overflow before it is clamped: 2147483640 plus 100 comes out as
  // 2147483647.
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int16_t toshortclamped(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

}  // namespace

Chronometer::Chronometer() { reset(); }

Chronometer::~Chronometer() { reset(); }

void Chronometer::reset() {
  starttick = lasttick = GetTickCount();
  running = 0;
  seconds = tenths = 0;
  hours = minutes = secs = days = 0;
  dayson = 0;
  // Until setdayson or cleardayflags lowers this, split leaves days at 0.
  nodays = 1;
  hidesecs = 0;
}

void Chronometer::start() {
  // Starting a running watch first banks the current interval, which the new starttick would
  // otherwise wipe out.
  if (running) stop();
  starttick = lasttick = GetTickCount();
  running = 1;
}

void Chronometer::stop() {
  if (!running) return;
  lasttick = GetTickCount();
  const uint32_t elapsed = lasttick - starttick;  // unsigned: a wrap of the counter is harmless
  // Each total drops its own remainder: two intervals of 1950 ms add 38 tenths but only 2 seconds,
  // so neither field can be derived from the other.
  tenths = addclamped(tenths, elapsed / 100);
  seconds = addclamped(seconds, elapsed / 1000);
  running = 0;
}

void Chronometer::addseconds(int32_t n) { seconds = addclamped(seconds, n); }

int32_t Chronometer::getseconds() {
  if (!running) return seconds;
  lasttick = GetTickCount();
  // The running interval goes into the result and not into seconds; storing it would make stop
  // count it a second time.
  return addclamped(seconds, (lasttick - starttick) / 1000);
}

int32_t Chronometer::gettenths() {
  if (!running) return tenths;
  lasttick = GetTickCount();
  return addclamped(tenths, (lasttick - starttick) / 100);
}

void Chronometer::split() {
  const int32_t t = getseconds();
  // Peels units off from the smallest. 93784 s gives secs 4, then 1563 minutes, so minutes 3 and
  // 26 hours: hours is 26 with nodays set, else hours 2 and days 1.
  secs = static_cast<int16_t>(t % 60);
  const int32_t m = (t - secs) / 60;
  minutes = static_cast<int16_t>(m % 60);
  const int32_t h = (m - minutes) / 60;
  if (nodays) {
    hours = toshortclamped(h);
    days = 0;
  } else {
    hours = static_cast<int16_t>(h % 24);
    days = toshortclamped((h - hours) / 24);
  }
}

void Chronometer::format(HeapString& out) {
  split();
  std::string units;
  // The letters choose the parts shown, starting at the largest unit in use: 2 hours show hours
  // and minutes, 5 minutes show minutes and seconds. Shown days bring the hours along even at 0,
  // and a doubled 'h' does no harm since has only looks for presence.
  if (!nodays && days > 0) units += "jh";
  if (hours > 0)
    units += "hm";
  else if (minutes > 0)
    units += "ms";
  else
    units += "s";
  const auto has = [&units](char c) { return units.find(c) != std::string::npos; };

  std::string t;
  if (has('j') && days > 0) t.append(inttotext(days)).append("j ");
  if (has('h')) t.append(inttotext(hours)).append("h ");
  if (has('m')) t.append(padint(minutes, 2)).append("mn");
  if (has('s') && !hidesecs) t.append(" ").append(padint(secs, 2)).append("s");
  stripprefix(t.data(), "0");
  out.set(t.c_str());
}

void Chronometer::setdayson() {
  dayson = 1;
  nodays = 0;
}

void Chronometer::setdaysoff() {
  nodays = 1;
  dayson = 0;
}

// With both flags at 0, split does count days, as it does after setdayson.
void Chronometer::cleardayflags() {
  dayson = 0;
  nodays = 0;
}

void Chronometer::hideseconds() { hidesecs = 1; }

// Widened before the sign change, as the lowest int32_t has no positive counterpart. seconds is
// not touched.
void Chronometer::subtracttenths(int32_t n) { tenths = addclamped(tenths, -static_cast<int64_t>(n)); }

// Serves as a repeating timer: a running watch that has reached n starts its tenths again from
// now, while a stopped one keeps its total and answers 1 on each call with the same n.
int Chronometer::tenthselapsed(int32_t n) {
  if (gettenths() < n) return 0;
  if (running) {
    tenths = 0;
    starttick = lasttick = GetTickCount();
  }
  return 1;
}
