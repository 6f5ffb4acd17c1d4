// Text-buffer functions: searches, comparisons, in-place edits, bounded forms and heap texts.
#include "lib/textbuf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A heap buffer of exactly `room` bytes, so that a write past it trips the sanitizer.
struct Buffer {
  std::vector<char> bytes;
  // The room counts the terminator, so it must exceed the length of the text or this copy itself
  // overruns.
  Buffer(const char* text, size_t room) : bytes(room) { std::strcpy(bytes.data(), text); }
  char* data() { return bytes.data(); }
};

// Each row gives the position expected without and with regard to case. In "xAbAB" the folded
// search stops at 2, while the exact one finds no lower-case "ab" and gives 0. Bytes above ASCII
// are not folded: "\xC9" is found at 3 and does not match the "\xE9" at 1.
TEST(TextBuf, SearchesAreOneBasedAndZeroWhenAbsent) {
  const struct {
    const char* text;
    const char* what;
    int nocase, withcase;
  } cases[] = {{"xAbAB", "ab", 2, 0}, {"xAbab", "ab", 2, 4}, {"abc", "", 0, 0},           {"ab", "abc", 0, 0},
               {"", "a", 0, 0},       {"aaab", "aab", 2, 2}, {"\xE9t\xC9", "\xC9", 3, 3}, {"\xE9t\xC9", "\xE9", 1, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(findnocase(c.text, c.what), c.nocase) << c.text << " / " << c.what;
    EXPECT_EQ(findcase(c.text, c.what), c.withcase) << c.text << " / " << c.what;
    EXPECT_EQ(containsnocase(c.text, c.what), c.nocase > 0);
  }
  EXPECT_EQ(findchar("abcb", 'b'), 2);
  EXPECT_EQ(findlastchar("abcb", 'b'), 4);
  EXPECT_EQ(findchar("abc", 'z'), 0);
  // The terminator can be searched for too, and its position is the length plus one.
  EXPECT_EQ(findchar("abc", '\0'), 4);
  EXPECT_EQ(textlen(nullptr), 0);
}

TEST(TextBuf, PositionsBeyondSixteenBitsAreNotFoundRatherThanWrong) {
  // The first slash stands at position 70001, too large for 16 bits. Cut to 16 bits it would come
  // out as 4465, a plausible but false position, so 0 is expected instead.
  std::string longtext(70000, 'a');
  longtext += "//b";
  EXPECT_EQ(findcase(longtext.c_str(), "/"), 0);
  EXPECT_EQ(findchar(longtext.c_str(), 'b'), 0);
  collapseslashes(longtext.data());  // still cleaned where it is
  EXPECT_STREQ(longtext.c_str() + 70000, "/b");
}

TEST(TextBuf, CaseFoldingTouchesAsciiLettersOnly) {
  // The backquote and the brace are the codes just before "a" and just after "z", so they catch a
  // range test that is off by one.
  char text[] = "az AZ `{ \xE9\xC9 09";
  uppercase(text);
  EXPECT_STREQ(text, "AZ AZ `{ \xE9\xC9 09");
  EXPECT_EQ(equalsnocase("Abc", "aBC"), 1);
  EXPECT_EQ(equalsnocase("\xC9", "\xE9"), 0);
  EXPECT_EQ(equalsnocase("ab", "abc"), 0);
  EXPECT_EQ(equalsnocase(nullptr, ""), 1);  // a null text reads as ""
  EXPECT_EQ(uppercopy("az@[\xE9"), "AZ@[\xE9");
  EXPECT_EQ(uppercopy(nullptr), "");
  std::string lowered = "AZ@[`{\xC9";
  for (char& c : lowered) c = lowchar(c);
  EXPECT_EQ(lowered, "az@[`{\xC9");
}

TEST(TextBuf, FindFoldedGivesZeroBasedIndexesFromTheStartGiven) {
  EXPECT_EQ(findfolded(",ab,AB,", ",ab,"), 0u);
  // The match at 3 shares its opening comma with the end of the first match. A caller that resumes
  // at 4, past the whole first match, therefore misses it; resuming one index further on finds it.
  EXPECT_EQ(findfolded(",ab,AB,", ",ab,", 1), 3u);
  EXPECT_EQ(findfolded(",ab,AB,", ",ab,", 4), std::string::npos);
  EXPECT_EQ(findfolded("abc", ""), std::string::npos);
  EXPECT_EQ(findfolded("ab", "abc"), std::string::npos);
}

// The result is 0 for equal texts, 1 when the first sorts later and 2 when the second does. A text
// that is a prefix of the other sorts first. Codes count as unsigned, so "\x80" comes after "\x7F"
// and "\xC9" after "Z".
TEST(TextBuf, CompareNoCaseOrdersFoldedUnsignedCodes) {
  const struct {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {{"abc", "ABC", 0}, {"ab", "abc", 2}, {"abc", "ab", 1}, {"b", "a", 1},      {"\xC9t\xE9", "Zoo", 1},
               {"zz", "\xE0", 2}, {"", "", 0},      {"a_", "A[", 1},  {"\x80", "\x7F", 1}};
  for (const auto& c : cases) EXPECT_EQ(comparenocase(c.a, c.b), c.expected) << c.a << " / " << c.b;
  // Mode 0 compares character by character, where "9" is above "1" and "a9" sorts later. Mode 1
  // compares the digit runs as numbers, 9 below 10. Mode 2 calls even "a" and "b" equal.
  EXPECT_EQ(comparebymode(0, "a9", "a10"), 1);
  EXPECT_EQ(comparebymode(1, "a9", "a10"), 2);
  EXPECT_EQ(comparebymode(2, "a", "b"), 0);
}

// A digit run counts as one number, so leading zeros do not matter and "x19y" sorts before "x20"
// on 19 against 20, before the "y" is looked at. The run of twenty nines exceeds 64 bits, so its
// value cannot simply be held in an integer of that size.
TEST(TextBuf, CompareNaturalComparesDigitRunsByValue) {
  const struct {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {{"file9", "file10", 2},
               {"x007", "x7", 0},
               {"a", "A", 0},
               {"a0b", "a00b", 0},
               {"a10", "a9", 1},
               {"a2b", "a2c", 2},
               {"12", "012", 0},
               {"b1", "a2", 1},
               {"x19y", "x20", 2},
               {"x", "x1", 2},
               {"99999999999999999999", "1", 1},
               {"\xE9", "z", 1}};
  for (const auto& c : cases) EXPECT_EQ(comparenatural(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

TEST(TextBuf, PrefixesAndSuffixes) {
  // Blanks are skipped at the start of the text, not in the prefix, which is why " a" does not
  // match "abc". An empty prefix matches, but an empty suffix does not.
  EXPECT_EQ(startswithnocase("   KEY=1", "key"), 1);
  EXPECT_EQ(startswithnocase("KE", "key"), 0);
  EXPECT_EQ(startswithnocase("x", ""), 1);
  EXPECT_EQ(startswithnocase("abc", " a"), 0);
  EXPECT_EQ(endswithnocase("NAME.TXT", ".txt"), 1);
  EXPECT_EQ(endswithnocase("abc", ""), 0);
  EXPECT_EQ(endswithnocase("c", "abc"), 0);

  char text[] = "  deb= 2010";
  // Stripping takes the blanks before the prefix, the prefix itself and the blanks after it. A
  // failed match leaves even the leading blanks in place, and an empty prefix counts as a failure
  // here, unlike in startswithnocase.
  EXPECT_EQ(stripprefix(text, "DEB="), 1);
  EXPECT_STREQ(text, "2010");
  char other[] = "  deb= 2010";
  EXPECT_EQ(stripprefix(other, ""), 0);
  EXPECT_EQ(stripprefix(other, "fin="), 0);
  EXPECT_STREQ(other, "  deb= 2010");
}

struct EditCase {
  const char* in;
  std::function<void(char*)> edit;
  const char* out;
};

TEST(TextBuf, InPlaceEditsThatNeverGrow) {
  // Names with "positions" count from 1 and names with "indexes" from 0, so 2..4 and 1..3 reverse
  // the same "bcd". In moveblock the first two numbers are the block's inclusive zero-based ends,
  // and the third is the index, in the text before the move, in front of which the block goes:
  // moving 0..1 to 4 puts "ab" before "e". The length itself is a valid target and means the end.
  // A range or target off the text changes nothing, whereas deletefirst and keeplast accept counts
  // beyond the length.
  const EditCase cases[] = {
      {"abcdef", [](char* t) { deletefirst(t, 2); }, "cdef"},
      {"abc", [](char* t) { deletefirst(t, 9); }, ""},
      {"abc", [](char* t) { deletefirst(t, -1); }, "abc"},
      {"abcdef", [](char* t) { cutlast(t, 2); }, "abcd"},
      {"abc", [](char* t) { cutlast(t, 3); }, ""},
      {"abc", [](char* t) { cutlast(t, -1); }, "abc"},
      {"abcdef", [](char* t) { truncateat(t, 2); }, "ab"},
      {"abc", [](char* t) { truncateat(t, 9); }, "abc"},
      {"2023", [](char* t) { keeplast(t, 2); }, "23"},
      {"2023", [](char* t) { keeplast(t, 0); }, ""},
      {"2023", [](char* t) { keeplast(t, 9); }, "2023"},
      {"  a b  ", [](char* t) { trimleft(t); }, "a b  "},
      {"  a b  ", [](char* t) { trimright(t); }, "  a b"},
      {"\ta \t", [](char* t) { trimright(t); }, "\ta \t"},
      {"May,,6,,,2023,", [](char* t) { squeezecommas(t); }, "May,6,2023,"},
      {"aabbaa", [](char* t) { squeezechar(t, 'a'); }, "abba"},
      {"\xE9t\xE9", [](char* t) { removechar(t, '\xE9'); }, "t"},
      {"a.b.c", [](char* t) { replacechar(t, '.', '-'); }, "a-b-c"},
      {"c:\\x\\y", [](char* t) { backslashtoslash(t); }, "c:/x/y"},
      {"c:/x/y", [](char* t) { slashtobackslash(t); }, "c:\\x\\y"},
      {"105", [](char* t) { translatechars(t, "1234560", "ABCDEFG"); }, "AGE"},
      {"105", [](char* t) { translatechars(t, "1234560", "ABC"); }, "A05"},
      {"ab", [](char* t) { translatechars(t, "ab", "ba"); }, "ba"},  // no chains
      {"dbca\xE9", [](char* t) { sortchars(t); },
       "\xE9"
       "abcd"},
      {"abc", [](char* t) { reversetext(t); }, "cba"},
      {"abcdef", [](char* t) { reversepositions(t, 2, 4); }, "adcbef"},
      {"abcdef", [](char* t) { reversepositions(t, 0, 4); }, "abcdef"},
      {"abcdef", [](char* t) { reversepositions(t, 2, 7); }, "abcdef"},
      {"abcdef", [](char* t) { reverseindexes(t, 1, 3); }, "adcbef"},
      {"abcdef", [](char* t) { reverseindexes(t, 1, 6); }, "abcdef"},
      {"abcdef", [](char* t) { moveblock(t, 3, 4, 1); }, "adebcf"},
      {"abcdef", [](char* t) { moveblock(t, 0, 1, 4); }, "cdabef"},
      {"abcdef", [](char* t) { moveblock(t, 0, 1, 6); }, "cdefab"},
      {"abcdef", [](char* t) { moveblock(t, 1, 2, 3); }, "abcdef"},
      {"abcdef", [](char* t) { moveblock(t, 4, 7, 0); }, "abcdef"},  // block off the text
      {"abcdef", [](char* t) { moveblock(t, 0, 1, 9); }, "abcdef"},  // target off the text
      {"c://x///y", [](char* t) { collapseslashes(t); }, "c:/x/y"},
      {"a\\\\\\b//c", [](char* t) { collapseslashes(t); }, "a\\b/c"},
      {"../a..b...c", [](char* t) { collapsedots(t); }, "./a.b.c"},
  };
  for (const EditCase& c : cases) {
    // The edits write through a raw pointer and do not update the string's size, so the result has
    // to be read as a C string up to its terminator.
    std::string buf = c.in;
    c.edit(buf.data());
    EXPECT_STREQ(buf.c_str(), c.out) << "from " << c.in;
  }
}

// Positions past the end append and position 0 inserts in front, like position 1. The index form
// is run on the same rows with one less, so it also meets index -1.
TEST(TextBuf, InsertionsKeepTheInsertedOrderWherevertheyGo) {
  const struct {
    const char* in;
    int pos;
    const char* src;
    const char* out;
  } cases[] = {{"-5", 1, "0", "0-5"},       {"abc", 2, "XY", "aXYbc"}, {"abc", 4, "XY", "abcXY"},
               {"abc", 9, "XYZ", "abcXYZ"}, {"abc", 0, "XY", "XYabc"}, {"", 1, "XY", "XY"},
               {"abc", 2, "", "abc"}};
  for (const auto& c : cases) {
    char buf[32];
    std::strcpy(buf, c.in);
    // The form without a room argument cannot check the size; the 32 bytes of buf are ample for
    // the longest result here.
    insertat(buf, static_cast<int16_t>(c.pos), c.src);
    EXPECT_STREQ(buf, c.out) << c.in << " at " << c.pos;
    std::strcpy(buf, c.in);
    insertatindex(buf, static_cast<int16_t>(c.pos - 1), c.src);
    EXPECT_STREQ(buf, c.out) << c.in << " at index " << c.pos - 1;
  }
}

TEST(TextBuf, BoundedEditsLeaveTheTextWhenTheResultWouldNotFit) {
  Buffer pad("ab", 5);
  // Five characters need six bytes with the terminator, so the padding is refused whole; four
  // characters fill the five bytes exactly.
  EXPECT_EQ(padwithspaces(pad.data(), 5, 5), 0);
  EXPECT_STREQ(pad.data(), "ab");
  EXPECT_EQ(padwithspaces(pad.data(), 5, 4), 1);
  EXPECT_STREQ(pad.data(), "ab  ");

  Buffer ins("abc", 5);
  // Three characters plus two plus the terminator make six bytes against a room of five.
  EXPECT_EQ(insertat(ins.data(), 5, 2, "XY"), 0);
  EXPECT_STREQ(ins.data(), "abc");
  EXPECT_EQ(insertatindex(ins.data(), 5, 0, "X"), 1);
  EXPECT_STREQ(ins.data(), "Xabc");

  Buffer rep("a#b#", 6);
  // Replacing both marks would give "a--b--", seven bytes with the terminator. The call does not
  // stop after the one replacement that fits, so the text is never left half replaced. With a
  // maximum of 1 the result takes exactly six bytes.
  EXPECT_EQ(replaceupto(rep.data(), 6, 9, "#", "--"), 0);
  EXPECT_STREQ(rep.data(), "a#b#");
  EXPECT_EQ(replaceupto(rep.data(), 6, 1, "#", "--"), 1);
  EXPECT_STREQ(rep.data(), "a--b#");
}

TEST(TextBuf, BoundedJoinsKeepWhatFitsAndSayTheyCut) {
  Buffer dst("", 6);
  EXPECT_EQ(concattwo(dst.data(), 6, "ab", "cd"), 1);
  EXPECT_STREQ(dst.data(), "abcd");
  // Joins differ from the edits above: on overflow they fill the room, here five characters of
  // "abcdef", and report the cut with 0.
  EXPECT_EQ(concatthree(dst.data(), 6, "ab", "cd", "ef"), 0);
  EXPECT_STREQ(dst.data(), "abcde");
  EXPECT_EQ(concatfour(dst.data(), 6, "a", nullptr, "b", "c"), 1);
  EXPECT_STREQ(dst.data(), "abc");
  EXPECT_EQ(concatfive(dst.data(), 6, "1", "2", "3", "4", "567"), 0);
  EXPECT_STREQ(dst.data(), "12345");
  EXPECT_EQ(concattwo(dst.data(), 6, dst.data(), "!"), 0);  // dst may be a part
  EXPECT_STREQ(dst.data(), "12345");

  Buffer pre("", 4);
  // The result points at the terminator just written, so a caller can go on writing there; a null
  // result means the room cut the copy short.
  EXPECT_EQ(copyprefix(pre.data(), 4, 2, "abcdef"), pre.data() + 2);
  EXPECT_STREQ(pre.data(), "ab");
  EXPECT_EQ(copyprefix(pre.data(), 4, 5, "abcdef"), nullptr);
  EXPECT_STREQ(pre.data(), "abc");
}

TEST(TextBuf, UnboundedJoinsAndCopies) {
  char buf[40];
  concattwo(buf, "ab", "cd");
  EXPECT_STREQ(buf, "abcd");
  concattwo(buf, buf, "e");
  EXPECT_STREQ(buf, "abcde");
  concatfive(buf, "a", "b", "c", "d", "e");
  EXPECT_STREQ(buf, "abcde");
  // The fill makes untouched bytes visible. Asked for five characters of a two-character text, the
  // call zeroes the rest up to and including buf[5], returns buf + 5 and leaves the "x" in buf[6]
  // alone.
  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(copyprefix(buf, 5, "ab"), buf + 5);
  EXPECT_EQ(std::memcmp(buf, "ab\0\0\0\0x", 7), 0);
  char pad[8] = "a";
  padwithspaces(pad, 3);
  EXPECT_STREQ(pad, "a  ");
}

TEST(TextBuf, ReplaceUpToNeverSearchesWhatItInserted) {
  // A maximum of 0 still replaces one occurrence. The search resumes after the inserted text, so
  // replacing "ab" with "xaby", which contains "ab" itself, ends after two replacements.
  const struct {
    const char* in;
    int max;
    const char* what;
    const char* with;
    const char* out;
  } cases[] = {{"abab", 0, "AB", "x", "xab"},    {"abab", 1, "ab", "x", "xab"},
               {"ababab", 2, "ab", "x", "xxab"}, {"abab", 99, "ab", "xaby", "xabyxaby"},
               {"aaa", 99, "a", "aa", "aaaaaa"}, {"abc", 5, "", "x", "abc"},
               {"abc", 5, "z", "x", "abc"}};
  for (const auto& c : cases) {
    char buf[32];
    std::strcpy(buf, c.in);
    replaceupto(buf, static_cast<int16_t>(c.max), c.what, c.with);
    EXPECT_STREQ(buf, c.out) << c.in << " max " << c.max;
  }
}

TEST(TextBuf, SecurePlaceRefusesToGrowTheText) {
  char msg[] = "Grille %GR% finie";
  EXPECT_EQ(xsecureplace(msg, 1, "%gr%", "12"), 1);
  EXPECT_STREQ(msg, "Grille 12 finie");
  char full[] = "x%gr%";
  // The replacement may be as long as the text it replaces, four characters for four, but not
  // longer, since the call is given no room and can only count on the bytes already used.
  EXPECT_EQ(xsecureplace(full, 1, "%GR%", "1234"), 1);
  EXPECT_STREQ(full, "x1234");
  char longer[] = "x%gr%";
  EXPECT_EQ(xsecureplace(longer, 1, "%gr%", "12345"), 0);
  EXPECT_STREQ(longer, "x%gr%");
  EXPECT_STREQ(xsecureplaceerror(), "xsecureplace invalide: %gr% -> 12345");
  // The message quotes both arguments, so a 500-character replacement must be cut to keep the
  // message within bounds.
  const std::string huge(500, 'w');
  xsecureplace(longer, 1, "%", huge.c_str());
  EXPECT_LT(std::strlen(xsecureplaceerror()), 200u);
}

TEST(TextBuf, HeapTextsCopyBeforeTheyFree) {
  // A null source still gives a heap text of its own, so the slot can be freed or replaced like
  // any other.
  char* slot = dupstring(nullptr);
  EXPECT_STREQ(slot, "");
  setheaptext(&slot, "hello world");
  // The source lies inside the block about to be freed. Freeing first would copy from dead memory,
  // so the new text must be made beforehand.
  setheaptext(&slot, slot + 6);  // a pointer into the old text
  EXPECT_STREQ(slot, "world");
  renewheaptext(&slot);
  EXPECT_STREQ(slot, "world");
  setheaptext(&slot, nullptr);
  EXPECT_STREQ(slot, "");
  freetext(slot);
  freetext(nullptr);
}

// The ranges are read as pairs of low and high bounds. As a signed char "\xE9" is -23, which lies
// in -128..-1 but not between any ASCII letters; with the bounds swapped the range is empty.
TEST(TextBuf, CharRangesCompareSignedCodes) {
  EXPECT_EQ(charinranges('m', "AZaz09"), 1);
  EXPECT_EQ(charinranges('5', "AFaf09"), 1);
  EXPECT_EQ(charinranges('g', "AFaf09"), 0);
  EXPECT_EQ(charinranges('\xE9', "AZaz"), 0);
  EXPECT_EQ(charinranges('\xE9', "\x80\xFF"), 1);  // -128..-1
  EXPECT_EQ(charinranges('\xE9', "\xFF\x80"), 0);
  EXPECT_EQ(charinranges('a', "a"), 0);  // an unpaired bound is no range
}

}  // namespace
