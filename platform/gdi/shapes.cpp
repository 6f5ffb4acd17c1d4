// Lines and shapes: one-pixel pens and fills straight into the pixels, wide pens through Cairo or its kept runs.
#include <array>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "platform/gdi/gdiobjects.h"

namespace {

// ---- pens

bool drawspen(const GdiDC* dc) { return dc->pen && dc->pen->style != PS_NULL; }
// Reads the pen without a null test, so drawspen has to be asked first. Width 0 counts as thin.
bool thinpen(const GdiDC* dc) { return dc->pen->width <= 1; }
// A true result also promises that dc->brush is not null, which callers rely on when they read its
// colour.
bool fills(const GdiDC* dc) { return dc->brush && !dc->brush->hollow; }

// On/off lengths of the styled one-pixel pens.
const std::vector<int>& dashpattern(int style) {
  // Entries alternate on and off, starting with on, and each list has an even length, so wrapping
  // round starts on again. An empty list means solid. The lists are static because Plotter keeps a
  // reference to the one it gets.
  static const std::vector<int> none, dash{18, 6}, dot{3, 3}, dashdot{9, 6, 3, 6}, dashdotdot{9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashdot;
    case PS_DASHDOTDOT: return dashdotdot;
    default: return none;
  }
}

// One drawing session on a surface: the pixels are fetched at the start and the surface is marked
// dirty at the end. The dash state lives here, so dashes run on from one line call to the next.
// Needs a DC with a pen, and callers check px before they plot.
struct Plotter {
  GdiDC* dc;
  PixelBuffer px;
  uint32_t colour;
  const std::vector<int>& pattern;
  int patternindex = 0, patternleft = 0;

