// Device contexts and GDI objects: creation, selection, deletion, stock objects, device caps.
#include <cstring>

#include "platform/gdi/gdiobjects.h"

namespace {

// Owns the lifetime of everything behind a GDI handle. Creation functions build an object and pass
// it to gdiregister, which ties it to the handle table; the public calls turn handles back into
// pointers through gdidc and gdiobject. A DC holds plain pointers to its selected objects, and the
// selections count kept by selectinto and deselect decides when a deleted object may be freed.
// Whenever a DC's surface, origin or user clip changes, gdisurfacechanged must run, because the
// pixel fills and gdicairo both rely on the clip it computes. Screen metrics, the colour lookup
// and the stock objects are shared by all DCs.
GdiScreen screen;
COLORREF (*syscolourlookup)(int) = nullptr;

// DEFAULT_GUI_FONT is the highest index filled below, so the table ends there. Indices that get no
// object stay null, and stockobject returns that null.
constexpr int stockcount = DEFAULT_GUI_FONT + 1;

GdiObject** stocktable() {
  static GdiObject* table[stockcount] = {};
  return table;
}

// By GDI convention a positive height asks for a cell height and a negative one for a character
// height, hence 16 beside -11 and -12 in the calls below.
HFONT makestockfont(int height, int weight, const char* face) {
  return CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, face);
}

void makestockobjects() {
  static bool made = false;
  if (made) return;
  // Set before anything is created, so a nested call returns at once instead of building a second
  // set.
  made = true;
  GdiObject** table = stocktable();
  auto brush = [&](int index, COLORREF c, bool hollow) {
    auto* b = new GdiBrush();
    b->colour = c;
    b->hollow = hollow;
    // The stock flag makes DeleteObject a no-op and stops deselect from freeing the object, so
    // these pointers stay valid for the life of the program.
    b->stock = true;
    gdiregister(b, HandleKind::brush);
    table[index] = b;
  };
  brush(WHITE_BRUSH, 0xFFFFFF, false);
  brush(LTGRAY_BRUSH, 0xC0C0C0, false);
  brush(GRAY_BRUSH, 0x808080, false);
  brush(DKGRAY_BRUSH, 0x404040, false);
  brush(BLACK_BRUSH, 0x000000, false);
  brush(NULL_BRUSH, 0x000000, true);
  auto pen = [&](int index, COLORREF c, int style) {
    auto* p = new GdiPen();
    p->colour = c;
    p->style = style;
    p->stock = true;
    gdiregister(p, HandleKind::pen);
    table[index] = p;
  };
  pen(WHITE_PEN, 0xFFFFFF, PS_SOLID);
  pen(BLACK_PEN, 0x000000, PS_SOLID);
  pen(NULL_PEN, 0x000000, PS_NULL);
  auto font = [&](int index, HFONT f) {
    GdiObject* o = gdiobject(f);
    // Font creation may fail; the slot then stays null, which is why initdc tests the font but not
    // the pen or brush.
    if (!o) return;
    o->stock = true;
    table[index] = o;
  };
  font(SYSTEM_FONT, makestockfont(16, FW_BOLD, "Arial"));
  font(DEFAULT_GUI_FONT, makestockfont(-11, FW_NORMAL, "Arial"));
  font(ANSI_VAR_FONT, makestockfont(-12, FW_NORMAL, "Arial"));
  font(OEM_FIXED_FONT, makestockfont(-12, FW_NORMAL, "Courier New"));
  font(ANSI_FIXED_FONT, makestockfont(-12, FW_NORMAL, "Courier New"));
  font(SYSTEM_FIXED_FONT, makestockfont(16, FW_NORMAL, "Courier New"));
  font(DEVICE_DEFAULT_FONT, makestockfont(16, FW_BOLD, "Arial"));
}

