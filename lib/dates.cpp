// Calendar and dates: the Gregorian calendar counted from Saturday 1 January 2000.
#include "lib/dates.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "lib/arith.h"
#include "lib/commatext.h"
#include "lib/heapstring.h"
#include "lib/numtext.h"
#include "lib/stringlist.h"
#include "lib/textbuf.h"

// Does date arithmetic on year, month and day fields, converts them to and from yyyymmdd texts,
// and expands date templates. Weekdays run from 1 Monday to 7 Sunday, except in splittime, which
// hands out the C library's 0 Sunday to 6 Saturday. The walks rest on monthdays and weekdayofjan1,
// and DateRecord wraps them around one stored date. readclock fills the three clock texts; until
// it has run they hold letters, which read as year 0, so it must come before clockdatetimetext and
// expandyearoptions.
char clockdate[9] = "aaaammjj";
char clocktime[7] = "hhmmss";
char clockhhmm[5] = "hhmm";

namespace {

const char* const monthnames[] = {"janvier", "fevrier", "mars",      "avril",   "mai",      "juin",
                                  "juillet", "aout",    "septembre", "octobre", "novembre", "decembre"};
const char* const weekdaynames[] = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};
// An item's position gives the month number. The names are English because __DATE__ writes them
// so.
const char* const buildmonths = "jan,feb,mar,apr,may,jun,jul,aug,sep,oct,nov,dec";
// Two letters per day, found at 2 * (weekday - 1): Wednesday, 3, is at offset 4, "me". Every entry
// must keep that width or the later ones shift.
const char* const weekdayshort = "lumamejevesadi";
// Three letters per month, found at 3 * (month - 1): month 8 is at offset 21, "AOU".
const char* const monthshort = "JANFEVMARAVRMAIJUNJULAOUSEPOCTNOVDEC";

// The years the calendar handles; a year option outside them is brought back inside, so
// that a damaged option cannot ask for millions of lines.
const int firstyear = 1980;
// isvaliddate uses the same two bounds, so a date in 1979 is refused there although the arithmetic
// can still handle it.
const int lastyear = 2200;

// Copies text into a caller's buffer of outsize bytes, cut to fit and always terminated.
void copyout(char* out, size_t outsize, const char* text) {
  if (!out || outsize == 0) return;
  const size_t n = std::min(std::strlen(text), outsize - 1);
  std::memcpy(out, text, n);
  out[n] = '\0';
}

// Item n (1-based) of a name table; n <= 1 gives the first, n past the end "".
const char* pickname(const char* const* names, int count, int n) {
  if (n <= 1) return names[0];
  return n <= count ? names[n - 1] : "";
}

