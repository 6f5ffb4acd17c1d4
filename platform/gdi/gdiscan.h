// Scan conversion of polygons and ellipses into runs of pixels (included by gdiobjects.h).
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

// ceil without a library call; exact for the values scan conversion meets.
inline int gdiceil(double v) {
  int i = int(v);
  return i < v ? i + 1 : i;
}

inline int64_t gdiceildiv(int64_t a, int64_t b) {  // b > 0
  int64_t q = a / b;
  return (a % b != 0 && a > 0) ? q + 1 : q;
}

// Exact integer scan conversion: each edge steps its crossing from row to row with a
// remainder, so no rounding can move a pixel. s must be 0 or 0.5.
// Coordinates beyond this are refused, as GDI refuses them (and the arithmetic stays in 64 bits).
constexpr LONG gdimaxcoordinate = 1 << 27;
constexpr bool gdifar(int64_t v) { return v > gdimaxcoordinate || v < -gdimaxcoordinate; }

// Returns false, having reported nothing, when a point lies beyond the coordinate range.
template <class Span>
bool gdiscanpolygon(const POINT* points, int count, bool winding, double s, Span span, int rowfrom = INT32_MIN,
                    int rowto = INT32_MAX) {
  if (!points || count < 3) return true;
  for (int i = 0; i < count; ++i)
    if (gdifar(points[i].x) || gdifar(points[i].y)) return false;
  const int64_t s2 = s > 0 ? 1 : 0;  // twice the sample offset
  struct Edge {
    int ytop, ybottom;  // rows [ytop, ybottom) cross it
    int64_t q, r;       // q = first pixel at or right of the crossing, r = its remainder
    int64_t stepq, stepr, denominator;
    int64_t start, step;  // the numerator on row ytop and its change per row
    int direction;
  };
  // Small polygons (the board's cells) stay on the stack. The crossings' places and directions
  // are kept apart: moving them as one record stalls on the stores just made.
  Edge stackedges[16];
  int64_t stackcrossx[16];
  int stackcrossdirection[16];
  std::vector<Edge> heapedges;
  std::vector<int64_t> heapcrossx;
  std::vector<int> heapcrossdirection;
  Edge* edges = stackedges;
  int64_t* crossx = stackcrossx;
  int* crossdirection = stackcrossdirection;
  if (count > 16) {
    heapedges.resize(size_t(count));
    heapcrossx.resize(size_t(count));
    heapcrossdirection.resize(size_t(count));
    edges = heapedges.data();
    crossx = heapcrossx.data();
    crossdirection = heapcrossdirection.data();
  }
  int nedges = 0;
  int ymin = points[0].y, ymax = points[0].y;
  for (int i = 0; i < count; ++i) {
    const POINT& a = points[i];
    const POINT& b = points[(i + 1) % count];
    ymin = std::min<int>(ymin, a.y);
    ymax = std::max<int>(ymax, a.y);
    if (a.y == b.y) continue;
    const bool down = a.y < b.y;
    const POINT& top = down ? a : b;
    const POINT& bottom = down ? b : a;
    // Pixel x is inside from the crossing on when x + s >= crossing; with doubled values the
    // first such x on row y is ceil(N / 2D), N = 2 xt D + (2 (y - yt) + 2s) DX - 2s D.
    const int64_t d = int64_t(bottom.y) - top.y, dx = int64_t(bottom.x) - top.x, den = 2 * d;
    const int64_t n = 2 * int64_t(top.x) * d + s2 * dx - s2 * d;
    Edge e;
    e.ytop = top.y;
    e.ybottom = bottom.y;
    e.denominator = den;
    e.start = n;
    e.step = 2 * dx;
    e.q = gdiceildiv(n, den);
    e.r = e.q * den - n;
    e.stepq = (2 * dx) / den;
    if ((2 * dx) % den < 0) --e.stepq;
    e.stepr = 2 * dx - e.stepq * den;
    e.direction = down ? 1 : -1;
    edges[nedges++] = e;
  }
  // Rows outside the window are stepped over, not scanned.
  const int ystart = std::max(ymin, rowfrom), yend = std::min(ymax, rowto);
  for (int i = 0; i < nedges; ++i) {
    Edge& e = edges[i];
    if (e.ytop >= ystart) continue;
    const int64_t n = e.start + (int64_t(std::min(ystart, e.ybottom)) - e.ytop) * e.step;
    e.q = gdiceildiv(n, e.denominator);
    e.r = e.q * e.denominator - n;
    e.ytop = std::min(ystart, e.ybottom);
  }
  for (int y = ystart; y < yend; ++y) {
    int n = 0;
    for (int i = 0; i < nedges; ++i) {
      Edge& e = edges[i];
      if (y < e.ytop || y >= e.ybottom) continue;
      int k = n++;
      while (k > 0 && crossx[k - 1] > e.q) {
        crossx[k] = crossx[k - 1];
        crossdirection[k] = crossdirection[k - 1];
        --k;
      }
      crossx[k] = e.q;
      crossdirection[k] = e.direction;
      // On to the next row.
      if (e.stepr > e.r) {
        e.q += e.stepq + 1;
        e.r += e.denominator - e.stepr;
      } else {
        e.q += e.stepq;
        e.r -= e.stepr;
      }
    }
    int wind = 0;
    for (int i = 0; i + 1 < n; ++i) {
      wind += winding ? crossdirection[i] : 1;
      const bool inside = winding ? wind != 0 : (wind & 1) != 0;
      if (inside && crossx[i + 1] > crossx[i]) span(y, int(crossx[i]), int(crossx[i + 1]));
    }
  }
  return true;
}

template <class Span>
void gdiscanellipse(double cx, double cy, double rx, double ry, int top, int bottom, Span span) {
  if (rx <= 0 || ry <= 0) return;
  for (int y = top; y < bottom; ++y) {
    const double dy = (y + 0.5 - cy) / ry;
    if (dy <= -1.0 || dy >= 1.0) continue;
    const double half = rx * std::sqrt(1.0 - dy * dy);
    // x + 0.5 strictly inside (cx - half, cx + half)
    const int x0 = int(std::floor(cx - half - 0.5)) + 1;
    const int x1 = int(std::ceil(cx + half - 0.5));
    if (x1 > x0) span(y, x0, x1);
  }
}
