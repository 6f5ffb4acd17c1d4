// Chronometer: a stopwatch on the millisecond tick counter, formatted with "j", "h", "mn" and "s".
#pragma once

#include <cstdint>

struct HeapString;

class Chronometer {
public:
  uint32_t starttick;  // tick (ms) when the current interval started
  uint32_t lasttick;   // tick at the last reading
  int32_t seconds;     // whole seconds of the finished intervals, plus addseconds
  int32_t tenths;      // whole tenths of the finished intervals
  int16_t hours;       // of the last split
  int16_t minutes;
  int16_t secs;
  int16_t days;  // 0 while nodays is set
  uint8_t running;
  uint8_t dayson;    // what setdayson asked, for callers; the split reads nodays
  uint8_t nodays;    // the split keeps all hours
  uint8_t hidesecs;  // format leaves the seconds out

  Chronometer();
  ~Chronometer();

  void reset();
  void start();
  void stop();
  void addseconds(int32_t n);
  int32_t getseconds();
  void split();
  void format(HeapString& out);

  void setdayson();
  void setdaysoff();
  void cleardayflags();
  void hideseconds();
  void subtracttenths(int32_t n);
  int32_t gettenths();
  int tenthselapsed(int32_t n);
};
