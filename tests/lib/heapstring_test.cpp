// Tests of HeapString and the free heap builders.
#include "lib/heapstring.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lib/textbuf.h"

using namespace std::string_literals;

namespace {

// The heap builders hand their text over to the caller. This copies it into a std::string and
// frees it, so that a failing comparison cannot leak it; the pointer must not be used afterwards.
std::string take(char* heaptext) {
  std::string s = heaptext;
  freetext(heaptext);
  return s;
}

HeapString make(const char* text) {
  HeapString s;
  s.set(text);
  return s;
}

// A temporary file holding the given bytes, rewound for reading.
std::FILE* filewith(const std::string& bytes) {
  // tmpfile opens in binary mode for writing and reading, and the file disappears when it is
  // closed.
  std::FILE* f = std::tmpfile();
  // The size comes from the string, so bytes after an embedded null are written too.
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  // Going from writing to reading on one stream needs a repositioning in between.
  std::rewind(f);
  return f;
}

TEST(HeapString, ArgumentsMayPointIntoTheObjectsOwnText) {
  HeapString s = make("abcdef");
  // The argument is the buffer about to be replaced. Freeing it before the copy is made would read
  // released memory; the calls below repeat this with inner pointers and several arguments.
  s.set(s.text);
  EXPECT_STREQ(s.text, "abcdef");
  s.set(s.text + 2);
  EXPECT_STREQ(s.text, "cdef");
  s.append(s.text);
  EXPECT_STREQ(s.text, "cdefcdef");
  // The first argument is the last four characters and the second the whole text, so "cdef" and
  // "cdefcdef" make twelve characters.
  s.settwo(s.text + 4, s.text);
  EXPECT_STREQ(s.text, "cdefcdefcdef");
  s.set("ab");
  // Both arguments mean the text as it was before the call: "ab" gains "ab", "-" and "ab".
  s.appendthree(s.text, "-", s.text);
  EXPECT_STREQ(s.text, "abab-ab");
  s.set("x#");
  s.fillhash(s.text, 7);
  EXPECT_STREQ(s.text, "x7");
  s.set("abcdef");
  s.setleft(s.text + 1, 3);
  EXPECT_STREQ(s.text, "bcd");
  s.set("abcdef");
  s.setmid(s.text, 2, 3);
  EXPECT_STREQ(s.text, "bcd");
  s.set("ab");
  s.replaceall(s.text, s.text);
  EXPECT_STREQ(s.text, "ab");
  s.setupper(s.text);
  EXPECT_STREQ(s.text, "AB");
  // Adopting the buffer the object already owns must not free it.
  s.adopt(s.text);
  EXPECT_STREQ(s.text, "AB");
}

TEST(HeapString, NullArgumentsCountAsEmpty) {
  HeapString s = make("x");
  s.append(nullptr);
  EXPECT_STREQ(s.text, "x");
  s.settwo(nullptr, "a");
  EXPECT_STREQ(s.text, "a");
  s.set(nullptr);
  EXPECT_STREQ(s.text, "");
  // A null leaves an empty text, not a null pointer, so text can still be read.
  s.adopt(nullptr);
  EXPECT_STREQ(s.text, "");
  EXPECT_EQ(s.equalsnocase(nullptr), 1);
}

TEST(HeapString, CopiesAreDeepAndAMovedFromObjectIsEmpty) {
  HeapString a = make("abc");
  HeapString b = a;
  // Changing the copy and then looking at the source shows that the two share no buffer.
  b.append("d");
  EXPECT_STREQ(a.text, "abc");
  HeapString c = std::move(b);
  EXPECT_STREQ(c.text, "abcd");
  // A moved-from object holds an empty text rather than null, so it can be read and set again.
  EXPECT_STREQ(b.text, "");
  b = std::move(c);
  EXPECT_STREQ(b.text, "abcd");
  EXPECT_STREQ(c.text, "");
  c = b;
  std::vector<HeapString> v(3);
  v[1] = c;
  // The vector may have to move its elements to a larger block here, and v[1] must come through
  // that intact.
  v.push_back(a);
  EXPECT_STREQ(v[1].text, "abcd");
  EXPECT_STREQ(v[3].text, "abc");
}

TEST(HeapString, FreetextLeavesNullAndTheObjectCanBeSetAnew) {
  HeapString s = make("abc");
  s.freetext();
  // This is a state that members have to allow for: getlength counts null as 0, and append starts
  // a new text.
  EXPECT_EQ(s.text, nullptr);
  EXPECT_EQ(s.getlength(), 0);
  s.append("x");
  EXPECT_STREQ(s.text, "x");
}

// first is the result of replacefirst and all that of replaceall, both starting from text.
struct ReplaceCase {
  const char* text;
  const char* pattern;
  const char* repl;
  const char* first;
  const char* all;
};

TEST(HeapString, ReplaceIgnoresCaseAndNeverSearchesTheInsertedText) {
  // The search goes on behind the inserted text, so "ab" inside "xaby" is not found again and the
  // loop ends. Matches do not overlap: "aaa" with "aa" to "b" gives "ba". An empty pattern changes
  // nothing. The bytes C9 and E9 differ by 32, like ASCII letter cases, yet must not match.
  const ReplaceCase cases[] = {
      {"abab", "ab", "xaby", "xabyab", "xabyxaby"},
      {"abc", "B", "x", "axc", "axc"},
      {"AbAB", "ab", "-", "-AB", "--"},
      {"aaa", "a", "", "aa", ""},
      {"aaa", "aa", "b", "ba", "ba"},
      {"abc", "", "x", "abc", "abc"},
      {"abc", "z", "x", "abc", "abc"},
      {"ab", "abc", "x", "ab", "ab"},
      {"caf\xC9", "\xE9", "e", "caf\xC9", "caf\xC9"},
  };
  for (const ReplaceCase& c : cases) {
    HeapString s = make(c.text);
    s.replacefirst(c.pattern, c.repl);
    EXPECT_STREQ(s.text, c.first) << c.text << " / " << c.pattern;
    s.set(c.text);
    s.replaceall(c.pattern, c.repl);
    EXPECT_STREQ(s.text, c.all) << c.text << " / " << c.pattern;
  }
}

TEST(HeapString, FillhashReplacesTheFirstHash) {
  HeapString s;
  EXPECT_STREQ(s.fillhash("g#.txt", -5), "g-5.txt");
  EXPECT_STREQ(s.fillhash("a#b#", 12), "a12b#");
  EXPECT_STREQ(s.fillhash("none", 3), "none");
  // INT_MIN has no positive counterpart in an int, so printing it by negating first would
  // overflow. The result needs eleven characters.
  EXPECT_STREQ(s.fillhash("#", INT_MIN), "-2147483648");
  // The numbers go to the first and second # in turn; with only one # the second number is
  // dropped.
  s.fillhashtwice("#/#", 3, 12);
  EXPECT_STREQ(s.text, "3/12");
  s.fillhashtwice("#", 3, 12);
  EXPECT_STREQ(s.text, "3");
}

TEST(HeapString, FillersAndRuns) {
  HeapString s;
  EXPECT_STREQ(s.setrepeated(-2, "ab"), "");
  EXPECT_STREQ(s.setrepeated(3, "ab"), "ababab");
  // 30000 copies of two characters do not fit a 16-bit size.
  EXPECT_EQ(std::strlen(s.setrepeated(30000, "ab")), 60000u);
  // The run includes both ends and goes downwards when the first character is the larger one.
  EXPECT_STREQ(s.setcharrun('c', 'a'), "cba");
  EXPECT_STREQ(s.setcharrun('a', 'd'), "abcd");
  EXPECT_STREQ(s.setcharrun('x', 'x'), "x");
  s.setfilled(3, '*');
  EXPECT_STREQ(s.text, "***");
  // A negative count adds nothing and keeps the text, while setfilled below replaces the text and
  // so leaves it empty.
  s.appendfilled(-1, '-');
  EXPECT_STREQ(s.text, "***");
  s.appendfilled(2, '-');
  EXPECT_STREQ(s.text, "***--");
  s.setfilled(-4, '*');
  EXPECT_STREQ(s.text, "");
}

TEST(HeapString, Padding) {
  HeapString s = make("abcd");
  // The width is a minimum: a longer text is not cut.
  s.padright(3);
  EXPECT_STREQ(s.text, "abcd");
  s.set("a");
  s.padright(3);
  EXPECT_STREQ(s.text, "a  ");
  // Only the first character of the filler is used, so ".:" adds two dots to reach width 5.
  s.padrightwith(".:", 5);
  EXPECT_STREQ(s.text, "a  ..");
  // With an empty filler there is nothing to add, and the call must return with the width not
  // reached.
  s.padrightwith("", 9);
  EXPECT_STREQ(s.text, "a  ..");
  s.padright(-1);
  EXPECT_STREQ(s.text, "a  ..");
}

TEST(HeapString, GrowAndSetbufferGiveWritableRoom) {
  HeapString s = make("ab");
  // The number is room beyond the present text: two characters plus five and the closing null make
  // the eight bytes that the strcat needs.
  s.grow(5);
  EXPECT_STREQ(s.text, "ab");
  std::strcat(s.text, "cdefg");
  EXPECT_STREQ(s.text, "abcdefg");
  // Unlike grow, this drops the text; the new room holds four characters and the closing null.
  s.setbuffer(4);
  EXPECT_STREQ(s.text, "");
  std::strcpy(s.text, "wxyz");
  EXPECT_EQ(s.getlength(), 4);
  s.grow(-3);
  EXPECT_STREQ(s.text, "wxyz");
}

TEST(HeapString, CutleftMovesTheFrontOfABuffer) {
  struct Case {
    int16_t n;
    const char* object;
    const char* rest;
  };
  const Case cases[] = {
      {4, "abcd", "ef"}, {0, "", "abcdef"}, {-2, "", "abcdef"}, {6, "abcdef", ""}, {9, "abcdef", ""},
  };
  for (const Case& c : cases) {
    // cutleft edits the buffer in place, so each row needs a fresh writable array.
    char buf[] = "abcdef";
    HeapString s = make("old");
    // The first n characters go into the object and the rest moves to the front of the buffer: 4
    // splits "abcdef" into "abcd" and "ef". A count of zero or less takes nothing but still clears
    // the old text, and one past the end takes everything.
    s.cutleft(buf, c.n);
    EXPECT_STREQ(s.text, c.object) << c.n;
    EXPECT_STREQ(buf, c.rest) << c.n;
  }
  char empty[] = "";
  HeapString s = make("old");
  s.cutleft(empty, 3);
  EXPECT_STREQ(s.text, "");
}

TEST(HeapString, PopitemTakesTheFirstTrimmedCommaItem) {
  struct Case {
    const char* list;
    const char* item;
    const char* rest;
  };
  const Case cases[] = {
      {" a , b,c", "a", "b,c"}, {"abc", "abc", ""}, {"", "", ""}, {",b", "", "b"}, {"x,  y", "x", "y"},
  };
  for (const Case& c : cases) {
    char buf[32];
    std::strcpy(buf, c.list);
    HeapString s = make("old");
    // The item and its comma leave the buffer, as do the blanks that follow, so " a , b,c" leaves
    // "b,c". A list without a comma is taken whole.
    s.popitem(buf);
    EXPECT_STREQ(s.text, c.item) << c.list;
    EXPECT_STREQ(buf, c.rest) << c.list;
  }
  char buf[] = "gv1:a=x\xE9,rest";
  HeapString s;
  // Only ASCII letters are raised; the byte E9 stays as it is.
  s.popitemupper(buf);
  EXPECT_STREQ(s.text, "GV1:A=X\xE9");
  EXPECT_STREQ(buf, "rest");
}

TEST(HeapString, ComparisonsFoldAsciiLettersOnly) {
  HeapString s = make("Abc");
  EXPECT_EQ(s.equalsnocase("aBC"), 1);
  EXPECT_EQ(s.equalsnocase("aBCd"), 0);
  EXPECT_EQ(s.equalsanytwo("x", "ABC"), 1);
  // "ab" is only the start of the text, and these comparisons need the whole of it.
  EXPECT_EQ(s.equalsanythree("x", "y", "ab"), 0);
  s.set("\xC9t\xE9");
  EXPECT_EQ(s.equalsnocase("\xE9T\xE9"), 0);
  EXPECT_EQ(s.equalsnocase("\xC9T\xE9"), 1);
  // Leading blanks are skipped before the prefix is compared. An empty prefix matches, and one
  // longer than the text does not.
  s.set("  KEY=1");
  EXPECT_EQ(s.startswithnocase("key="), 1);
  EXPECT_EQ(s.startswithnocase(""), 1);
  EXPECT_EQ(s.startswithnocase("key=12"), 0);
  s.set("ab\xE9z");
  EXPECT_STREQ(s.setupper(s.text), "AB\xE9Z");
  EXPECT_STREQ(s.setlower("AB\xC9z"), "ab\xC9z");
}

TEST(HeapString, PiecesByPosition) {
  HeapString s = make("abcdef");
  struct Case {
    int start, count;
    const char* piece;
  };
  // Positions count from 1, and the piece is the part of the range that lies inside the text:
  // start 0 with count 3 covers positions 0 to 2 and gives "ab". The rows with INT_MIN and INT_MAX
  // check that working out the end of the range does not overflow.
  const Case cases[] = {
      {2, 3, "bcd"}, {0, 3, "ab"}, {-1, 3, "a"},           {5, 9, "ef"},          {7, 1, ""},
      {1, 0, ""},    {-5, 3, ""},  {INT_MIN, INT_MAX, ""}, {2, INT_MAX, "bcdef"}, {INT_MIN + 2, INT_MIN, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(take(s.newsubstring(c.start, c.count)), c.piece) << c.start << "," << c.count;
  }
  EXPECT_EQ(s.charat(1), 'a');
  EXPECT_EQ(s.charat(6), 'f');
  // Positions outside the text, 0 included, give a null character.
  EXPECT_EQ(s.charat(0), '\0');
  EXPECT_EQ(s.charat(7), '\0');

  HeapString t = make("x");
  t.appendmid("abcdef", 5, 9);
  EXPECT_STREQ(t.text, "xef");
  t.appendmid("abcdef", 7, 1);
  // A start of 0 adds nothing here, whereas newsubstring above returns the part of the range that
  // falls inside the text.
  t.appendmid("abcdef", 0, 2);
  t.appendmid("abcdef", 2, 0);
  EXPECT_STREQ(t.text, "xef");
  t.setmid("abcdef", 2, 2);
  EXPECT_STREQ(t.text, "bc");
  t.setleft("abcdef", 9);
  EXPECT_STREQ(t.text, "abcdef");
  t.setleft("abcdef", 0);
  EXPECT_STREQ(t.text, "");
}

TEST(HeapString, TrimIndentAndItems) {
  HeapString s = make("  a b  ");
  s.trimleft();
  EXPECT_STREQ(s.text, "a b  ");
  s.trimright();
  EXPECT_STREQ(s.text, "a b");
  struct Case {
    const char* text;
    int16_t width;
    const char* result;
  };
  // The leading blanks are replaced by exactly width blanks, whether that is more or fewer than
  // before. Zero removes them and a negative width leaves the text alone.
  const Case cases[] = {
      {"  ab", 2, "  ab"}, {"ab", 3, "   ab"}, {"    ab", 1, " ab"}, {"  ab", 0, "ab"}, {"  ab", -1, "  ab"}};
  for (const Case& c : cases) {
    s.set(c.text);
    s.setindent(c.width);
    EXPECT_STREQ(s.text, c.result) << c.text << " " << c.width;
  }
  s.clear();
  // A comma goes in front only when the text is not empty, and the item is added as it stands.
  // "b," therefore keeps its own comma, and the empty item adds one more.
  s.appenditem("a");
  s.appenditem("b,");
  s.appenditem("");
  EXPECT_STREQ(s.text, "a,b,,");
}

TEST(HeapString, ReadlineAcceptsEveryLineEnd) {
  // CR LF and LF CR each end one line, but CR CR ends two, hence the empty line after d. Trailing
  // blanks are dropped up to the tab, which stays. The suffix s keeps the null inside the literal,
  // and the line holding it reads as "x".
  std::FILE* f = filewith("a\r\nb\n\rc\rd\r\re  \t  \nx\0yz\nlast"s);
  const char* expected[] = {"a", "b", "c", "d", "", "e  \t", "x", "last"};
  HeapString line;
  uint8_t eof = 0;
  for (const char* e : expected) {
    line.readline(f, eof);
    EXPECT_STREQ(line.text, e);
    // Even "last", which has no line end, comes with the flag at 0; the flag is set only by the
    // next call, which finds nothing more.
    EXPECT_EQ(eof, 0) << e;
  }
  line.readline(f, eof);
  EXPECT_STREQ(line.text, "");
  EXPECT_EQ(eof, 1);
  std::fclose(f);
}

TEST(HeapString, ReadlinedirectReadsTheSameLines) {
  // The bytes mix CR CR LF, a trailing blank before a lone CR, and a line of 500 characters that
  // must come back whole.
  const std::string bytes = "a\r\r\nb \r" + std::string(500, 'z') + "\n";
  std::FILE* f1 = filewith(bytes);
  std::FILE* f2 = filewith(bytes);
  HeapString a, b;
  uint8_t eof1 = 0, eof2 = 0;
  std::vector<std::string> lines;
  // Only the first flag ends the loop, so the comparison of both flags in each round is what shows
  // that the readers reach the end together.
  while (!eof1) {
    a.readline(f1, eof1);
    b.readlinedirect(f2, eof2);
    EXPECT_STREQ(a.text, b.text);
    EXPECT_EQ(eof1, eof2);
    // The text delivered along with the end flag is not a line and is left out.
    if (!eof1) lines.push_back(a.text);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "", "b", std::string(500, 'z')}));
  std::fclose(f1);
  std::fclose(f2);

