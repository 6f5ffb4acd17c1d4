// DirectionStar and CellStar: six pixel steps through which lattice names become positions.
#pragma once

#include <cstdint>

#include "lattice/latticevector.h"

struct StarVector {
  int16_t dx = 0;
  int16_t dy = 0;  // y up
  char label[4] = {};
};

class DirectionStar {
public:
  LatticeVector lattice;  // its geometry's radius is the length, its angle the angle
  uint8_t latticebacked = 0;
  int16_t n = 0;
  int16_t half = 0;
  int16_t length = 0;
  uint8_t spareflag = 0;
  uint8_t hextablemode = 0;
  float angle = 0;
  StarVector* vectors = nullptr;

  DirectionStar();
  ~DirectionStar();
  DirectionStar(const DirectionStar&) = delete;
  DirectionStar& operator=(const DirectionStar&) = delete;

  void reset();
  void freevectors();
  void setstar(int16_t count, int16_t len);
  void sethexstar(int16_t count, int16_t len);
  void setangle(int16_t degrees);
  int16_t buildvectors();
  int16_t pointx(const char* name);
  int16_t pointy(const char* name);
  int16_t pathdx(const char* name);
  int16_t pathdy(const char* name);
  void setflag();
};

class CellStar : public DirectionStar {
public:
  CellStar();
  ~CellStar();
};
