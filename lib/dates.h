// Calendar and dates: leap years, weekdays and week numbers, DateRecord with its templates,
// the build date and the clock texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

struct HeapString;
class StringList;

// Weekdays run from 1 (Monday) to 7 (Sunday). Operations that write into a caller's buffer
// take its size in bytes and always terminate the text inside it.

int16_t isleapyear(int16_t year);
int16_t monthdays(int16_t year, int16_t month);  // 0 outside 1..12
int16_t weekdayofjan1(int16_t year);
int16_t weekday(int16_t year, int16_t month, int16_t day);
// Week 1 holds the year's first Thursday; days before it are in week 0.
int16_t weeknumber(int16_t year, int16_t month, int16_t day);
void frenchmonthname(char* out, size_t outsize, int16_t month);
void frenchweekdayname(char* out, size_t outsize, int16_t weekday);
void formatymd(char* out, size_t outsize, int16_t year, int16_t month, int16_t day);

// The local date and time of the last readclock: YYYYMMDD, HHMMSS and HHMM.
extern char clockdate[9];
extern char clocktime[7];
extern char clockhhmm[5];
void readclock();

int16_t quarterofmonth(int16_t month);  // 0 outside 1..12
int16_t dayofyear(int16_t year, int16_t month, int16_t day);
int16_t isvaliddate(int16_t year, int16_t month, int16_t day);
void normalisemonth(int16_t* year, int16_t* month, int16_t n);
void adddaysto(int16_t* year, int16_t* month, int16_t* day, int16_t n);
void parseymd(const char* ymd, int16_t* year, int16_t* month, int16_t* day);
void frenchweekdayshort(char* out, size_t outsize, const char* ymd);
void formatymdtext(HeapString& out, int16_t mode, const char* ymd);
void clockdatetimetext(HeapString& out);
int expandyears(StringList& out, const char* tmpl, const char* marker, int from, int to, int width);
// Options "deb=" / "from=" and "fin=" / "until="; years outside 1980..2200 (the years
// isvaliddate accepts) are brought to the nearer end, so at most 221 lines are added.
int expandyearoptions(StringList& out, const char* tmpl, const char* options);
// Mode 0 splits in UTC, mode 1 in local time; weekday 0 is Sunday, yearday is 1-based.
void splittime(int16_t mode, std::time_t value, int16_t* year, int16_t* month, int16_t* day, int16_t* hour,
               int16_t* minute, int16_t* second, int16_t* weekday, int16_t* yearday);
void formattimestamp(HeapString& out, int16_t mode, std::time_t value);

struct DateRecord {
  int16_t day;
  int16_t month;
  int16_t year;
  uint8_t builddateset;

  DateRecord();
  ~DateRecord();
  void reset();  // 1 January 2000, flag clear
  // The program's build date, once: later calls change nothing.
  void setbuilddate();
  // The same from a date in the compiler's form ("Mmm dd yyyy").
  void setbuilddatefrom(const char* compiled);
  // Tokens jj mm aa a4 ss b - / xmois xjsem ; (ignoring case); any other char gives "?".
  void format(HeapString& out, const char* tmpl) const;
  int16_t getweeknumber() const;
  int16_t getweekday() const;

  void setfromymd(const char* ymd);
  int setfromdmy(const char* text);
  void copyfrom(const DateRecord& other);
  void setdate(int16_t y, int16_t m, int16_t d);
  void getdate(int16_t* y, int16_t* m, int16_t* d) const;
  void adddays(int16_t n);
  void addmonths(int16_t n);
  void normalise();
  void setweekday(int16_t wd);
  void setday(int16_t d);
  void setlastday();
  int16_t getquarter() const;
  int16_t getmonthdays() const;
  void formatto(char* out, size_t outsize, const char* tmpl) const;
  void writeymd(char* out, size_t outsize) const;
  void getymd(HeapString& out) const;
  void writeymwithday(char* out, size_t outsize, int16_t d) const;
  void getymdweekday(HeapString& out) const;
  void writeymdweekday(char* out, size_t outsize) const;
};
