// What the window layer needs from GDI: device contexts on existing surfaces, region rectangles, bitmaps.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "platform/wintypes.h"

// Surfaces handed in must be CAIRO_FORMAT_RGB24 or CAIRO_FORMAT_ARGB32 image surfaces; GDI writes
// opaque pixels (alpha 0xFF) and reads colours as 0x00BBGGRR.
// A DC that draws on an existing surface (a window's): device (0, 0) lands at
// (originx, originy) of the surface, and drawing is clipped to clip (surface
// coordinates; null clips to the surface only). The surface is referenced, not copied.
HDC gdi_createsurfacedc(cairo_surface_t* surface, int originx, int originy, const cairo_region_t* clip);
void gdi_destroysurfacedc(HDC dc);
// Moves a surface DC to another surface (its window's surface was replaced, e.g. on a resize),
// keeping its objects and state; false for a bad handle, a memory DC or a null surface.
bool gdi_retargetsurfacedc(HDC dc, cairo_surface_t* surface, int originx, int originy, const cairo_region_t* clip);
// The surface a DC draws on (null for a bad handle or a memory DC without a bitmap).
cairo_surface_t* gdi_dcsurface(HDC dc);

// The exact rectangles of a region; null for a bad handle. Owned by the region.
const cairo_region_t* gdi_regionrects(HRGN region);
// A new region handle holding a copy of the given rectangles.
HRGN gdi_regionfromcairo(const cairo_region_t* rects);

// A bitmap handle owning the surface (RGB24 or ARGB32 image); null for a null surface.
HBITMAP gdi_bitmapfromsurface(cairo_surface_t* surface);

// An 8-bit bitmap owning its width x height colour indices (top row first) and 256 colours
// (0xFFRRGGBB); null when the sizes do not match. BitBlt and StretchBlt read it directly.
HBITMAP gdi_bitmapfromindices(int width, int height, std::vector<uint8_t> indices, const uint32_t (&palette)[256]);

// The surface of a bitmap (CAIRO_FORMAT_RGB24); null for a bad handle or an 8-bit bitmap. Owned by the bitmap.
cairo_surface_t* gdi_bitmapsurface(HBITMAP bitmap);

// FillRect and FillRgn take (HBRUSH)(COLOR_xxx + 1) as well; the window layer says what
// colour each index has (GetSysColor; CLR_INVALID for an unknown index). Without a lookup, or
// for an unknown index, such brushes fill nothing.
void gdi_setsyscolourlookup(COLORREF (*lookup)(int index));

// The screen the backend shows; GetDeviceCaps and compatible bitmaps read it.
struct GdiScreen {
  int width = 1024, height = 768, dpix = 96, dpiy = 96;
};
GdiScreen& gdi_screen();
