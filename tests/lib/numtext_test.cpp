// The number-text ring: placement, lifetime, the texts it makes, and that nothing runs past it.
#include "lib/numtext.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstring>
#include <string>

namespace {

// Restarts the ring and leaves `fill` bytes used; returns the ring's start.
char* fillring(int fill) {
  // Each text ends in one terminator byte, so `fill` counts it: fillring(133) writes 132 letters
  // and a zero, and the next text starts at start + 133. `fill` must be at least 1, as fill - 1 is
  // used as a size.
  char* start = ringreserve(ringsize);  // never fits after a fill: always the start
  std::memset(start, 'f', static_cast<size_t>(fill - 1));
  start[fill - 1] = 0;
  ringcommit(start);
  return start;
}

// The strict comparison covers the terminator too: with text + strlen(text) equal to start +
// ringsize, the zero byte would already lie past the ring.
bool insidering(const char* start, const char* text) {
  return text >= start && text + std::strlen(text) < start + ringsize;
}

TEST(NumberRing, TextsGoEndToEndAndRestartRatherThanSplit) {
  char* start = fillring(133);
  EXPECT_EQ(inttotext(-42), start + 133);  // 133 + 16 + 1 = 150 still fits
  start = fillring(140);
  EXPECT_EQ(inttotext(7), start);  // 140 + 16 + 1 > 150
  char* a = inttotext(12);
  // Offsets grow by text length plus terminator: "7" takes 2 bytes, "12" takes 3 and "07" takes 3,
  // which gives 2, 5 and 8. The earlier texts must still read whole after the later calls.
  EXPECT_EQ(a, start + 2);
  char* b = padint(7, 2);
  char* c = chartotext('A');
  EXPECT_EQ(b, start + 5);
  EXPECT_EQ(c, start + 8);
  EXPECT_STREQ(a, "12");
  EXPECT_STREQ(b, "07");
  EXPECT_STREQ(c, "A");

  // A negative 64-bit text takes its room twice; a positive one once.
  start = fillring(10);
  // "-42" needs 4 bytes, counted twice, so the next text starts at 10 + 8 = 18. "1" moves it to
  // 20, and "42" takes only 3 bytes, so the last lands at 23.
  EXPECT_EQ(int64totext(-42), start + 10);
  EXPECT_EQ(inttotext(1), start + 18);
  EXPECT_EQ(int64totext(42), start + 20);
  EXPECT_EQ(inttotext(2), start + 23);
}

TEST(NumberRing, Texts) {
  // The width is exact, not a minimum: 123 at width 2 keeps its last two characters. A minus sign
  // counts as a character and the zeros go before it, hence "0-5". A width of zero or less gives
  // an empty text.
  const struct {
    int v, width;
    const char* text;
  } pads[] = {{5, 2, "05"},      {123, 2, "23"}, {0, 4, "0000"}, {7, 2, "07"}, {2023, 2, "23"},
              {2023, 4, "2023"}, {-5, 3, "0-5"}, {9, 0, ""},     {9, -3, ""}};
  for (const auto& p : pads) EXPECT_STREQ(padint(p.v, p.width), p.text) << p.v << " w" << p.width;

  EXPECT_STREQ(inttotext(INT_MIN), "-2147483648");
  EXPECT_STREQ(floattotext(1.5f), "1.500000");
  EXPECT_STREQ(chartotext('\0'), "");
  EXPECT_STREQ(int64totext(0), "0");
  EXPECT_STREQ(int64totext(-42), "-42");
  EXPECT_STREQ(int64totext(INT64_MAX), "9223372036854775807");
  // INT64_MIN has no positive counterpart in 64 bits, so plain negation before taking digits would
  // overflow.
  EXPECT_STREQ(int64totext(INT64_MIN), "-9223372036854775808");
  EXPECT_STREQ(pluralsuffix(2), "s");
  EXPECT_STREQ(pluralsuffix(1), "");
  EXPECT_STREQ(yesnotext(0), "non");
  EXPECT_STREQ(yesnotext(-1), "oui");
  EXPECT_STREQ(yesnoformatted(1, "u"), "OUI");
  EXPECT_STREQ(yesnoformatted(0, "1U"), "N");
  EXPECT_STREQ(yesnoformatted(0, ""), "non");
}

TEST(NumberRing, OverlongTextsAreWholeAndStayInsideTheRing) {
  char* start = fillring(100);
  const char* f = floattotext(FLT_MAX);
  EXPECT_STREQ(f, "340282346638528859811704183484516925440.000000");
  EXPECT_TRUE(insidering(start, f));
  const char* wide = padint(5, 400);  // more zeros than the ring holds: the ring's worth
  // One byte of the ring goes to the terminator, so 399 requested zeros shrink to ringsize - 2 and
  // the digit 5 still comes last.
  EXPECT_EQ(std::strlen(wide), static_cast<size_t>(ringsize - 1));
  EXPECT_EQ(wide[ringsize - 2], '5');
  EXPECT_TRUE(insidering(start, wide));
  for (int i = 0; i < 500; ++i) {
    // Every third text is a 47-character float and the others are 20-character negatives, so the
    // restarts happen from varying offsets.
    const char* t = i % 3 ? int64totext(INT64_MIN + i) : floattotext(-FLT_MAX);
    ASSERT_TRUE(insidering(start, t)) << i;
  }
  // A request bigger than the ring gets the whole ring, and says so.
  EXPECT_EQ(ringreserve(1000), start);
  EXPECT_EQ(ringroom(), ringsize);
}

TEST(NumberRing, DecimalHelpers) {
  const char* trims[][2] = {{"1.500000", "1.5"}, {"2.000", "2"}, {"100", "100"}, {"10.0", "10"}, {"0.05", "0.05"}};
  for (const auto& t : trims) {
    std::string s = t[0];
    // The text is cut in place and the string's own size stays as it was, so the check reads
    // c_str() up to the new terminator.
    trimdecimalzeros(s.data());
    EXPECT_STREQ(s.c_str(), t[1]) << t[0];
  }
  EXPECT_EQ(digitcount(0), 1);
  // The sign counts as a place: 3 digits plus the minus make 4, and INT_MIN has 10 digits plus the
  // minus.
  EXPECT_EQ(digitcount(-150), 4);
  EXPECT_EQ(digitcount(INT_MIN), 11);
  char format[8];
  padformat(format, 150);
  EXPECT_STREQ(format, "%03d");
  char small[4] = "xyz";
  // "%03d" needs 5 bytes with its terminator. With only 4 the call returns 0 and leaves the buffer
  // untouched.
  EXPECT_EQ(padformat(small, sizeof small, 150), 0);
  EXPECT_STREQ(small, "xyz");
  EXPECT_EQ(padformat(format, sizeof format, -7), 1);
  EXPECT_STREQ(format, "%02d");
}

TEST(NumberRing, HexDigits) {
  // Width 0 means as many digits as needed. Any other width here pads with zeros or keeps just the
  // low digits, so 255 at width 1 is "F". Negative values show their 32-bit pattern.
  const struct {
    int v, width;
    const char* text;
  } cases[] = {{255, 0, "FF"}, {255, 4, "00FF"},    {255, 1, "F"},       {0, 0, "0"},
               {0, 3, "000"},  {-1, 0, "FFFFFFFF"}, {0xABCDEF, 2, "EF"}, {16, 0, "10"}};
  for (const auto& c : cases) {
    char buf[16];
    EXPECT_EQ(hexdigits(buf, static_cast<int16_t>(c.width), c.v), static_cast<int16_t>(std::strlen(c.text)));
    EXPECT_STREQ(buf, c.text) << c.v << " w" << c.width;
  }
  char text[8] = "id=";
  // Three characters, four digits and the terminator fill the 8 bytes exactly, which is why the
  // next append has no room.
  EXPECT_EQ(appendhexdigits(text, sizeof text, 4, 0xBEEF), 4);
  EXPECT_STREQ(text, "id=BEEF");
  EXPECT_EQ(appendhexdigits(text, sizeof text, 0, 1), 0);  // no room left
  EXPECT_STREQ(text, "id=BEEF");
  char tiny[3] = "";
  EXPECT_EQ(hexdigits(tiny, sizeof tiny, 3, 1), 0);
  EXPECT_STREQ(tiny, "");
}

}  // namespace
