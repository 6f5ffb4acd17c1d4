// Rotation of one point: axis-aligned angles swap and negate instead of using sine and cosine.
#include "lib/rotation.h"

#include <cmath>

namespace {

const double kpi = 3.141592653589793;

// Truncation toward zero into 16 bits; values far outside the range saturate instead of
// being undefined.
int16_t truncshort(float v) {
  double t = std::trunc(static_cast<double>(v));
  if (!(t == t)) return 0;
  if (t > 32767.0) return 32767;
  if (t < -32768.0) return -32768;
  return static_cast<int16_t>(static_cast<int>(t));
}

}  // namespace

Rotation::Rotation() { clear(); }

Rotation::~Rotation() { clear(); }

void Rotation::clear() {
  degrees = 0;
  radians = 0;
}

void Rotation::setangle(float deg) {
  degrees = deg;
  radians = static_cast<float>(static_cast<double>(deg) * kpi / 180.0);
  // The nearest whole degree a quarter below decides; a few hundredths off 90 still
  // count as 90 so that axis-aligned figures stay pixel-exact.
  double k = std::trunc(static_cast<double>(deg) + 0.25);
  if (!std::isfinite(k)) k = 1;  // not a number or infinite: never exact
  k = std::fmod(k, 360.0);
  if (k < 0) k += 360.0;
  int ik = static_cast<int>(k);
  if (ik == 0 || ik == 90 || ik == 180 || ik == 270) {
    exact = 1;
    exactangle = static_cast<int16_t>(ik);
  } else {
    exact = 0;
    exactangle = 0;
  }
}

void Rotation::setangletenths(float tenths) { setangle(tenths / 10.0f); }

void Rotation::setradians(float rad) { radians = rad; }

void Rotation::setpoint(float px, float py) {
  x = px;
  y = py;
}

float Rotation::rotatedx() const {
  if (exact) {
    switch (exactangle) {
      case 90: return -y;
      case 180: return -x;
      case 270: return y;
      default: return x;
    }
  }
  double r = radians;
  return static_cast<float>(x * std::cos(r) - y * std::sin(r));
}

float Rotation::rotatedy() const {
  if (exact) {
    switch (exactangle) {
      case 90: return x;
      case 180: return -y;
      case 270: return -x;
      default: return y;
    }
  }
  double r = radians;
  return static_cast<float>(x * std::sin(r) + y * std::cos(r));
}

int16_t Rotation::getrotatedx() const { return truncshort(rotatedx()); }

int16_t Rotation::getrotatedy() const { return truncshort(rotatedy()); }