// A selection ends: an object deleted meanwhile goes now.
void deselect(GdiObject* object) {
  if (!object) return;
  --object->selections;
  // Frees only what DeleteObject has already marked. A pen selected in two DCs and then deleted
  // survives the first deselect (count 2 to 1) and goes at the second (1 to 0). Callers must not
  // touch the object afterwards.
  if (object->selections <= 0 && object->deletepending && !object->stock) {
    handleremove(object->handle, object->kind);
    delete object;
  }
}

void selectinto(GdiObject* object) { ++object->selections; }

// Gives a new DC its default pen, brush and font and counts each one, so that destroydc can
// release them with matching deselect calls. The surface, bitmap and clip are left to the caller.
void initdc(GdiDC* dc) {
  dc->pen = static_cast<GdiPen*>(stockobject(BLACK_PEN));
  dc->brush = static_cast<GdiBrush*>(stockobject(WHITE_BRUSH));
  dc->font = static_cast<GdiFont*>(stockobject(SYSTEM_FONT));
  selectinto(dc->pen);
  selectinto(dc->brush);
  if (dc->font) selectinto(dc->font);
}

// Releases all that the DC holds, but not its handle: callers remove that first, so no lookup can
// find a DC that is being freed.
void destroydc(GdiDC* dc) {
  deselect(dc->pen);
  deselect(dc->brush);
  deselect(dc->font);
  if (dc->bitmap) {
    // Cleared before deselect, which may delete the bitmap. Without it a surviving bitmap would
    // keep pointing at a dead DC and could not be selected into another.
    dc->bitmap->selectedin = nullptr;
    deselect(dc->bitmap);
  }
  if (dc->cr) cairo_destroy(dc->cr);
  if (dc->clip) cairo_region_destroy(dc->clip);
  if (dc->userclip) cairo_region_destroy(dc->userclip);
  if (dc->surface) cairo_surface_destroy(dc->surface);
  delete dc;
}

cairo_surface_t* newimage(int width, int height) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  // Cairo reports failure through an error surface, not a null pointer, so the status has to be
  // checked. The error surface is released and callers see null.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

}  // namespace

GdiFont::~GdiFont() {
  if (scaled) cairo_scaled_font_destroy(scaled);
}
GdiBitmap::~GdiBitmap() {
  if (surface) cairo_surface_destroy(surface);
}
GdiRegion::~GdiRegion() {
  if (rects) cairo_region_destroy(rects);
}

GdiScreen& gdi_screen() { return screen; }

void gdi_setsyscolourlookup(COLORREF (*lookup)(int)) { syscolourlookup = lookup; }

bool gdisyscolourbrush(HBRUSH brush, COLORREF& colour) {
  uintptr_t value = reinterpret_cast<uintptr_t>(brush);
  // Values 1 to 64 are read as a colour index plus one: 6 asks the lookup for index 5. On an
  // unknown index the result is false, yet colour has already been overwritten with CLR_INVALID,
  // so callers must go by the result.
  if (value == 0 || value > 64 || !syscolourlookup) return false;
  colour = syscolourlookup(int(value) - 1);
  return colour != CLR_INVALID;
}

uintptr_t gdiregister(GdiObject* object, HandleKind kind) {
  // Kind and handle are stored in the object so that DeleteObject and deselect can later remove
  // the right table entry. The table receives a GdiObject pointer, while gdiobjectof casts what it
  // finds straight to the derived type; GdiObject must therefore stay the first and only base of
  // each object type.
  object->kind = kind;
  object->handle = handleadd(kind, object);
  return object->handle;
}

GdiDC* gdidc(HDC dc) { return handleget<GdiDC>(dc, HandleKind::dc); }

// Accepts only kinds derived from GdiObject. A DC handle yields null, since GdiDC is a separate
// type and casting it would misread its memory.
GdiObject* gdiobject(HGDIOBJ object) {
  uintptr_t value = reinterpret_cast<uintptr_t>(object);
  switch (handlekind(value)) {
    case HandleKind::pen:
    case HandleKind::brush:
    case HandleKind::font:
    case HandleKind::bitmap:
    case HandleKind::region: return static_cast<GdiObject*>(handlefind(value, handlekind(value)));
    default: return nullptr;
  }
}

