// Direction stars: the six pixel steps of a length and angle, and names turned into positions.
#include "lattice/directionstar.h"

#include <cmath>

#include "lib/arith.h"
#include "lib/rotation.h"
#include "lib/textbuf.h"

namespace {

// Builds a star of n pixel vectors from a length and an angle, then adds them up along a name of
// direction letters to get an offset. The vectors come from a rotated hexagon table, from the
// lattice's six vertices, or from cosine and sine for other counts. A change of star or angle runs
// buildvectors again. When the lattice supplied the vectors, latticebacked is set and names are
// handed to the lattice parser instead of being summed here.
const double kpi = 3.141592653589793;

// The letter matches the index that pathdx and pathdy decode: C stands for vector 2.
void setlabel(StarVector& v, int i) {
  v.label[0] = static_cast<char>('A' + i);
  v.label[1] = '\0';
}

}  // namespace

DirectionStar::DirectionStar() {
  reset();
  setstar(6, 20);
}

DirectionStar::~DirectionStar() { reset(); }

void DirectionStar::reset() {
  latticebacked = 0;
  freevectors();
  n = 0;
  angle = 0.0f;
  hextablemode = 0;
  spareflag = 0;
}

void DirectionStar::freevectors() {
  delete[] vectors;
  vectors = nullptr;
  // Cleared along with the vectors, so that names do not go to the lattice after a switch to
  // another kind of star.
  latticebacked = 0;
}

void DirectionStar::setstar(int16_t count, int16_t len) {
  freevectors();
  hextablemode = 0;
  n = count > 0 ? count : 0;
  half = static_cast<int16_t>(n / 2);
  length = len;
  if (n > 0) vectors = new StarVector[static_cast<size_t>(n)];
  // Must come before buildvectors, which reads the six vertices from the lattice.
  lattice.setradius(len);
  buildvectors();
}

void DirectionStar::sethexstar(int16_t count, int16_t len) {
  freevectors();
  hextablemode = 1;
  n = count > 0 ? count : 0;
  half = static_cast<int16_t>(n / 2);
  length = len;
  if (n > 0) vectors = new StarVector[static_cast<size_t>(n)];
  buildvectors();
}

void DirectionStar::setangle(int16_t degrees) {
  angle = degrees;
  lattice.setangle(degrees);
  buildvectors();
}

int16_t DirectionStar::buildvectors() {
  if (!vectors) return n;
  if (hextablemode) {
    const int q = length;
    // Entry i + 3 is the negative of entry i, so opposite steps cancel. With q = 10 the first two
    // are (20, 0) and (10, 10) before rotation.
    const int table[6][2] = {{2 * q, 0}, {q, q}, {-q, q}, {-2 * q, 0}, {-q, -q}, {q, -q}};
    Rotation rotation;
    rotation.setangle(angle);
    // The table has six entries; a star of fewer vectors takes the first ones.
    for (int i = 0; i < 6 && i < n; i++) {
      rotation.setpoint(static_cast<float>(table[i][0]), static_cast<float>(table[i][1]));
      vectors[i].dx = rotation.getrotatedx();
      vectors[i].dy = rotation.getrotatedy();
    }
  } else if (n == 6) {
    for (int i = 0; i < 6; i++) {
      vectors[i].dx = lattice.getvertexx(i);
      vectors[i].dy = lattice.getvertexy(i);
      setlabel(vectors[i], i);
    }
    latticebacked = 1;
  } else {
    for (int i = 0; i < n; i++) {
      // The cast to double avoids an integer division that would give 0 for every i. With n = 4,
      // length 10 and angle 0, i = 1 gives a quarter turn and the vector (0, 10).
      float t = static_cast<float>((static_cast<double>(i) / n + angle / 360.0) * 2.0 * kpi);
      vectors[i].dx = roundshort(static_cast<float>(length * std::cos(static_cast<double>(t))));
      vectors[i].dy = roundshort(static_cast<float>(length * std::sin(static_cast<double>(t))));
      setlabel(vectors[i], i);
    }
  }
  return n;
}

int16_t DirectionStar::pointx(const char* name) {
  lattice.parse(name);
  return lattice.getx();
}

int16_t DirectionStar::pointy(const char* name) {
  lattice.parse(name);
  return lattice.gety();
}

int16_t DirectionStar::pathdx(const char* name) {
  if (latticebacked) return pointx(name);
  // Unsigned, because wrap-around is defined there; the sum is cut to 16 bits at the end. With the
  // unrotated hexagon table and length 10, AAB gives 20 + 20 + 10 = 50.
  uint32_t sum = 0;
  for (const char* p = orempty(name); *p && *p != ':'; p++) {
    if (*p == '0' || *p == ' ') continue;
    int i = *p - 'A';
    // Only the star's own labels count; anything else has no vector to add.
    if (vectors && i >= 0 && i < n) sum += uint32_t(int32_t(vectors[i].dx));
  }
  return static_cast<int16_t>(static_cast<uint16_t>(sum));
}

// Must skip and stop at the same characters as pathdx, or x and y would describe different paths.
int16_t DirectionStar::pathdy(const char* name) {
  if (latticebacked) return pointy(name);
  uint32_t sum = 0;
  for (const char* p = orempty(name); *p && *p != ':'; p++) {
    if (*p == '0' || *p == ' ') continue;
    int i = *p - 'A';
    if (vectors && i >= 0 && i < n) sum += uint32_t(int32_t(vectors[i].dy));
  }
  return static_cast<int16_t>(static_cast<uint16_t>(sum));
}

void DirectionStar::setflag() { spareflag = 1; }

CellStar::CellStar() {}

CellStar::~CellStar() {}
