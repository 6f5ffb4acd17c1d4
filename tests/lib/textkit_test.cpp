// The further text operations and the heap-text builders: tables of cases, bounded forms.
#include "lib/textkit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "lib/heaptexts.h"
#include "lib/stringlist.h"
#include "lib/textbuf.h"

namespace {

// A heap buffer of exactly `room` bytes, so that a write past it trips the sanitizer.
struct Buffer {
  std::vector<char> bytes;
  // The room includes the terminator, so it must be at least one more than the text's length.
  Buffer(const char* text, size_t room) : bytes(room) { std::strcpy(bytes.data(), text); }
  char* data() { return bytes.data(); }
};

struct EditCase {
  // Names the case in the failure message.
  const char* what;
  const char* text;
  std::function<void(char*)> edit;
  const char* expected;
};

}  // namespace

TEST(TextKit, InPlaceEdits) {
  // Positions count from 1. Overwriting at 5 in six characters lands "XY" and drops "Z";
  // overwriting at -1 loses "X" and "Y" to positions -1 and 0 and lands "ZW" at 1 and 2. The calls
  // ending in "charof" use only the first character of their set, so "xy" trims "x". Counts beyond
  // the text are cut to it, and a pair that is not exactly two characters long changes nothing.
  const EditCase cases[] = {
      {"overwrite never runs past the end", "abcdef", [](char* t) { overwriteat(t, 5, 9, "XYZ"); }, "abcdXY"},
      {"overwrite skips what falls before position 1", "abcdef", [](char* t) { overwriteat(t, -1, 9, "XYZW"); },
       "ZWcdef"},
      {"overwrite takes at most n chars", "abcdef", [](char* t) { overwriteat(t, 2, 2, "XYZ"); }, "aXYdef"},
      {"overwritetext", "abc", [](char* t) { overwritetext(t, 1, "Z"); }, "Zbc"},
      {"trim a char on the right", "ab--", [](char* t) { trimrightchar(t, '-'); }, "ab"},
      {"trim a char on the left", "--ab-", [](char* t) { trimleftchar(t, '-'); }, "ab-"},
      {"trim the first char of a set", "xxaxx",
       [](char* t) {
         trimleftcharof(t, "xy");
         trimrightcharof(t, "x");
       },
       "a"},
      {"an empty set trims nothing", "xa", [](char* t) { trimleftcharof(t, ""); }, "xa"},
      {"remove spaces", " a b  c ", [](char* t) { removespaces(t); }, "abc"},
      {"reverse the first n chars", "abcdef", [](char* t) { reversechars(t, 3); }, "cbadef"},
      {"reverse more than the text", "abc", [](char* t) { reversechars(t, 40); }, "cba"},
      {"first occurrence of every char kept", "abcabcd", [](char* t) { EXPECT_EQ(removerepeatedchars(t), 3); }, "abcd"},
      {"straight quotes",
       "l\x92"
       "eau",
       [](char* t) { straightenquotes(t); }, "l'eau"},
      {"cedilla", "gar\xE7on", [](char* t) { replacecedilla(t); }, "garcon"},
      {"a pair replaces", "a-b-c", [](char* t) { replacecharpair(t, "-+"); }, "a+b+c"},
      {"a pair of three chars does nothing", "a-b", [](char* t) { replacecharpair(t, "-+x"); }, "a-b"},
      {"lower case of ASCII only", "AbC\xC9", [](char* t) { lowercase(t); }, "abc\xC9"},
      {"one grid", "grille(s)", [](char* t) { pluralize(t, 1); }, "grille"},
      {"two grids", "grille(s)", [](char* t) { pluralize(t, 2); }, "grilles"},
  };
  for (const EditCase& c : cases) {
    // The buffer has just enough bytes for the original text, so an edit that lengthens it even
    // for a moment is caught.
    Buffer b(c.text, std::strlen(c.text) + 1);
    c.edit(b.data());
    EXPECT_STREQ(b.data(), c.expected) << c.what;
  }
  char text[] = "abcdef";
  // The result is 3 although only two characters land, at positions 5 and 6, so it is not a count
  // of the characters changed in the text.
  EXPECT_EQ(overwriteat(text, 5, 9, "XYZ"), 3);
  HeapString out;
  char first[] = "xy";
  movefirstchar(out, first);
  movefirstchar(out, first);
  // The third move finds the source empty and adds nothing to the target.
  movefirstchar(out, first);
  EXPECT_STREQ(out.getcstr(), "xy");
  EXPECT_STREQ(first, "");
  StringList list;
  list.addtext("a.b");
  list.addtext("..");
  replacecharinlist(list, '.', '/');
  EXPECT_STREQ(list.getitem(1), "a/b");
  EXPECT_STREQ(list.getitem(2), "//");
  EXPECT_EQ(printablechar('\t'), '.');
  EXPECT_EQ(printablechar('\xE9'), '\xE9');
}

