// Hexagon geometry: the pixel offsets of known radii and angles, and the exact lattice sums.
#include "lattice/hexgeometry.h"

#include <gtest/gtest.h>

namespace {

struct GeometryCase {
  int16_t radius, angle;
  int16_t stored;
  int16_t vx[6], vy[6];
  int16_t af[2], ab[2];
};

TEST(HexGeometry, OffsetsOfKnownGeometries) {
  // Radius 25 is stored as 26, which gives vertex 1 as 26 cos 60 = 13 and 26 sin 60 = 22.5,
  // rounded to 23. The last two columns are centroids 0 and 1.
  const GeometryCase cases[] = {
      {30, 0, 30, {30, 15, -15, -30, -15, 15}, {0, 26, 26, 0, -26, -26}, {15, -8}, {15, 8}},
      {25, 0, 26, {26, 13, -13, -26, -13, 13}, {0, 23, 23, 0, -23, -23}, {13, -7}, {13, 7}},
      {30, 90, 30, {0, -26, -26, 0, 26, 26}, {30, 15, -15, -30, -15, 15}, {8, 15}, {-8, 15}},
      {40, 30, 40, {35, 0, -35, -35, 0, 35}, {20, 40, 20, -20, -40, -20}, {23, 0}, {11, 20}},
  };
  for (const auto& c : cases) {
    HexGeometry g;
    EXPECT_EQ(g.setgeometry(c.radius, c.angle), c.stored);
    EXPECT_EQ(g.computed, 1);
    for (int i = 0; i < 6; i++) {
      EXPECT_EQ(g.getvertexx(i), c.vx[i]) << c.radius << "/" << c.angle << " vertex " << i;
      EXPECT_EQ(g.getvertexy(i), c.vy[i]) << c.radius << "/" << c.angle << " vertex " << i;
    }
    EXPECT_EQ(g.getcentroidx(0), c.af[0]);
    EXPECT_EQ(g.getcentroidy(0), c.af[1]);
    EXPECT_EQ(g.getcentroidx(1), c.ab[0]);
    EXPECT_EQ(g.getcentroidy(1), c.ab[1]);
  }
}

TEST(HexGeometry, RadiusIsMadeEven) {
  // An odd radius goes up by one, also below zero: -3 becomes -2, not -4.
  const int16_t cases[][2] = {{25, 26}, {-3, -2}, {0, 0}, {31, 32}, {40, 40}};
  for (const auto& c : cases) {
    HexGeometry g;
    g.setradius(c[0]);
    EXPECT_EQ(g.radius, c[1]) << c[0];
  }
}

// Vertex 1 has to be the exact integer sum of vertices 0 and 2, and opposite vertices exact
// negatives. Otherwise two paths to one lattice point, such as AC and B, could end a pixel apart.
// The radius step of 7 mixes odd and even radii.
TEST(HexGeometry, VerticesAddUpExactlyForEveryRadiusAndAngle) {
  HexGeometry g;
  for (int16_t r = 2; r <= 80; r += 7) {
    for (int16_t a = -90; a <= 360; a += 13) {
      g.setgeometry(r, a);
      EXPECT_EQ(g.getvertexx(0) + g.getvertexx(2), g.getvertexx(1));
      EXPECT_EQ(g.getvertexy(0) + g.getvertexy(2), g.getvertexy(1));
      for (int i = 0; i < 3; i++) {
        EXPECT_EQ(g.getvertexx(i) + g.getvertexx(i + 3), 0);
        EXPECT_EQ(g.getvertexy(i) + g.getvertexy(i + 3), 0);
      }
    }
  }
}

TEST(HexGeometry, SettersRecomputeAndDefaultsReset) {
  HexGeometry g;
  // A new geometry has default sizes but no offsets yet; a setter or compute() has to run before
  // they are read.
  EXPECT_EQ(g.computed, 0);
  EXPECT_EQ(g.radius, 30);
  EXPECT_EQ(g.angle, 0);
  g.setradius(30);  // unchanged value still computes
  EXPECT_EQ(g.computed, 1);
  EXPECT_EQ(g.getvertexx(1), 15);
  g.setangle(90);
  EXPECT_EQ(g.getvertexx(0), 0);  // 30 cos 90 is a tiny negative number, rounded to 0
  g.setdefaults();
  EXPECT_EQ(g.computed, 0);
  EXPECT_EQ(g.angle, 0);
}

TEST(HexGeometry, StepSums) {
  HexGeometry g;
  g.compute();
  EXPECT_EQ(g.offsetxabc(1, 1, 1), 30 + 15 - 15);
  EXPECT_EQ(g.offsetyabc(1, 1, 1), 52);
  // Two steps along vertex 0 and one along vertex 1: 2 * 30 + 15 = 75 in x and 0 + 26 in y.
  EXPECT_EQ(g.offsetxab(2, 1), 75);
  EXPECT_EQ(g.offsetyab(2, 1), 26);
  // 16-bit arithmetic: 2000 steps of 30 pixels wrap.
  EXPECT_EQ(g.offsetxab(2000, 0), static_cast<int16_t>(60000 - 65536));
}

}  // namespace
