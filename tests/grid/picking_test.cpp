// Picking under a point, pencil-mark slots and geometry by names, at the cell size 40.
#include <gtest/gtest.h>

#include <string>

#include "gridfixtures.h"

// Turns points into cells, hexagons, vertices and pencil-mark slots, and checks the geometry
// worked out from names. The lookups use positions laid out by ensurepositions, which buildgrid
// calls and which must run again after the angle changes. Cell, mark and origin checks compare
// |dx| + |dy| with a limit, so their reach is a diamond, not a circle. A lookup by point that
// finds nothing in reach returns 0.
TEST(Picking, CellsWithinHalfACellSize) {
  Grid g;
  buildgrid(g, onehex);
  int ab = g.findcellname(":AB");  // centre (20, 11)
  // The limit is 20: (30, 21) is 10 + 10 away and hits, (31, 21) is 21 away and misses.
  const struct {
    int x, y, cell;
  } cases[] = {{20, 11, ab}, {30, 21, ab}, {31, 21, 0},
               {40, 11, ab}, {41, 11, 0},  {20, 0, ab},  // as far from :AF below: the lower index wins
               {500, 500, 0}};
  for (auto c : cases) EXPECT_EQ(g.findcellat(c.x, c.y), c.cell) << c.x << "," << c.y;
  EXPECT_EQ(g.findcellat(20, -1), g.findcellname(":AF"));
}

TEST(Picking, CompleteBeforePartialHexagons) {
  Grid g;
  buildgrid(g, twohex);
  // A complete hexagon is caught within 6 of its centre, a partial one within 10. Partial hexagons
  // are numbered after the complete ones, so -1 here means an index above nhex.
  const struct {
    int x, y, full, any;
  } cases[] = {{0, 0, 1, 1},    {6, 0, 1, 1},    {0, -6, 1, 1},  {7, 0, 0, 0},    {40, 0, 2, 2},
               {20, 35, 0, -1}, {30, 35, 0, -1}, {31, 35, 0, 0}, {20, -45, 0, -1}};
  for (auto c : cases) {
    EXPECT_EQ(g.findfullhexat(c.x, c.y), c.full) << c.x << "," << c.y;
    int any = g.findhexat(c.x, c.y);
    if (c.any < 0) {
      EXPECT_GT(any, g.nhex) << c.x << "," << c.y;
      EXPECT_EQ(g.gethexcentrex(any), 20);
    } else {
      EXPECT_EQ(any, c.any) << c.x << "," << c.y;
    }
  }
  EXPECT_EQ(g.findvertexat(1, 1), 1);  // the origin sorts first
  EXPECT_EQ(g.findvertexat(46, 0), g.vertexlist.findtext("A"));
  EXPECT_EQ(g.findvertexat(47, 0), 0);
}

TEST(Picking, MarkSlots) {
  Grid g;
  buildgrid(g, onehex);
  g.layoutmarksintriangle();
  // The upward triangle holds rows of one, two and three marks from the top, the downward one
  // three, two and one.
  const int32_t upx[6] = {0, -5, 5, -10, 0, 10};
  for (int s = 0; s < 6; ++s) EXPECT_EQ(g.markslotsup[s][0], upx[s]) << s;
  EXPECT_GT(g.markslotsup[0][1], g.markslotsup[1][1]);
  EXPECT_EQ(g.markslotsup[1][1], g.markslotsup[2][1]);
  EXPECT_GT(g.markslotsup[2][1], g.markslotsup[3][1]);
  EXPECT_EQ(g.markslotsup[3][1], g.markslotsup[5][1]);
  EXPECT_EQ(g.markslotsdown[0][1], g.markslotsdown[2][1]);
  EXPECT_GT(g.markslotsdown[0][1], g.markslotsdown[3][1]);
  EXPECT_GT(g.markslotsdown[3][1], g.markslotsdown[5][1]);
  for (int cell : {g.findcellname(":AB"), g.findcellname(":AF")}) {
    // Marks are numbered 1 to 6, while the slot arrays start at 0.
    for (int s = 1; s <= 6; ++s) {
      int x, y;
      g.getmarkpos(cell, s, x, y);
      EXPECT_EQ(g.findmarkat(cell, x, y), s);
      EXPECT_EQ(g.findmarkat(cell, x + 3, y + 3), s);  // 6 = a sixth of 40
    }
  }
  int x, y;
  g.getmarkpos(1, 1, x, y);
  // 4 + 3 = 7 exceeds the limit of 6.
  EXPECT_EQ(g.findmarkat(1, x + 4, y + 3), 0);

  g.layoutmarksinrows();
  EXPECT_EQ(g.markslotsup[0][0], -6);
  EXPECT_EQ(g.markslotsdown[5][0], 6);
  EXPECT_EQ(g.markslotsup[0][1], 4);  // a triangle 35 high
  EXPECT_EQ(g.markslotsdown[4][1], -4);
}

