// CharMap translation, its control flag, bijection test, change listing and accent stripping.
#include "lib/charmap.h"

#include <gtest/gtest.h>

#include <cstring>

#include "lib/heapstring.h"

namespace {

// Each test builds a fresh CharMap, whose image table starts with every code mapped to itself,
// changes it through mapchar, mapchars or maprange, and checks either the table or a text that
// apply translated in place. Changes pile up in the same table until reset, so the order of calls
// within a test matters. Control codes are tracked beside the table in controlflag, which mapchars
// raises. High characters are written as hex escapes and compared as codes 0 to 255, which is what
// charcode gives for a char that may be signed.
TEST(CharMap, PairsTranslateInPlaceAndLaterPairsWin) {
  CharMap m;
  m.mapchars("ab", "ba");
  char text[] = "abc";
  EXPECT_EQ(m.apply(text), 3);
  EXPECT_STREQ(text, "bac");

  CharMap later;
  later.mapchars("aa", "xy");
  char t2[] = "a";
  later.apply(t2);
  EXPECT_STREQ(t2, "y");
}

TEST(CharMap, UnequalOrEmptyPairTextsChangeNothing) {
  const char* pairs[][2] = {{"abc", "xy"}, {"", ""}, {"a", ""}};
  for (const auto& p : pairs) {
    CharMap m;
    m.mapchars(p[0], p[1]);
    for (int c = 0; c < 256; ++c) ASSERT_EQ(m.image[c], c) << p[0];
    EXPECT_EQ(m.controlflag, 0);
  }
}

TEST(CharMap, ImageZeroCutsTheTextButTheWholeOldLengthIsTranslated) {
  CharMap m;
  m.mapchar('b', '\0');
  m.mapchar('c', 'd');
  char text[] = "abc";
  EXPECT_EQ(m.apply(text), 3);
  EXPECT_STREQ(text, "a");
  // The 'c' lies behind the new terminator and still became 'd', so apply measures the length
  // before it writes.
  EXPECT_EQ(text[2], 'd');
}

TEST(CharMap, ControlFlagMarksPairsWithCodesBelow32UntilReset) {
  CharMap m;
  m.mapchars("\xE9\xFF", "e\x80");  // high codes are not control codes
  EXPECT_EQ(m.controlflag, 0);
  m.mapchar('\x01', 'x');  // mapchar leaves the flag alone
  EXPECT_EQ(m.controlflag, 0);
  m.mapchars("a", "\t");
  EXPECT_EQ(m.controlflag, 1);
  m.mapchars("\x1F", "z");
  EXPECT_EQ(m.controlflag, 1);
  m.reset();
  EXPECT_EQ(m.controlflag, 0);
  char text[] = "a\xE9\x1F";
  m.apply(text);
  EXPECT_STREQ(text, "a\xE9\x1F");
}

TEST(CharMap, CodeConversions) {
  EXPECT_EQ(charcode('\xE9'), 233);
  EXPECT_EQ(charcode('A'), 65);
  EXPECT_EQ(charcode('\xFF'), 255);
  const int16_t signedcases[][2] = {{200, -56}, {255, -1}, {128, -128}, {127, 127}, {-200, 56}, {-128, -128}, {0, 0}};
  for (const auto& c : signedcases) EXPECT_EQ(tosignedcode(c[0]), c[1]) << c[0];
  // At most one turn of 256 is added or taken off: 300 gives 44, but 600 gives 344 and stays above
  // 255.
  const int16_t wrapcases[][2] = {{-1, 255}, {-256, 0}, {256, 0}, {300, 44}, {600, 344}, {77, 77}};
  for (const auto& c : wrapcases) EXPECT_EQ(wrapcode(c[0]), c[1]) << c[0];
}

TEST(CharMap, MapRangeStaysInsideTheTable) {
  CharMap m;
  m.maprange('a', 'c', 'z');
  char text[] = "abcd";
  m.apply(text);
  EXPECT_STREQ(text, "zzzd");
  m.maprange(-50, 400, 'q');  // clipped to 0..255
  for (int c = 0; c < 256; ++c) ASSERT_EQ(m.image[c], 'q');
  // The table takes 256 bytes and the flag one, with no padding.
  EXPECT_EQ(sizeof(CharMap), 257u);
}

TEST(CharMap, BijectionAndChangeListing) {
  CharMap m;
  EXPECT_EQ(m.isbijective(), 1);
  char text[] = "cab";
  EXPECT_EQ(m.mapandapply(text, "ab", "ba"), 3);
  EXPECT_STREQ(text, "cba");
  EXPECT_EQ(m.isbijective(), 1);
  m.mapchar('\xE9', 'e');
  m.mapchar('\x05', 'y');  // source below 32: not listed
  m.mapchar('q', '\x07');  // image below 32: not listed
  // The codes of 'e' and \xE9 now share the image 'e', so the table can no longer be inverted.
  EXPECT_EQ(m.isbijective(), 0);

  HeapString from, to;
  // The old content must vanish, since listchanges replaces the texts. The pairs come out in code
  // order: a, b, \xE9.
  from.set("old");
  m.listchanges(from, to);
  EXPECT_STREQ(from.getcstr(), "ab\xE9");
  EXPECT_STREQ(to.getcstr(), "bae");
}

TEST(CharMap, AccentStrippingFoldsOneCaseEach) {
  char upper[] = "\xC9T\xC9 \xC0 \xDC\xE9";
  EXPECT_EQ(stripaccentsupper(upper), 8);
  // The final \xE9 is lower case and stays, as does the capital \xC9 in the lower case test.
  EXPECT_STREQ(upper, "ETE A U\xE9");
  char lower[] = "\xE9t\xE9 \xF1\xED\xC9";
  stripaccentslower(lower);
  EXPECT_STREQ(lower, "ete ni\xC9");
}

}  // namespace
