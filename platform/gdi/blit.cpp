// BitBlt and StretchBlt between the surfaces of two DCs.
#include <cstring>

#include "platform/gdi/gdiobjects.h"

namespace {

bool needssource(DWORD rop) {
  return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT || rop == NOTSRCCOPY;
}

bool knownrop(DWORD rop) {
  return needssource(rop) || rop == DSTINVERT || rop == PATCOPY || rop == BLACKNESS || rop == WHITENESS;
}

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

}  // namespace

BOOL BitBlt(HDC desthandle, int x, int y, int width, int height, HDC sourcehandle, int sourcex, int sourcey,
            DWORD rop) {
  GdiDC* dest = gdidc(desthandle);
  if (!dest || !knownrop(rop)) return FALSE;
  GdiDC* source = needssource(rop) ? gdidc(sourcehandle) : nullptr;
  if (needssource(rop) && !source) return FALSE;
  if (width <= 0 || height <= 0) return TRUE;
  PixelBuffer dpx = gdipixels(dest->surface);
  if (!dpx) return FALSE;
  PixelBuffer spx;
  if (source) {
    spx = gdipixels(source->surface);
    if (!spx) return FALSE;
  }
  uint32_t pattern = 0xFFFFFFFFu;
  if (rop == PATCOPY) {
    if (!dest->brush || dest->brush->hollow) return TRUE;
    pattern = gdipixel(dest->brush->colour);
  }
  // Destination and source rectangles in surface coordinates.
  const int dx = x + dest->originx, dy = y + dest->originy;
  int offsetx = 0, offsety = 0;  // source surface minus destination surface position
  if (source) {
    offsetx = sourcex + source->originx - dx;
    offsety = sourcey + source->originy - dy;
  }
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
    spx.width = bx;
    spx.height = by;
  }
  cairo_rectangle_int_t target{dx, dy, width, height};
  cairo_region_t* area = cairo_region_create_rectangle(&target);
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
  if (width == sourcewidth && height == sourceheight && width > 0 && height > 0)
    return BitBlt(desthandle, x, y, width, height, sourcehandle, sourcex, sourcey, rop);
  if (width == 0 || height == 0 || sourcewidth == 0 || sourceheight == 0) return TRUE;
  cairo_t* cr = gdicairo(dest);
  if (!cr || !source->surface) return FALSE;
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
  cairo_save(cr);
  int left = std::min(x, x + width), top = std::min(y, y + height);
  cairo_rectangle(cr, left, top, std::abs(width), std::abs(height));
  cairo_clip(cr);
  // Device point p of the destination takes the source pixel at
  // sourcex + (p - x) * sourcewidth / width, in the source's device coordinates.
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
  cairo_matrix_t m;
  const double scalex = double(sourcewidth) / width, scaley = double(sourceheight) / height;
  cairo_matrix_init(&m, scalex, 0, 0, scaley, sourcex + source->originx - x * scalex,
                    sourcey + source->originy - y * scaley);
  cairo_pattern_set_matrix(pattern, &m);
  cairo_pattern_set_filter(pattern, dest->stretchmode == HALFTONE ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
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
  if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  int old = dc->stretchmode;
  dc->stretchmode = mode;
  return old;
}

int GetStretchBltMode(HDC handle) {
  GdiDC* dc = gdidc(handle);
  return dc ? dc->stretchmode : 0;
}
