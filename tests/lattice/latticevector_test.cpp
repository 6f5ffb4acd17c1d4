// Lattice vectors: the path notation, the normalised form, both names and pixel offsets.
#include "lattice/latticevector.h"

#include <gtest/gtest.h>

#include "lib/stringlist.h"

namespace {

struct NameCase {
  const char* path;
  const char* longname;
  const char* compact;
};

TEST(LatticeVector, NamesOfPaths) {
  // Opposite letters cancel and two letters with one between them merge into that one, as AC does
  // into B, so at most two neighbouring letters remain, in alphabetical order. A digit d adds d -
  // 1 to the letter before it: A93 is 1 + 8 + 2 = 11 steps, written A9A2. Nothing after a 0 or a
  // colon is counted, and a digit before the first letter is ignored.
  const NameCase cases[] = {
      {"A9A3", "AAAAAAAAAAAA", "A9A3"},
      {"A2A9A", "AAAAAAAAAAAA", "A9A3"},
      {"AAAAAAAAAAAA", "AAAAAAAAAAAA", "A9A3"},
      {"a9a3", "AAAAAAAAAAAA", "A9A3"},
      {"A93", "AAAAAAAAAAA", "A9A2"},  // a digit after a digit adds again
      {"A9A", "AAAAAAAAAA", "A9A"},
      {"A0B", "A", "A"},
      {"AD", "", ""},
      {"ACE", "", ""},
      {"", "", ""},
      {"BDF", "", ""},
      {"ABCDEF", "", ""},
      {"FA", "AF", "AF"},
      {"AF", "AF", "AF"},
      {"AC", "B", "B"},
      {"AAE", "AF", "AF"},
      {"BF", "A", "A"},
      {"DDB", "CD", "CD"},
      {"AAAC", "AAB", "A2B"},
      {"ABA", "AAB", "A2B"},
      {"BAA", "AAB", "A2B"},
      {"A2B:AF", "AAB", "A2B"},
      {"CCD X", "CCD", "C2D"},
      {"3AB", "AB", "AB"},
      {"EEEEEEEEEEFF", "EEEEEEEEEEFF", "E9EF2"},
  };
  for (const auto& c : cases) {
    LatticeVector v;
    HeapString out;
    v.parse(c.path);
    v.getlongtext(out);
    EXPECT_STREQ(out.getcstr(), c.longname) << c.path;
    v.getcompacttext(out);
    EXPECT_STREQ(out.getcstr(), c.compact) << c.path;
    v.getpointname(out);
    EXPECT_STREQ(out.getcstr(), c.longname) << c.path;
    // The compact name reads back as the same point.
    LatticeVector back;
    back.parse(c.compact);
    back.getlongtext(out);
    EXPECT_STREQ(out.getcstr(), c.longname) << c.path;
  }
}

TEST(LatticeVector, FlagsFollowParseAndNames) {
  LatticeVector v;
  HeapString out;
  v.parse("AAAC");
  EXPECT_EQ(v.parsed, 1);
  EXPECT_EQ(v.normalised, 0);
  EXPECT_EQ(v.counts[2], 1);
  // Asking for a name reduces the counts in place: three A and one C become two A and one B.
  v.getlongtext(out);
  EXPECT_EQ(v.normalised, 1);
  EXPECT_EQ(v.longcached, 1);
  EXPECT_EQ(v.counts[0], 2);
  EXPECT_EQ(v.counts[1], 1);
  EXPECT_EQ(v.counts[2], 0);
  v.getcompacttext(out);
  // One text is cached at a time, so the compact name displaces the long one.
  EXPECT_EQ(v.longcached, 0);
  EXPECT_EQ(v.compactcached, 1);
  v.parse("D");
  EXPECT_EQ(v.compactcached, 0);
  v.getcompacttext(out);
  EXPECT_STREQ(out.getcstr(), "D");
  v.reset();
  EXPECT_EQ(v.parsed, 0);
  EXPECT_EQ(v.counts[3], 1);  // counts untouched
}

TEST(LatticeVector, PixelOffsets) {
  LatticeVector v;
  v.compute();
  const struct {
    const char* path;
    int16_t x, y;
  } cases[] = {{"AAB", 75, 26}, {"", 0, 0}, {"AD", 0, 0}, {"C", -15, 26}, {"EEF", -15, -78}, {"A9A", 300, 0}};
  for (const auto& c : cases) {
    v.parse(c.path);
    EXPECT_EQ(v.getx(), c.x) << c.path;
    EXPECT_EQ(v.gety(), c.y) << c.path;
  }
  // Sums wrap in 16 bits: 65535 steps A are one step back.
  for (int i = 0; i < 6; i++) v.counts[i] = 0;
  // 65535 acts as -1 in 16 bits, so one A comes off as (-30, 0) and one E, itself (-15, -26), as
  // (15, 26).
  v.counts[0] = 65535;
  v.counts[4] = 65535;
  EXPECT_EQ(v.getx(), -30 + 15);
  EXPECT_EQ(v.gety(), 26);
  v.parse("AAB");
  EXPECT_EQ(v.gettrianglex(0), 75 + 15);
  EXPECT_EQ(v.gettriangley(0), 26 - 8);
  EXPECT_EQ(v.gettrianglex(1), 75 + 15);
  EXPECT_EQ(v.gettriangley(1), 26 + 8);
}

TEST(LatticeVector, VectorArithmetic) {
  // Negating turns each letter into the opposite one, so AAB becomes DDE; subtracting C likewise
  // amounts to adding F.
  const struct {
    const char* start;
    char op;
    const char* arg;
    const char* result;
  } cases[] = {
      {"AAB", 'n', "", "DDE"}, {"A", '+', "B", "AB"},  {"AB", '-', "A", "B"},
      {"", '-', "C", "F"},     {"A2", '+', "D3", "D"}, {"BC", '-', "BC", ""},
  };
  for (const auto& c : cases) {
    LatticeVector v;
    HeapString out;
    v.parse(c.start);
    v.getlongtext(out);  // the operations must drop the cached name
    if (c.op == 'n') v.negate();
    if (c.op == '+') v.addpath(c.arg);
    if (c.op == '-') v.subtractpath(c.arg);
    v.getlongtext(out);
    EXPECT_STREQ(out.getcstr(), c.result) << c.start << c.op << c.arg;
  }
}

TEST(LatticeVector, PointLists) {
  LatticeVector v;
  v.compute();
  POINT fan[19];
  // The result 4 is the points per triangle, not the number written. Each triangle is centre, two
  // vertices, centre, and shares that centre with the next one, so triangle k starts at 3k and six
  // need 6 * 3 + 1 = 19 points.
  EXPECT_EQ(v.gettrianglepolygons(fan, 100, 200), 4);
  EXPECT_EQ(fan[0].x, 100);
  EXPECT_EQ(fan[1].x, 130);
  EXPECT_EQ(fan[1].y, 200);
  EXPECT_EQ(fan[2].x, 115);
  EXPECT_EQ(fan[2].y, 226);
  EXPECT_EQ(fan[17].x, 130);  // triangle 5 closes on vertex 0
  EXPECT_EQ(fan[18].x, 100);
  EXPECT_EQ(fan[18].y, 200);

  POINT centres[6];
  EXPECT_EQ(v.gettrianglecentres(centres, 100, 200), 6);
  // Here the offset is subtracted from y: the AB centroid (15, 8) lands at 200 - 8 = 192. The fan
  // above adds its offsets instead.
  const long cx[6] = {115, 100, 85, 85, 100, 115};
  const long cy[6] = {192, 183, 192, 208, 217, 208};  // screen orientation: y down
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(centres[i].x, cx[i]) << i;
    EXPECT_EQ(centres[i].y, cy[i]) << i;
  }
  POINT up[6];
  EXPECT_EQ(v.getcentroidpoints(up, 100, 200), 6);
  for (int i = 0; i < 6; i++) EXPECT_EQ(up[i].y - 200, 200 - centres[i].y) << i;

