// The comma tokenizer and helpers on comma texts.
#include "lib/commatext.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "lib/heapstring.h"
#include "lib/textbuf.h"

namespace {

// The cut and pop functions take the first item out of a comma text and move the rest to the front
// of the same buffer, so repeated calls walk through the list. The tests pass the data of a
// std::string as that buffer and compare through c_str, because the string's own size does not
// follow the shortening. popnewitem and popnewitemupper return heap texts that the caller frees
// with freetext. The later tests cover functions that count, locate, add or sort items.
TEST(CommaText, CutAndPopTakeTheFirstTrimmedItem) {
  const struct {
    const char* list;
    const char* item;
    const char* aftercut;
    const char* afterpop;
  } cases[] = {{"  a , b,c", "a", " b,c", "b,c"}, {"x", "x", "", ""},     {"", "", "", ""}, {",b", "", "b", "b"},
               {" a b ,", "a b", "", ""},         {"a,  ", "a", "  ", ""}};
  for (const auto& c : cases) {
    std::string list = c.list;
    // The filling shows that an empty item still writes a terminator into dst.
    char dst[32] = "junk";
    cutitem(dst, list.data());
    EXPECT_STREQ(dst, c.item) << c.list;
    // Cutting keeps the blanks in front of the next item, where popping removes them: " b,c"
    // against "b,c".
    EXPECT_STREQ(list.c_str(), c.aftercut) << c.list;

    list = c.list;
    popitem(dst, list.data());
    EXPECT_STREQ(dst, c.item) << c.list;
    EXPECT_STREQ(list.c_str(), c.afterpop) << c.list;

    list = c.list;
    char* item = popnewitem(list.data());
    EXPECT_STREQ(item, c.item) << c.list;
    EXPECT_STREQ(list.c_str(), c.afterpop) << c.list;
    freetext(item);
  }
}

TEST(CommaText, UpperAndRawForms) {
  std::string list = "gv1:a=x,rest";
  char* item = popnewitemupper(list.data());
  EXPECT_STREQ(item, "GV1:A=X");
  EXPECT_STREQ(list.c_str(), "rest");
  freetext(item);

  list = " \xE9t\xE9 , b";
  char dst[16];
  popitemupper(dst, list.data());
  // Only the plain letter t is raised; the \xE9 codes stay as they are.
  EXPECT_STREQ(dst, "\xE9T\xE9");
  EXPECT_STREQ(list.c_str(), "b");

  list = " a ,b";
  cutitemraw(dst, list.data());
  // The raw form keeps the blanks around the item.
  EXPECT_STREQ(dst, " a ");
  EXPECT_STREQ(list.c_str(), "b");
}

TEST(CommaText, BoundedPopTakesTheItemEvenWhenItMustCutIt) {
  std::vector<char> dst(4);
  std::string list = " abcdef ,gh";
  // Blanks go first, then the item is cut to three characters and a terminator. The 0 reports the
  // cut, and the rest of the item is dropped, so the next call starts at "gh".
  EXPECT_EQ(popitem(dst.data(), dst.size(), list.data()), 0);
  EXPECT_STREQ(dst.data(), "abc");
  EXPECT_STREQ(list.c_str(), "gh");
  EXPECT_EQ(popitem(dst.data(), dst.size(), list.data()), 1);
  EXPECT_STREQ(dst.data(), "gh");
  // An empty list is no failure: the item is empty and nothing had to be cut.
  EXPECT_EQ(cutitemupper(dst.data(), dst.size(), list.data()), 1);
  EXPECT_STREQ(dst.data(), "");
}

TEST(CommaText, PopIntReadsSignsAndSaturates) {
  // Each minus turns the sign, so "--7" is 7, and blanks may follow it. A plus is not accepted and
  // gives 0. Reading stops at the first character that is no digit, and values outside int are
  // held at its limits, with the sign applied: "--2147483648" ends at INT_MAX.
  const struct {
    const char* item;
    int value;
  } cases[] = {{"12", 12},
               {"-7", -7},
               {"- 7", -7},
               {"--7", 7},
               {"12abc", 12},
               {"abc", 0},
               {"+5", 0},
               {"", 0},
               {" 42 ", 42},
               {"4 2", 4},
               {"007", 7},
               {"2147483647", INT_MAX},
               {"2147483648", INT_MAX},
               {"99999999999999999999999", INT_MAX},
               {"-2147483648", INT_MIN},
               {"-99999999999", INT_MIN},
               {"--2147483648", INT_MAX}};
  for (const auto& c : cases) {
    std::string list = c.item;
    EXPECT_EQ(popint(list.data()), c.value) << c.item;
    // The item is used up whole, even where nothing in it could be read.
    EXPECT_STREQ(list.c_str(), "");
  }
  std::string list = "-12,5";
  EXPECT_EQ(popint(list.data()), -12);
  EXPECT_STREQ(list.c_str(), "5");
  EXPECT_EQ(popint(list.data()), 5);
  EXPECT_STREQ(list.c_str(), "");

  list = "3, -4,x";
  const auto pair = popintpair(list.data());
  EXPECT_EQ(pair.first, 3);
  EXPECT_EQ(pair.second, -4);
  EXPECT_STREQ(list.c_str(), "x");
}

TEST(CommaText, OtherReaders) {
  std::string list = "1.5, 1e99,-1e99,abc";
  EXPECT_FLOAT_EQ(popfloat(list.data()), 1.5f);
  // A value too large for float is held at the largest finite one and does not become infinity.
  EXPECT_EQ(popfloat(list.data()), FLT_MAX);
  EXPECT_EQ(popfloat(list.data()), -FLT_MAX);
  EXPECT_EQ(popfloat(list.data()), 0.0f);

  list = "Oui, non";
  EXPECT_EQ(popitemequals(list.data(), "OUI"), 1);
  // The item is popped whatever the answer, so this call already compares "non".
  EXPECT_EQ(popitemequals(list.data(), "oui"), 0);
  EXPECT_STREQ(list.c_str(), "");

  char text[] = "  42abc";
  // Unlike popint this takes blanks and digits only and leaves the rest of the item in place.
  EXPECT_EQ(readleadingint(text), 42);
  EXPECT_STREQ(text, "abc");
  char sign[] = "-3";
  // A sign is not read, and without a digit the text stays untouched.
  EXPECT_EQ(readleadingint(sign), 0);
  EXPECT_STREQ(sign, "-3");
  char big[] = "123456789012345,x";
  EXPECT_EQ(readleadingint(big), INT_MAX);
  // All digits are consumed although the value was held at INT_MAX long before the last one.
  EXPECT_STREQ(big, ",x");
}

TEST(CommaText, SkipItems) {
  const struct {
    const char* list;
    int n;
    // A count of 0 or less skips nothing. Blanks before the next item are kept, and skipping past
    // the last item leaves an empty text.
    const char* rest;
  } cases[] = {{"a,b,c", 2, "c"},      {"a,b,c", 3, ""},      {"a,b,c", 0, "a,b,c"},
               {"a,b,c", -1, "a,b,c"}, {"a, b,c", 1, " b,c"}, {"a,b,", 2, ""}};
  for (const auto& c : cases) {
    std::string list = c.list;
    skipitems(list.data(), static_cast<int16_t>(c.n));
    EXPECT_STREQ(list.c_str(), c.rest) << c.list << " skip " << c.n;
  }
}

TEST(CommaText, CountsAndPositions) {
  const struct {
    const char* text;
    int count;
  } counts[] = {{"", 0}, {"   ", 0}, {"a", 1}, {"a,b", 2}, {"a,b,", 2}, {" a,b, ", 2}, {",", 1}, {"a,,b", 3}};
  for (const auto& c : counts) EXPECT_EQ(countcommaitems(c.text), c.count) << '"' << c.text << '"';

  EXPECT_EQ(itemlength("abc,de"), 3);
  EXPECT_EQ(itemlength("abc"), 3);
  const char* text = "ab,cde,f";
  // itemoffset gives the place behind the n-th comma, or 0 when there is none. itemstart counts
  // items from 1, so item 3 starts at 7, and past the last item it gives the text length, 8.
  const int offsets[][3] = {// n, itemoffset, itemstart
                            {0, 0, 0},
                            {1, 3, 0},
                            {2, 7, 3},
                            {3, 0, 7},
                            {4, 0, 8}};
  for (const auto& o : offsets) {
    EXPECT_EQ(itemoffset(static_cast<int16_t>(o[0]), text), o[1]) << o[0];
    EXPECT_EQ(itemstart(static_cast<int16_t>(o[0]), text), o[2]) << o[0];
  }
  EXPECT_STREQ(itempointer(2, text), "cde,f");

  // One closing comma goes, together with blanks behind it; "a, ," keeps its first comma and the
  // blank.
  const char* drops[][2] = {{"a,b, ", "a,b"}, {"a,b", "a,b"}, {",", ""}, {"a, ,", "a, "}};
  for (const auto& d : drops) {
    std::string s = d[0];
    droptrailingcomma(s.data());
    EXPECT_STREQ(s.c_str(), d[1]) << d[0];
  }
}

// Past 32,767 characters 16-bit positions wrapped negative and pointed before the text.
TEST(CommaText, PositionsInLongTexts) {
  // The first comma stands at 40000, b at 40001, the second comma at 40002 and the run of c from
  // 40003, all beyond 16 bits with a sign.
  const std::string text = std::string(40000, 'a') + ",b," + std::string(70000, 'c') + ",d";
  EXPECT_EQ(itemoffset(1, text.c_str()), 40001);
  EXPECT_EQ(itemoffset(2, text.c_str()), 40003);
  EXPECT_EQ(itemstart(3, text.c_str()), 40003);
  EXPECT_EQ(itemstart(5, text.c_str()), static_cast<int>(text.size()));
  EXPECT_STREQ(itempointer(2, text.c_str()), ("b," + std::string(70000, 'c') + ",d").c_str());
  EXPECT_STREQ(itempointer(4, text.c_str()), "d");
  EXPECT_EQ(itemlength(text.c_str()), 40000);
  const std::string spaced = std::string(40000, ' ') + "x" + std::string(33000, ' ');
  EXPECT_EQ(countleadingspaces(spaced.c_str()), 40000);
  EXPECT_EQ(counttrailingspaces(spaced.c_str()), 33000);
  EXPECT_EQ(leadingrun(text.c_str(), "az"), 40000);
}

TEST(CommaText, ItemsAreFoundWholeAndAddedOnce) {
  // Items are compared trimmed and without regard to case, but whole: "c" does not match "cd", and
  // an empty item is never found.
  EXPECT_EQ(containsitem("ab, cd ,ef", "CD"), 1);
  EXPECT_EQ(containsitem("ab, cd ,ef", "c"), 0);
  EXPECT_EQ(containsitem("ab,cd", ""), 0);
  EXPECT_EQ(containsitem("ab,cd,", "cd"), 1);

  // The list may start as null. The function takes the address of the pointer because it has to
  // store a new heap text there, which the caller frees.
  char* list = nullptr;
  EXPECT_EQ(additemonce(&list, "a"), 1);
  EXPECT_STREQ(list, "a,");
  EXPECT_EQ(additemonce(&list, "A"), 0);
  EXPECT_EQ(additemonce(&list, "b"), 1);
  EXPECT_STREQ(list, "a,b,");
  freetext(list);
}

TEST(CommaText, SortItemsIsStableOnUpperCasedSignedCodes) {
  // As a signed code \xE9 is -23 and sorts before the letters. Items equal apart from case keep
  // their order, so "b,B,a" becomes "a,b,B". A closing comma stays at the end, and an empty item
  // comes first.
  const char* cases[][2] = {{"c,a,b", "a,b,c"}, {"b,a,", "a,b,"},   {"ab,a", "a,ab"}, {"b,\xE9,a", "\xE9,a,b"},
                            {"b,B,a", "a,b,B"}, {"B,a,b", "a,B,b"}, {"x,,y", ",x,y"}, {"", ""},
                            {",", ","},         {"a b,a", "a,a b"}};
  for (const auto& c : cases) {
    std::string s = c[0];
    sortitems(s.data());
    EXPECT_STREQ(s.c_str(), c[1]) << c[0];
  }
}

}  // namespace
