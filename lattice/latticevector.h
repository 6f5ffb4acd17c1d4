// LatticeVector: a lattice point as six step counts, its normalised names and pixel offset.
#pragma once

#include <cstdint>

#include "lattice/hexgeometry.h"
#include "lib/heapstring.h"
#include "platform/wintypes.h"

class StringList;

class LatticeVector : public HexGeometry {
public:
  uint16_t counts[6] = {};  // steps in directions A to F
  HeapString textcache;     // the last name written, long or compact
  uint8_t parsed = 0;
  uint8_t normalised = 0;
  uint8_t longcached = 0;
  uint8_t compactcached = 0;

  LatticeVector();
  ~LatticeVector();
  void reset();
  void release();
  void parse(const char* path);
  void parsepath(const char* path);
  void normalise();
  void getlongtext(HeapString& out);
  void getcompacttext(HeapString& out);
  void getpointname(HeapString& out);
  int16_t getx() const;
  int16_t gety() const;
  int16_t gettrianglex(int k) const;  // k: 0 triangle AF, 1 triangle AB
  int16_t gettriangley(int k) const;
  // Six triangles around (cx, cy) as one fan of 19 points (y offsets added); returns 4.
  int gettrianglepolygons(POINT* points, int cx, int cy) const;
  // Centroids of the six triangles in screen orientation (y offsets subtracted); returns 6.
  int gettrianglecentres(POINT* points, int cx, int cy) const;
  int gethexoutline(POINT* points, int x, int y) const;           // 7 points
  int gethexoutlinediameters(POINT* points, int x, int y) const;  // 12 points
  int getcentroidpoints(POINT* points, int x, int y) const;       // 6 points

  void negate();
  void addpath(const char* path);
  void subtractpath(const char* path);

  // min(3, 6 - m), m the largest number of listed neighbours of a listed point.
  int16_t countfreesides(StringList& points);
};

// 1 for "A" to "F" and "a" to "f".
int ishexletter(int ch);
// The code brought into "A".."F" by steps of 6 ("G" is "A" again).
char wraphexletter(int code);
// Remainder of the value by 6 with the sign of the value.
int16_t mod6(int16_t value);

// The work vector of the name computations (built on first use).
LatticeVector& scratchvector();
