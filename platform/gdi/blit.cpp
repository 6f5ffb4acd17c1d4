// BitBlt and StretchBlt between the surfaces of two DCs.
#include <climits>
#include <cstring>
#include <vector>

#include "platform/gdi/gdiobjects.h"

namespace {

// BitBlt looks up its source handle for these codes only, so the others work with a null source
// DC.
bool needssource(DWORD rop) {
  return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT || rop == NOTSRCCOPY;
}

// BitBlt refuses a code that is not listed here before it draws. combine relies on that: its
// default branch would paint any unknown code white.
bool knownrop(DWORD rop) {
  return needssource(rop) || rop == DSTINVERT || rop == PATCOPY || rop == BLACKNESS || rop == WHITENESS;
}

// Works on whole pixels with alpha in the top byte. The OR with 0xFF000000 is needed because XOR
// or NOT of opaque pixels leaves that byte 0.
inline uint32_t combine(DWORD rop, uint32_t s, uint32_t d, uint32_t pattern) {
  switch (rop) {
    case SRCCOPY: return s | 0xFF000000u;
    case SRCPAINT: return (s | d) | 0xFF000000u;
    case SRCAND: return (s & d) | 0xFF000000u;
    case SRCINVERT: return (s ^ d) | 0xFF000000u;
    case NOTSRCCOPY: return ~s | 0xFF000000u;
    case DSTINVERT: return ~d | 0xFF000000u;
    case PATCOPY: return pattern;
    case BLACKNESS: return 0xFF000000u;
    default: return 0xFFFFFFFFu;  // WHITENESS
  }
}

// The source pixels that dest pixel i of n takes from a run of m: a shrink keeps every pixel
// (so the stretch mode can merge them), a stretch repeats the nearest one.
inline void sourcespan(int64_t i, int64_t n, int64_t m, int64_t& from, int64_t& to) {
  if (m > n) {
    // Neighbouring spans meet without gap or overlap: 10 source pixels on 4 give [0,2), [2,5),
    // [5,7), [7,10).
    from = i * m / n;
    to = (i + 1) * m / n;
  } else {
    // Takes the source pixel under the centre of the destination pixel: 2 pixels on 4 give 0, 0,
    // 1, 1. With equal sizes the result is i itself.
    from = (2 * i + 1) * m / (2 * n);
    to = from + 1;
  }
}

// Shrinking under BLACKONWHITE (AND) or WHITEONBLACK (OR): the pixels that are left out are
// merged into the ones kept, so thin black lines on white (or white on black) survive.
template <bool andmode>
void stretchmerging(GdiDC* dest, GdiDC* source, int x, int y, int width, int height, int sourcex, int sourcey,
                    int sourcewidth, int sourceheight) {
  // StretchBlt calls this with positive sizes and two different surfaces only. So sourcespan never
  // divides by zero, and no pixel written here is read again as source.
  PixelBuffer dpx = gdipixels(dest->surface), spx = gdipixels(source->surface);
  if (!dpx || !spx) return;
  const int64_t l = int64_t(x) + dest->originx, t = int64_t(y) + dest->originy;
  const int64_t sx = int64_t(sourcex) + source->originx, sy = int64_t(sourcey) + source->originy;
  // The value that leaves the first merged pixel unchanged: all ones for AND, all zeros for OR.
  const uint32_t start = andmode ? 0xFFFFFFFFu : 0u;
  cairo_rectangle_int_t box = dest->clipbox;
  // No later step checks the destination's size, so the clip box has to lie within the surface.
  const int64_t x0 = std::max<int64_t>(l, box.x), x1 = std::min<int64_t>(l + width, int64_t(box.x) + box.width);
  const int64_t y0 = std::max<int64_t>(t, box.y), y1 = std::min<int64_t>(t + height, int64_t(box.y) + box.height);
  if (x0 >= x1 || y0 >= y1) return;
  // Each destination column's source columns, cut to the source surface.
  const size_t columns = size_t(x1 - x0);
  std::vector<int> from(columns), to(columns);
  int64_t cmin = INT64_MAX, cmax = INT64_MIN;
  for (size_t k = 0; k < columns; ++k) {
    int64_t a, b;
    // The index counts from the unclipped left edge l, so clipping does not shift or rescale the
    // picture.
    sourcespan(int64_t(k) + x0 - l, width, sourcewidth, a, b);
    a = std::max<int64_t>(sx + a, 0);
    b = std::min<int64_t>(sx + b, spx.width);
    // An empty span is stored as from == to. On a source 100 wide, [98,103) is cut to [98,100),
    // and [103,105) becomes [100,100).
    from[k] = int(std::min<int64_t>(a, spx.width));
    to[k] = int(std::max<int64_t>(b, from[k]));
    if (from[k] < to[k]) {
      cmin = std::min<int64_t>(cmin, from[k]);
      cmax = std::max<int64_t>(cmax, to[k]);
    }
  }
  // If every column is empty, cmin is still INT64_MAX; leaving here keeps the size of line from
  // being computed from it.
  if (cmin >= cmax) return;
  std::vector<uint32_t> line(size_t(cmax - cmin));
  for (int64_t row = y0; row < y1; ++row) {
    int64_t a, b;
    sourcespan(row - t, height, sourceheight, a, b);
    a = std::max<int64_t>(sy + a, 0);
    b = std::min<int64_t>(sy + b, spx.height);
    // Rows with no source pixels keep what the destination had.
    if (a >= b) continue;
    // The source rows of this destination row merged into one line, then each block of it.
    std::fill(line.begin(), line.end(), start);
    for (int64_t r = a; r < b; ++r) {
      // Merging rows first and columns afterwards gives the same result as merging the block at
      // once, since AND and OR do not depend on order. Each source row is thus read once for the
      // whole destination row.
      const uint32_t* s = spx.data + size_t(r) * size_t(spx.stride) + size_t(cmin);
      uint32_t* out = line.data();
      const size_t n = line.size();
      if constexpr (andmode) {
        for (size_t k = 0; k < n; ++k) out[k] &= s[k];
      } else {
        for (size_t k = 0; k < n; ++k) out[k] |= s[k];
      }
    }
    uint32_t* d = dpx.data + size_t(row) * size_t(dpx.stride);
    for (size_t k = 0; k < columns; ++k) {
      if (from[k] >= to[k]) continue;
      const int64_t px = x0 + int64_t(k);
      // When cliprect is set, the clip box already bounds the loop and the region lookup for each
      // pixel is skipped.
      if (!dest->cliprect && !cairo_region_contains_point(dest->clip, int(px), int(row))) continue;
      uint32_t v = start;
      for (int c = from[k]; c < to[k]; ++c) {
        if constexpr (andmode) {
          v &= line[size_t(c - cmin)];
        } else {
          v |= line[size_t(c - cmin)];
        }
      }
      d[px] = v | 0xFF000000u;
    }
  }
  // Follows direct writes to the pixels, as in the other paths here that go round cairo.
  gdidirty(dest->surface);
}

// Copies from an 8-bit bitmap, read directly: each destination pixel takes the source pixels of
// its span, merged as the stretch mode says (AND, OR, their average) or the nearest one.
BOOL copyindexed(GdiDC* dest, const GdiBitmap* bitmap, int64_t x, int64_t y, int64_t width, int64_t height,
                 int64_t sourcex, int64_t sourcey, int64_t sourcewidth, int64_t sourceheight, DWORD rop,
                 uint32_t pattern) {
  // Callers have already added the source DC's origin to sourcex and sourcey; the destination's
  // origin is added below.
  PixelBuffer dpx = gdipixels(dest->surface);
  if (!dpx) return FALSE;
  // Has to come before sourcespan, which divides by the destination size.
  if (width == 0 || height == 0 || sourcewidth == 0 || sourceheight == 0) return TRUE;
  bool flipx = false, flipy = false;
  // A negative size becomes a positive one with a mirror flag: x 20 with width -10 covers 10 to
  // 20. Negative widths on both sides cancel out.
  if (width < 0) x += width, width = -width, flipx = !flipx;
  if (height < 0) y += height, height = -height, flipy = !flipy;
  if (sourcewidth < 0) sourcex += sourcewidth, sourcewidth = -sourcewidth, flipx = !flipx;
  if (sourceheight < 0) sourcey += sourceheight, sourceheight = -sourceheight, flipy = !flipy;
  const int mode = dest->stretchmode;
  const int64_t l = x + dest->originx, t = y + dest->originy;
  const cairo_rectangle_int_t box = dest->clipbox;
  const int64_t x0 = std::max<int64_t>(l, box.x), x1 = std::min<int64_t>(l + width, int64_t(box.x) + box.width);
  const int64_t y0 = std::max<int64_t>(t, box.y), y1 = std::min<int64_t>(t + height, int64_t(box.y) + box.height);
  if (x0 >= x1 || y0 >= y1) return TRUE;
  // The source columns [from, to) of each destination column, cut to the bitmap.
  auto span = [](int64_t i, int64_t n, int64_t m, int64_t start, int64_t limit, bool flip, int& from, int& to) {
    int64_t a, b;
    // Mirroring counts from the other end: of 4 pixels, pixel 0 takes the span of pixel 3.
    sourcespan(flip ? n - 1 - i : i, n, m, a, b);
    a = std::clamp<int64_t>(start + a, 0, limit);
    // The lower bound is a, so a span outside the bitmap becomes empty instead of negative.
    b = std::clamp<int64_t>(start + b, a, limit);
    from = int(a);
    to = int(b);
  };
  const size_t columns = size_t(x1 - x0);
  std::vector<int> from(columns), to(columns);
  for (size_t k = 0; k < columns; ++k)
    span(int64_t(k) + x0 - l, width, sourcewidth, sourcex, bitmap->width, flipx, from[k], to[k]);
  // One byte for each pixel, with rows exactly bitmap->width apart and no padding.
  const uint8_t* indices = bitmap->indices.data();
  const uint32_t* palette = bitmap->palette.data();
  for (int64_t row = y0; row < y1; ++row) {
    int a, b;
    span(row - t, height, sourceheight, sourcey, bitmap->height, flipy, a, b);
    if (a >= b) continue;
    uint32_t* d = dpx.data + size_t(row) * size_t(dpx.stride);
    for (size_t k = 0; k < columns; ++k) {
      if (from[k] >= to[k]) continue;
      const int64_t px = x0 + int64_t(k);
      if (!dest->cliprect && !cairo_region_contains_point(dest->clip, int(px), int(row))) continue;
      uint32_t v;
      // COLORONCOLOR keeps the first pixel of the block and drops the rest. A block of one pixel
      // takes the same way in the other modes, as merging would not change it.
      if (mode == COLORONCOLOR || (to[k] - from[k] == 1 && b - a == 1)) {
        v = palette[indices[size_t(a) * size_t(bitmap->width) + size_t(from[k])]];
      } else if (mode == HALFTONE) {
        uint32_t red = 0, green = 0, blue = 0, n = 0;
        for (int r = a; r < b; ++r)
          for (int c = from[k]; c < to[k]; ++c) {
            const uint32_t p = palette[indices[size_t(r) * size_t(bitmap->width) + size_t(c)]];
            red += (p >> 16) & 0xFF, green += (p >> 8) & 0xFF, blue += p & 0xFF, ++n;
          }
        // Empty spans were skipped above, so n is at least 1. The division rounds down: 255 and 0
        // average to 127.
        v = 0xFF000000u | (red / n) << 16 | (green / n) << 8 | blue / n;
      } else {
        // The other two modes are dealt with above, so what is left besides WHITEONBLACK is
        // BLACKONWHITE.
        const bool andmode = mode != WHITEONBLACK;
        v = andmode ? 0xFFFFFFFFu : 0u;
        for (int r = a; r < b; ++r)
          for (int c = from[k]; c < to[k]; ++c) {
            const uint32_t p = palette[indices[size_t(r) * size_t(bitmap->width) + size_t(c)]];
            v = andmode ? v & p : v | p;
          }
      }
      // The rop acts after the merge, on the finished source pixel and the old destination pixel.
      d[px] = combine(rop, v, d[px], pattern);
    }
  }
  gdidirty(dest->surface);
  return TRUE;
}

// Null also stands for a null DC, so BitBlt can pass the source of a rop that reads none. The
// bitmap returned still belongs to the DC.
const GdiBitmap* indexedsource(const GdiDC* source) {
  return source && source->bitmap && source->bitmap->indexed() ? source->bitmap : nullptr;
}

}  // namespace

