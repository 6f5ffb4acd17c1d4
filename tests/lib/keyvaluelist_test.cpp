// Tests of KeyValueList.
#include "lib/keyvaluelist.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/support/listitems.h"

namespace {

using Items = std::vector<std::string>;

// addtext puts the entries in as they stand, so tests can set up unsorted lists, repeated keys and
// entries without "=", which setvalue would not produce.
void fill(StringList& list, const Items& texts) {
  for (const std::string& t : texts) list.addtext(t.c_str());
}

std::string value(const KeyValueList& list, const char* name) {
  HeapString out;
  // The old text shows whether getvalue clears its output when the key is missing.
  out.set("stale");
  list.getvalue(out, name);
  return out.text;
}

TEST(KeyValueList, KeysAreMatchedWholeAndWithoutCase) {
  KeyValueList list;
  // "ab" stands before "a", so a search that matched only the start of a key would answer 2 for
  // "a". Blanks in front of the key and the value are ignored, but those behind the value stay.
  fill(list, {"ab=2", "a=1", "  Top= 120  ", "x=y=z"});
  EXPECT_EQ(value(list, "ab"), "2");
  EXPECT_EQ(value(list, "a"), "1");
  EXPECT_EQ(value(list, "A"), "1");
  EXPECT_EQ(value(list, "top"), "120  ");
  EXPECT_EQ(value(list, "x"), "y=z");
  EXPECT_EQ(value(list, "abc"), "");
  EXPECT_EQ(value(list, "b"), "");
  HeapString out;
  // The result is the position counted from 1, which leaves 0 free to mean not found.
  EXPECT_EQ(list.getvalue(out, "TOP"), 3);
  EXPECT_EQ(list.getvalue(out, "missing"), 0);
  EXPECT_EQ(list.getintvalue("top"), 120);
  EXPECT_EQ(list.getintvalue("missing"), 0);
  EXPECT_EQ(list.haskey("AB"), 1);
  EXPECT_EQ(list.haskey("y"), 0);
}

TEST(KeyValueList, SetvalueReplacesInPlaceOrInsertsInOrder) {
  KeyValueList list;
  fill(list, {"zz=0", "top=1", "Top=2"});
  // The first match is replaced where it stands, with the new spelling of the key; the second
  // entry with that key is untouched.
  list.setvalue("TOP", "5");
  EXPECT_EQ(items(list), (Items{"zz=0", "TOP=5", "Top=2"}));

  KeyValueList sorted;
  // New entries are placed by comparing whole texts without case. After "a" come "9" (57), "="
  // (61) and "b" (98), so "a9=1" precedes "a=1" and "ab=1". The byte E9 sorts last, as an unsigned
  // value.
  for (const char* key : {"ab", "a", "a9", "B", "\xE9t\xE9"}) sorted.setvalue(key, "1");
  EXPECT_EQ(items(sorted), (Items{"a9=1", "a=1", "ab=1", "B=1", "\xE9t\xE9=1"}));
  EXPECT_EQ(sorted.countkey("a"), 1);
}

TEST(KeyValueList, ArgumentsMayPointIntoTheEntries) {
  KeyValueList list;
  fill(list, {"k=value", "other=x"});
  // The value points into entry 1, behind "k=". The next call goes further and passes the very
  // entry that it replaces.
  list.setvalue("other", list.getitem(1) + 2);
  list.setvalue("k", list.getitem(1));
  EXPECT_EQ(items(list), (Items{"k=k=value", "other=value"}));
  list.appendvalue("other", list.getitem(2));
  EXPECT_EQ(value(list, "other"), "valueother=value");
}

TEST(KeyValueList, SplitentryUsesTheFirstEqualSignUntrimmed) {
  KeyValueList list;
  fill(list, {"k = v", "nokey", "a=b=c"});
  HeapString key, val;
  list.splitentry(key, val, 1);
  EXPECT_STREQ(key.text, "k ");
  EXPECT_STREQ(val.text, " v");
  list.splitentry(key, val, 3);
  EXPECT_STREQ(key.text, "a");
  EXPECT_STREQ(val.text, "b=c");
  // An entry without "=", position 0 and a position past the end all have to clear both outputs,
  // which still hold texts from the call before.
  for (int n : {2, 0, 4}) {
    list.splitentry(key, val, n);
    EXPECT_STREQ(key.text, "") << n;
    EXPECT_STREQ(val.text, "") << n;
  }
}

TEST(KeyValueList, IntegerValuesReadTheFirstItemAndSaturate) {
  struct Case {
    const char* value;
    int result;
  };
  // Reading stops at the first character that is no digit, and each minus flips the sign, so "--7"
  // is 7. A plus is not accepted. 2147483648 does not fit an int and becomes INT_MAX, yet with one
  // minus it is exactly INT_MIN.
  const Case cases[] = {
      {"12,5", 12},
      {"  -7 ", -7},
      {"- 7", -7},
      {"--7", 7},
      {"x3", 0},
      {"-", 0},
      {"007", 7},
      {"12abc", 12},
      {"+5", 0},
      {"", 0},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"99999999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-99999999999999999999999", INT_MIN},
      {"--2147483648", INT_MAX},
  };
  for (const Case& c : cases) {
    KeyValueList list;
    list.setvalue("n", c.value);
    EXPECT_EQ(list.getintvalue("n"), c.result) << "'" << c.value << "'";
    EXPECT_EQ(list.getintvalueat(1), c.result) << "'" << c.value << "'";
  }
  KeyValueList list;
  fill(list, {"plain"});
  EXPECT_EQ(list.getintvalueat(1), 0);
}