GdiObject* stockobject(int index) {
  if (index < 0 || index >= stockcount) return nullptr;
  // Built on first use, so no stock object exists until a DC or a caller asks for one.
  makestockobjects();
  return stocktable()[index];
}

// The 1 x 1 bitmap that each new memory DC starts with. Many DCs may hold it at once, so its
// selectedin is never set.
GdiBitmap* stockbitmap() {
  static GdiBitmap* bitmap = nullptr;
  if (!bitmap) {
    bitmap = new GdiBitmap();
    bitmap->surface = newimage(1, 1);
    bitmap->width = bitmap->height = 1;
    bitmap->stock = true;
    gdiregister(bitmap, HandleKind::bitmap);
  }
  return bitmap;
}

void gdisurfacechanged(GdiDC* dc) {
  // The cached context is bound to the old surface and clip; gdicairo makes a new one when next
  // asked.
  if (dc->cr) {
    cairo_destroy(dc->cr);
    dc->cr = nullptr;
  }
  if (dc->clip) cairo_region_destroy(dc->clip);
  // Starting from the surface's own bounds keeps the clip inside the pixel buffer, which
  // gdifillspan relies on as its only bounds check. A 100 x 50 surface with a user clip of 40 x 40
  // at (80, 40) leaves a clipbox of 20 x 10 at (80, 40). Without a surface the clip is empty and
  // fills write nothing.
  cairo_rectangle_int_t bounds{0, 0, 0, 0};
  if (dc->surface) {
    bounds.width = cairo_image_surface_get_width(dc->surface);
    bounds.height = cairo_image_surface_get_height(dc->surface);
  }
  dc->clip = cairo_region_create_rectangle(&bounds);
  if (dc->userclip) cairo_region_intersect(dc->clip, dc->userclip);
  cairo_region_get_extents(dc->clip, &dc->clipbox);
  // An empty clip counts as one rectangle too: its clipbox has no size, so the short path in
  // gdifillspan rejects every run.
  dc->cliprect = cairo_region_num_rectangles(dc->clip) <= 1;
}

cairo_t* gdicairo(GdiDC* dc) {
  if (!dc->surface) return nullptr;
  // The context is kept between calls, so any state a caller leaves in it is still there for the
  // next one.
  if (!dc->cr) {
    dc->cr = cairo_create(dc->surface);
    int n = cairo_region_num_rectangles(dc->clip);
    for (int i = 0; i < n; ++i) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(dc->clip, i, &r);
      cairo_rectangle(dc->cr, r.x, r.y, r.width, r.height);
    }
    // The clip rectangles are in surface coordinates, so they must be applied before the
    // translation or they would shift by the origin. With an empty region the path is empty as
    // well, and clipping to it shuts out all drawing.
    cairo_clip(dc->cr);
    cairo_translate(dc->cr, dc->originx, dc->originy);
    cairo_set_antialias(dc->cr, CAIRO_ANTIALIAS_NONE);
  }
  return dc->cr;
}

PixelBuffer gdipixels(cairo_surface_t* surface) {
  PixelBuffer px;
  if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return px;
  cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return px;
  // Cairo may hold pending drawing; flushing brings the memory up to date before it is accessed
  // directly. gdidirty is the counterpart after writing.
  cairo_surface_flush(surface);
  px.data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  // Cairo gives the stride in bytes; both accepted formats use 4 bytes a pixel, so 400 bytes
  // become 100 pixels.
  px.stride = cairo_image_surface_get_stride(surface) / 4;
  px.width = cairo_image_surface_get_width(surface);
  px.height = cairo_image_surface_get_height(surface);
  return px;
}

void gdidirty(cairo_surface_t* surface) { cairo_surface_mark_dirty(surface); }

