// Fuzz target: dates as the game reads them (year options, YYYYMMDD, dd-mm-yyyy, templates).
#include <cstring>
#include <string>

#include "fuzz/fuzzsupport.h"
#include "lib/dates.h"
#include "lib/heapstring.h"
#include "lib/stringlist.h"

namespace {

void checkdate(const DateRecord& r) {
  FUZZ_CHECK(r.month >= 1 && r.month <= 12);
  FUZZ_CHECK(r.day >= 1 && r.day <= monthdays(r.year, r.month));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const unsigned pick = fuzzpick(data, size, 4);
  const std::string text = fuzztext(data, size);
  switch (pick) {
    case 0: {  // Year options: at most the calendar's years, one line each, in order.
      StringList out;
      const int added = expandyearoptions(out, "r<annee>.txt", text.c_str());
      FUZZ_CHECK(added == 0 || added == 1);
      const int n = out.countitems();
      FUZZ_CHECK(n <= 221);
      FUZZ_CHECK((added == 1) == (n > 0));
      int previous = 0;
      for (int k = 1; k <= n; ++k) {
        const std::string line = out.getitem(k);
        FUZZ_CHECK(line.size() == 9 && line[0] == 'r' && line.substr(5) == ".txt");
        const int year = std::stoi(line.substr(1, 4));
        FUZZ_CHECK(year >= 1980 && year <= 2200);
        FUZZ_CHECK(k == 1 || year == previous + 1);
        previous = year;
      }
      break;
    }
    case 1: {  // YYYYMMDD: a valid date has its weekday, week and day of the year.
      int16_t y, m, d;
      parseymd(text.c_str(), &y, &m, &d);
      if (isvaliddate(y, m, d)) {
        FUZZ_CHECK(weekday(y, m, d) >= 1 && weekday(y, m, d) <= 7);
        FUZZ_CHECK(weeknumber(y, m, d) >= 0 && weeknumber(y, m, d) <= 53);
        FUZZ_CHECK(dayofyear(y, m, d) >= 1 && dayofyear(y, m, d) <= 366);
        char shortname[3];
        frenchweekdayshort(shortname, sizeof shortname, text.c_str());
        FUZZ_CHECK(std::strlen(shortname) == 2);
      }
      HeapString out;
      formatymdtext(out, 3, text.c_str());
      DateRecord r;
      r.setfromymd(text.c_str());
      r.normalise();
      checkdate(r);
      char ymd[9];
      r.writeymd(ymd, sizeof ymd);
      FUZZ_CHECK(std::strlen(ymd) <= 8);
      break;
    }
    case 2: {  // dd-mm-yyyy, then moved by days and months as the game does.
      DateRecord r;
      if (r.setfromdmy(text.c_str())) {
        r.normalise();
        checkdate(r);
        r.adddays(static_cast<int16_t>(text.size() * 37));
        checkdate(r);
        r.addmonths(static_cast<int16_t>(-static_cast<int>(text.size())));
        r.normalise();
        checkdate(r);
        r.setlastday();
        FUZZ_CHECK(r.day == r.getmonthdays());
        r.setweekday(static_cast<int16_t>(text.size() % 7 + 1));
        checkdate(r);
      }
      break;
    }
    case 3: {  // A template, and the compiler's date form.
      DateRecord r;
      HeapString out;
      r.format(out, text.c_str());
      char small[7];
      r.formatto(small, sizeof small, text.c_str());
      FUZZ_CHECK(std::strlen(small) < sizeof small);
      r.setbuilddatefrom(text.c_str());
      FUZZ_CHECK(r.month >= 0 && r.month <= 12);
      break;
    }
  }
  return 0;
}