  Plotter(GdiDC* d, COLORREF c)
      : dc(d), px(gdipixels(d->surface)), colour(gdipixel(c)), pattern(dashpattern(d->pen->style)) {
    if (!pattern.empty()) patternleft = pattern[0];
  }
  void plot(int x, int y) {
    uint32_t c = colour;
    if (!pattern.empty()) {
      bool on = (patternindex & 1) == 0;
      // The pattern advances before the clip tests, so hidden pixels use it up too and the dashes
      // don't shift when the clip changes. With PS_DOT the count goes 3, 2, 1, and the third pixel
      // is still on because on was read before the step.
      if (--patternleft <= 0) {
        patternindex = (patternindex + 1) % int(pattern.size());
        patternleft = pattern[size_t(patternindex)];
      }
      // The gaps of a styled line take the background colour unless the mode is transparent.
      if (!on && dc->bkmode == TRANSPARENT) return;
      if (!on) c = gdipixel(dc->bkcolour);
    }
    x += dc->originx;
    y += dc->originy;
    // The clip is in surface coordinates, so the origin is added first. The cheap box test settles
    // most of the work; the region is asked just when the clip is not a single box.
    const cairo_rectangle_int_t& b = dc->clipbox;
    if (x < b.x || y < b.y || x >= b.x + b.width || y >= b.y + b.height) return;
    if (!dc->cliprect && !cairo_region_contains_point(dc->clip, x, y)) return;
    px.data[size_t(y) * size_t(px.stride) + size_t(x)] = c;
  }
  // Bresenham from (x0, y0) towards (x1, y1), the end pixel left out as LineTo does.
  void line(int x0, int y0, int x1, int y1) {
    for (int v : {x0, y0, x1, y1})
      if (gdifar(v)) return;
    const cairo_rectangle_int_t& box = dc->clipbox;
    // The clip box is moved into the caller's coordinates here, so the end points can be compared
    // without shifting them.
    const int left = box.x - dc->originx, top = box.y - dc->originy;
    const int right = left + box.width, bottom = top + box.height;
    if ((x0 < left && x1 < left) || (x0 >= right && x1 >= right) || (y0 < top && y1 < top) ||
        (y0 >= bottom && y1 >= bottom))
      return;  // wholly on one side of what can be seen
    // Styled lines are left out because skipping pixels would lose count of the dashes.
    if (std::max(std::abs(x1 - x0), std::abs(y1 - y0)) > (1 << 16) && pattern.empty()) {
      // Absurdly long: only the part near the visible box is walked.
      double t0 = 0, t1 = 1;
      const double fx = x1 - x0, fy = y1 - y0;
      // Narrows the visible part of the line, t0 to t1, by one side of the box: a negative p
      // raises the start, a positive p lowers the end, and p == 0 means the line is parallel to
      // that side. False means nothing is left. For a line from x 0 to 200000 and right = 100, t1
      // becomes 101 / 200000, which puts the cut end at x 101.
      auto cut = [&](double p, double q) {  // keeps p * t <= q
        if (p == 0) return q >= 0;
        double t = q / p;
        if (p < 0) {
          t0 = std::max(t0, t);
        } else {
          t1 = std::min(t1, t);
        }
        return t0 <= t1;
      };
      // The box is widened by one pixel on each side, so the cut ends fall just outside what can
      // be seen and their rounding stays out of sight.
      if (!cut(-fx, x0 - (left - 1)) || !cut(fx, (right + 1) - x0) || !cut(-fy, y0 - (top - 1)) ||
          !cut(fy, (bottom + 1) - y0))
        return;
      const bool endcut = t1 < 1;
      const int nx0 = int(std::lround(x0 + fx * t0)), ny0 = int(std::lround(y0 + fy * t0));
      const int nx1 = int(std::lround(x0 + fx * t1)), ny1 = int(std::lround(y0 + fy * t1));
      line(nx0, ny0, nx1, ny1);
      // line leaves its end pixel out, but a cut end is an inner pixel of the full line and has to
      // be drawn. With t1 still 1 it is the real end and stays out.
      if (endcut) plot(nx1, ny1);
      return;
    }
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    const cairo_rectangle_int_t& b = dc->clipbox;
    const int ox = dc->originx, oy = dc->originy;
    // If both ends lie in a single clip box, so does each pixel between them. Styled lines must
    // take the slower loop, because this one doesn't count dashes.
    const bool inside = pattern.empty() && dc->cliprect && std::min(x0, x1) + ox >= b.x &&
                        std::max(x0, x1) + ox < b.x + b.width && std::min(y0, y1) + oy >= b.y &&
                        std::max(y0, y1) + oy < b.y + b.height;
    if (inside) {
      // Wholly visible and solid: no test per pixel.
      uint32_t* p = px.data + size_t(y0 + oy) * size_t(px.stride) + size_t(x0 + ox);
      // Counted in pixels, not bytes, and signed, since a line going up steps back through the
      // buffer.
      const long stepy = sy * long(px.stride);
      while (x0 != x1 || y0 != y1) {
        *p = colour;
        // Taken before either step so that both tests see the same error; when both pass, the move
        // is diagonal.
        int e2 = 2 * err;
        if (e2 >= dy) {
          err += dy;
          x0 += sx;
          p += sx;
        }
        if (e2 <= dx) {
          err += dx;
          y0 += sy;
          p += stepy;
        }
      }
      return;
    }
    while (x0 != x1 || y0 != y1) {
      // Plotting before stepping draws the start and omits the end, so a line of no length draws
      // nothing. From (0, 0) to (3, 1), err starts at 2 and the pixels are (0, 0), (1, 0) and (2,
      // 1).
      plot(x0, y0);
      int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }
  ~Plotter() {
    // Marks the surface even if clipping kept back each pixel; the test skips a surface that gave
    // no pixels.
    if (px) gdidirty(dc->surface);
  }
};

void setupstroke(cairo_t* cr, const GdiPen* pen) {
  cairo_set_line_width(cr, pen->width);
  cairo_line_cap_t cap = CAIRO_LINE_CAP_ROUND;
  if (pen->endcap == PS_ENDCAP_SQUARE) cap = CAIRO_LINE_CAP_SQUARE;
  if (pen->endcap == PS_ENDCAP_FLAT) cap = CAIRO_LINE_CAP_BUTT;
  cairo_line_join_t join = CAIRO_LINE_JOIN_ROUND;
  if (pen->join == PS_JOIN_BEVEL) join = CAIRO_LINE_JOIN_BEVEL;
  if (pen->join == PS_JOIN_MITER) join = CAIRO_LINE_JOIN_MITER;
  cairo_set_line_cap(cr, cap);
  cairo_set_line_join(cr, join);
  const std::vector<int>& pattern = dashpattern(pen->style);
  if (pattern.empty()) {
    // Dashes are part of the context's state, so those set for an earlier styled pen would
    // otherwise still apply.
    cairo_set_dash(cr, nullptr, 0, 0);
  } else {
    std::vector<double> lengths;
    // The pattern grows with the pen: PS_DOT at width 4 gives 12 on and 12 off.
    for (int n : pattern) lengths.push_back(double(n) * pen->width);
    cairo_set_dash(cr, lengths.data(), int(lengths.size()), 0);
  }
  gdisetsource(cr, pen->colour);
}

void strokepath(cairo_t* cr, const GdiPen* pen, const POINT* points, int count, bool closed) {
  cairo_new_path(cr);
  for (int i = 0; i < count; ++i) {
    // Whole numbers are pixel corners to Cairo; the half moves the path to the pixel's centre.
    double x = points[i].x + 0.5, y = points[i].y + 0.5;
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  // Closing gives the first point a join like the other corners; merely drawing back to it would
  // leave two caps there.
  if (closed) cairo_close_path(cr);
  setupstroke(cr, pen);
  cairo_stroke(cr);
}

// ---- wide strokes kept as runs

// Cairo strokes a shape the same way wherever whole pixels move it, so the board's outlines,
// drawn every frame, go through Cairo once per shape and pen; afterwards their runs are filled.
constexpr int strokecachepoints = 16;

// The cache key: what decides which pixels a solid stroke covers, relative to its first point.
// Colour is left out because it is applied when the runs are filled, and dash style because styled
// pens don't get this far.
struct StrokeShape {
  int width = 0, cap = 0, join = 0, count = 0;
  bool closed = false;
  std::array<POINT, strokecachepoints> offsets{};  // from the first point
  bool operator==(const StrokeShape& o) const {
    if (width != o.width || cap != o.cap || join != o.join || count != o.count || closed != o.closed) return false;
    // Offsets beyond count are ignored, here and in the hash.
    for (int i = 0; i < count; ++i)
      if (offsets[size_t(i)].x != o.offsets[size_t(i)].x || offsets[size_t(i)].y != o.offsets[size_t(i)].y)
        return false;
    return true;
  }
};

struct StrokeShapeHash {
  // Must stay in step with the comparison: a field hashed here but not compared there would give
  // equal shapes different hashes.
  size_t operator()(const StrokeShape& s) const {
    uint64_t h =
        uint64_t(s.width) * 0x9E3779B97F4A7C15ull ^ uint64_t(s.cap * 7 + s.join * 31 + s.count * 131 + s.closed);
    for (int i = 0; i < s.count; ++i) {
      h = (h ^ uint32_t(s.offsets[size_t(i)].x)) * 0x100000001B3ull;
      h = (h ^ uint32_t(s.offsets[size_t(i)].y)) * 0x100000001B3ull;
    }
    return size_t(h ^ (h >> 29));
  }
};

struct StrokeRun {
  // x1 is exclusive.
  int y, x0, x1;  // from the first point
};

// Unusable results are cached as well, so a shape that needs Cairo isn't rendered to a mask again
// each time it is drawn.
struct StrokeRuns {
  bool usable = false;  // false: Cairo's own stroke is needed
  std::vector<StrokeRun> runs;
};

// How far a stroke's pixels and Cairo's own estimate of them reach beyond its points.
int strokereach(const GdiPen* pen) { return pen->width + 2; }

// Strokes the shape through Cairo on a scratch mask and keeps the pixels it set as runs.
StrokeRuns renderstroke(const GdiPen* pen, const POINT* points, int count, bool closed) {
  StrokeRuns made;
  LONG minx = points[0].x, maxx = minx, miny = points[0].y, maxy = miny;
  for (int i = 1; i < count; ++i) {
    minx = std::min(minx, points[i].x);
    maxx = std::max(maxx, points[i].x);
    miny = std::min(miny, points[i].y);
    maxy = std::max(maxy, points[i].y);
  }
  // Two pixels more than the expected reach, so a stroke that still touches the mask's edge shows
  // that the estimate did not hold.
  const int margin = strokereach(pen) + 2;
  // Points from x 10 to 30 with a pen 5 wide: reach 7, margin 9, so w = 21 + 18 = 39.
  const int64_t w = int64_t(maxx) - minx + 1 + 2 * margin, h = int64_t(maxy) - miny + 1 + 2 * margin;
  // The result still has usable == false, which sends such a shape to Cairo's own stroke.
  if (w > 2048 || h > 2048) return made;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, int(w), int(h));
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    return made;
  }
  cairo_t* cr = cairo_create(mask);
  // Without antialiasing a pixel is either covered or not, so any non-zero mask byte below means
  // covered.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // A shift by whole pixels, which leaves the rasterised shape unchanged.
  cairo_translate(cr, margin - minx, margin - miny);
  strokepath(cr, pen, points, count, closed);
  cairo_destroy(cr);
  // Cairo may hold back drawing; the bytes can be read directly after the flush.
  cairo_surface_flush(mask);
  const unsigned char* data = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  // The first point's pixel in the mask. Runs are stored relative to it: with firstx 9, mask
  // columns 4 to 12 become -5 to 3, and a stroke whose first point is at x 50 fills 45 to 53.
  const int firstx = int(points[0].x - minx) + margin, firsty = int(points[0].y - miny) + margin;
  bool edge = false;
  for (int y = 0; y < int(h); ++y) {
    const unsigned char* row = data + size_t(y) * size_t(stride);
    for (int x = 0; x < int(w);) {
      if (row[x] == 0) {
        ++x;
        continue;
      }
      int end = x;
      while (end < int(w) && row[end] != 0) ++end;
      // A run on the border may have been cut off by the mask, so the whole result is given up.
      if (y == 0 || y == int(h) - 1 || x == 0 || end == int(w)) edge = true;
      made.runs.push_back(StrokeRun{y - firsty, x - firstx, end - firstx});
      x = end;
    }
  }
  cairo_surface_destroy(mask);
  made.usable = !edge;
  if (!made.usable) made.runs.clear();
  return made;
}

// Fills a solid wide stroke from its kept runs; false when it has to go through Cairo.
bool strokefromruns(GdiDC* dc, const POINT* points, int count, bool closed) {
  const GdiPen* pen = dc->pen;
  // The count limit also protects the fixed offsets array filled below.
  if (count > strokecachepoints || !dashpattern(pen->style).empty() || pen->width > 64) return false;
  if (pen->join != PS_JOIN_ROUND && pen->join != PS_JOIN_BEVEL) return false;  // miters reach far
  // Only strokes well inside a one-box clip: near its edges, or under a clip of several boxes,
  // Cairo cuts the shape before filling it, which can move a pixel.
  if (!dc->cliprect) return false;
  const int reach = strokereach(pen);
  const cairo_rectangle_int_t& box = dc->clipbox;
  for (int i = 0; i < count; ++i) {
    // Sums are 64-bit because the origin is added to coordinates of any size up to the limit.
    const int64_t x = int64_t(points[i].x) + dc->originx, y = int64_t(points[i].y) + dc->originy;
    // A pixel at x spans x to x + 1, hence the extra 1 on the right and bottom sides.
    if (x - reach < box.x || x + 1 + reach > box.x + box.width || y - reach < box.y ||
        y + 1 + reach > box.y + box.height)
      return false;
  }
  PixelBuffer px = gdipixels(dc->surface);
  if (!px) return false;
  StrokeShape shape;
  shape.width = pen->width;
  shape.cap = pen->endcap;
  shape.join = pen->join;
  shape.count = count;
  shape.closed = closed;
  for (int i = 0; i < count; ++i)
    shape.offsets[size_t(i)] = POINT{points[i].x - points[0].x, points[i].y - points[0].y};
  // Kept small: a few thousand shapes, a million runs.
  static auto* cache = new std::unordered_map<StrokeShape, StrokeRuns, StrokeShapeHash>();
  static size_t cachedruns = 0;
  auto it = cache->find(shape);
  if (it == cache->end()) {
    StrokeRuns made = renderstroke(pen, points, count, closed);
    // The cache is emptied as a whole instead of entry by entry. This has to come before the
    // emplace below, or the new entry would go too and leave the iterator dangling.
    if (cache->size() >= 4096 || cachedruns + made.runs.size() > (1u << 20)) {
      cache->clear();
      cachedruns = 0;
    }
    // Counted before the move on the next line empties made.
    cachedruns += made.runs.size();
    it = cache->emplace(shape, std::move(made)).first;
  }
  if (!it->second.usable) return false;
  const uint32_t colour = gdipixel(pen->colour);
  const int x = points[0].x, y = points[0].y;
  // Runs are placed in the caller's coordinates, without the origin, like the other gdifillspan
  // calls here.
  for (const StrokeRun& r : it->second.runs) gdifillspan(dc, px, y + r.y, x + r.x0, x + r.x1, colour);
  gdidirty(dc->surface);
  return true;
}

// Wide pens: a path through the pixel centres, stroked without antialiasing.
void strokewide(GdiDC* dc, const POINT* points, int count, bool closed) {
  if (!dc->surface || count < 1) return;
  for (int i = 0; i < count; ++i)
    if (gdifar(points[i].x) || gdifar(points[i].y)) return;
  // The quick way either draws the whole stroke or draws nothing, so falling through to Cairo
  // cannot paint it twice.
  if (strokefromruns(dc, points, count, closed)) return;
  cairo_t* cr = gdicairo(dc);
  if (!cr) return;
  strokepath(cr, dc->pen, points, count, closed);
}

// The common way to the pen for lines, curves, polygons and styled rectangles: thin pens go
// through one Plotter, wide ones through strokewide. No pen, or fewer than two points, draws
// nothing.
void outline(GdiDC* dc, const POINT* points, int count, bool closed) {
  if (!drawspen(dc) || count < 2) return;
  if (!thinpen(dc)) {
    strokewide(dc, points, count, closed);
    return;
  }
  Plotter p(dc, dc->pen->colour);
  if (!p.px) return;
  // Each segment omits its end, which the next one draws as its start, so a shared corner is
  // plotted once and uses up one dash step. The closing segment adds the last corner and stops
  // short of the first; an open line leaves its last pixel out.
  for (int i = 0; i + 1 < count; ++i) p.line(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
  if (closed) p.line(points[count - 1].x, points[count - 1].y, points[0].x, points[0].y);
}

// ---- shapes

void normalise(int& left, int& top, int& right, int& bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

// Points of a cubic Bezier curve, the start left out.
void flattenbezier(const POINT& p0, const POINT& p1, const POINT& p2, const POINT& p3, std::vector<POINT>& out) {
  // The length of the control polygon, which the curve itself can't exceed.
  double length = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
                  std::hypot(p3.x - p2.x, p3.y - p2.y);
  // About one step for every 4 units: length 100 gives 25 steps, length 5000 is held at 256, and
  // very short curves still get one.
  int steps = std::max(1, std::min(256, int(length / 4)));
  for (int i = 1; i <= steps; ++i) {
    double t = double(i) / steps, u = 1 - t;
    // The four weights add up to 1. At the last step t is 1 and just d remains, so the curve ends
    // exactly on p3.
    double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    POINT q{LONG(std::lround(a * p0.x + b * p1.x + c * p2.x + d * p3.x)),
            LONG(std::lround(a * p0.y + b * p1.y + c * p2.y + d * p3.y))};
    // Neighbouring steps can round to the same pixel; repeats are dropped, also against the start
    // point the caller put in out.
    if (out.empty() || out.back().x != q.x || out.back().y != q.y) out.push_back(q);
  }
}

}  // namespace

BOOL MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
  GdiDC* dc = gdidc(handle);
  if (!dc) return FALSE;
  // Written before the position changes, so the caller gets the old one.
  if (previous) *previous = dc->position;
  dc->position = POINT{x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC handle, LPPOINT position) {
  GdiDC* dc = gdidc(handle);
  if (!dc || !position) return FALSE;
  *position = dc->position;
  return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
  GdiDC* dc = gdidc(handle);
  if (!dc) return FALSE;
  POINT points[2] = {dc->position, POINT{x, y}};
  outline(dc, points, 2, false);
  // The position moves on even when there is no pen or the line was clipped away.
  dc->position = points[1];
  return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
  GdiDC* dc = gdidc(handle);
  if (!dc || !points || count < 2) return FALSE;
  outline(dc, points, count, false);
  return TRUE;
}

BOOL PolyBezier(HDC handle, const POINT* points, DWORD count) {
  GdiDC* dc = gdidc(handle);
  // One start point and three more per curve, so 4, 7, 10 and so on; each curve starts at the end
  // of the one before.
  if (!dc || !points || count < 4 || count % 3 != 1) return FALSE;
  std::vector<POINT> flat{points[0]};
  for (DWORD i = 0; i + 3 < count; i += 3) flattenbezier(points[i], points[i + 1], points[i + 2], points[i + 3], flat);
  outline(dc, flat.data(), int(flat.size()), false);
  // A curve's last point is drawn, unlike a line's.
  if (drawspen(dc) && thinpen(dc)) {
    // A new Plotter starts its pattern afresh, so this pixel takes the pen's colour even with a
    // styled pen. It also draws the single dot of a curve that collapsed to one point, which
    // outline skips.
    Plotter p(dc, dc->pen->colour);
    if (p.px) p.plot(flat.back().x, flat.back().y);
  }
  return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int count) {
  GdiDC* dc = gdidc(handle);
  if (!dc || !points || count < 2) return FALSE;
  // Two points enclose nothing and just get their outline.
  if (fills(dc) && count >= 3) {
    PixelBuffer px = gdipixels(dc->surface);
    if (px) {
      const uint32_t c = gdipixel(dc->brush->colour);
      // The clip's rows in the caller's coordinates, which keep the scan to rows that can show.
      const int rowfrom = dc->clipbox.y - dc->originy, rowto = rowfrom + dc->clipbox.height;
      if (!gdiscanpolygon(
              points, count, dc->polyfillmode == WINDING, 0.0,
              [&](int y, int x0, int x1) { gdifillspan(dc, px, y, x0, x1, c); }, rowfrom, rowto))
        return FALSE;
      gdidirty(dc->surface);
    }
  }
  // Comes after the fill so that the pen covers the fill's edge.
  outline(dc, points, count, true);
  return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  GdiDC* dc = gdidc(handle);
  if (!dc) return FALSE;
  for (int v : {left, top, right, bottom})
    if (gdifar(v)) return FALSE;
  normalise(left, top, right, bottom);
  // An empty box draws nothing but is no error.
  if (right - left < 1 || bottom - top < 1) return TRUE;
  const bool pen = drawspen(dc);
  const int w = pen ? dc->pen->width : 0;
  // Right and bottom edges excluded; without a pen the fill shrinks by one on those sides.
  if (fills(dc)) {
    if (!pen) {
      gdifillrect(dc, left, top, right - 1, bottom - 1, dc->brush->colour);
    } else {
      // Half the pen lies inside the box edge. Width 3 gives an inset of 2, so from left 10 the
      // fill starts at 12, just past a frame that covers 9 to 11.
      int inset = w / 2 + 1;
      if (dc->pen->style == PS_INSIDEFRAME) inset = w;
      gdifillrect(dc, left + inset, top + inset, right - inset, bottom - inset, dc->brush->colour);
    }
  }
  if (!pen) return TRUE;
  // The bands below can't show dashes, so styled thin pens are traced as a line through the box's
  // outermost pixels.
  if (dc->pen->style != PS_SOLID && dc->pen->style != PS_INSIDEFRAME && w <= 1) {
    POINT corners[4] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
    outline(dc, corners, 4, true);
    return TRUE;
  }
  // The frame: a band of the pen's width centred on the box edges (inside them for INSIDEFRAME).
  int lo = dc->pen->style == PS_INSIDEFRAME ? 0 : (w - 1) / 2;
  // A solid pen of width 3 on a box from 10 to 20 has lo 1 and hi 2, so l is 9 and r is 21: the
  // bands cover 9 to 11 and 18 to 20, and the fill 12 to 17.
  int hi = w - lo;
  int l = left - lo, t = top - lo, r = right - 1 + hi, b = bottom - 1 + hi;
  COLORREF c = dc->pen->colour;
  gdifillrect(dc, l, t, r, t + w, c);
  gdifillrect(dc, l, b - w, r, b, c);
  // The sides leave out the rows that the top and bottom bands have already painted.
  gdifillrect(dc, l, t + w, l + w, b - w, c);
  gdifillrect(dc, r - w, t + w, r, b - w, c);
  return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
  GdiDC* dc = gdidc(handle);
  if (!dc) return FALSE;
  for (int v : {left, top, right, bottom})
    if (gdifar(v)) return FALSE;
  normalise(left, top, right, bottom);
  if (right - left < 1 || bottom - top < 1) return TRUE;
  PixelBuffer px = gdipixels(dc->surface);
  if (!px) return TRUE;
  // The outline runs through the centres of the box's edge pixels; a pen of width w covers
  // w pixels across it, the fill lies inside.
  const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
  const bool pen = drawspen(dc);
  const int w = pen ? dc->pen->width : 0;
  // Integer division on purpose of whole pixels: widths 3 and 4 both grow by 1.
  const double grow = pen ? (w - 1) / 2 : 0;
  const double outerx = rx + grow, outery = ry + grow;
  // A box 20 wide with a pen of 3 has rx 10, outer radius 11 and inner radius 8.
  const double innerx = outerx - w, innery = outery - w;
  // Only the rows the clip lets through are scanned.
  const int cliptop = dc->clipbox.y - dc->originy, clipbottom = cliptop + dc->clipbox.height;
  const int top0 = std::max(int(std::floor(cy - outery)), cliptop);
  const int bottom0 = std::min(int(std::ceil(cy + outery)), clipbottom);
  // Also keeps the row count for the vector below positive; a negative one would turn into a huge
  // size.
  if (top0 >= bottom0) return TRUE;
  if (fills(dc)) {
    const uint32_t c = gdipixel(dc->brush->colour);
    if (pen) {
      gdiscanellipse(cx, cy, innerx, innery, top0, bottom0,
                     [&](int y, int x0, int x1) { gdifillspan(dc, px, y, x0, x1, c); });
    } else {
      gdiscanellipse(cx, cy, rx, ry, std::max(top, top0), std::min(bottom, bottom0),
                     [&](int y, int x0, int x1) { gdifillspan(dc, px, y, x0, x1, c); });
    }
  }
  if (pen) {
    const uint32_t c = gdipixel(dc->pen->colour);
    // Each row of the ring: the outer run minus the inner run.
    std::vector<std::pair<int, int>> inner(size_t(bottom0 - top0), {0, 0});
    // The inner runs have to be recorded before the outer scan reads them. Rows without one keep
    // {0, 0}.
    gdiscanellipse(cx, cy, innerx, innery, top0, bottom0, [&](int y, int x0, int x1) {
      inner[size_t(y - top0)] = {x0, x1};
    });
    gdiscanellipse(cx, cy, outerx, outery, top0, bottom0, [&](int y, int x0, int x1) {
      auto [i0, i1] = inner[size_t(y - top0)];
      // An empty inner run means the row lies above or below the hole and is painted in full.
      // Otherwise an outer run of 4 to 26 with an inner one of 7 to 23 paints 4 to 7 and 23 to 26.
      if (i1 <= i0) {
        gdifillspan(dc, px, y, x0, x1, c);
      } else {
        gdifillspan(dc, px, y, x0, i0, c);
        gdifillspan(dc, px, y, i1, x1, c);
      }
    });
  }
  gdidirty(dc->surface);
  return TRUE;
}

BOOL RoundRect(HDC handle, int left, int top, int right, int bottom, int width, int height) {
  GdiDC* dc = gdidc(handle);
  if (!dc) return FALSE;
  for (int v : {left, top, right, bottom, width, height})
    if (gdifar(v)) return FALSE;
  normalise(left, top, right, bottom);
  if (right - left < 2 || bottom - top < 2) return TRUE;
  cairo_t* cr = gdicairo(dc);
  if (!cr) return TRUE;
  const double l = left + 0.5, t = top + 0.5, r = right - 0.5, b = bottom - 0.5;
  // Width and height are full axes, hence the halving. The cap at half the box keeps opposite
  // corners from overlapping: width 30 on a box 11 wide gives 5, not 15.
  const double rx = std::min(std::abs(width) / 2.0, (r - l) / 2), ry = std::min(std::abs(height) / 2.0, (b - t) / 2);
  // Filling and stroking each use up the current path, so it is built anew for both.
  auto path = [&] {
    cairo_new_path(cr);
    if (rx <= 0 || ry <= 0) {
      cairo_rectangle(cr, l, t, r - l, b - t);
      return;
    }
    auto corner = [&](double x, double y, double a0) {
      // The scale turns a unit circle's arc into an elliptical corner. Restoring it leaves the
      // path in place but takes the scale off, so the pen's width isn't distorted when the path is
      // stroked.
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, rx, ry);
      cairo_arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
      cairo_restore(cr);
    };
    // Clockwise from the top right; cairo_arc joins each corner to the one before with a straight
    // line, and the close adds the last side.
    corner(r - rx, t + ry, -M_PI / 2);
    corner(r - rx, b - ry, 0);
    corner(l + rx, b - ry, M_PI / 2);
    corner(l + rx, t + ry, M_PI);
    cairo_close_path(cr);
  };
  if (fills(dc)) {
    path();
    gdisetsource(cr, dc->brush->colour);
    cairo_fill(cr);
  }
  if (drawspen(dc)) {
    path();
    setupstroke(cr, dc->pen);
    cairo_stroke(cr);
  }
  return TRUE;
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
  GdiDC* dc = gdidc(handle);
  if (!dc || !rect) return 0;
  COLORREF colour;
  if (!gdisyscolourbrush(brush, colour)) {
    auto* b = gdiobjectof<GdiBrush>(brush, HandleKind::brush);
    if (!b) return 0;
    // A hollow brush is a success with nothing painted, as in FillRgn.
    if (b->hollow) return 1;
    colour = b->colour;
  }
  gdifillrect(dc, rect->left, rect->top, rect->right, rect->bottom, colour);
  return 1;
}

int SetPolyFillMode(HDC handle, int mode) {
  GdiDC* dc = gdidc(handle);
  // 0 is neither of the two modes, so it can stand for failure.
  if (!dc || (mode != ALTERNATE && mode != WINDING)) return 0;
  int old = dc->polyfillmode;
  dc->polyfillmode = mode;
  return old;
}

int GetPolyFillMode(HDC handle) {
  GdiDC* dc = gdidc(handle);
  return dc ? dc->polyfillmode : 0;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF colour) {
  GdiDC* dc = gdidc(handle);
  if (!dc) return CLR_INVALID;
  if (gdifar(x) || gdifar(y)) return CLR_INVALID;
  PixelBuffer px = gdipixels(dc->surface);
  int sx = x + dc->originx, sy = y + dc->originy;
  // Tested in surface coordinates and before the buffer is indexed; a pixel outside the clip is
  // reported as CLR_INVALID and left alone.
  if (!px || !cairo_region_contains_point(dc->clip, sx, sy)) return CLR_INVALID;
  px.data[size_t(sy) * size_t(px.stride) + size_t(sx)] = gdipixel(colour);
  gdidirty(dc->surface);
  // Returns the colour asked for without its top byte, not one read back from the surface.
  return colour & 0xFFFFFF;
}

COLORREF GetPixel(HDC handle, int x, int y) {
  GdiDC* dc = gdidc(handle);
  if (!dc) return CLR_INVALID;
  if (gdifar(x) || gdifar(y)) return CLR_INVALID;
  PixelBuffer px = gdipixels(dc->surface);
  int sx = x + dc->originx, sy = y + dc->originy;
  // The clip limits reading as well: a pixel outside it gives CLR_INVALID even if the surface
  // holds one there.
  if (!px || !cairo_region_contains_point(dc->clip, sx, sy)) return CLR_INVALID;
  return gdicolour(px.data[size_t(sy) * size_t(px.stride) + size_t(sx)]);
}