void gdifillrect(GdiDC* dc, int left, int top, int right, int bottom, COLORREF colour) {
  if (left >= right || top >= bottom) return;
  PixelBuffer px = gdipixels(dc->surface);
  if (!px) return;
  const uint32_t c = gdipixel(colour);
  // The clip box is moved into device coordinates here, and gdifillspan adds the origin back. With
  // originx 10 and a box from 0 to 100, left = -50 becomes -10 and a far right edge becomes 90,
  // which land on surface columns 0 to 100. If no rows remain, the loop simply does not run.
  top = std::max(top, dc->clipbox.y - dc->originy);
  bottom = std::min(bottom, dc->clipbox.y + dc->clipbox.height - dc->originy);
  // Cut to what can be seen first, so that far-off edges cannot overflow when moved.
  left = std::max(left, dc->clipbox.x - dc->originx);
  right = std::min(right, dc->clipbox.x + dc->clipbox.width - dc->originx);
  if (left >= right) return;
  for (int y = top; y < bottom; ++y) gdifillspan(dc, px, y, left, right, c);
  gdidirty(dc->surface);
}

// ---- device contexts

HDC CreateCompatibleDC(HDC other) {
  // A null handle is accepted and a dead one refused. The other DC serves only for this check;
  // nothing is copied from it.
  if (other && !gdidc(other)) return nullptr;
  auto* dc = new GdiDC();
  dc->memory = true;
  initdc(dc);
  dc->bitmap = stockbitmap();
  selectinto(dc->bitmap);
  // The DC takes its own reference to the surface, apart from the bitmap's, so each can be
  // released independently.
  dc->surface = cairo_surface_reference(dc->bitmap->surface);
  gdisurfacechanged(dc);
  dc->handle = handleadd(HandleKind::dc, dc);
  return reinterpret_cast<HDC>(dc->handle);
}

HDC gdi_createsurfacedc(cairo_surface_t* surface, int originx, int originy, const cairo_region_t* clip) {
  if (!surface) return nullptr;
  auto* dc = new GdiDC();
  initdc(dc);
  dc->surface = cairo_surface_reference(surface);
  dc->originx = originx;
  dc->originy = originy;
  // Copied, so the caller keeps ownership of its region and may change or free it.
  if (clip) dc->userclip = cairo_region_copy(clip);
  gdisurfacechanged(dc);
  dc->handle = handleadd(HandleKind::dc, dc);
  return reinterpret_cast<HDC>(dc->handle);
}

void gdi_destroysurfacedc(HDC handle) {
  GdiDC* dc = gdidc(handle);
  // Memory DCs are left alone here; they end through DeleteDC, which in turn refuses surface DCs.
  if (!dc || dc->memory) return;
  handleremove(dc->handle, HandleKind::dc);
  destroydc(dc);
}

bool gdi_retargetsurfacedc(HDC handle, cairo_surface_t* surface, int originx, int originy, const cairo_region_t* clip) {
  GdiDC* dc = gdidc(handle);
  if (!dc || dc->memory || !surface) return false;
  // Referenced before the old one is released, so passing the surface the DC already uses cannot
  // free it in between.
  cairo_surface_reference(surface);
  if (dc->surface) cairo_surface_destroy(dc->surface);
  dc->surface = surface;
  dc->originx = originx;
  dc->originy = originy;
  if (dc->userclip) cairo_region_destroy(dc->userclip);
  dc->userclip = clip ? cairo_region_copy(clip) : nullptr;
  // Must come after the new surface and user clip are in place, as both feed the new clip.
  gdisurfacechanged(dc);
  return true;
}

cairo_surface_t* gdi_dcsurface(HDC handle) {
  GdiDC* dc = gdidc(handle);
  return dc ? dc->surface : nullptr;
}

BOOL DeleteDC(HDC handle) {
  GdiDC* dc = gdidc(handle);
  if (!dc || !dc->memory) return FALSE;  // window DCs go back through ReleaseDC / EndPaint
  handleremove(dc->handle, HandleKind::dc);
  destroydc(dc);
  return TRUE;
}