BOOL BitBlt(HDC desthandle, int x, int y, int width, int height, HDC sourcehandle, int sourcex, int sourcey,
            DWORD rop) {
  GdiDC* dest = gdidc(desthandle);
  if (!dest || !knownrop(rop)) return FALSE;
  GdiDC* source = needssource(rop) ? gdidc(sourcehandle) : nullptr;
  if (needssource(rop) && !source) return FALSE;
  // Unlike StretchBlt, a negative size does not mirror here: it draws nothing and still succeeds.
  if (width <= 0 || height <= 0) return TRUE;
  // Only rops that read a source have one, so no pattern is needed here.
  if (const GdiBitmap* bitmap = indexedsource(source))
    return copyindexed(dest, bitmap, x, y, width, height, int64_t(sourcex) + source->originx,
                       int64_t(sourcey) + source->originy, width, height, rop, 0);
  PixelBuffer dpx = gdipixels(dest->surface);
  if (!dpx) return FALSE;
  PixelBuffer spx;
  if (source) {
    spx = gdipixels(source->surface);
    if (!spx) return FALSE;
  }
  uint32_t pattern = 0xFFFFFFFFu;
  if (rop == PATCOPY) {
    // A hollow brush paints nothing, which counts as success.
    if (!dest->brush || dest->brush->hollow) return TRUE;
    pattern = gdipixel(dest->brush->colour);
  }
  // Destination and source rectangles in surface coordinates, first cut to both surfaces in
  // 64 bits so that no far-off coordinate can overflow what follows.
  int64_t l = int64_t(x) + dest->originx, t = int64_t(y) + dest->originy;
  int64_t r = std::min<int64_t>(l + width, dpx.width), b = std::min<int64_t>(t + height, dpx.height);
  // The distance from destination to source, taken before l and t are cut, so it stays right
  // however the rectangle shrinks. With x 10 and sourcex 30 it is 20.
  int64_t sl = source ? int64_t(sourcex) + source->originx - l : 0,
          st = source ? int64_t(sourcey) + source->originy - t : 0;
  l = std::max<int64_t>(l, 0);
  t = std::max<int64_t>(t, 0);
  if (source) {
    // Keeps l + sl from going below 0. With x 10 and sourcex -5, sl is -15 and l moves to 15,
    // which reads source column 0.
    l = std::max(l, -sl);
    t = std::max(t, -st);
    r = std::min(r, int64_t(spx.width) - sl);
    b = std::min(b, int64_t(spx.height) - st);
  }
  if (l >= r || t >= b) return TRUE;
  // Everything now lies within the surfaces, so the values fit an int.
  const int dx = int(l), dy = int(t);
  width = int(r - l);
  height = int(b - t);
  // Source surface minus destination surface position.
  const int offsetx = int(sl), offsety = int(st);
  // The block copied overlaps itself when both DCs share a surface: read it whole first.
  std::vector<uint32_t> copy;
  const uint32_t* sdata = source ? spx.data : nullptr;
  int sstride = spx.stride;
  int sx0 = 0, sy0 = 0;  // surface position of sdata[0]
  if (source && source->surface == dest->surface) {
    int ax = std::max(dx + offsetx, 0), ay = std::max(dy + offsety, 0);
    int bx = std::min(dx + offsetx + width, spx.width), by = std::min(dy + offsety + height, spx.height);
    if (ax >= bx || ay >= by) return TRUE;
    copy.resize(size_t(bx - ax) * size_t(by - ay));
    for (int row = ay; row < by; ++row)
      memcpy(&copy[size_t(row - ay) * size_t(bx - ax)], spx.data + size_t(row) * size_t(spx.stride) + ax,
             size_t(bx - ax) * 4);
    sdata = copy.data();
    sstride = bx - ax;
    sx0 = ax;
    sy0 = ay;
    // From here spx.width and spx.height are the right and bottom edges of the copied block in
    // surface coordinates. Subtracting sx0 and sy0 therefore gives the size of the readable area
    // in both cases, as those are 0 without a copy.
    spx.width = bx;
    spx.height = by;
  }
  cairo_rectangle_int_t target{dx, dy, width, height};
  cairo_region_t* area = cairo_region_create_rectangle(&target);
  // The clip may consist of several rectangles; the loop below handles each one without testing
  // single pixels.
  cairo_region_intersect(area, dest->clip);
  if (source) {
    // Only pixels that exist in the source are copied.
    cairo_rectangle_int_t available{sx0 - offsetx, sy0 - offsety, spx.width - sx0, spx.height - sy0};
    cairo_region_intersect_rectangle(area, &available);
  }
  // The top byte means nothing to an RGB24 target, and an ARGB32 source of ours is opaque.
  const bool plaincopy = source && (cairo_image_surface_get_format(dest->surface) == CAIRO_FORMAT_RGB24 ||
                                    cairo_image_surface_get_format(source->surface) == CAIRO_FORMAT_ARGB32);
  const int n = cairo_region_num_rectangles(area);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(area, i, &r);
    for (int row = r.y; row < r.y + r.height; ++row) {
      uint32_t* d = dpx.data + size_t(row) * size_t(dpx.stride) + r.x;
      if (rop == SRCCOPY) {
        // Adding the offset turns a destination position into one on the source surface;
        // subtracting sx0 and sy0 then makes it relative to sdata.
        const uint32_t* s = sdata + size_t(row + offsety - sy0) * size_t(sstride) + (r.x + offsetx - sx0);
        if (plaincopy) {
          memcpy(d, s, size_t(r.width) * 4);
        } else {
          for (int k = 0; k < r.width; ++k) d[k] = s[k] | 0xFF000000u;
        }
        continue;
      }
      for (int k = 0; k < r.width; ++k) {
        uint32_t s = 0;
        // Without a source, s stays 0 and the rops that get here do not use it.
        if (sdata) s = sdata[size_t(row + offsety - sy0) * size_t(sstride) + size_t(r.x + k + offsetx - sx0)];
        d[k] = combine(rop, s, d[k], pattern);
      }
    }
  }
  cairo_region_destroy(area);
  gdidirty(dest->surface);
  return TRUE;
}

