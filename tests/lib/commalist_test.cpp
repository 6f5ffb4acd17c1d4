// Tests of CommaList and swapcommaitems.
#include "lib/commalist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib/textbuf.h"

namespace {

// The helper copies a heap text into a string and frees it, because popfront, newitem and
// duplicate hand their result over to the caller. The tests drive CommaList through its methods
// and compare its text member, in which settext and the push methods close the last item with a
// comma. Where a text without that comma is needed, a test frees the member and puts in its own
// heap copy. The swapping test also runs swapcommaitems on plain buffers.
std::string take(char* heaptext) {
  std::string s = heaptext;
  freetext(heaptext);
  return s;
}

TEST(CommaList, AppendingKeepsACommaAfterEveryItem) {
  CommaList list;
  // Appending nothing must not leave a lone comma, which would count as an empty item.
  list.appendtext("");
  EXPECT_STREQ(list.text, "");
  list.settext("a");
  list.appendtext("b,c");
  EXPECT_STREQ(list.text, "a,b,c,");
  list.pushback("d");
  list.pushfront("z");
  EXPECT_STREQ(list.text, "z,a,b,c,d,");
  // The source points into the list's own text, so settext must not release the old text before it
  // has read the new one.
  list.settext(list.text + 2);
  EXPECT_STREQ(list.text, "a,b,c,d,");
  // Blanks and case are ignored in the comparison, so " B " counts as the b already there.
  list.pushbackunique(" B ");
  list.pushbackunique("e");
  EXPECT_STREQ(list.text, "a,b,c,d,e,");
  list.clear();
  list.normalize();
  EXPECT_STREQ(list.text, "");
}

TEST(CommaList, PoppingTakesTheFirstItemUntrimmed) {
  CommaList list;
  list.settext("x,y,");
  EXPECT_EQ(take(list.popfront()), "x");
  EXPECT_STREQ(list.text, "y,");
  list.settext(" a ,b");
  HeapString out;
  list.popfrontinto(out);
  EXPECT_STREQ(out.text, " a ");
  freetext(list.text);
  list.text = newcopy("z");  // a text without ','
  EXPECT_EQ(take(list.popfront()), "z");
  EXPECT_STREQ(list.text, "");
  EXPECT_EQ(take(list.popfront()), "");

  list.settext("longitem,b");
  char buf[5];
  // Four characters and the terminator fit; the whole item leaves the list although it was cut.
  list.popfrontto(buf, sizeof buf);
  EXPECT_STREQ(buf, "long");
  EXPECT_STREQ(list.text, "b,");
}

TEST(CommaList, CountingAndPositionalItems) {
  struct Case {
    const char* text;
    int16_t count;
  };
  // A closing comma ends an item and opens no new one, and blanks after it do not count. Two
  // commas alone are two empty items.
  const Case cases[] = {{"a,b", 2}, {"a,b,", 2}, {",,", 2}, {"", 0}, {"a,b,  ", 2}, {"   ", 0}, {"a", 1}};
  CommaList list;
  for (const Case& c : cases) {
    freetext(list.text);
    list.text = newcopy(c.text);
    EXPECT_EQ(list.countitems(), c.count) << "'" << c.text << "'";
    EXPECT_EQ(list.hasitems(), c.count > 0 ? 1 : 0);
    EXPECT_EQ(list.isempty(), c.count == 0 ? 1 : 0);
  }
  list.settext("aa, b,,d");
  // Positions count from 1, and 0 also gives the first item. Past the last item the result is an
  // empty text.
  EXPECT_EQ(take(list.newitem(0)), "aa");
  EXPECT_EQ(take(list.newitem(2)), " b");
  EXPECT_EQ(take(list.newitem(3)), "");
  EXPECT_EQ(take(list.newitem(4)), "d");
  EXPECT_EQ(take(list.newitem(5)), "");
  EXPECT_EQ(list.getlength(), 9);
  EXPECT_EQ(take(list.duplicate()), "aa, b,,d,");
}

TEST(CommaList, ContainsAndRemoveIgnoreCase) {
  struct Case {
    const char* text;
    const char* item;
    int contains;
    const char* after;
  };
  // Only the first match goes, so "a,b,a," keeps its last a. An empty item matches nothing, and
  // case is folded for plain letters but not for \xC9 and \xE9.
  const Case cases[] = {
      {"a,b,", "B", 1, "a,"}, {"a,b,", "ab", 0, "a,b,"}, {"a,b,", "", 0, "a,b,"}, {"a,b,a,", "a", 1, "a,b,"},
      {"a,b,", "a", 1, "b,"}, {"  a,b", "A", 1, "b,"},   {"ab,b", "b", 1, "ab,"}, {"\xC9,x", "\xE9", 0, "\xC9,x,"},
  };
  for (const Case& c : cases) {
    CommaList list;
    list.settext(c.text);
    EXPECT_EQ(list.contains(c.item), c.contains) << c.text << " / " << c.item;
    list.remove(c.item);
    EXPECT_STREQ(list.text, c.after) << c.text << " / " << c.item;
  }
}

// 32,768 leading blanks once made the count negative and the whole list went.
TEST(CommaList, RemoveAfterManyLeadingBlanks) {
  CommaList list;
  list.settext((std::string(32768, ' ') + "a,b,").c_str());
  list.remove("A");
  EXPECT_STREQ(list.text, "b,");
}

TEST(CommaList, SwappingItemsInPlace) {
  struct Case {
    const char* text;
    int16_t i, j;
    const char* result;
  };
  // Positions count from 1. A swap keeps the total length, so items of different sizes fit in the
  // same buffer, and a position of 0 or past the end changes nothing.
  const Case cases[] = {
      {"aa,b,ccc,", 1, 3, "ccc,b,aa,"}, {"aa,b,ccc,", 3, 1, "ccc,b,aa,"}, {"aa,b,ccc,", 1, 2, "b,aa,ccc,"},
      {"aa,b,ccc,", 2, 3, "aa,ccc,b,"}, {"aa,b,ccc,", 2, 2, "aa,b,ccc,"}, {"aa,b,ccc,", 0, 2, "aa,b,ccc,"},
      {"aa,b,ccc,", 1, 4, "aa,b,ccc,"}, {"a,bb", 1, 2, "bb,a"},           {",x,", 1, 2, "x,,"},
  };
  for (const Case& c : cases) {
    char buf[32];
    std::strcpy(buf, c.text);
    swapcommaitems(buf, c.i, c.j);
    EXPECT_STREQ(buf, c.result) << c.text << " " << c.i << "," << c.j;
  }
  CommaList list;
  list.settext("b,a");
  // The result names the argument whose item sorts later: 1 for the first, 2 for the second, 0
  // when they are equal.
  EXPECT_EQ(list.compareitems(1, 2), 1);
  EXPECT_EQ(list.compareitems(2, 1), 2);
  list.swapitems(1, 2);
  EXPECT_STREQ(list.text, "a,b,");
  EXPECT_EQ(list.compareitems(1, 1), 0);
}

TEST(CommaList, MoveallfromEmptiesTheOther) {
  CommaList a, b;
  a.settext("1");
  b.settext("2,,3");
  a.moveallfrom(b);
  EXPECT_STREQ(a.text, "1,2,,3,");
  EXPECT_STREQ(b.text, "");
  // Appending and then emptying the source would lose the items when both are the same list.
  a.moveallfrom(a);
  EXPECT_STREQ(a.text, "1,2,,3,");
}

TEST(CommaList, FreetextLeavesNull) {
  CommaList list;
  list.settext("a");
  list.freetext();
  EXPECT_EQ(list.text, nullptr);
}

}  // namespace