  std::FILE* empty = filewith("");
  uint8_t eof = 0;
  b.set("old");
  b.readlinedirect(empty, eof);
  EXPECT_STREQ(b.text, "");
  EXPECT_EQ(eof, 1);
  std::fclose(empty);
}

TEST(HeapString, WritelineEndsWithCrLf) {
  std::FILE* f = std::tmpfile();
  make("ab").writeline(f);
  make("").writeline(f);
  std::rewind(f);
  char buf[16] = {};
  size_t n = std::fread(buf, 1, sizeof buf, f);
  // The file holds no closing null, so the string is built from the number of bytes read.
  EXPECT_EQ(std::string(buf, n), "ab\r\n\r\n");
  std::fclose(f);
}

TEST(HeapString, SwapAndDuplicate) {
  HeapString a = make("a");
  HeapString b = make("bb");
  // Keeping the pointer shows that swap exchanges the buffers instead of copying the characters.
  char* bt = b.text;
  a.swap(b);
  EXPECT_EQ(a.text, bt);
  EXPECT_STREQ(b.text, "a");
  EXPECT_EQ(take(a.duplicate()), "bb");
  b.assign(a);
  EXPECT_STREQ(b.text, "bb");
  // assign, in contrast, gives the target a buffer of its own.
  EXPECT_NE(b.text, a.text);
}

