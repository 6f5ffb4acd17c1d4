// Rotation of one point about the origin by an angle in degrees, exact at multiples of 90.
#pragma once

#include <cstdint>

class Rotation {
public:
  float degrees = 0;
  float radians = 0;
  float x = 0;
  float y = 0;
  uint8_t exact = 0;       // 1 when the angle counts as a multiple of 90 degrees
  int16_t exactangle = 0;  // 0, 90, 180 or 270 when exact, else 0

  Rotation();
  ~Rotation();
  void clear();
  void setangle(float deg);
  void setangletenths(float tenths);
  void setradians(float rad);
  void setpoint(float px, float py);
  float rotatedx() const;
  float rotatedy() const;
  int16_t getrotatedx() const;
  int16_t getrotatedy() const;
};
