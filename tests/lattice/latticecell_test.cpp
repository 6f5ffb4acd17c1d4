// Canonical names of cells and edges, and grid-definition entries read and written back.
#include "lattice/latticecell.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/stringlist.h"

namespace {

struct Rename {
  const char* name;
  const char* result;
};

// A triangle can be named from each of its three corners; the canonical name uses the corner from
// which it is AB or AF. AAB:BC is moved along C, since from there the other two corners lie at A
// and F; AABC then reduces to ABB because A and C together make B.
TEST(CellNames, CanonicalCells) {
  const Rename cases[] = {
      {":BA", ":AB"},       {":ab", ":ab"},     {":fa", ":af"},         {"FA:FA", "AF:AF"}, {"AAB:BC", "ABB:AF"},
      {"AAB:CB", "ABB:AF"}, {"B:EF", ":AB"},    {"A3:CD", "AA:AB"},     {"A:DE", ":AF"},    {"B:ed", "C:AF"},
      {"xbc:ef", "XC:AB"},  {"XB:CD", "XC:AB"}, {"  X  B:CD", "XC:AB"}, {"AAAC", "AAB"},    {"", ""},
      {"X", "X"},           {"AD:AB", ":AB"},   {"A2B:FA", "AAB:AF"},   {"A:", "A:"},
  };
  for (const auto& c : cases) {
    HeapString out;
    getlongcellname(out, c.name);
    EXPECT_STREQ(out.getcstr(), c.result) << c.name;
  }
  HeapString out;
  // The argument 'C' asks for the compact form: twelve steps A become A9A3, since one digit counts
  // to nine at most. The mark X is kept.
  canonicalcellname('C', out, "XAAAAAAAAAAAA:BA");
  EXPECT_STREQ(out.getcstr(), "XA9A3:AB");
  canonicalcellname('C', out, "AAB:BC");
  EXPECT_STREQ(out.getcstr(), "AB2:AF");
  // The output may be the name it reads.
  out.set("A3:CD");
  makelongcellname(out);
  EXPECT_STREQ(out.getcstr(), "AA:AB");
}

TEST(CellNames, TriangleAndEdgeTexts) {
  // The two text functions here only move the reference point by appending a letter; the path is
  // not reduced. AAB:CB gives AABC:AF, where the full cell name gives ABB:AF.
  const Rename triangles[] = {{"AAB:CB", "AABC:AF"}, {"P:dc", "PD:AB"}, {":FA", ":AF"}, {"AB", "AB"}};
  for (const auto& c : triangles) {
    HeapString out;
    canonicaltriangletext(out, c.name);
    EXPECT_STREQ(out.getcstr(), c.result) << c.name;
  }
  const Rename edgetexts[] = {{"B:F", "BF:C"}, {"A:d", "AD:A"}, {"A:B", "A:B"}, {"AB", "AB"}};
  for (const auto& c : edgetexts) {
    HeapString out;
    canonicaledgetext(out, c.name);
    EXPECT_STREQ(out.getcstr(), c.result) << c.name;
  }
  // An edge can be read from either end, so directions D, E and F turn into A, B and C from the
  // other end. A:D starts again at AD, which cancels to the origin and leaves :A.
  const Rename edges[] = {{"A:D", ":A"},   {"AAB:E", "AA:B"}, {"B:F", "A:C"},
                          {"C:D", "CD:A"}, {"FA:B", "AF:B"},  {"DA:AAA", ":AAA"}};
  for (const auto& c : edges) {
    HeapString out;
    getlongedgename(out, c.name);
    EXPECT_STREQ(out.getcstr(), c.result) << c.name;
  }
  HeapString out;
  canonicaledgename('C', out, "AAAB:E");
  EXPECT_STREQ(out.getcstr(), "A3:B");
}

TEST(CellNames, HexChars) {
  for (char c : std::string("ABCDEFabcdef0123456789")) EXPECT_EQ(ishexchar(c), 1) << c;
  for (char c : std::string("GgXW:% ")) EXPECT_EQ(ishexchar(c), 0) << c;
}

TEST(CellNames, MarkPrefixes) {
  // An X in either case counts as a mark even after blanks, so adding does not double it; removing
  // takes the blanks before and after it along.
  const struct {
    const char* name;
    const char* added;
    const char* removed;
  } cases[] = {
      {"AB", "XAB", "AB"},
      {" xAB", " xAB", "AB"},
      {"  X  AB", "  X  AB", "AB"},
      {"", "X", ""},
  };
  for (const auto& c : cases) {
    HeapString name;
    name.set(c.name);
    addmarkprefix(name);
    EXPECT_STREQ(name.getcstr(), c.added) << c.name;
    name.set(c.name);
    removemarkprefix(name);
    EXPECT_STREQ(name.getcstr(), c.removed) << c.name;
  }
  StringList list;
  list.addtext("A");
  list.addtext("XB");
  addmarkprefixes(list);
  EXPECT_STREQ(list.getitem(1), "XA");
  EXPECT_STREQ(list.getitem(2), "XB");
  removemarkprefixes(list);
  EXPECT_STREQ(list.getitem(1), "A");
  EXPECT_STREQ(list.getitem(2), "B");
}

struct EntryCase {
  const char* entry;
  uint8_t marked, oriented, upward, alternate;
  int16_t digit;
  uint16_t state;
  int16_t level;
  const char* celltext;
  const char* cellname;  // "" when the entry declares no cell
  const char* point;     // "" when not marked
};

TEST(LatticeCell, ReadsEntries) {
  // The state is the letter minus J in unsigned 16 bits, so a sign standing where the letter is
  // expected gives a large number: % is 37 and J is 74, hence 65536 - 37 = 65499.
  const uint16_t percentstate = static_cast<uint16_t>('%' - 'J');
  const uint16_t endstate = static_cast<uint16_t>(0 - 'J');
  // W makes an AB triangle and V an AF one. The next letter gives the digit, from P for 1 to U for
  // 6, or from J to O in the alternate form; then come the state letter, % and the level. In "x
  // a2b w jm % 120", J gives digit 1 and M state 3. Without a state letter the % is taken for it,
  // so A2BWP%80 has level 0.
  const EntryCase cases[] = {
      {"XBBC", 1, 0, 0, 0, 0, 0, 0, "BBC", "", "BBC"},
      {"A2BWPK%80", 0, 1, 1, 0, 1, 1, 80, "A2B", "AAB:AB", ""},
      {"XBVUJ", 1, 1, 0, 0, 6, 0, 0, "B", "B:AF", "B"},
      {"AA:AF", 0, 1, 0, 0, 0, 0, 0, "AA", "AA:AF", ""},
      {"XB0C", 1, 0, 0, 0, 0, 0, 0, "B0C", "", "B"},
      {"A2BWQL", 0, 1, 1, 0, 2, 2, 0, "A2B", "AAB:AB", ""},
      {"A2BWZL", 0, 1, 1, 0, 0, 2, 0, "A2B", "AAB:AB", ""},
      {" AB", 0, 0, 0, 0, 0, 0, 0, "", "", ""},
      {"A2BWP%80", 0, 1, 1, 0, 1, percentstate, 0, "A2B", "AAB:AB", ""},
      {"x a2b w jm % 120", 1, 1, 1, 1, 1, 3, 120, "A2B", "AAB:AB", "AAB"},
      {"CVOK %-5", 0, 1, 0, 1, 6, 1, -5, "C", "C:AF", ""},
      {"FAWSK%12x", 0, 1, 1, 0, 4, 1, 12, "FA", "AF:AB", ""},
      {"X :AB", 1, 1, 1, 0, 0, 0, 0, "", ":AB", ""},
      {"ab :af", 0, 1, 0, 0, 0, 0, 0, "AB", "AB:AF", ""},
      {"A2B#W", 0, 0, 0, 0, 0, 0, 0, "A2B", "", ""},
      // Entries that end early read the end of the text as their missing letters.
      {"A2BW", 0, 1, 1, 0, 0, endstate, 0, "A2B", "AAB:AB", ""},
      {"A2BV  ", 0, 1, 0, 0, 0, endstate, 0, "A2B", "AAB:AF", ""},
      {"A2BWP", 0, 1, 1, 0, 1, endstate, 0, "A2B", "AAB:AB", ""},
      {"A2BWPK%", 0, 1, 1, 0, 1, 1, 0, "A2B", "AAB:AB", ""},
      {"A2B:A", 0, 0, 0, 0, 0, 0, 0, "A2B", "", ""},
      {"", 0, 0, 0, 0, 0, 0, 0, "", "", ""},
  };
  for (const auto& c : cases) {
    LatticeCell cell;
    cell.parse(c.entry);
    EXPECT_EQ(cell.marked, c.marked) << c.entry;
    EXPECT_EQ(cell.oriented, c.oriented) << c.entry;
    EXPECT_EQ(cell.upward, c.upward) << c.entry;
    EXPECT_EQ(cell.alternateletter, c.alternate) << c.entry;
    EXPECT_EQ(cell.digit, c.digit) << c.entry;
    EXPECT_EQ(cell.state, c.state) << c.entry;
    EXPECT_EQ(cell.level, c.level) << c.entry;
    EXPECT_STREQ(cell.celltext.getcstr(), c.celltext) << c.entry;
    HeapString out;
    cell.getcellname(out);
    EXPECT_STREQ(out.getcstr(), c.cellname) << c.entry;
    cell.getmarkedpoint(out);
    EXPECT_STREQ(out.getcstr(), c.point) << c.entry;
  }
}

TEST(LatticeCell, ReuseClearsThePreviousEntry) {
  LatticeCell cell;
  cell.parse("XA2BWPK%80");
  // This entry has no mark, orientation, digit or level of its own, so a value left from the
  // longer one would show here.
  cell.parse("C");
  EXPECT_EQ(cell.marked, 0);
  EXPECT_EQ(cell.oriented, 0);
  EXPECT_EQ(cell.digit, 0);
  EXPECT_EQ(cell.level, 0);
  EXPECT_EQ(cell.ispoint(), 0);
  cell.parse("XC");
  // A point is a marked entry without orientation: C lacks the mark and XCWPK has a W.
  EXPECT_EQ(cell.ispoint(), 1);
  cell.parse("XCWPK");
  EXPECT_EQ(cell.ispoint(), 0);
}

// A level mark of a million signs once took a stack frame per sign.
TEST(LatticeCell, LongRunsOfMinusSignsInALevel) {
  // Each minus flips the sign, so one even and one odd count cover both results.
  for (size_t signs : {size_t(1000000), size_t(1000001)}) {
    LatticeCell cell;
    cell.parse(("CVOK%" + std::string(signs, '-') + "5").c_str());
    EXPECT_EQ(cell.level, signs % 2 ? -5 : 5) << signs;
  }
  LatticeCell cell;
  // Four minus signs cancel, blanks between them are skipped, and 32768 is one past the 16-bit
  // maximum.
  cell.parse("CVOK% - -- - 32768");
  EXPECT_EQ(cell.level, -32768) << "16 bits: the level wraps as it always did";
}

TEST(LatticeCell, WritesEntries) {
  const Rename cases[] = {
      {"XA9A3BWQL%120", "XA9A3BWQL%120"},
      {"A2BWPK%40", "A2BWPK"},  // levels below 50 are not written
      {"aabvuk%50", "A2BVUK%50"},
      {"AAAC", "A2B"},
      {"XBVUJ", "XBVUJ"},
      {"XBBC", "XB2C"},
      {"XBVKJ", "XBVQJ"},  // the given letter form is written as the entered one
      {"AA:AF", "A2:AF"},  // no digit: the plain cell form, which reads back the same
      {"XWZK", "X:AB"},
      {"A2BWP", "A2BWP"},  // no state letter: none is written back
  };
  for (const auto& c : cases) {
    LatticeCell cell;
    cell.parse(c.name);
    HeapString out;
    cell.format(out);
    EXPECT_STREQ(out.getcstr(), c.result) << c.name;
    // The written text may differ from the entry, so the check is that it reads back as the same
    // cell and digit. The level is left out, since %40 is not written.
    LatticeCell back;
    back.parse(out.getcstr());
    HeapString a, b;
    cell.getcellname(a);
    back.getcellname(b);
    EXPECT_STREQ(a.getcstr(), b.getcstr()) << c.name;
    EXPECT_EQ(back.digit, cell.digit) << c.name;
  }
  StringList list;
  list.addtext("one");
  list.addtext("two");
  LatticeCell cell;
  cell.parse("XB");
  cell.formatinto(list, 2);
  EXPECT_STREQ(list.getitem(2), "XB");
  cell.formatinto(list, 3);  // outside the list: nothing
  EXPECT_EQ(list.countitems(), 2);
}

TEST(LatticeCell, NamesAndCentres) {
  LatticeCell cell;
  // Parsing leaves the geometry alone, so one compute() serves both entries whose centres are read
  // below.
  cell.compute();
  cell.parse("AWPK");
  // The centre is the point plus a centroid at the default radius 30: A is (30, 0), W adds (15, 8)
  // and V adds (15, -8).
  EXPECT_EQ(cell.getcentrex(), 30 + 15);
  EXPECT_EQ(cell.getcentrey(), 8);
  cell.parse("AVPK");
  EXPECT_EQ(cell.getcentrex(), 30 + 15);
  EXPECT_EQ(cell.getcentrey(), -8);
  cell.parse("AAAC");
  cell.setcompacttext();
  EXPECT_STREQ(cell.celltext.getcstr(), "A2B");
  cell.setlongtext();
  EXPECT_STREQ(cell.celltext.getcstr(), "AAB");
}

}  // namespace