TEST(KeyValueList, IntegerSettersSaturate) {
  KeyValueList list;
  list.setintvalue("n", -12);
  EXPECT_EQ(value(list, "n"), "-12");
  list.addintvalue("n", 2);
  EXPECT_EQ(list.getintvalue("n"), -10);
  // A missing key counts as 0, so adding 4 creates the entry with 4.
  list.addintvalue("new", 4);
  EXPECT_EQ(list.getintvalue("new"), 4);
  list.setintvalue("big", INT_MAX);
  // The sum stops at the limit of int instead of overflowing, here upwards and below downwards.
  list.addintvalue("big", 1);
  EXPECT_EQ(list.getintvalue("big"), INT_MAX);
  list.setintvalue("low", INT_MIN);
  list.addintvalue("low", -1);
  EXPECT_EQ(list.getintvalue("low"), INT_MIN);
}

TEST(KeyValueList, DuplicateKeysFindTheFirst) {
  KeyValueList list;
  fill(list, {"gri=1", "GRI=2"});
  EXPECT_EQ(list.getintvalue("gri"), 1);
  EXPECT_EQ(list.countkey("gri"), 2);
  list.setvalue("gri", "3");
  EXPECT_EQ(items(list), (Items{"gri=3", "GRI=2"}));
  // One call deletes one entry, the first match, so the second spelling of the key remains.
  list.deletekey("Gri");
  EXPECT_EQ(items(list), (Items{"GRI=2"}));
  list.deletekey("none");
  EXPECT_EQ(list.countitems(), 1);
}

TEST(KeyValueList, EntriesByPosition) {
  KeyValueList list;
  fill(list, {"a=1", "whole", "b="});
  HeapString out;
  EXPECT_EQ(list.getvalueat(out, 1), 1);
  EXPECT_STREQ(out.text, "1");
  // An entry without "=" is returned whole as its value, while getkeyat below gives it an empty
  // key.
  list.getvalueat(out, 2);
  EXPECT_STREQ(out.text, "whole");
  list.getvalueat(out, 3);
  EXPECT_STREQ(out.text, "");
  out.set("stale");
  EXPECT_EQ(list.getvalueat(out, 4), 4);  // the position asked for, even past the end
  EXPECT_STREQ(out.text, "");
  list.getkeyat(out, 1);
  EXPECT_STREQ(out.text, "a");
  list.getkeyat(out, 2);
  EXPECT_STREQ(out.text, "");
  list.getkeyat(out, 3);
  EXPECT_STREQ(out.text, "b");
}

TEST(KeyValueList, DeletebyvalueComparesTheTextAfterTheFirstEqualSign) {
  KeyValueList list;
  fill(list, {"a=X", "b=y", "x", "c=x", "d= x"});
  // Each match goes, not just the first. Case is ignored and the entry "x" is compared whole, but
  // the blank in "d= x" counts, so that entry stays.
  list.deletebyvalue("x");
  EXPECT_EQ(items(list), (Items{"b=y", "d= x"}));
}

TEST(KeyValueList, JoinedKeys) {
  KeyValueList list;
  list.setvaluejoined("tps", "3", "42");
  HeapString out;
  // Both parts of the key are matched without case, and a miss empties the output.
  EXPECT_EQ(list.getvaluejoined(out, "TPS", "3"), 1);
  EXPECT_STREQ(out.text, "42");
  EXPECT_EQ(list.getvaluejoined(out, "tps", "4"), 0);
  EXPECT_STREQ(out.text, "");
}

TEST(KeyValueList, CopyingAndMerging) {
  KeyValueList a;
  fill(a, {"x=1", "y=2"});
  KeyValueList b;
  fill(b, {"y = 3", "z=4", "nokey", "x=5"});
  // x takes the value from b, new keys are sorted in, and the entry without "=" is not taken over.
  a.mergefrom(b);
  // The key "y " is another key than "y"; its entry sorts before "y=2".
  EXPECT_EQ(items(a), (Items{"x=5", "y = 3", "y=2", "z=4"}));

  KeyValueList c;
  // The names are trimmed and empty ones skipped. A name that b does not have still gets an entry,
  // with an empty value.
  c.copykeysfrom(b, " z , none,,x,");
  EXPECT_EQ(items(c), (Items{"none=", "x=5", "z=4"}));

  KeyValueList d;
  d.copyfrom(b);
  EXPECT_EQ(items(d), items(b));

  StringList out;
  // Both forms add to the end of out; they differ only in the order of the arguments.
  c.prefixinto("usr", out);
  c.prefixinto(out, "-");
  EXPECT_EQ(items(out), (Items{"usrnone=", "usrx=5", "usrz=4", "-none=", "-x=5", "-z=4"}));
  // Source and target are the same list here. Only the three entries present at the start may be
  // handled, or the loop would keep meeting the ones it has just added.
  c.prefixinto("p", c);
  EXPECT_EQ(c.countitems(), 6);
}

}  // namespace