  POINT outline[7];
  EXPECT_EQ(v.gethexoutline(outline, 10, 20), 7);
  EXPECT_EQ(outline[3].x, -20);
  EXPECT_EQ(outline[6].x, outline[0].x);
  EXPECT_EQ(outline[6].y, outline[0].y);

  POINT diameters[12];
  EXPECT_EQ(v.gethexoutlinediameters(diameters, 0, 0), 12);
  // The path goes round the outline, closes from 5 to 0, then draws the diameters 0-3, 4-1 and 2-5
  // with the sides 3-4 and 1-2 as links, so one unbroken line is enough.
  const int order[12] = {0, 1, 2, 3, 4, 5, 0, 3, 4, 1, 2, 5};
  for (int i = 0; i < 12; i++) {
    EXPECT_EQ(diameters[i].x, v.getvertexx(order[i])) << i;
    EXPECT_EQ(diameters[i].y, v.getvertexy(order[i])) << i;
  }
}

TEST(LatticeVector, FreeSides) {
  // The result is the number of open neighbours of the most enclosed point, three at most. With A
  // to D taken, the origin has E and F open, giving 2. In the last case the point of ten A has B,
  // C and E taken and A, D and F open, giving 3.
  const struct {
    std::initializer_list<const char*> points;
    int16_t free;
  } cases[] = {
      {{}, 3},
      {{"AB"}, 3},
      {{"", "A"}, 3},
      {{"", "A", "B", "C", "D"}, 2},
      {{"", "A", "B", "C", "D", "E", "F"}, 0},
      {{"", "AAAAAAAAAA", "AAAAAAAAAAB", "AAAAAAAAAB", "AAAAAAAAAF"}, 3},  // names past nine steps
  };
  for (const auto& c : cases) {
    StringList list;
    for (const char* p : c.points) list.addtext(p);
    LatticeVector v;
    EXPECT_EQ(v.countfreesides(list), c.free) << list.countitems();
  }
}

TEST(LatticeVector, SmallLetterOperations) {
  EXPECT_EQ(ishexletter('A'), 1);
  EXPECT_EQ(ishexletter('f'), 1);
  EXPECT_EQ(ishexletter('G'), 0);
  EXPECT_EQ(ishexletter('0'), 0);
  EXPECT_EQ(ishexletter(0xE8), 0);
  EXPECT_EQ(wraphexletter('G'), 'A');
  EXPECT_EQ(wraphexletter('@'), 'F');
  EXPECT_EQ(wraphexletter('C' + 12), 'C');
  EXPECT_EQ(wraphexletter('D'), 'D');
  EXPECT_EQ(mod6(13), 1);
  // The remainder keeps the sign of its argument, so a negative result needs 6 added before it can
  // serve as an index.
  EXPECT_EQ(mod6(-7), -1);
  EXPECT_EQ(mod6(0), 0);
}

}  // namespace
