// Regions as exact sets of rectangles; ellipses and polygons rasterised to runs of pixels.
#include <algorithm>

#include "platform/gdi/gdiobjects.h"

namespace {

// Callers test the result for null before they touch rects, so a handle that doesn't resolve to a
// region ends in each function's own failure value.
GdiRegion* regionof(HRGN handle) { return gdiobjectof<GdiRegion>(handle, HandleKind::region); }

// Takes over the cairo region it is given: it is destroyed here on failure or kept in the new
// GdiRegion, so a caller must not free it. Cairo reports a failed allocation through an error
// object, not a null pointer, hence the status test.
HRGN adopt(cairo_region_t* rects) {
  if (cairo_region_status(rects) != CAIRO_STATUS_SUCCESS) {
    cairo_region_destroy(rects);
    return nullptr;
  }
  auto* region = new GdiRegion();
  region->rects = rects;
  return reinterpret_cast<HRGN>(gdiregister(region, HandleKind::region));
}

// Counts the rectangles in Cairo's own decomposition: an L shape needs two, so it is
// COMPLEXREGION.
int kindof(const cairo_region_t* rects) {
  int n = cairo_region_num_rectangles(rects);
  return n == 0 ? NULLREGION : (n == 1 ? SIMPLEREGION : COMPLEXREGION);
}

// Right and bottom are exclusive and swapped edges are put in order: (10, 5, 2, 9) becomes x 2, y
// 5, width 8, height 4.
cairo_rectangle_int_t boxof(int left, int top, int right, int bottom) {
  // Beyond the coordinate range GDI keeps, edges stop at its limit (and the width cannot overflow).
  auto limit = [](int& v) { v = std::clamp<int>(v, -gdimaxcoordinate, gdimaxcoordinate); };
  limit(left);
  limit(top);
  limit(right);
  limit(bottom);
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return cairo_rectangle_int_t{left, top, right - left, bottom - top};
}

// Runs of pixels, row by row; a row equal to the one above it extends its rectangles.
class RunCollector {
public:
  // A change of y closes the row before it, so the runs of one row should arrive together; their
  // order within the row is free, because endrow sorts them.
  void add(int y, int x0, int x1) {
    if (y != rowy) endrow();
    rowy = y;
    row.push_back({x0, x1});
  }
  cairo_region_t* finish() {
    // No further change of y will come to close the last row, so it is still pending here.
    endrow();
    return cairo_region_create_rectangles(rects.data(), int(rects.size()));
  }

private:
  struct Run {
    int x0, x1;
    bool operator==(const Run&) const = default;
  };
  void endrow() {
    // The first add lands here with nothing collected when its y differs from the initial 0.
    if (row.empty()) return;
    std::sort(row.begin(), row.end(), [](const Run& a, const Run& b) { return a.x0 < b.x0; });
    // Rows 3 and 4 that both hold the run 2 to 9 give one rectangle at (2, 3), 7 wide and 2 high.
    // Without the test for adjacent rows, an equal row after a gap would stretch the rectangles by
    // one row in the wrong place.
    if (havelast && rowy == lasty + 1 && row == last) {
      for (size_t i = lastindex; i < rects.size(); ++i) ++rects[i].height;
    } else {
      // From this index to the end of rects lie the rectangles of the current band, which later
      // equal rows make taller.
      lastindex = rects.size();
      for (const Run& r : row) rects.push_back(cairo_rectangle_int_t{r.x0, rowy, r.x1 - r.x0, 1});
      last = row;
    }
    havelast = true;
    // Moves on after a merge too, so that a third equal row still counts as adjacent.
    lasty = rowy;
    row.clear();
  }
  int rowy = 0, lasty = 0;
  bool havelast = false;
  size_t lastindex = 0;
  std::vector<Run> row, last;
  std::vector<cairo_rectangle_int_t> rects;
};

}  // namespace

// The pointer is borrowed from the GdiRegion: SetRectRgn or a successful CombineRgn on this handle
// destroys the set it refers to.
const cairo_region_t* gdi_regionrects(HRGN handle) {
  GdiRegion* region = regionof(handle);
  return region ? region->rects : nullptr;
}

HRGN gdi_regionfromcairo(const cairo_region_t* rects) {
  if (!rects) return nullptr;
  // adopt takes ownership, so it gets a copy and the caller keeps its own region.
  return adopt(cairo_region_copy(rects));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  cairo_rectangle_int_t box = boxof(left, top, right, bottom);
  return adopt(cairo_region_create_rectangle(&box));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) return nullptr;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

// Rasterised shapes are kept to a sane size: the game's coordinates are 16-bit.
constexpr int maxrasterrows = 1 << 16;

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  // Must come before boxof, which would pull a far edge in to the limit and so yield a differently
  // shaped ellipse.
  if (gdifar(left) || gdifar(right) || gdifar(top) || gdifar(bottom)) return nullptr;
  cairo_rectangle_int_t box = boxof(left, top, right, bottom);
  if (box.height > maxrasterrows) return nullptr;
  RunCollector runs;
  // Halves are taken as doubles: a box from 0 to 5 has its centre and its radius at 2.5.
  gdiscanellipse(box.x + box.width / 2.0, box.y + box.height / 2.0, box.width / 2.0, box.height / 2.0, box.y,
                 box.y + box.height, [&](int y, int x0, int x1) { runs.add(y, x0, x1); });
  return adopt(runs.finish());
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillmode) {
  if (!points || count < 0 || (fillmode != ALTERNATE && fillmode != WINDING)) return nullptr;
  LONG ymin = count > 0 ? points[0].y : 0, ymax = ymin;
  for (int i = 1; i < count; ++i) {
    ymin = std::min(ymin, points[i].y);
    ymax = std::max(ymax, points[i].y);
  }
  // Widened first, because the difference of two LONG values can overflow.
  if (int64_t(ymax) - ymin > maxrasterrows) return nullptr;
  RunCollector runs;
  if (!gdiscanpolygon(points, count, fillmode == WINDING, 0.5, [&](int y, int x0, int x1) { runs.add(y, x0, x1); }))
    return nullptr;
  return adopt(runs.finish());
}

BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
  GdiRegion* region = regionof(handle);
  if (!region) return FALSE;
  cairo_rectangle_int_t box = boxof(left, top, right, bottom);
  // The GdiRegion and its handle stay; the set inside is what gets replaced.
  cairo_region_destroy(region->rects);
  region->rects = cairo_region_create_rectangle(&box);
  return TRUE;
}

int CombineRgn(HRGN dest, HRGN source1, HRGN source2, int mode) {
  GdiRegion* d = regionof(dest);
  GdiRegion* a = regionof(source1);
  GdiRegion* b = regionof(source2);
  if (!d || !a || (mode != RGN_COPY && !b)) return RGN_ERROR;
  // Works on a copy, so dest may also be one of the sources, as in CombineRgn(r, r, s, RGN_OR).
  cairo_region_t* result = cairo_region_copy(a->rects);
  cairo_status_t status = CAIRO_STATUS_SUCCESS;
  switch (mode) {
    case RGN_COPY: break;
    case RGN_AND: status = cairo_region_intersect(result, b->rects); break;
    case RGN_OR: status = cairo_region_union(result, b->rects); break;
    case RGN_XOR: status = cairo_region_xor(result, b->rects); break;
    case RGN_DIFF: status = cairo_region_subtract(result, b->rects); break;
    // An unknown mode is turned into a failed status and so shares the cleanup below.
    default: status = CAIRO_STATUS_INVALID_INDEX; break;
  }
  if (status != CAIRO_STATUS_SUCCESS) {
    cairo_region_destroy(result);
    return RGN_ERROR;
  }
  // Reached after success alone, so a failed combine leaves dest as it was.
  cairo_region_destroy(d->rects);
  d->rects = result;
  return kindof(result);
}

int OffsetRgn(HRGN handle, int dx, int dy) {
  GdiRegion* region = regionof(handle);
  if (!region) return RGN_ERROR;
  // A move that would carry the region beyond the coordinate range fails and leaves it.
  cairo_rectangle_int_t box;
  cairo_region_get_extents(region->rects, &box);
  // An empty region has no edges that could leave the range. The sums are 64-bit so that a huge dx
  // or dy cannot wrap round and pass the test.
  if (!cairo_region_is_empty(region->rects) &&
      (gdifar(int64_t(box.x) + dx) || gdifar(int64_t(box.y) + dy) || gdifar(int64_t(box.x) + box.width + dx) ||
       gdifar(int64_t(box.y) + box.height + dy)))
    return RGN_ERROR;
  cairo_region_translate(region->rects, dx, dy);
  return kindof(region->rects);
}

BOOL PtInRegion(HRGN handle, int x, int y) {
  GdiRegion* region = regionof(handle);
  return region && cairo_region_contains_point(region->rects, x, y);
}

BOOL RectInRegion(HRGN handle, const RECT* rect) {
  GdiRegion* region = regionof(handle);
  if (!region || !rect) return FALSE;
  cairo_rectangle_int_t box = boxof(rect->left, rect->top, rect->right, rect->bottom);
  if (box.width == 0 || box.height == 0) return FALSE;
  // A partial overlap counts as well as full containment.
  return cairo_region_contains_rectangle(region->rects, &box) != CAIRO_REGION_OVERLAP_OUT;
}

int GetRgnBox(HRGN handle, LPRECT rect) {
  GdiRegion* region = regionof(handle);
  if (!region || !rect) return RGN_ERROR;
  cairo_rectangle_int_t box;
  cairo_region_get_extents(region->rects, &box);
  // An empty region reports a box of zeros, whatever position its extents carry.
  if (cairo_region_is_empty(region->rects)) box = cairo_rectangle_int_t{0, 0, 0, 0};
  *rect = RECT{box.x, box.y, box.x + box.width, box.y + box.height};
  return kindof(region->rects);
}

BOOL EqualRgn(HRGN first, HRGN second) {
  GdiRegion* a = regionof(first);
  GdiRegion* b = regionof(second);
  // Compares the covered pixels, not the handles; two handles that don't resolve are not equal.
  return a && b && cairo_region_equal(a->rects, b->rects);
}

BOOL FillRgn(HDC handle, HRGN regionhandle, HBRUSH brush) {
  GdiDC* dc = gdidc(handle);
  GdiRegion* region = regionof(regionhandle);
  if (!dc || !region) return FALSE;
  COLORREF colour;
  // The brush handle is looked up as an object when this call returns false; otherwise the call
  // has supplied the colour.
  if (!gdisyscolourbrush(brush, colour)) {
    auto* b = gdiobjectof<GdiBrush>(brush, HandleKind::brush);
    if (!b) return FALSE;
    // A hollow brush paints nothing yet counts as success.
    if (b->hollow) return TRUE;
    colour = b->colour;
  }
  int n = cairo_region_num_rectangles(region->rects);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(region->rects, i, &r);
    gdifillrect(dc, r.x, r.y, r.x + r.width, r.y + r.height, colour);
  }
  return TRUE;
}