BOOL StretchBlt(HDC desthandle, int x, int y, int width, int height, HDC sourcehandle, int sourcex, int sourcey,
                int sourcewidth, int sourceheight, DWORD rop) {
  GdiDC* dest = gdidc(desthandle);
  GdiDC* source = gdidc(sourcehandle);
  if (!dest || !source || rop != SRCCOPY) return FALSE;
  // Comes before the plain int sums further down, such as x + width.
  for (int64_t v : {x, y, width, height, sourcex, sourcey, sourcewidth, sourceheight})
    if (gdifar(v)) return FALSE;
  // Tested before everything else because copyindexed does its own mirroring, merging and handling
  // of empty sizes.
  if (const GdiBitmap* bitmap = indexedsource(source))
    return copyindexed(dest, bitmap, x, y, width, height, int64_t(sourcex) + source->originx,
                       int64_t(sourcey) + source->originy, sourcewidth, sourceheight, rop, 0);
  // Equal sizes need no scaling, and BitBlt also copes with both DCs sharing a surface.
  if (width == sourcewidth && height == sourceheight && width > 0 && height > 0)
    return BitBlt(desthandle, x, y, width, height, sourcehandle, sourcex, sourcey, rop);
  // The scale factors below divide by width and height.
  if (width == 0 || height == 0 || sourcewidth == 0 || sourceheight == 0) return TRUE;
  // Merging needs at least one axis that shrinks, no mirroring and two different surfaces. Other
  // cases are drawn by cairo, without merging.
  if ((dest->stretchmode == BLACKONWHITE || dest->stretchmode == WHITEONBLACK) && width > 0 && height > 0 &&
      sourcewidth > 0 && sourceheight > 0 && (sourcewidth > width || sourceheight > height) &&
      source->surface != dest->surface) {
    if (dest->stretchmode == BLACKONWHITE) {
      stretchmerging<true>(dest, source, x, y, width, height, sourcex, sourcey, sourcewidth, sourceheight);
    } else {
      stretchmerging<false>(dest, source, x, y, width, height, sourcex, sourcey, sourcewidth, sourceheight);
    }
    return TRUE;
  }
  cairo_t* cr = gdicairo(dest);
  if (!cr || !source->surface) return FALSE;
  // Takes a reference of its own, so the destroy at the end is right for both the shared surface
  // and the copy.
  cairo_surface_t* image = cairo_surface_reference(source->surface);
  if (source->surface == dest->surface) {
    // Reading the surface being written: work from a copy.
    cairo_surface_destroy(image);
    image = cairo_surface_create_similar_image(source->surface, CAIRO_FORMAT_RGB24,
                                               cairo_image_surface_get_width(source->surface),
                                               cairo_image_surface_get_height(source->surface));
    cairo_t* c = cairo_create(image);
    cairo_set_source_surface(c, source->surface, 0, 0);
    cairo_paint(c);
    cairo_destroy(c);
  }
  // The matching restore undoes the extra clip, the source and the operator, so they do not stay
  // on the DC's cairo context.
  cairo_save(cr);
  int left = std::min(x, x + width), top = std::min(y, y + height);
  cairo_rectangle(cr, left, top, std::abs(width), std::abs(height));
  cairo_clip(cr);
  // Device point p of the destination takes the source pixel at
  // sourcex + (p - x) * sourcewidth / width, in the source's device coordinates.
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
  cairo_matrix_t m;
  // The matrix leads from destination to source. Drawing 10 source pixels 20 wide at x 100 gives
  // scalex 0.5 and a shift of -50 for a source starting at 0, so p = 104 reads source position 2.
  // A negative width makes the scale negative, which mirrors.
  const double scalex = double(sourcewidth) / width, scaley = double(sourceheight) / height;
  cairo_matrix_init(&m, scalex, 0, 0, scaley, sourcex + source->originx - x * scalex,
                    sourcey + source->originy - y * scaley);
  cairo_pattern_set_matrix(pattern, &m);
  cairo_pattern_set_filter(pattern, dest->stretchmode == HALFTONE ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  // Beyond the source the pattern is transparent, so with OVER the destination keeps its pixels
  // there.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
  cairo_set_source(cr, pattern);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_paint(cr);
  cairo_pattern_destroy(pattern);
  cairo_restore(cr);
  cairo_surface_destroy(image);
  return TRUE;
}

int SetStretchBltMode(HDC handle, int mode) {
  GdiDC* dc = gdidc(handle);
  // 0 is not a mode, so it tells the caller of a failure; the mode set before then stays.
  if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  int old = dc->stretchmode;
  dc->stretchmode = mode;
  return old;
}

int GetStretchBltMode(HDC handle) {
  GdiDC* dc = gdidc(handle);
  return dc ? dc->stretchmode : 0;
}
