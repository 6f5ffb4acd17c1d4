// The objects behind GDI handles and the helpers the GDI files share.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi/gdiinternal.h"
#include "platform/handles.h"

struct GdiDC;

struct GdiObject {
  HandleKind kind = HandleKind::none;
  uintptr_t handle = 0;
  bool stock = false;
  bool deletepending = false;  // DeleteObject came while it was selected
  int selections = 0;          // DCs holding it selected
  virtual ~GdiObject() = default;
};

struct GdiPen : GdiObject {
  int style = PS_SOLID;  // PS_SOLID .. PS_NULL
  int width = 1;
  COLORREF colour = 0;
  int endcap = PS_ENDCAP_ROUND;
  int join = PS_JOIN_ROUND;
  bool geometric = false;
  DWORD rawstyle = 0;
};

struct GdiBrush : GdiObject {
  bool hollow = false;
  COLORREF colour = 0xFFFFFF;
};

struct GdiGlyph {
  bool known = false;
  unsigned long index = 0;
  double advancex = 0, advancey = 0;
  // The glyph's coverage, rendered once for upright fonts: a width x height mask whose
  // top-left corner lies at (left, top) from the glyph's origin on the baseline.
  bool rendered = false;
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> mask;
  // Per mask row, the columns [first, second) outside which the coverage is zero.
  std::vector<std::pair<int16_t, int16_t>> inked;
};

struct GdiFont : GdiObject {
  LOGFONTA log{};
  cairo_scaled_font_t* scaled = nullptr;  // referenced
  int ascent = 0, descent = 0, avecharwidth = 0, maxcharwidth = 0, weight = FW_NORMAL;
  double angle = 0;  // escapement in radians, counter-clockwise
  // Shared by the fonts made alike: the painters make a new font for every digit they write.
  std::shared_ptr<std::array<GdiGlyph, 256>> glyphs;
  ~GdiFont() override;
};

struct GdiBitmap : GdiObject {
  cairo_surface_t* surface = nullptr;  // null for an 8-bit bitmap
  int width = 0, height = 0;
  // An 8-bit bitmap keeps one byte per pixel (top row first) and its colours (0xFFRRGGBB):
  // a quarter of the memory. Copies read it; a DC that selects it draws nothing into it.
  std::vector<uint8_t> indices;
  std::array<uint32_t, 256> palette{};
  bool indexed() const { return !surface && !indices.empty(); }
  GdiDC* selectedin = nullptr;
  ~GdiBitmap() override;
};

struct GdiRegion : GdiObject {
  cairo_region_t* rects = nullptr;
  ~GdiRegion() override;
};

struct GdiDC {
  uintptr_t handle = 0;
  bool memory = false;                 // CreateCompatibleDC: draws on its selected bitmap
  cairo_surface_t* surface = nullptr;  // referenced
  int originx = 0, originy = 0;        // device (0, 0) on the surface
  cairo_region_t* userclip = nullptr;  // surface coordinates; null: the whole surface
  cairo_region_t* clip = nullptr;      // what drawing may touch: userclip within the surface
  cairo_rectangle_int_t clipbox{};     // its extents
  bool cliprect = true;                // the clip is one rectangle
  cairo_t* cr = nullptr;               // made when a Cairo operation needs it
  GdiPen* pen = nullptr;
  GdiBrush* brush = nullptr;
  GdiFont* font = nullptr;
  GdiBitmap* bitmap = nullptr;  // memory DCs only
  COLORREF textcolour = 0x000000;
  COLORREF bkcolour = 0xFFFFFF;
  int bkmode = OPAQUE;
  UINT textalign = TA_LEFT | TA_TOP;
  int polyfillmode = ALTERNATE;
  int stretchmode = BLACKONWHITE;
  POINT position{0, 0};
};

// Look-ups: null for 0, a dead handle or another kind.
GdiDC* gdidc(HDC dc);
GdiObject* gdiobject(HGDIOBJ object);
template <class T>
T* gdiobjectof(HGDIOBJ object, HandleKind kind) {
  return static_cast<T*>(handlefind(reinterpret_cast<uintptr_t>(object), kind));
}
GdiObject* stockobject(int index);
GdiBitmap* stockbitmap();

// Registers a new object and returns its handle.
uintptr_t gdiregister(GdiObject* object, HandleKind kind);

// The DC's surface changed (bitmap selected): rebuild the clip and drop the Cairo context.
void gdisurfacechanged(GdiDC* dc);
// The Cairo context of a DC, clipped and translated to device coordinates; null without surface.
cairo_t* gdicairo(GdiDC* dc);

// Direct pixel access to a DC's surface (RGB24 or ARGB32).
struct PixelBuffer {
  uint32_t* data = nullptr;
  int stride = 0;  // in pixels
  int width = 0, height = 0;
  explicit operator bool() const { return data != nullptr; }
};
PixelBuffer gdipixels(cairo_surface_t* surface);  // flushes; call gdidirty after writing
void gdidirty(cairo_surface_t* surface);

constexpr uint32_t gdipixel(COLORREF c) {
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF gdicolour(uint32_t p) { return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16); }
inline void gdisetsource(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Filling in device coordinates, clipped: a horizontal run [x0, x1) of row y, and a rectangle.
inline void gdifillspan(GdiDC* dc, const PixelBuffer& px, int y, int x0, int x1, uint32_t colour) {
  y += dc->originy;
  x0 += dc->originx;
  x1 += dc->originx;
  const cairo_rectangle_int_t& box = dc->clipbox;
  if (y < box.y || y >= box.y + box.height) return;
  auto fill = [&](int a, int b) { std::fill_n(px.data + size_t(y) * size_t(px.stride) + a, b - a, colour); };
  if (dc->cliprect) {
    int a = std::max(x0, box.x), b = std::min(x1, box.x + box.width);
    if (a < b) fill(a, b);
    return;
  }
  int n = cairo_region_num_rectangles(dc->clip);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(dc->clip, i, &r);
    if (y < r.y || y >= r.y + r.height) continue;
    int a = std::max(x0, r.x), b = std::min(x1, r.x + r.width);
    if (a < b) fill(a, b);
  }
}
void gdifillrect(GdiDC* dc, int left, int top, int right, int bottom, COLORREF colour);

// Scan conversion of polygons and ellipses into runs of pixels: gdiscan.h, included below.

// The colour of a system-colour brush value, when it is one.
bool gdisyscolourbrush(HBRUSH brush, COLORREF& colour);

#include "platform/gdi/gdiscan.h"
