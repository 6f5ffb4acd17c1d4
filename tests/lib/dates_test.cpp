// Tests of the calendar, DateRecord and its templates, the build date and the clock texts.
#include "lib/dates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

#include "lib/heapstring.h"
#include "lib/stringlist.h"

namespace {

// Pins calendar arithmetic and date texts with tables of edge cases, then sweeps whole ranges of
// days against timegm, gmtime_r and strftime as an independent reference. The helpers build a
// record and turn results into std::string, so comparisons look at characters and not at pointers.
// Records start at 1 January 2000, which is also what a rejected input leaves behind. The clock
// tests depend on order: readclock fills clockdate, clocktime and clockhhmm, and the checks after
// it read those shared globals.
DateRecord makedate(int16_t y, int16_t m, int16_t d) {
  DateRecord r;
  r.setdate(y, m, d);
  return r;
}

// Eight digits and the terminator fit in the 16 bytes, and the return copies them out before the
// buffer goes away.
std::string ymd(const DateRecord& r) {
  char buf[16];
  r.writeymd(buf, sizeof buf);
  return buf;
}

std::string formatted(const DateRecord& r, const char* tmpl) {
  HeapString out;
  r.format(out, tmpl);
  return out.getcstr();
}

// Gives the reference date for a sweep. Since timegm normalises its fields, a day beyond the month
// is allowed: utcday(2000, 1, 32) is 1 February 2000, and zero or negative days go backwards.
std::tm utcday(int y, int m, int d) {
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = m - 1;
  t.tm_mday = d;
  t.tm_hour = 12;
  // timegm reads the fields as UTC, so the machine's time zone cannot shift the day; gmtime_r then
  // refills t, including the tm_wday that the input left at zero.
  const std::time_t v = timegm(&t);
  gmtime_r(&v, &t);
  return t;
}

TEST(Calendar, LeapYearsAndMonthLengths) {
  // A century is a leap year only when 400 divides it: 1900 and 2100 give 0, while 2000, 2400 and
  // year 0 give 1.
  struct {
    int16_t year;
    int16_t leap;
  } leaps[] = {{2000, 1}, {2024, 1}, {1900, 0}, {2023, 0}, {2100, 0}, {2400, 1}, {0, 1}};
  for (auto c : leaps) EXPECT_EQ(isleapyear(c.year), c.leap) << c.year;
  // A month outside 1..12 has length 0, including negative ones; no error is raised.
  struct {
    int16_t year, month, days;
  } months[] = {{2024, 2, 29},  {2023, 2, 28}, {2023, 1, 31}, {2023, 4, 30},
                {2023, 12, 31}, {2023, 13, 0}, {2023, 0, 0},  {2023, -1, 0}};
  for (auto c : months) EXPECT_EQ(monthdays(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(Calendar, WeekdaysMatchTheCLibrary) {
  // Weekdays run from 1 for Monday to 7 for Sunday, so Saturday 1 January 2000 is 6 and Sunday 1
  // January 2023 is 7.
  struct {
    int16_t year, jan1;
  } jan1[] = {{2000, 6}, {2023, 7}, {2024, 1}, {1999, 5}};
  for (auto c : jan1) EXPECT_EQ(weekdayofjan1(c.year), c.jan1) << c.year;
  EXPECT_EQ(weekday(2023, 5, 26), 5);
  for (int y = 1980; y <= 2040; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= monthdays(y, m); ++d) {
        const std::tm t = utcday(y, m, d);
        // tm_wday counts Sunday as 0, where weekday() uses 7; the other six numbers agree.
        const int expected = t.tm_wday == 0 ? 7 : t.tm_wday;
        // An ASSERT ends the sweep at the first wrong day, which keeps one error from printing
        // thousands of failures.
        ASSERT_EQ(weekday(y, m, d), expected) << y << "-" << m << "-" << d;
      }
}

TEST(Calendar, WeekNumbers) {
  struct {
    // Days before the first ISO week of their year get 0, as Sunday 1 January 2023 does. At the
    // other end the count runs on: 31 December 2024 gets 53, although ISO places it in week 1 of
    // 2025.
    int16_t y, m, d, week;
  } cases[] = {{2023, 1, 1, 0}, {2023, 1, 2, 1}, {2024, 1, 1, 1}, {2024, 12, 31, 53}, {2023, 5, 26, 21}};
  for (auto c : cases) EXPECT_EQ(weeknumber(c.y, c.m, c.d), c.week) << c.y << "-" << c.m << "-" << c.d;
  // Inside its own ISO year, a day carries the ISO week number.
  for (int y = 1990; y <= 2035; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= monthdays(y, m); ++d) {
        std::tm t = utcday(y, m, d);
        char iso[16];
        // %G is the year that owns the ISO week and can differ from the calendar year around New
        // Year; %V is the week inside it.
        std::strftime(iso, sizeof iso, "%G %V", &t);
        int isoyear = 0, isoweek = 0;
        std::sscanf(iso, "%d %d", &isoyear, &isoweek);
        // A day owned by the previous ISO year must give 0, such as 1 January 2021, which lies in
        // week 53 of 2020. A day owned by the next one gets -1, which only marks it as skipped,
        // because weeknumber does not restart at 1 there.
        const int expected = isoyear == y ? isoweek : isoyear < y ? 0 : -1;
        if (expected >= 0) {
          ASSERT_EQ(weeknumber(y, m, d), expected) << y << "-" << m << "-" << d;
        }
      }
}

TEST(Calendar, NamesAndNumberTexts) {
  char out[16];
  // One number drives both name functions. Values below 1 fall back to the first name, values
  // above the last give an empty text, so 8 is a month but no weekday.
  struct {
    int16_t n;
    const char* month;
    const char* weekday;
  } names[] = {{-3, "janvier", "lundi"}, {1, "janvier", "lundi"}, {7, "juillet", "dimanche"},
               {8, "aout", ""},          {12, "decembre", ""},    {13, "", ""}};
  for (auto c : names) {
    // The buffer still holds the previous text here, so an expected "" also proves that the
    // function writes a terminator for a number without a name.
    frenchmonthname(out, sizeof out, c.n);
    EXPECT_STREQ(out, c.month) << c.n;
    frenchweekdayname(out, sizeof out, c.n);
    EXPECT_STREQ(out, c.weekday) << c.n;
  }
  frenchmonthname(out, 4, 9);  // a short buffer keeps what fits
  EXPECT_STREQ(out, "sep");
  formatymd(out, sizeof out, 2023, 5, 6);
  EXPECT_STREQ(out, "20230506");
  // Five bytes leave room for four characters and the terminator, so only the year remains.
  formatymd(out, 5, 2023, 5, 6);
  EXPECT_STREQ(out, "2023");
  frenchweekdayshort(out, sizeof out, "20230526");
  EXPECT_STREQ(out, "ve");
  // 31 February has the right shape but is no real day, and gives no letters.
  frenchweekdayshort(out, sizeof out, "20230231");
  EXPECT_STREQ(out, "");

  struct {
    int16_t month, quarter;
  } quarters[] = {{1, 1}, {3, 1}, {4, 2}, {9, 3}, {12, 4}, {0, 0}, {13, 0}};
  for (auto c : quarters) EXPECT_EQ(quarterofmonth(c.month), c.quarter) << c.month;
  // 31 days of January, 29 of February in a leap year and 1 of March make 61.
  EXPECT_EQ(dayofyear(2024, 3, 1), 61);
  EXPECT_EQ(dayofyear(2023, 12, 31), 365);
  // Valid years run from 1980 to 2200, both included; the rows sit on each side of both limits,
  // then break the month and the day.
  struct {
    int16_t y, m, d, valid;
  } valid[] = {{2024, 2, 29, 1},  {2023, 2, 29, 0}, {1979, 12, 31, 0}, {1980, 1, 1, 1},
               {2200, 12, 31, 1}, {2201, 1, 1, 0},  {2023, 13, 1, 0},  {2023, 1, 0, 0}};
  for (auto c : valid) EXPECT_EQ(isvaliddate(c.y, c.m, c.d), c.valid) << c.y << "-" << c.m << "-" << c.d;

  HeapString text;
  // Format 3 writes the month as three capital letters, format 0 as two digits.
  formatymdtext(text, 3, "20230526");
  EXPECT_STREQ(text.getcstr(), "26-MAI-2023");
  formatymdtext(text, 0, "20230526");
  EXPECT_STREQ(text.getcstr(), "26-05-2023");
}

TEST(Calendar, AddingDaysAndMonthsMatchesTheCLibrary) {
  struct {
    int16_t y, m, d;
    int n;
    const char* result;
  } cases[] = {{2023, 1, 31, 1, "20230201"}, {2024, 3, 1, -1, "20240229"},  {2023, 12, 31, 1, "20240101"},
               {2023, 1, 1, -1, "20221231"}, {2023, 1, 1, 365, "20240101"}, {2023, 5, 26, 0, "20230526"}};
  for (auto c : cases) {
    // adddaysto changes its three arguments in place, so it works on copies and the failure
    // message can still show the starting date.
    int16_t y = c.y, m = c.m, d = c.d;
    adddaysto(&y, &m, &d, c.n);
    char out[16];
    formatymd(out, sizeof out, y, m, d);
    EXPECT_STREQ(out, c.result) << c.y << "-" << c.m << "-" << c.d << " + " << c.n;
  }
  // Both ends fit in int16_t, which adddays takes. The offsets reach from 1991 to 2054, and steps
  // of 7 land on varying days of the month.
  for (int n = -3000; n <= 20000; n += 7) {
    DateRecord r = makedate(2000, 1, 1);
    r.adddays(static_cast<int16_t>(n));
    const std::tm t = utcday(2000, 1, 1 + n);
    ASSERT_EQ(r.year, t.tm_year + 1900) << n;
    ASSERT_EQ(r.month, t.tm_mon + 1) << n;
    ASSERT_EQ(r.day, t.tm_mday) << n;
  }
  int16_t y = 2023, m = 1;
  // Month 1 minus 13 is -12; adding two years of 12 months brings it back to 12, and the year
  // drops from 2023 to 2021.
  normalisemonth(&y, &m, -13);
  EXPECT_EQ(y, 2021);
  EXPECT_EQ(m, 12);
  DateRecord r = makedate(2023, 11, 30);
  r.addmonths(3);  // the day is left as it is
  EXPECT_EQ(ymd(r), "20240230");
  // February 2024 has 29 days, so day 30 spills over by one and becomes 1 March.
  r.normalise();
  EXPECT_EQ(ymd(r), "20240301");
}

TEST(DateRecordTest, SetDayWeekdayAndLastDay) {
  // The day moves forward to the wanted number and never back. From 31 January 2024, day 30 has
  // passed and February has none, so the result is 30 March.
  struct {
    int16_t y, m, d;
    int16_t day;
    const char* result;
  } days[] = {{2024, 1, 31, 30, "20240330"},  // limited to 30, then forward to the next 30th
              {2023, 2, 10, 30, "20230228"},  // limited to the month's length
              {2023, 5, 26, 5, "20230605"},   // a smaller day lands in the next month
              {2023, 5, 26, 26, "20230526"}, {2023, 5, 26, 0, "20230526"},  // no such day: nothing
              {2023, 5, 26, 40, "20230531"},  // beyond 31 still limited to the month's length
              {2023, 6, 30, 32, "20230630"}};
  for (auto c : days) {
    DateRecord r = makedate(c.y, c.m, c.d);
    r.setday(c.day);
    EXPECT_EQ(ymd(r), c.result) << c.y << "-" << c.m << "-" << c.d << " day " << c.day;
  }
  DateRecord bad = makedate(2023, 13, 5);  // a month without length still ends
  bad.setday(10);
  EXPECT_EQ(ymd(bad), "20240110");

  // The date moves inside its own Monday to Sunday week: from Friday 26 May 2023, 1 goes back to
  // the 22nd and 7 forward to the 28th. Numbers outside 1..7 change nothing.
  struct {
    int16_t wd;
    const char* result;
  } weekdays[] = {{1, "20230522"}, {5, "20230526"}, {7, "20230528"}, {0, "20230526"}, {8, "20230526"}};
  for (auto c : weekdays) {
    DateRecord r = makedate(2023, 5, 26);
    r.setweekday(c.wd);
    EXPECT_EQ(ymd(r), c.result) << c.wd;
  }
  DateRecord r = makedate(2024, 2, 10);
  r.setlastday();
  EXPECT_EQ(ymd(r), "20240229");
  EXPECT_EQ(r.getmonthdays(), 29);
  EXPECT_EQ(r.getquarter(), 1);
}

TEST(DateRecordTest, Templates) {
  const DateRecord r = makedate(2023, 5, 26);
  // Letters match in either case and blanks in the template are dropped, so a wanted space is
  // written b. A '.' comes out as '?' and a ';' vanishes. In "aaa4" the first two letters give 23
  // and the remaining a4 gives 2023.
  struct {
    const char* tmpl;
    const char* text;
  } cases[] = {{"jj-mm-a4", "26-05-2023"},
               {"JJ/MM/AA", "26/05/23"},
               {"jj b xmois", "26 mai"},
               {"jj.mm", "26?05"},
               {"", ""},
               {"ss", "21"},
               {"xjsem", "vendredi"},
               {"a4;mm", "202305"},
               {"  jj  -  mm", "26-05"},
               {"aaa4", "232023"}};
  for (auto c : cases) EXPECT_EQ(formatted(r, c.tmpl), c.text) << c.tmpl;
  char out[6];
  r.formatto(out, sizeof out, "jj-mm-a4");
  EXPECT_STREQ(out, "26-05");
  EXPECT_EQ(formatted(DateRecord(), "jj-mm-a4"), "01-01-2000");
}

TEST(DateRecordTest, BuildDateFromTheCompilerForm) {
  // The day may be padded with a space, and the month name matches in any case. An unknown name
  // leaves month 0, yet the record still counts as set.
  struct {
    const char* compiled;
    int16_t y, m, d;
  } cases[] = {{"May 26 2023", 2023, 5, 26},
               {"Jun  5 2024", 2024, 6, 5},
               {"dec 31 1999", 1999, 12, 31},
               {"Foo  1 2020", 2020, 0, 1}};
  for (auto c : cases) {
    DateRecord r;
    r.setbuilddatefrom(c.compiled);
    EXPECT_EQ(r.year, c.y) << c.compiled;
    EXPECT_EQ(r.month, c.m) << c.compiled;
    EXPECT_EQ(r.day, c.d) << c.compiled;
    EXPECT_EQ(r.builddateset, 1);
  }
  DateRecord once;
  once.setbuilddatefrom("May 26 2023");
  // The first build date wins: once builddateset is 1, neither of the next two calls changes the
  // record.
  once.setbuilddatefrom("Jun  5 2024");
  once.setbuilddate();
  EXPECT_EQ(ymd(once), "20230526");
  DateRecord real;
  real.setbuilddate();
  EXPECT_TRUE(isvaliddate(real.year, real.month, real.day));
  // The default date, 1 January 2000, would pass isvaliddate too; the lower bound on the year
  // shows that the date was really replaced.
  EXPECT_GE(real.year, 2024);
  real.reset();
  EXPECT_EQ(ymd(real), "20000101");
  EXPECT_EQ(real.builddateset, 0);
}

TEST(DateRecordTest, TextForms) {
  DateRecord r;
  r.setfromymd("20230526");
  EXPECT_EQ(ymd(r), "20230526");
  HeapString text;
  r.getymdweekday(text);
  EXPECT_STREQ(text.getcstr(), "20230526ve");
  r.getymd(text);
  EXPECT_STREQ(text.getcstr(), "20230526");
  char out[16];
  // The given day 3 replaces the record's day in the text only; the next check still finds the
  // 26th.
  r.writeymwithday(out, sizeof out, 3);
  EXPECT_STREQ(out, "20230503");
  r.writeymdweekday(out, sizeof out);
  EXPECT_STREQ(out, "20230526ve");
  r.setdate(1970, 1, 1);  // outside the valid range: no weekday letters
  r.getymdweekday(text);
  EXPECT_STREQ(text.getcstr(), "19700101");

  // Day and month need two digits each, a four-digit year follows, and '-' or '/' separates them.
  // A refused text returns 0 and leaves the new record at its default date.
  struct {
    const char* text;
    int accepted;
    const char* result;
  } dmy[] = {{"26-05-2023", 1, "20230526"},
             {"07/11/1999", 1, "19991107"},
             {"26.05.2023", 0, "20000101"},
             {"1-5-2023", 0, "20000101"},
             {"26-05", 0, "20000101"}};
  for (auto c : dmy) {
    DateRecord d;
    EXPECT_EQ(d.setfromdmy(c.text), c.accepted) << c.text;
    EXPECT_EQ(ymd(d), c.result) << c.text;
  }
  DateRecord copy;
  copy.copyfrom(r);
  int16_t y, m, d;
  copy.getdate(&y, &m, &d);
  EXPECT_EQ(y, 1970);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(d, 1);
}

TEST(Clock, ReadClockWritesTheLocalDateAndTime) {
  const auto today = [](std::tm& t) {
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &t);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y%m%d", &t);
    return std::string(buf);
  };
  std::tm t{};
  // The date is taken before and after readclock, so a midnight in between cannot fail the test.
  // The second call also leaves t holding the date used for the month name below.
  const std::string before = today(t);
  readclock();
  const std::string after = today(t);
  EXPECT_TRUE(clockdate == before || clockdate == after) << clockdate;
  EXPECT_EQ(std::strlen(clocktime), 6u);
  EXPECT_EQ(std::string(clocktime, 4), std::string(clockhhmm));
  for (const char* p = clocktime; *p; ++p) EXPECT_TRUE(*p >= '0' && *p <= '9');

  HeapString text;
  clockdatetimetext(text);
  char month[4] = {};
  // Three letters per month: tm_mon 4 starts at offset 12 and gives MAI. The fourth byte of month
  // stays zero and ends the text.
  std::memcpy(month, "JANFEVMARAVRMAIJUNJULAOUSEPOCTNOVDEC" + 3 * t.tm_mon, 3);
  // With clockdate 20230526 and clocktime 142530 the text is "26-MAI-2023 - 14h25"; the seconds
  // are left out.
  const std::string want = std::string(clockdate + 6, 2) + "-" + month + "-" + std::string(clockdate, 4) + " - " +
                           std::string(clocktime, 2) + "h" + std::string(clocktime + 2, 2);
  EXPECT_EQ(std::string(text.getcstr()), want);
}

TEST(Clock, SplitAndStampRuntimeTimes) {
  int16_t y, m, d, h, mi, s, wd, yd;
  // A first argument of 0 asks for UTC, so the expected fields hold in every time zone.
  splittime(0, 1700000000, &y, &m, &d, &h, &mi, &s, &wd, &yd);
  EXPECT_EQ(y, 2023);
  EXPECT_EQ(m, 11);
  EXPECT_EQ(d, 14);
  EXPECT_EQ(h, 22);
  EXPECT_EQ(mi, 13);
  EXPECT_EQ(s, 20);
  EXPECT_EQ(wd, 2);  // Tuesday, counted from Sunday 0
  // Days of the year count from 1: 304 days up to the end of October plus 14. The C library's
  // tm_yday would be 317.
  EXPECT_EQ(yd, 318);
  HeapString text;
  formattimestamp(text, 0, 0);
  EXPECT_STREQ(text.getcstr(), "19700101-000000");
  // A first argument of 1 asks for local time, so the expected text has to come from localtime_r
  // and not from a constant.
  formattimestamp(text, 1, 1700000000);
  std::tm t{};
  const std::time_t v = 1700000000;
  localtime_r(&v, &t);
  char expected[32];
  std::strftime(expected, sizeof expected, "%Y%m%d-%H%M%S", &t);
  EXPECT_STREQ(text.getcstr(), expected);
}

TEST(Clock, YearExpansions) {
  StringList out;
  // Each year yields one line, and the last argument is the least number of digits. Items count
  // from 1, and every call replaces the former content of out.
  EXPECT_EQ(expandyears(out, "f<annee>.txt", "<annee>", 2021, 2023, 4), 1);
  ASSERT_EQ(out.countitems(), 3);
  EXPECT_STREQ(out.getitem(1), "f2021.txt");
  EXPECT_STREQ(out.getitem(3), "f2023.txt");
  // Both markers in the line are replaced, and width 3 pads 5 to 005; width 0 below adds no zeros.
  EXPECT_EQ(expandyears(out, "<annee>-<annee>", "<annee>", 5, 5, 3), 1);
  EXPECT_STREQ(out.getitem(1), "005-005");
  EXPECT_EQ(expandyears(out, "y<annee>", "<annee>", 7, 7, 0), 1);
  EXPECT_STREQ(out.getitem(1), "y7");
  // A range that runs backwards returns 0 and also empties the list.
  EXPECT_EQ(expandyears(out, "f<annee>", "<annee>", 2023, 2021, 4), 0);
  EXPECT_EQ(out.countitems(), 0);
  EXPECT_EQ(expandyears(out, "f<ANNEE>", "<annee>", 2021, 2023, 4), 0);  // marker found by case

  EXPECT_EQ(expandyearoptions(out, "r<annee>", "deb=2019, fin=2020"), 1);
  ASSERT_EQ(out.countitems(), 2);
  EXPECT_STREQ(out.getitem(1), "r2019");
  EXPECT_STREQ(out.getitem(2), "r2020");
  EXPECT_EQ(expandyearoptions(out, "r<annee>", "from=1999,until=1999"), 1);
  EXPECT_EQ(out.countitems(), 1);
  // Without a known year option, or without a marker in the line as in the next call, nothing is
  // expanded and the result is 0.
  EXPECT_EQ(expandyearoptions(out, "r<annee>", "x=1"), 0);
  EXPECT_EQ(expandyearoptions(out, "r", "deb=2019"), 0);
}

// A damaged option once asked for a line per year up to the millions, or overflowed the year.
TEST(Clock, YearOptionsStayInsideTheCalendar) {
  // Both ends are limited to 1980..2200, so 1900 to 999999 gives 2200 - 1980 + 1 = 221 lines. Two
  // ends beyond the limit meet at 2200 and still give one line.
  struct Case {
    const char* options;
    int lines;
    const char* first;
    const char* last;
  } cases[] = {
      {"deb=1900, fin=999999", 221, "r1980", "r2200"},
      {"deb=2000000000, fin=2000000000", 1, "r2200", "r2200"},
      {"deb=2199, fin=4294967295", 2, "r2199", "r2200"},  // saturates, never wraps to -1
      {"deb=2199, fin=99999999999999999999", 2, "r2199", "r2200"},
      {"deb=-4294967295, fin=1981", 2, "r1980", "r1981"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    StringList out;
    ASSERT_EQ(expandyearoptions(out, "r<annee>", c.options), 1);
    // The count must hold before getitem(c.lines) can name the last line.
    ASSERT_EQ(out.countitems(), c.lines);
    EXPECT_STREQ(out.getitem(1), c.first);
    EXPECT_STREQ(out.getitem(c.lines), c.last);
  }
}

}  // namespace
