// HexGeometry: pixel offsets of the six vertices and two triangle centroids of a regular hexagon.
#pragma once

#include <cstdint>

class HexGeometry {
public:
  // x of vertices 0..5, y of vertices 0..5, x of centroid AF, x of centroid AB,
  // y of centroid AF, y of centroid AB.
  int16_t offsets[16] = {};
  uint8_t computed = 0;
  int16_t radius = 30;  // pixels, even after every computation
  int16_t angle = 0;    // degrees, counter-clockwise with y up

  HexGeometry();
  ~HexGeometry();
  void setdefaults();
  void compute();
  void setradius(int16_t r);
  void setangle(int16_t degrees);
  int16_t setgeometry(int16_t r, int16_t degrees);

  // Vertex i (0..5) is one step in direction "A" + i; k is 0 for triangle AF, 1 for AB.
  int16_t getvertexx(int i) const { return offsets[i]; }
  int16_t getvertexy(int i) const { return offsets[6 + i]; }
  int16_t getcentroidx(int k) const { return offsets[12 + k]; }
  int16_t getcentroidy(int k) const { return offsets[14 + k]; }

  // Lattice sums in 16-bit arithmetic: a steps A, b steps B, c steps C.
  int16_t offsetxabc(uint16_t a, uint16_t b, uint16_t c) const;
  int16_t offsetyabc(uint16_t a, uint16_t b, uint16_t c) const;
  int16_t offsetxab(uint16_t a, uint16_t b) const;
  int16_t offsetyab(uint16_t a, uint16_t b) const;
};