// ---- bitmaps

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
  if (!gdidc(handle)) return nullptr;
  // Either size being zero or negative gives a 1 x 1 bitmap: 0 x 500 becomes 1 x 1, not 1 x 500.
  // The area limit that follows is 2^26 pixels, or 256 MB at 4 bytes each: 8192 x 8192 just
  // passes, 16384 x 8192 is refused.
  if (width <= 0 || height <= 0) width = height = 1;
  // Far beyond any screen: refused rather than taken from memory.
  if (width > 32767 || height > 32767 || int64_t(width) * height > (int64_t(1) << 26)) return nullptr;
  cairo_surface_t* surface = newimage(width, height);
  if (!surface) return nullptr;
  auto* bitmap = new GdiBitmap();
  bitmap->surface = surface;
  bitmap->width = width;
  bitmap->height = height;
  return reinterpret_cast<HBITMAP>(gdiregister(bitmap, HandleKind::bitmap));
}

HBITMAP gdi_bitmapfromsurface(cairo_surface_t* surface) {
  if (!surface) return nullptr;
  auto* bitmap = new GdiBitmap();
  // Takes over the caller's reference without adding one; the destructor releases it, so the
  // caller must not.
  bitmap->surface = surface;
  bitmap->width = cairo_image_surface_get_width(surface);
  bitmap->height = cairo_image_surface_get_height(surface);
  return reinterpret_cast<HBITMAP>(gdiregister(bitmap, HandleKind::bitmap));
}

HBITMAP gdi_bitmapfromindices(int width, int height, std::vector<uint8_t> indices, const uint32_t (&palette)[256]) {
  // Readers can index the bytes as y * width + x because the count is checked to match exactly,
  // with no row padding.
  if (width <= 0 || height <= 0 || indices.size() != size_t(width) * size_t(height)) return nullptr;
  auto* bitmap = new GdiBitmap();
  bitmap->width = width;
  bitmap->height = height;
  bitmap->indices = std::move(indices);
  // The surface stays null, which together with the indices marks the bitmap as 8-bit. Forcing
  // alpha to 0xFF lets the colours be copied as finished pixels.
  for (size_t k = 0; k < 256; ++k) bitmap->palette[k] = palette[k] | 0xFF000000u;
  return reinterpret_cast<HBITMAP>(gdiregister(bitmap, HandleKind::bitmap));
}

cairo_surface_t* gdi_bitmapsurface(HBITMAP handle) {
  auto* bitmap = gdiobjectof<GdiBitmap>(handle, HandleKind::bitmap);
  return bitmap ? bitmap->surface : nullptr;
}

// ---- selection and deletion

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  GdiDC* dc = gdidc(handle);
  GdiObject* o = gdiobject(object);
  if (!dc || !o) return nullptr;
  GdiObject* old = nullptr;
  switch (o->kind) {
    case HandleKind::pen:
      old = dc->pen;
      dc->pen = static_cast<GdiPen*>(o);
      break;
    case HandleKind::brush:
      old = dc->brush;
      dc->brush = static_cast<GdiBrush*>(o);
      break;
    case HandleKind::font:
      old = dc->font;
      dc->font = static_cast<GdiFont*>(o);
      break;
    case HandleKind::bitmap: {
      auto* bitmap = static_cast<GdiBitmap*>(o);
      if (!dc->memory) return nullptr;
      // One bitmap lives in one memory DC at a time (the stock one is shared).
      if (bitmap->selectedin && bitmap->selectedin != dc && !bitmap->stock) return nullptr;
      old = dc->bitmap;
      // Reselecting the current bitmap changes nothing, so the counts, surface and clip are left
      // as they are.
      if (old == bitmap) return reinterpret_cast<HGDIOBJ>(old->handle);
      if (dc->bitmap) dc->bitmap->selectedin = nullptr;
      dc->bitmap = bitmap;
      if (!bitmap->stock) bitmap->selectedin = dc;
      if (dc->surface) cairo_surface_destroy(dc->surface);
      // An 8-bit bitmap has no surface, so the DC ends up with null and gdisurfacechanged gives it
      // an empty clip.
      dc->surface = cairo_surface_reference(bitmap->surface);
      gdisurfacechanged(dc);
      break;
    }
    default: return nullptr;  // regions are not selected here
  }
  // The new object is counted before the old one is let go. If both are the same pen, already
  // marked for deletion, its count goes 1, 2, 1; the other order would reach 0 and free it while
  // the DC still points to it.
  selectinto(o);
  // Read before deselect, which may delete the old object. In that case the returned handle is
  // already dead.
  HGDIOBJ previous = old ? reinterpret_cast<HGDIOBJ>(old->handle) : nullptr;
  deselect(old);
  return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
  GdiObject* o = gdiobject(object);
  if (!o) return FALSE;
  if (o->stock) return TRUE;
  if (o->selections > 0) {
    // The handle stays valid until then, so the object can still be looked up or even selected
    // again.
    o->deletepending = true;  // goes when its last DC lets it go
    return TRUE;
  }
  handleremove(o->handle, o->kind);
  delete o;
  return TRUE;
}