TEST(HeapBuilders, BuildNewTexts) {
  EXPECT_EQ(take(newcopy(nullptr)), "");
  EXPECT_EQ(take(newconcattwo("a", nullptr)), "a");
  EXPECT_EQ(take(newconcatthree("a", "b", "c")), "abc");
  // A null part adds nothing and does not end the joining: d, e and f still follow.
  EXPECT_EQ(take(newconcatsix("a", "b", nullptr, "d", "e", "f")), "abdef");
  EXPECT_EQ(take(newempty()), "");
  EXPECT_EQ(take(newfilled(3, 'x')), "xxx");
  EXPECT_EQ(take(newfilled(-1, 'x')), "");
  // The number counts characters without the closing null, so "12345" fits exactly.
  char* b = newbuffer(5);
  EXPECT_STREQ(b, "");
  std::strcpy(b, "12345");
  EXPECT_EQ(take(b), "12345");
  // A negative size still gives a valid empty text that has to be freed.
  EXPECT_EQ(take(newbuffer(-3)), "");
}

TEST(TextHelpers, SpacesAndRuns) {
  EXPECT_EQ(countleadingspaces("  a "), 2);
  EXPECT_EQ(counttrailingspaces("  a "), 1);
  // For a text of blanks alone the count has to stop at its beginning.
  EXPECT_EQ(counttrailingspaces("   "), 3);
  EXPECT_EQ(counttrailingspaces(""), 0);
  EXPECT_STREQ(skipspaces("  a b"), "a b");
  EXPECT_EQ(lastchar("abc"), 'c');
  EXPECT_EQ(lastchar(""), '\0');
  // The second argument lists pairs of range ends: "az09" means a to z and 0 to 9. The capital C
  // ends the run after 2 characters; with "AZ" added it reaches 5 and stops at the hyphen.
  EXPECT_EQ(leadingrun("abC12-x", "az09"), 2);
  EXPECT_EQ(leadingrun("abC12-x", "AZaz09"), 5);
  EXPECT_EQ(leadingrun("", "az"), 0);

  char buf[6];
  fillspaces(buf, sizeof buf, 3);
  EXPECT_STREQ(buf, "   ");
  // The buffer size limits the run: six bytes hold five spaces and the closing null, however many
  // are asked for.
  fillspaces(buf, sizeof buf, 40);
  EXPECT_STREQ(buf, "     ");
  fillspaces(buf, sizeof buf, -2);
  EXPECT_STREQ(buf, "");

  HeapString out;
  EXPECT_STREQ(charcodelist(out, "AB"), "{65,66,0}");
  // The byte must be read as unsigned; as a signed char, E9 would print as -23.
  EXPECT_STREQ(charcodelist(out, "\xE9"), "{233,0}");
  EXPECT_STREQ(charcodelist(out, ""), "{0}");
}

}  // namespace
