// Direction stars: the six lattice steps at a length and angle, and names made positions.
#include "lattice/directionstar.h"

#include <gtest/gtest.h>

namespace {

void expectvectors(const DirectionStar& star, const int16_t (*v)[2], int n) {
  ASSERT_EQ(star.n, n);
  for (int i = 0; i < n; i++) {
    EXPECT_EQ(star.vectors[i].dx, v[i][0]) << i;
    EXPECT_EQ(star.vectors[i].dy, v[i][1]) << i;
  }
}

TEST(DirectionStar, NewStarHasSixLatticeSteps) {
  DirectionStar star;
  const int16_t v[6][2] = {{20, 0}, {10, 17}, {-10, 17}, {-20, 0}, {-10, -17}, {10, -17}};
  expectvectors(star, v, 6);
  EXPECT_EQ(star.latticebacked, 1);
  EXPECT_EQ(star.half, 3);
  EXPECT_EQ(star.length, 20);
  for (int i = 0; i < 6; i++) EXPECT_EQ(star.vectors[i].label[0], 'A' + i);
  EXPECT_EQ(star.vectors[0].label[1], '\0');
  EXPECT_EQ(star.spareflag, 0);
  star.setflag();
  EXPECT_EQ(star.spareflag, 1);

  CellStar cells;
  EXPECT_EQ(cells.n, 6);
  EXPECT_EQ(cells.latticebacked, 1);
}

TEST(DirectionStar, LengthAngleAndPositions) {
  DirectionStar star;
  star.setstar(6, 25);
  EXPECT_EQ(star.length, 25);
  EXPECT_EQ(star.vectors[0].dx, 26);  // the geometry keeps its radius even
  EXPECT_EQ(star.pointx("AAB:AF"), star.pointx("AAB"));
  EXPECT_EQ(star.pointx("AAB"), 26 + 26 + 13);
  EXPECT_EQ(star.pointy("AAB"), 23);
  EXPECT_EQ(star.pathdy("AAB"), 23);
  EXPECT_EQ(star.pathdx("A2B"), 65);
  star.setangle(90);
  EXPECT_EQ(star.angle, 90.0f);
  EXPECT_EQ(star.pointx("A"), 0);
  EXPECT_EQ(star.pointy("A"), 26);
  EXPECT_EQ(star.vectors[1].dx, -23);
}

TEST(DirectionStar, StarsOfOtherSizes) {
  DirectionStar star;
  star.setstar(4, 10);
  const int16_t four[4][2] = {{10, 0}, {0, 10}, {-10, 0}, {0, -10}};
  expectvectors(star, four, 4);
  EXPECT_EQ(star.latticebacked, 0);
  EXPECT_EQ(star.half, 2);
  // Sums over the star's own labels; '0' and blanks are skipped, ':' ends the sum, and
  // letters past the star's vectors add nothing.
  EXPECT_EQ(star.pathdx("AAB"), 20);
  EXPECT_EQ(star.pathdy("A0B B:AB"), 20);
  EXPECT_EQ(star.pathdx("AEZ"), 10);
  EXPECT_EQ(star.pathdx(""), 0);

  star.sethexstar(6, 10);
  const int16_t hex[6][2] = {{20, 0}, {10, 10}, {-10, 10}, {-20, 0}, {-10, -10}, {10, -10}};
  expectvectors(star, hex, 6);
  EXPECT_EQ(star.hextablemode, 1);
  star.setangle(90);
  const int16_t turned[6][2] = {{0, 20}, {-10, 10}, {-10, -10}, {0, -20}, {10, -10}, {10, 10}};
  expectvectors(star, turned, 6);

  star.sethexstar(3, 10);  // fewer vectors than the table: only the first ones
  EXPECT_EQ(star.n, 3);
  star.setstar(0, 10);
  EXPECT_EQ(star.n, 0);
  EXPECT_EQ(star.pathdx("AB"), 0);
  star.reset();
  EXPECT_EQ(star.vectors, nullptr);
  EXPECT_EQ(star.angle, 0.0f);
}

}  // namespace