TEST(TextKit, ClipRange) {
  // The range is given as a position counted from 1 and a count, and only its overlap with the
  // text is kept. Start 0 with count 3 covers positions 0, 1 and 2, leaving start 1 and count 2. A
  // range wholly before the text becomes start 1, count 0, while one wholly after it keeps its
  // start and only loses its count.
  const struct {
    int length, start, count, cutstart, cutcount;
  } cases[] = {{5, 0, 3, 1, 2}, {5, 4, 9, 4, 2}, {5, 2, 2, 2, 2}, {5, 7, 2, 7, 0}, {5, -3, 2, 1, 0}};
  for (const auto& c : cases) {
    int16_t start = int16_t(c.start), count = int16_t(c.count);
    cliprange(c.length, &start, &count);
    EXPECT_EQ(start, c.cutstart) << c.start << "," << c.count;
    EXPECT_EQ(count, c.cutcount) << c.start << "," << c.count;
  }
}

TEST(TextKit, BoundedCopiesNeverPassTheirRoom) {
  Buffer small("", 4);
  // Four bytes hold three characters and the terminator. The copy keeps those three and returns 0
  // to say that it was cut.
  EXPECT_EQ(copytext(small.data(), small.bytes.size(), "abcdef"), 0);
  EXPECT_STREQ(small.data(), "abc");
  EXPECT_EQ(copytext(small.data(), small.bytes.size(), "ab"), 1);
  EXPECT_STREQ(small.data(), "ab");
  // Stopping at the number asked for is not a cut, so this returns 1; the next call stops because
  // the room ran out and returns 0.
  EXPECT_EQ(copyatmost(small.data(), small.bytes.size(), 2, "wxyz"), 1);
  EXPECT_STREQ(small.data(), "wx");
  EXPECT_EQ(copyatmost(small.data(), small.bytes.size(), 9, "wxyz"), 0);
  EXPECT_STREQ(small.data(), "wxy");
  // copynbytes refuses rather than cuts, and the earlier "wxy" survives. Three bytes with a
  // terminator fit exactly, and the zero byte among them is copied like any other.
  EXPECT_EQ(copynbytes(small.data(), small.bytes.size(), "abcdef", 4), 0);  // needs 5 bytes
  EXPECT_STREQ(small.data(), "wxy");
  EXPECT_EQ(copynbytes(small.data(), small.bytes.size(), "a\0b", 3), 1);
  EXPECT_EQ(std::memcmp(small.data(), "a\0b\0", 4), 0);
  EXPECT_EQ(fillchars(small.data(), small.bytes.size(), 4, '*'), 0);
  EXPECT_EQ(fillchars(small.data(), small.bytes.size(), 3, '*'), 1);
  EXPECT_STREQ(small.data(), "***");
  EXPECT_EQ(fillchars(small.data(), small.bytes.size(), -2, '*'), 1);
  EXPECT_STREQ(small.data(), "");
  EXPECT_EQ(concatsix(small.data(), small.bytes.size(), "a", "b", "c", "d", "e", "f"), 0);
  EXPECT_STREQ(small.data(), "abc");
  // The length is given apart from the text, so the zero byte does not end the copy but becomes a
  // dot. The full "a.b.c" is then cut to three characters by the room.
  EXPECT_EQ(printablecopy("a\tb\0c", 5, small.data(), small.bytes.size()), 0);
  EXPECT_STREQ(small.data(), "a.b");

  // The forms without a room return the destination, which lets the call stand directly as the
  // text to compare. A null part adds nothing.
  char big[16];
  EXPECT_STREQ(concatsix(big, "a", nullptr, "c", "", "e", "f"), "acef");
  EXPECT_STREQ(printablecopy("a\tb\0c", 5, big), "a.b.c");
  EXPECT_STREQ(copyatmost(big, 2, "xyz"), "xy");
  EXPECT_STREQ(fillchars(big, 3, '-'), "---");

  Buffer a("long text", 10), b("x", 4);
  // Both directions must fit before either text changes: nine characters and a terminator need ten
  // bytes, and b has four.
  EXPECT_EQ(swaptexts(a.data(), a.bytes.size(), b.data(), b.bytes.size()), 0);  // b too small
  EXPECT_STREQ(a.data(), "long text");
  Buffer c("abc", 10), d("xy", 4);
  EXPECT_EQ(swaptexts(c.data(), c.bytes.size(), d.data(), d.bytes.size()), 1);
  EXPECT_STREQ(c.data(), "xy");
  EXPECT_STREQ(d.data(), "abc");
  swapbytes(c.data(), d.data(), 0);
  EXPECT_STREQ(c.data(), "xy");
}