HGDIOBJ GetStockObject(int index) {
  GdiObject* o = stockobject(index);
  return o ? reinterpret_cast<HGDIOBJ>(o->handle) : nullptr;
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
  GdiDC* dc = gdidc(handle);
  if (!dc) return nullptr;
  GdiObject* o = nullptr;
  switch (type) {
    case OBJ_PEN: o = dc->pen; break;
    case OBJ_BRUSH: o = dc->brush; break;
    case OBJ_FONT: o = dc->font; break;
    case OBJ_BITMAP: o = dc->bitmap; break;
  }
  return o ? reinterpret_cast<HGDIOBJ>(o->handle) : nullptr;
}

DWORD GetObjectType(HGDIOBJ object) {
  uintptr_t value = reinterpret_cast<uintptr_t>(object);
  switch (handlekind(value)) {
    case HandleKind::pen: return OBJ_PEN;
    case HandleKind::brush: return OBJ_BRUSH;
    case HandleKind::font: return OBJ_FONT;
    case HandleKind::bitmap: return OBJ_BITMAP;
    case HandleKind::region: return OBJ_REGION;
    // DCs are not GdiObjects, so they are looked up here directly and not through gdiobject.
    case HandleKind::dc: {
      GdiDC* dc = static_cast<GdiDC*>(handlefind(value, HandleKind::dc));
      return dc->memory ? OBJ_MEMDC : OBJ_DC;
    }
    default: return 0;
  }
}

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
  GdiObject* o = gdiobject(object);
  if (!o || size < 0) return 0;
  auto give = [&](const void* record, int recordsize) {
    // A null buffer asks for the size of the record. Otherwise at most size bytes are copied,
    // cutting the record short if need be, and the number copied is returned.
    if (!buffer) return recordsize;
    int n = size < recordsize ? size : recordsize;
    memcpy(buffer, record, size_t(n));
    return n;
  };
  switch (o->kind) {
    case HandleKind::bitmap: {
      auto* b = static_cast<GdiBitmap*>(o);
      BITMAP record{0, b->width, b->height, b->width * 4, 1, 32, nullptr};
      if (b->indexed()) {
        // A width of 5 gives 6 bytes. This describes the record only; the stored indices have no
        // padding.
        record.bmWidthBytes = (b->width + 1) & ~1;  // rows padded to a whole word
        record.bmBitsPixel = 8;
      }
      return give(&record, int(sizeof record));
    }
    case HandleKind::pen: {
      auto* p = static_cast<GdiPen*>(o);
      LOGPEN record{UINT(p->style), POINT{p->width, 0}, p->colour};
      return give(&record, int(sizeof record));
    }
    case HandleKind::brush: {
      auto* b = static_cast<GdiBrush*>(o);
      LOGBRUSH record{b->hollow ? UINT(BS_NULL) : UINT(BS_SOLID), b->colour, 0};
      return give(&record, int(sizeof record));
    }
    case HandleKind::font: return give(&static_cast<GdiFont*>(o)->log, int(sizeof(LOGFONTA)));
    default: return 0;
  }
}

