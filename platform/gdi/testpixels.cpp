// The pixel hooks of platform/testing.h: read any DC's or bitmap's surface, save it as PNG.
#include "platform/gdi/gdiobjects.h"
#include "platform/testing.h"

namespace {

// The readers and writers below turn a handle into its cairo surface and pass it to the two
// helpers here, while indexed bitmaps are resolved through their palette instead. A failed lookup
// shows in the result, as CLR_INVALID, 0 or false.
COLORREF surfacepixel(cairo_surface_t* surface, int x, int y) {
  PixelBuffer px = gdipixels(surface);
  if (!px || x < 0 || y < 0 || x >= px.width || y >= px.height) return CLR_INVALID;
  // The stride counts pixels, not bytes, since data is indexed by whole pixels.
  return gdicolour(px.data[size_t(y) * size_t(px.stride) + size_t(x)]);
}

bool savesurface(cairo_surface_t* surface, const std::string& path) {
  return surface && cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

namespace platformtest {

COLORREF pixel(HDC handle, int x, int y) {
  GdiDC* dc = gdidc(handle);
  if (!dc) return CLR_INVALID;
  // The bounds test comes after the origin is added, so it guards the surface and not the DC's own
  // area: with originx 10, x = -3 reads column 7.
  return surfacepixel(dc->surface, x + dc->originx, y + dc->originy);
}

int surfacewidth(HDC handle) {
  GdiDC* dc = gdidc(handle);
  return dc && dc->surface ? cairo_image_surface_get_width(dc->surface) : 0;
}

int surfaceheight(HDC handle) {
  GdiDC* dc = gdidc(handle);
  return dc && dc->surface ? cairo_image_surface_get_height(dc->surface) : 0;
}

bool savepng(HDC handle, const std::string& path) {
  GdiDC* dc = gdidc(handle);
  return dc && savesurface(dc->surface, path);
}

COLORREF bitmappixel(HBITMAP bitmap, int x, int y) {
  const auto* b = gdiobjectof<GdiBitmap>(bitmap, HandleKind::bitmap);
  if (b && b->indexed()) {
    if (x < 0 || y < 0 || x >= b->width || y >= b->height) return CLR_INVALID;
    // Index rows are packed without padding: at width 10, (3, 2) is entry 23.
    return gdicolour(b->palette[b->indices[size_t(y) * size_t(b->width) + size_t(x)]]);
  }
  return surfacepixel(gdi_bitmapsurface(bitmap), x, y);
}

bool savebitmappng(HBITMAP bitmap, const std::string& path) {
  const auto* b = gdiobjectof<GdiBitmap>(bitmap, HandleKind::bitmap);
  if (!b || !b->indexed()) return savesurface(gdi_bitmapsurface(bitmap), path);
  // PNG writing needs a surface, so the indices are expanded into a temporary one.
  cairo_surface_t* wide = cairo_image_surface_create(CAIRO_FORMAT_RGB24, b->width, b->height);
  PixelBuffer px = gdipixels(wide);
  if (px)
    for (int y = 0; y < b->height; ++y)
      for (int x = 0; x < b->width; ++x)
        px.data[size_t(y) * size_t(px.stride) + size_t(x)] =
            b->palette[b->indices[size_t(y) * size_t(b->width) + size_t(x)]];
  // Cairo must be told of pixels written behind its back before it reads the surface.
  gdidirty(wide);
  const bool saved = px && savesurface(wide, path);
  cairo_surface_destroy(wide);
  return saved;
}

}  // namespace platformtest
