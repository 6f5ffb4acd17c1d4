// The pixel hooks of platform/testing.h: read any DC's or bitmap's surface, save it as PNG.
#include "platform/gdi/gdiobjects.h"
#include "platform/testing.h"

namespace {

COLORREF surfacepixel(cairo_surface_t* surface, int x, int y) {
  PixelBuffer px = gdipixels(surface);
  if (!px || x < 0 || y < 0 || x >= px.width || y >= px.height) return CLR_INVALID;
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

COLORREF bitmappixel(HBITMAP bitmap, int x, int y) { return surfacepixel(gdi_bitmapsurface(bitmap), x, y); }

bool savebitmappng(HBITMAP bitmap, const std::string& path) { return savesurface(gdi_bitmapsurface(bitmap), path); }

}  // namespace platformtest
