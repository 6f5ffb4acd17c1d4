// Hexagon geometry: two sine and cosine pairs, every other offset follows exactly from them.
#include "lattice/hexgeometry.h"

#include <cmath>

namespace {

const double kpi = 3.141592653589793;

// Nearest 16-bit integer, halves away from zero.
int16_t nearestshort(float v) {
  if (v < 0) return static_cast<int16_t>(-nearestshort(-v));
  double t = std::trunc(static_cast<double>(v) + 0.5);
  if (t > 32767.0) return 32767;
  return static_cast<int16_t>(static_cast<int>(t));
}

int16_t wrap16(int v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

// a x p + b x q + c x r in 16 bits, computed modulo 2^32 so that nothing overflows.
int16_t stepsum(uint16_t a, int16_t p, uint16_t b, int16_t q, uint16_t c, int16_t r) {
  uint32_t sum =
      uint32_t(a) * uint32_t(int32_t(p)) + uint32_t(b) * uint32_t(int32_t(q)) + uint32_t(c) * uint32_t(int32_t(r));
  return static_cast<int16_t>(static_cast<uint16_t>(sum));
}

}  // namespace

HexGeometry::HexGeometry() { setdefaults(); }

HexGeometry::~HexGeometry() { setdefaults(); }

void HexGeometry::setdefaults() {
  computed = 0;
  radius = 30;
  angle = 0;
}

void HexGeometry::compute() {
  if (radius % 2 != 0) radius = wrap16(radius + 1);
  const float r = static_cast<float>(radius);
  int16_t* x = offsets;
  int16_t* y = offsets + 6;
  for (int i = 0; i < 2; i++) {
    float a = static_cast<float>(static_cast<double>(static_cast<float>(angle + 60 * i) / 360.0f) * 2.0 * kpi);
    float cx = static_cast<float>(r * std::cos(static_cast<double>(a)));
    float sy = static_cast<float>(r * std::sin(static_cast<double>(a)));
    x[i] = nearestshort(cx);
    y[i] = nearestshort(sy);
  }
  // Derived exactly, so one step B is one step A plus one step C to the pixel.
  x[2] = wrap16(x[1] - x[0]);
  y[2] = wrap16(y[1] - y[0]);
  for (int i = 0; i < 3; i++) {
    x[i + 3] = wrap16(-x[i]);
    y[i + 3] = wrap16(-y[i]);
  }
  offsets[12] = static_cast<int16_t>((x[0] + x[5]) / 3);
  offsets[13] = static_cast<int16_t>((x[0] + x[1]) / 3);
  offsets[14] = static_cast<int16_t>((y[0] + y[5]) / 3);
  offsets[15] = static_cast<int16_t>((y[0] + y[1]) / 3);
  computed = 1;
}

void HexGeometry::setradius(int16_t r) {
  if (r != radius) {
    radius = r;
    computed = 0;
  }
  compute();
}

void HexGeometry::setangle(int16_t degrees) {
  if (degrees != angle) {
    angle = degrees;
    computed = 0;
  }
  compute();
}

int16_t HexGeometry::setgeometry(int16_t r, int16_t degrees) {
  if (r != radius) {
    radius = r;
    computed = 0;
  }
  if (degrees != angle) {
    angle = degrees;
    computed = 0;
  }
  compute();
  return radius;
}

int16_t HexGeometry::offsetxabc(uint16_t a, uint16_t b, uint16_t c) const {
  return stepsum(a, offsets[0], b, offsets[1], c, offsets[2]);
}

int16_t HexGeometry::offsetyabc(uint16_t a, uint16_t b, uint16_t c) const {
  return stepsum(a, offsets[6], b, offsets[7], c, offsets[8]);
}

int16_t HexGeometry::offsetxab(uint16_t a, uint16_t b) const { return stepsum(a, offsets[0], b, offsets[1], 0, 0); }

int16_t HexGeometry::offsetyab(uint16_t a, uint16_t b) const { return stepsum(a, offsets[6], b, offsets[7], 0, 0); }