// Matches are taken from left to right without overlap. In "aaa" the first "aa" uses up positions
// 1 and 2, so the count is 1 and the last match is at 1, not at 2. In "abAB" the folded search
// also counts the match at 3, which the exact one ignores.
TEST(TextKit, CountsAndSearches) {
  const struct {
    const char* text;
    const char* what;
    int countnocase, countcase, lastnocase, lastcase;
  } cases[] = {{"abAB", "ab", 2, 1, 3, 1}, {"ab", "ab", 1, 1, 1, 1}, {"aaa", "aa", 1, 1, 1, 1},
               {"abab", "ab", 2, 2, 3, 3}, {"xyz", "", 0, 0, 0, 0},  {"a", "abc", 0, 0, 0, 0},
               {"abcab", "ab", 2, 2, 4, 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(countnocase(c.text, c.what), c.countnocase) << c.text << "/" << c.what;
    EXPECT_EQ(countcase(c.text, c.what), c.countcase) << c.text << "/" << c.what;
    EXPECT_EQ(findlastnocase(c.text, c.what), c.lastnocase) << c.text << "/" << c.what;
    EXPECT_EQ(findlastcase(c.text, c.what), c.lastcase) << c.text << "/" << c.what;
  }
  const char* text = "key=Value";
  EXPECT_STREQ(skippastnocase(text, "KEY="), "Value");
  // A failed search gives an empty text rather than null, so the result can be read without a
  // check.
  EXPECT_STREQ(skippastnocase(text, "none"), "");  // the end of the text
  EXPECT_EQ(countchar('a', "banana"), 3);
  EXPECT_EQ(hasnonspace("   "), 0);
  EXPECT_EQ(hasnonspace("  a"), 1);
  // The result tells whether nothing remains once the listed characters are taken out, which makes
  // it a test that a text consists only of digits and dots; an empty text passes.
  EXPECT_EQ(removecharsof("1.2.3", "0123456789."), 1);
  EXPECT_EQ(removecharsof("1a", "0123456789"), 0);
  EXPECT_EQ(removecharsof("", "x"), 1);
}

TEST(TextKit, Comparisons) {
  // Only the parts before the first comma are compared, so "x" and "y" play no role.
  EXPECT_EQ(equalsitemnocase("ab,x", "AB"), 1);
  EXPECT_EQ(equalsitemnocase("ab,x", "AB,y"), 1);
  EXPECT_EQ(equalsitemnocase("ab", "abc"), 0);
  EXPECT_EQ(equalseithernocase("Oui", "non", "OUI"), 1);
  EXPECT_EQ(equalseithernocase("x", "non", "oui"), 0);
  EXPECT_EQ(differsnocase("a", "A"), 0);
  EXPECT_EQ(differsnocase("a", "b"), 1);
  // The result is the number of the matching prefix, after skipping leading blanks. When both
  // match, as with "fin" and "fi", the first one given wins.
  EXPECT_EQ(startswitheither("  deb=1", "fin", "DEB"), 2);
  EXPECT_EQ(startswitheither("fin", "fin", "fi"), 1);
  EXPECT_EQ(startswitheither("x", "fin", "deb"), 0);
  EXPECT_EQ(compareints(3, 3), 0);
  EXPECT_EQ(compareints(4, 3), 1);
  EXPECT_EQ(compareints(-4, 3), 2);
  EXPECT_EQ(comparebydefaultmode("abc", "ABD"), 2);
  EXPECT_EQ(comparefirstitems("ab,z", "AB,a"), 0);
  EXPECT_EQ(comparefirstitems("b", "a,z"), 1);

  // Leading zeros leave a number's value unchanged, so "a10b" and "a010c" tie on 10 and the
  // letters after it decide. When one text runs out first, as "a" does against "a1", the longer
  // one sorts later.
  const struct {
    const char* a;
    const char* b;
    int expected;
  } natural[] = {
      {"file9", "file10", 2}, {"x007", "x7", 0}, {"x007y", "x7y", 0}, {"a10", "a010", 0}, {"a10b", "a010c", 2},
      {"a2", "a10", 2},       {"B", "a", 1},     {"a", "A", 0},       {"", "", 0},        {"a1", "a", 1}};
  for (const auto& c : natural) EXPECT_EQ(comparenaturalpadded(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

TEST(TextKit, PrefixItemsAndKeys) {
  char text[] = "  Deb = 2010";
  HeapString item;
  // The blank item still counts, which makes "deb" the third. The item comes back trimmed and
  // spelled as in the list, not as "Deb" in the text, and the blanks on both sides of the match
  // leave the text with it.
  EXPECT_EQ(popprefixitem(item, text, "fin, ,deb ,x"), 3);
  EXPECT_STREQ(item.getcstr(), "deb");
  EXPECT_STREQ(text, "= 2010");
  char other[] = "zzz";
  // Without a match the item is emptied, so no earlier result lingers, and the text stays as it
  // was.
  EXPECT_EQ(popprefixitem(item, other, "a,b"), 0);
  EXPECT_STREQ(item.getcstr(), "");
  EXPECT_STREQ(other, "zzz");

  const char* fixed = "oui non";
  // The "find" calls report the match without consuming it, whereas matchprefixitem below also
  // removes it from the text.
  EXPECT_EQ(findprefixitem(fixed, "non,oui"), 2);
  EXPECT_EQ(findprefixitemto(item, fixed, "non,OUI"), 2);
  EXPECT_STREQ(item.getcstr(), "OUI");
  EXPECT_STREQ(fixed, "oui non");
  char line[] = "gri=ABC";
  EXPECT_EQ(matchprefixitem(line, "gri"), 1);
  EXPECT_STREQ(line, "=ABC");

  char setting[] = " lang = FR";
  EXPECT_EQ(haskey(setting, "LANG"), 0);  // the key is followed by a blank, not "="
  char setting2[] = " lang= FR";
  EXPECT_EQ(haskey(setting2, "LANG"), 1);
  // Stripping removes the key, its "=" and the blanks around them, leaving just the value.
  EXPECT_EQ(stripkey(setting2, "lang"), 1);
  EXPECT_STREQ(setting2, "FR");
}

// Both parsers skip blanks, also between sign and digits, stop at the first character that is no
// digit, and hold values beyond 32 bits at the nearest limit. They differ on "+-5": parseint gives
// 0 and parseintcopy -5. The lowest value is written as a subtraction because 2147483648 does not
// fit an int.
TEST(TextKit, Numbers) {
  const struct {
    const char* text;
    int once, copy;
  } cases[] = {{"  42abc", 42, 42},
               {"-17", -17, -17},
               {"- 17", -17, -17},
               {"+5", 5, 5},
               {"+-5", 0, -5},
               {"abc", 0, 0},
               {"", 0, 0},
               {"99999999999", 2147483647, 2147483647},
               {"-99999999999", -2147483647 - 1, -2147483647 - 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(parseint(c.text), c.once) << c.text;
    EXPECT_EQ(parseintcopy(c.text), c.copy) << c.text;
  }
  EXPECT_EQ(substringint("ab123cd", 3, 2), 12);
  EXPECT_EQ(substringint("ab123cd", 3, 40), 123);
  EXPECT_EQ(substringint("ab123", 9, 2), 0);
  // Start 0 with count 2 covers positions 0 and 1, so only the "1" is read; start 9 above lies
  // past the text and gives 0.
  EXPECT_EQ(substringint("12", 0, 2), 1);
}

TEST(HeapTexts, SlotsBuildBeforeTheyFree) {
  char* slot = dupstring("  left  ");
  // The outer blanks of both parts are dropped and a single space goes between them.
  joinheapspace(&slot, "  right ");
  EXPECT_STREQ(slot, "left right");
  joinheapcomma(&slot, " x");
  EXPECT_STREQ(slot, "left right,x");
  appendheaptext(&slot, ",");
  // The slot already ends with a comma, so no second one is added; an empty slot, as after the
  // reset below, gets none either.
  joinheapcomma(&slot, "y");
  EXPECT_STREQ(slot, "left right,x,y");
  resetheaptext(&slot);
  joinheapcomma(&slot, "z");
  EXPECT_STREQ(slot, "z");
  // The new text has to be complete before the old block is freed, because the first argument is
  // that block.
  appendheaptexttwo(&slot, slot, "!");  // an argument inside the slot's own text
  EXPECT_STREQ(slot, "zz!");
  appendheaptextthree(&slot, "a", nullptr, "b");
  EXPECT_STREQ(slot, "zz!ab");
  // The search ignores case and goes on after the inserted "zZ". Searching the insertion again
  // would find another "z" each time and never end.
  replaceallheap(&slot, "Z", "zZ");
  EXPECT_STREQ(slot, "zZzZ!ab");
  replaceallheap(&slot, "", "x");
  EXPECT_STREQ(slot, "zZzZ!ab");
  // The slot takes over the block from dupstring, so the test frees only the slot at the end.
  replaceheaptext(&slot, dupstring("new"));
  EXPECT_STREQ(slot, "new");
  // Freeing the old text here would leave the slot pointing at freed memory, so a slot given its
  // own pointer must be left alone.
  replaceheaptext(&slot, slot);  // its own text: kept
  EXPECT_STREQ(slot, "new");
  freetext(slot);

  HeapString out;
  EXPECT_STREQ(assignconcattwo(out, "a", "b"), "ab");
  // The target is read twice as a source, so it may not change until "ab", "c" and "ab" have been
  // joined.
  EXPECT_STREQ(assignconcatthree(out, out.getcstr(), "c", out.getcstr()), "abcab");
  EXPECT_STREQ(assignconcatfour(out, "1", "2", nullptr, "4"), "124");

  StringList list;
  list.addtext("one two one");
  replacefirstinnode(list.head, "ONE", "1");
  EXPECT_STREQ(list.getitem(1), "1 two one");
}

TEST(HeapTexts, NewTexts) {
  // Every builder returns a heap text that the loop must free, including the copies made when
  // there is nothing to replace. The overlay positions count from 1: "X" at 5 over "ab" fills
  // positions 3 and 4 with spaces, and "XY" at 0 loses the "X" and puts "Y" over the "a".
  const struct {
    const char* what;
    std::function<char*()> build;
    const char* expected;
  } cases[] = {
      {"first replaced", [] { return newreplacedfirst("aXbx", "x", "-"); }, "a-bx"},
      {"absent: a copy", [] { return newreplacedfirst("ab", "z", "-"); }, "ab"},
      {"empty what: a copy", [] { return newreplacedfirst("ab", "", "-"); }, "ab"},
      {"repeated", [] { return newrepeated(3, "ab"); }, "ababab"},
      {"negative count", [] { return newrepeated(-1, "ab"); }, ""},
      {"overlaid inside", [] { return newoverlaid("abcdef", 3, "XY"); }, "abXYef"},
      {"overlaid past the end", [] { return newoverlaid("abc", 3, "XYZ"); }, "abXYZ"},
      {"overlaid after a gap", [] { return newoverlaid("ab", 5, "X"); }, "ab  X"},
      {"overlaid before position 1", [] { return newoverlaid("abc", 0, "XY"); }, "Ybc"},
      {"prefix", [] { return newprefix("abc", 2); }, "ab"},
      {"prefix of null", [] { return newprefix(nullptr, 2); }, ""},
      {"suffix", [] { return newsuffix("abc", 2); }, "bc"},
      {"suffix longer than the text", [] { return newsuffix("abc", 9); }, "abc"},
      {"spaces", [] { return newspaces(3); }, "   "},
      {"no spaces", [] { return newspaces(-3); }, ""},
  };
  for (const auto& c : cases) {
    char* t = c.build();
    EXPECT_STREQ(t, c.expected) << c.what;
    freetext(t);
  }
  char text[] = " ab ;cd;";
  // The item is cut off at the separator and trimmed, and the separator goes with it. When the
  // separator is absent, as with "/" below, the whole rest becomes the item and the text ends up
  // empty, so a loop over the items comes to an end.
  char* item = popnewitemat(text, ';');
  EXPECT_STREQ(item, "ab");
  EXPECT_STREQ(text, "cd;");
  freetext(item);
  item = popnewitemat(text, '/');
  EXPECT_STREQ(item, "cd;");
  EXPECT_STREQ(text, "");
  freetext(item);
}