int GetDeviceCaps(HDC handle, int index) {
  // The DC is only checked for being alive; memory and surface DCs all report the one shared
  // screen.
  if (!gdidc(handle)) return 0;
  switch (index) {
    case LOGPIXELSX: return screen.dpix;
    case LOGPIXELSY: return screen.dpiy;
    case HORZRES: return screen.width;
    case VERTRES: return screen.height;
    // Pixels to millimetres, cut to a whole number: 1024 at 96 dpi is 270.9, so 270. The test
    // avoids dividing by an unset resolution.
    case HORZSIZE: return screen.dpix > 0 ? int(screen.width * 25.4 / screen.dpix) : 0;
    case VERTSIZE: return screen.dpiy > 0 ? int(screen.height * 25.4 / screen.dpiy) : 0;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return 0x0001 | 0x0008 | 0x0800;  // bitblt, bitmaps, stretchblt
    default: return 0;
  }
}

// ---- pens and brushes

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD, const DWORD*) {
  if (!brush) return nullptr;
  auto* pen = new GdiPen();
  // Keeps the style bits as passed, since the fields below reduce them to what is supported.
  pen->rawstyle = style;
  pen->style = int(style & PS_STYLE_MASK);
  if (pen->style > PS_INSIDEFRAME) pen->style = PS_SOLID;  // user styles and alternates: solid
  pen->geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
  // Only geometric pens keep their width; others are one pixel wide. The limit is applied while
  // the value is still unsigned, so a huge width cannot turn negative: 40000 becomes 32767, and 0
  // is raised to 1 on the next line.
  pen->width = pen->geometric ? int(width > 32767 ? 32767 : width) : 1;
  if (pen->width < 1) pen->width = 1;
  pen->endcap = int(style & PS_ENDCAP_MASK);
  pen->join = int(style & PS_JOIN_MASK);
  pen->colour = brush->lbColor & 0xFFFFFF;
  // Comes last so that a null brush overrides whatever line style was asked for.
  if (brush->lbStyle == BS_NULL) pen->style = PS_NULL;
  return reinterpret_cast<HPEN>(gdiregister(pen, HandleKind::pen));
}

HPEN CreatePen(int style, int width, COLORREF colour) {
  auto* pen = new GdiPen();
  pen->rawstyle = DWORD(style);
  pen->style = (style < 0 || style > PS_INSIDEFRAME) ? PS_SOLID : style;
  // Width 0 or less means one pixel. A PS_DASH pen of width 3 then turns solid, while one of width
  // 1 stays dashed; PS_NULL and PS_INSIDEFRAME keep their style at any width.
  pen->width = width < 1 ? 1 : (width > 32767 ? 32767 : width);
  // Wide cosmetic pens cannot be styled.
  if (pen->width > 1 && pen->style >= PS_DASH && pen->style <= PS_DASHDOTDOT) pen->style = PS_SOLID;
  pen->geometric = pen->width > 1;
  pen->colour = colour & 0xFFFFFF;
  return reinterpret_cast<HPEN>(gdiregister(pen, HandleKind::pen));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  auto* brush = new GdiBrush();
  // Drops the top byte, leaving a plain 0x00BBGGRR value.
  brush->colour = colour & 0xFFFFFF;
  return reinterpret_cast<HBRUSH>(gdiregister(brush, HandleKind::brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* logbrush) {
  if (!logbrush) return nullptr;
  auto* brush = new GdiBrush();
  brush->colour = logbrush->lbColor & 0xFFFFFF;
  brush->hollow = logbrush->lbStyle == BS_NULL;  // hatches are drawn solid
  return reinterpret_cast<HBRUSH>(gdiregister(brush, HandleKind::brush));
}