TEST(Picking, GeometryByNames) {
  Grid g;
  buildgrid(g, onehex);
  POINT p[4];
  g.gettriangle(p, ":AB");
  // The fourth point repeats the first and closes the outline.
  const long up[4][2] = {{0, 0}, {40, 0}, {20, 35}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(p[i].x, up[i][0]);
    EXPECT_EQ(p[i].y, up[i][1]);
  }
  g.getcelltriangle(g.findcellname("D:AF"), p);
  EXPECT_EQ(p[0].x, -40);
  EXPECT_EQ(p[2].y, -35);
  g.getcelltriangle(99, p);
  EXPECT_EQ(p[1].x, 0);

  POINT h[7];
  g.getsmallhexpoints(100, 50, h);
  EXPECT_EQ(h[0].x, 114);  // the small star is 13 long, made even
  EXPECT_EQ(h[0].y, 50);
  EXPECT_EQ(h[6].x, h[0].x);
  EXPECT_EQ(h[3].x, 86);

  int x, y;
  // Each A adds 40 to x and B adds (20, 35), giving (100, 35); the :AF centre lies (20, -11)
  // further on.
  g.getnodepos("AAB", x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 35);
  g.getcellcentre("AAB:AF", x, y);
  EXPECT_EQ(x, 120);
  EXPECT_EQ(y, 24);
  EXPECT_EQ(g.celltonodedistance("AAB:AF", "AAB"), 20 + 11);
  EXPECT_TRUE(g.isnearorigin(3, -3));
  EXPECT_FALSE(g.isnearorigin(4, 3));
  HeapString name;
  g.findnearestnode(name, 103, 31);
  EXPECT_STREQ(name.getcstr(), "AAB");
  g.findnearestnode(name, -118, -2);
  EXPECT_STREQ(name.getcstr(), "DDD");
  g.findnearestnode(name, 1, 1);
  // The origin's name is empty, so an empty result here is a node found, not a failed search.
  EXPECT_STREQ(name.getcstr(), "");
  EXPECT_EQ(g.getstepx(), 40);
  EXPECT_EQ(g.getstepy(), 35);
  EXPECT_EQ(g.mincellx(), -20);
  EXPECT_EQ(g.maxcelly(), 24);
  EXPECT_EQ(g.minhexx(), 0);
  EXPECT_EQ(g.maxhexy(), 0);
}

TEST(Picking, RotatedGrid) {
  Grid g;
  buildgrid(g, onehex);
  g.setgridangle(90);
  // The cell positions must be laid out again before the new angle can be checked in them.
  g.ensurepositions();
  int ab = g.findcellname(":AB");
  // Turned a quarter: the centre (20, 11) goes to (-11, 20).
  EXPECT_EQ(g.getcellx(ab), -11);
  EXPECT_EQ(g.getcelly(ab), 20);
  // Picking follows the turned positions, so the point needs no turning back.
  EXPECT_EQ(g.findcellat(-11, 20), ab);
}
