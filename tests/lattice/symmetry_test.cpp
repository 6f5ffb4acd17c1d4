// Direction symmetries, the neighbourhood tables and the names around one hexagon.
#include "lattice/symmetry.h"

#include <gtest/gtest.h>

#include <string>

#include "lattice/latticecell.h"
#include "lib/stringlist.h"

namespace {

// Checks the letter maps first, then the tables built from names around the origin, then the
// functions that shift such names to another centre. The expected texts fix the order of items as
// well as their content, because the lists run round the hexagon and are not sorted. An empty item
// between commas is the origin, whose name is the empty string.
std::string apply(void (*f)(char*), const char* text) {
  std::string s = text;
  // The map rewrites the characters in the string's own buffer, so it must not change the length.
  f(s.data());
  return s;
}

// Lower case direction letters come out in upper case; digits, signs and other letters stay as
// they are.
TEST(Symmetry, MapsTranslateDirectionLettersOnly) {
  const char* text = "ABCDEF-abcdef:09, X";
  EXPECT_EQ(apply(rotatedirections60, text), "BCDEFA-BCDEFA:09, X");
  EXPECT_EQ(apply(rotatedirections120, text), "CDEFAB-CDEFAB:09, X");
  EXPECT_EQ(apply(rotatedirections180, text), "DEFABC-DEFABC:09, X");
  EXPECT_EQ(apply(mirrorleftright, text), "DCBAFE-DCBAFE:09, X");
  EXPECT_EQ(apply(mirrorupdown, text), "AFEDCB-AFEDCB:09, X");
  EXPECT_EQ(apply(rotateletters, "aF:x,g"), "BA:x,g");

  HeapString name;
  name.set("A2B:AB");
  rotatedirections60(name);
  EXPECT_STREQ(name.getcstr(), "B2C:BC");
  // Input and output are the same buffer here. Canonical cells end in AB or AF only, so the BC
  // triangle at BBC is renamed from its corner BBCC.
  getlongcellname(name, name.getcstr());
  EXPECT_STREQ(name.getcstr(), "BBCC:AF");
  name.set("A%B%");
  removepercent(name);
  EXPECT_STREQ(name.getcstr(), "AB");
}

TEST(Symmetry, TablesHoldTheirItems) {
  buildtopotables();
  // Building again must leave each table with one set of items.
  buildtopotables();  // once only
  const struct {
    const HeapString& table;
    const char* text;
  } cases[] = {
      {hexcelltable, ":AB,C:AF,D:AB,D:AF,E:AB,:AF,"},
      {outerpairtable, "C:AB,E:AF,CD:AF,F:AB,DE:AB,B:AF,"},
      {oppositepatterntable, "C:AB,E:AF,B,C,E,F,CD:AF,F:AB,C,D,F,A,DE:AB,B:AF,D,E,A,B,"},
      {outeredgetable, "B:AF,C:AB,CD:AF,DE:AB,E:AF,F:AB,"},
      {cornercelltable, "A:AB,A:AF,BC:AF,B:AB,CD:AB,CC:AF,DD:AF,DD:AB,EE:AB,DE:AF,F:AF,EF:AB,"},
      {touchingcelltable,
       "B:AF,C:AB,CD:AF,DE:AB,E:AF,F:AB,A:AB,A:AF,BC:AF,B:AB,CD:AB,CC:AF,DD:AF,DD:AB,EE:AB,DE:AF,F:AF,EF:AB,"},
      {spoketable, ":A,:B,:C,D:A,E:B,F:C,"},
      {perimeteredgetable, "C:A,D:B,E:C,E:A,F:B,A:C,"},
  };
  for (const auto& c : cases) EXPECT_STREQ(c.table.getcstr(), c.text);
}

TEST(Symmetry, CellsAndCornersOfOneHexagon) {
  const struct {
    const char* centre;
    const char* cells;
  } hexes[] = {
      {"AAB", "AAB:AB,ABB:AF,AB:AB,AB:AF,AA:AB,AAB:AF,"},
      {"XAAB", "AAB:AB,ABB:AF,AB:AB,AB:AF,AA:AB,AAB:AF,"},
      {"", ":AB,C:AF,D:AB,D:AF,E:AB,:AF,"},
      {"BA", "AB:AB,BB:AF,B:AB,B:AF,A:AB,AB:AF,"},
  };
  for (const auto& c : hexes) {
    HeapString out;
    // The origin's cells are shifted in table order: for AAB, the item C:AF becomes ABB:AF, since
    // a step A and a step C make one step B. A leading X is ignored.
    listhexcells(out, c.centre);
    EXPECT_STREQ(out.getcstr(), c.cells) << c.centre;
  }
  const struct {
    const char* cell;
    const char* corners;
  } cells[] = {{"AB:AF", "AB,AAB,AA,"}, {":AB", ",A,B,"}, {"D:AF", "D,,E,"}, {"C:ab", "C,B,BC,"}};
  for (const auto& c : cells) {
    HeapString out;
    // The point comes first, then the point moved by each of the two letters: D:AF gives D, the
    // origin and E.
    listtrianglecorners(out, c.cell);
    EXPECT_STREQ(out.getcstr(), c.corners) << c.cell;
  }
}

TEST(Symmetry, CountsAndNeighbours) {
  EXPECT_EQ(sumdirectioncounts("CCD:AF", "CD"), 3);
  // Each letter asked for is counted by itself, so aa counts the two As twice.
  EXPECT_EQ(sumdirectioncounts("AAB", "aa"), 4);
  EXPECT_EQ(sumdirectioncounts("AD", "AD"), 2);  // not normalised
  EXPECT_EQ(sumdirectioncounts("A3", "B"), 0);

  StringList cells;
  for (const char* c : {":AB", "C:AF", "d:ab", "ZZ"}) cells.addtext(c);
  EXPECT_EQ(counthexcellsin("", cells), 3);
  EXPECT_EQ(counthexcellsin("X", cells), 3);
  EXPECT_EQ(counthexcellsin("AA", cells), 0);

  HeapString out;
  // Plain joining: the A and C in AABC are not merged into B.
  prependtext(out, "C:AF", "AAB");
  EXPECT_STREQ(out.getcstr(), "AABC:AF");
  listneighbourpoints(out, "");
  EXPECT_STREQ(out.getcstr(), "A,B,C,D,E,F,");
  listneighbourpoints(out, "A");
  EXPECT_STREQ(out.getcstr(), "AA,AB,B,,F,AF,");

  StringList points, found;
  for (const char* p : {"AF", "", "B", "Q"}) points.addtext(p);
  found.addtext("old");
  // Hits come in direction order A to F around the point, not in the order of points, and the old
  // item is dropped.
  listneighbourpointsin(found, points, "A");
  ASSERT_EQ(found.countitems(), 3);
  EXPECT_STREQ(found.getitem(1), "B");
  EXPECT_STREQ(found.getitem(2), "");
  EXPECT_STREQ(found.getitem(3), "AF");
}

}  // namespace