// The number in the n chars from the 1-based position pos: optional sign, then digits.
int fieldint(const char* text, int pos, int n) {
  const int len = static_cast<int>(std::strlen(text));
  // A field past the end reads as 0: parseymd on "2024" gives month 0 and day 0, which isvaliddate
  // then refuses.
  if (pos < 1 || pos > len || n <= 0) return 0;
  std::string field(text + pos - 1, static_cast<size_t>(minof(n, len - pos + 1)));
  size_t i = field.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  bool negative = false;
  if (field[i] == '+' || field[i] == '-') {
    negative = field[i] == '-';
    // Spaces may stand between sign and digits, so "- 5" is -5.
    i = field.find_first_not_of(' ', i + 1);
    if (i == std::string::npos) return 0;
  }
  // Saturates like the comma reader: a long digit run must not overflow.
  long long v = 0;
  for (; i < field.size() && isdigitchar(field[i]); ++i) v = std::min(v * 10 + (field[i] - '0'), 2147483648LL);
  return static_cast<int>(
      std::clamp(negative ? -v : v, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

std::string ymdtext(int year, int month, int day) {
  char buf[40];
  // The widths are minimums: a year of five digits makes the text longer than eight characters.
  // The buffer holds three ints at their longest, 11 characters each.
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", year, month, day);
  return buf;
}

int16_t toshort(int v) { return static_cast<int16_t>(clampvalue(v, INT16_MIN, INT16_MAX)); }

}  // namespace

int16_t isleapyear(int16_t year) {
  // The result is exactly 0 or 1; monthdays and weekdayofjan1 add it as a day count.
  return remainderof(year, 4) == 0 && (remainderof(year, 100) != 0 || remainderof(year, 400) == 0);
}

int16_t monthdays(int16_t year, int16_t month) {
  switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12: return 31;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return static_cast<int16_t>(28 + isleapyear(year));
    // A length of 0 marks a month outside 1..12: isvaliddate then accepts no day, and setday
    // normalises first.
    default: return 0;
  }
}

int16_t weekdayofjan1(int16_t year) {
  int y = 2000;
  // 1 January 2000 was a Saturday, day 6.
  int w = 6;
  while (year < y) {
    --y;
    // A year moves the weekday by one, a leap year by two, since 365 is 52 weeks and a day. The
    // year crossed is the one tested, hence the decrement first: 1999 gives 6 - 1 = 5, a Friday.
    w -= 1 + isleapyear(static_cast<int16_t>(y));
  }
  while (y < year) {
    // Going forward, the year being left is the one crossed, so the test comes before the
    // increment: 2001 gives 6 + 2 = 8, which wraps to 1, a Monday.
    w += 1 + isleapyear(static_cast<int16_t>(y));
    ++y;
  }
  return static_cast<int16_t>(wraprange(w, 1, 7));
}

int16_t weekday(int16_t year, int16_t month, int16_t day) {
  int w = weekdayofjan1(year) + day - 1;
  // Taking off 28, four whole weeks, leaves the weekday unchanged. For 1 March 2024, 1 January is
  // 1, January adds 3 and February 1, which gives 5, a Friday.
  for (int i = 1; i < month; ++i) w += monthdays(year, static_cast<int16_t>(i)) - 28;
  return static_cast<int16_t>(wraprange(w, 1, 7));
}

int16_t weeknumber(int16_t year, int16_t month, int16_t day) {
  const int w0 = weekdayofjan1(year);
  // The week holding 1 January counts as week 1 only when that day is Monday to Thursday;
  // otherwise its days get 0. Numbers never pass into a neighbouring year: 31 December 2024 gives
  // 53.
  int count = w0 <= 4 ? 1 : 0;
  int w = w0;
  for (int i = 1; i < month; ++i) w += monthdays(year, static_cast<int16_t>(i));
  w += day - 1;
  if (w > 7) {
    // For w = 8 this is 7 / 7 = 1 step, for w = 14 it is 13 / 7 = 1, and for w = 15 it is 2.
    const int weeks = (w - 7 + 6) / 7;  // the steps of 7 that bring w into 1..7
    w -= 7 * weeks;
    count += weeks;
  }
  return toshort(count);
}

void frenchmonthname(char* out, size_t outsize, int16_t month) {
  copyout(out, outsize, pickname(monthnames, 12, month));
}

void frenchweekdayname(char* out, size_t outsize, int16_t wd) { copyout(out, outsize, pickname(weekdaynames, 7, wd)); }

void formatymd(char* out, size_t outsize, int16_t year, int16_t month, int16_t day) {
  copyout(out, outsize, ymdtext(year, month, day).c_str());
}

void readclock() {
  // One reading of the clock serves all three texts, so they agree even at midnight.
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  // On failure the clock texts keep what they held before.
  if (!localtime_r(&now, &t)) return;
  // Each field is cut to its room, so a far-off year cannot spill over the next text.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  copyout(clockdate, sizeof clockdate, buf);
  std::snprintf(buf, sizeof buf, "%02d%02d%02d", t.tm_hour, t.tm_min, t.tm_sec);
  copyout(clocktime, sizeof clocktime, buf);
  std::snprintf(buf, sizeof buf, "%02d%02d", t.tm_hour, t.tm_min);
  copyout(clockhhmm, sizeof clockhhmm, buf);
}

int16_t quarterofmonth(int16_t month) {
  if (month < 1 || month > 12) return 0;
  return static_cast<int16_t>((month - 1) / 3 + 1);
}

int16_t dayofyear(int16_t year, int16_t month, int16_t day) {
  int n = day;
  // 1 March 2024 is 1 + 31 + 29 = 61.
  for (int i = 1; i < month; ++i) n += monthdays(year, static_cast<int16_t>(i));
  return toshort(n);
}

int16_t isvaliddate(int16_t year, int16_t month, int16_t day) {
  return isbetween(year, firstyear, lastyear) && isbetween(month, 1, 12) && isbetween(day, 1, monthdays(year, month));
}

void normalisemonth(int16_t* year, int16_t* month, int16_t n) {
  int y = *year;
  // The sum is made in int, so it cannot overflow. Month 1 with n = -1 gives 0, which becomes 12
  // of the year before; n = 0 just repairs a month out of range.
  int m = *month + n;
  while (m <= 0) {
    m += 12;
    --y;
  }
  while (m > 12) {
    m -= 12;
    ++y;
  }
  *year = toshort(y);
  *month = static_cast<int16_t>(m);
}

void adddaysto(int16_t* year, int16_t* month, int16_t* day, int16_t n) {
  int d = *day + n;
  while (d <= 0) {
    // Going back, the month steps first, because the days to add are those of the month entered: 1
    // March 2024 minus one day is day 0, then February with 0 + 29 = 29.
    normalisemonth(year, month, -1);
    d += monthdays(*year, *month);
  }
  while (d > monthdays(*year, *month)) {
    // Going forward, the length of the month being left comes off before the step: 31 January plus
    // one is 32 - 31 = 1, then February. The month must be within 1..12 on entry, or its length is
    // 0.
    d -= monthdays(*year, *month);
    normalisemonth(year, month, 1);
  }
  *day = static_cast<int16_t>(d);
}

void parseymd(const char* ymd, int16_t* year, int16_t* month, int16_t* day) {
  if (!ymd) ymd = "";
  *year = toshort(fieldint(ymd, 1, 4));
  *month = toshort(fieldint(ymd, 5, 2));
  *day = toshort(fieldint(ymd, 7, 2));
}

void frenchweekdayshort(char* out, size_t outsize, const char* ymd) {
  int16_t y, m, d;
  parseymd(ymd, &y, &m, &d);
  // An impossible date such as "20230229" gives an empty text, as does a year outside the
  // calendar's bounds.
  if (!isvaliddate(y, m, d)) {
    copyout(out, outsize, "");
    return;
  }
  const int w = weekday(y, m, d);
  copyout(out, outsize, std::string(weekdayshort + 2 * (w - 1), 2).c_str());
}

void formatymdtext(HeapString& out, int16_t mode, const char* ymd) {
  int16_t y, m, d;
  parseymd(ymd, &y, &m, &d);
  std::string t = padint(d, 2);
  t += "-";
  // Mode 3 writes the month in letters, or "xxx" when it is out of range; the other modes show the
  // number as it stands.
  if (mode == 3)
    t += isbetween(m, 1, 12) ? std::string(monthshort + 3 * (m - 1), 3) : std::string("xxx");
  else
    t += padint(m, 2);
  t += "-";
  t += padint(y, 4);
  out.set(t.c_str());
}

void clockdatetimetext(HeapString& out) {
  formatymdtext(out, 3, clockdate);
  const std::string hms(clocktime);
  out.append(" - ");
  // clocktime holds at least six characters even before readclock has run, so both substr
  // positions exist.
  out.append(hms.substr(0, 2).c_str());
  out.append("h");
  out.append(hms.substr(2, 2).c_str());
}

int expandyears(StringList& out, const char* tmpl, const char* marker, int from, int to, int width) {
  out.clear();
  // out has been cleared by now, so a result of 0 goes with an empty list.
  if (!tmpl || !marker || !*marker || !findcase(tmpl, marker) || to < from) return 0;
  int added = 0;
  for (int year = from; year <= to; ++year) {
    HeapString line;
    // Each line starts again from the template, because the replacement uses up the markers.
    line.set(tmpl);
    const std::string number = width <= 0 ? std::string(inttotext(year)) : std::string(padint(year, width));
    line.replaceall(marker, number.c_str());
    out.addtext(line.getcstr());
    added = 1;
  }
  return added;
}

int expandyearoptions(StringList& out, const char* tmpl, const char* options) {
  // Here and at the other early return out keeps its old lines, unlike a 0 from expandyears.
  if (!tmpl || !findcase(tmpl, "<annee>")) return 0;
  int from = fieldint(clockdate, 1, 4);
  // Both ends start at the clock's year, so one option alone moves just its own end: "deb=2020"
  // runs from 2020 to the current year.
  int to = from;
  bool found = false;
  std::string list(orempty(options));
  // Just the first two items are looked at, in either order.
  for (int k = 0; k < 2 && !list.empty(); ++k) {
    HeapString item;
    item.popitem(list.data());
    // popitem shortens the text inside the string's buffer without changing its size, so the size
    // has to follow or empty() would never become true.
    list.resize(std::strlen(list.c_str()));
    char* t = item.getcstr();
    if (stripprefix(t, "deb=") || stripprefix(t, "from=")) {
      // stripprefix has removed the key in place, so t now starts at the number.
      from = fieldint(t, 1, static_cast<int>(std::strlen(t)));
      found = true;
    } else if (stripprefix(t, "fin=") || stripprefix(t, "until=")) {
      to = fieldint(t, 1, static_cast<int>(std::strlen(t)));
      found = true;
    }
  }
  if (!found) return 0;
  from = clampvalue(from, firstyear, lastyear);
  to = clampvalue(to, firstyear, lastyear);
  // A start after the end gives 0 and an empty out.
  return expandyears(out, tmpl, "<annee>", from, to, 4);
}

void splittime(int16_t mode, std::time_t value, int16_t* year, int16_t* month, int16_t* day, int16_t* hour,
               int16_t* minute, int16_t* second, int16_t* wd, int16_t* yearday) {
  std::tm t{};
  const bool ok = mode == 0 ? gmtime_r(&value, &t) != nullptr : localtime_r(&value, &t) != nullptr;
  // A time that cannot be converted comes out as year 1900, month 1, day 0, with all clock fields
  // 0.
  if (!ok) t = std::tm{};
  *year = toshort(t.tm_year + 1900);
  *month = static_cast<int16_t>(t.tm_mon + 1);
  *day = static_cast<int16_t>(t.tm_mday);
  *hour = static_cast<int16_t>(t.tm_hour);
  *minute = static_cast<int16_t>(t.tm_min);
  *second = static_cast<int16_t>(t.tm_sec);
  *wd = static_cast<int16_t>(t.tm_wday);
  *yearday = static_cast<int16_t>(t.tm_yday + 1);
}

void formattimestamp(HeapString& out, int16_t mode, std::time_t value) {
  int16_t y, m, d, h, mi, s, wd, yd;
  splittime(mode, value, &y, &m, &d, &h, &mi, &s, &wd, &yd);
  char buf[64];
  // The six int16_t values take at most 6 characters each, so with '-' and NUL the buffer has room
  // for extreme years too.
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", y, m, d, h, mi, s);
  out.set(buf);
}

DateRecord::DateRecord() { reset(); }

DateRecord::~DateRecord() { reset(); }

void DateRecord::reset() {
  day = 1;
  month = 1;
  year = 2000;
  // Clearing the flag lets the next setbuilddate take effect again.
  builddateset = 0;
}

// __DATE__ expands here, so the date is the one on which this source was compiled, whoever calls.
void DateRecord::setbuilddate() { setbuilddatefrom(__DATE__); }

void DateRecord::setbuilddatefrom(const char* compiled) {
  // Just the first call after a reset counts, so a date set later survives further calls.
  if (builddateset) return;
  builddateset = 1;
  // "Mmm dd yyyy", the day padded with a space: commas for spaces, runs squeezed to one.
  std::string list(orempty(compiled));
  for (char& c : list)
    if (c == ' ') c = ',';
  // "Mar  5 2024" becomes "Mar,5,2024". With the double comma left in, the day would read as 0 and
  // the year as 5.
  squeezecommas(list.data());
  HeapString name;
  name.popitemupper(list.data());
  // Stays 0 when no month name matches.
  month = 0;
  std::string months(buildmonths);
  for (int16_t i = 1; !months.empty(); ++i) {
    HeapString item;
    item.popitem(months.data());
    months.resize(std::strlen(months.c_str()));
    if (item.hastext() && name.equalsnocase(item.getcstr())) {
      month = i;
      break;
    }
  }
  // The name is already off the list, so the next two numbers are day and year, in that order.
  day = toshort(popint(list.data()));
  year = toshort(popint(list.data()));
}

void DateRecord::format(HeapString& out, const char* tmpl) const {
  std::string t(orempty(tmpl));
  char* p = t.data();
  std::string r;
  // The longest name, "septembre", needs 10 bytes.
  char name[16];
  while (*p) {
    // One pass may take several tokens in the order tested here. An unchanged length afterwards
    // means that none matched.
    const size_t before = std::strlen(p);
    if (stripprefix(p, "jj")) r += padint(day, 2);
    if (stripprefix(p, "mm")) r += padint(month, 2);
    if (stripprefix(p, "aa")) r += padint(year, 2);
    if (stripprefix(p, "a4")) r += padint(year, 4);
    if (stripprefix(p, "ss")) r += padint(getweeknumber(), 2);
    if (stripprefix(p, "b")) r += " ";
    if (stripprefix(p, "-")) r += "-";
    if (stripprefix(p, "/")) r += "/";
    if (stripprefix(p, "xmois")) {
      frenchmonthname(name, sizeof name, month);
      r += name;
    } else if (stripprefix(p, "xjsem")) {
      frenchweekdayname(name, sizeof name, getweekday());
      r += name;
    } else {
      // A ';' is swallowed without output, so it can part two tokens.
      stripprefix(p, ";");
    }
    if (std::strlen(p) == before) {
      // Removing the unknown character guarantees progress and so ends the loop: "jj.mm" gives the
      // day, "?" and the month.
      deletefirst(p, 1);
      r += "?";
    }
  }
  out.set(r.c_str());
}

int16_t DateRecord::getweeknumber() const { return weeknumber(year, month, day); }

int16_t DateRecord::getweekday() const { return weekday(year, month, day); }

void DateRecord::setfromymd(const char* ymd) { parseymd(ymd, &year, &month, &day); }

int DateRecord::setfromdmy(const char* text) {
  // Eight characters guarantee that both separator positions exist and that the year has at least
  // two digits.
  if (!text || std::strlen(text) < 8) return 0;
  const auto separator = [](char c) { return c == '-' || c == '/'; };
  if (!separator(text[2]) || !separator(text[5])) return 0;
  day = toshort(fieldint(text, 1, 2));
  month = toshort(fieldint(text, 4, 2));
  // The year is taken as written: "05/03/24" gives year 24. The parts are not checked against the
  // calendar, so isvaliddate is still needed.
  year = toshort(fieldint(text, 7, 4));
  return 1;
}

void DateRecord::copyfrom(const DateRecord& other) {
  // builddateset is not copied, so a fresh record filled this way still accepts setbuilddate.
  day = other.day;
  month = other.month;
  year = other.year;
}

void DateRecord::setdate(int16_t y, int16_t m, int16_t d) {
  year = y;
  month = m;
  day = d;
}

void DateRecord::getdate(int16_t* y, int16_t* m, int16_t* d) const {
  *y = year;
  *m = month;
  *d = day;
}

void DateRecord::adddays(int16_t n) { adddaysto(&year, &month, &day, n); }

// The day is left as it is: 31 January 2024 plus one month is 31 February until normalise makes it
// 2 March.
void DateRecord::addmonths(int16_t n) { normalisemonth(&year, &month, n); }

void DateRecord::normalise() {
  // The month must be repaired first. With month 13 its length of 0 would make adddaysto step on
  // to February instead of January.
  normalisemonth(&year, &month, 0);
  adddaysto(&year, &month, &day, 0);
}

void DateRecord::setweekday(int16_t wd) {
  if (wd < 1 || wd > 7) return;
  // The date stays within its Monday to Sunday week: from a Wednesday, wd 1 goes back two days,
  // across a month's start if need be.
  adddays(static_cast<int16_t>(wd - getweekday()));
}

void DateRecord::setday(int16_t d) {
  if (d < 1) return;                     // no date has such a day: the walk would never end
  if (getmonthdays() == 0) normalise();  // a month outside 1..12 has no length to walk by
  // The day is capped at the current month's length, and the walk below only goes forward: on 20
  // March, 5 leads to 5 April, not back to 5 March.
  d = static_cast<int16_t>(minof(d, getmonthdays()));
  while (day != d) adddays(1);
}

// With a valid date the last day is never behind the current one, so the month does not change. A
// month outside 1..12 passes 0, which setday ignores.
void DateRecord::setlastday() { setday(getmonthdays()); }

int16_t DateRecord::getquarter() const { return quarterofmonth(month); }

int16_t DateRecord::getmonthdays() const { return monthdays(year, month); }

void DateRecord::formatto(char* out, size_t outsize, const char* tmpl) const {
  HeapString t;
  format(t, tmpl);
  copyout(out, outsize, t.getcstr());
}

void DateRecord::writeymd(char* out, size_t outsize) const { formatymd(out, outsize, year, month, day); }

void DateRecord::getymd(HeapString& out) const { out.set(ymdtext(year, month, day).c_str()); }

// Only the text gets day d; the record keeps its own. Passing 1 writes the first of the month.
void DateRecord::writeymwithday(char* out, size_t outsize, int16_t d) const { formatymd(out, outsize, year, month, d); }

void DateRecord::getymdweekday(HeapString& out) const {
  std::string t = ymdtext(year, month, day);
  // 5 March 2024 gives "20240305ma"; an invalid date keeps its digits and gets no letters.
  if (isvaliddate(year, month, day)) t.append(weekdayshort + 2 * (getweekday() - 1), 2);
  out.set(t.c_str());
}

void DateRecord::writeymdweekday(char* out, size_t outsize) const {
  HeapString t;
  getymdweekday(t);
  copyout(out, outsize, t.getcstr());
}
