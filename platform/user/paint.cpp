// Painting: invalid areas, BeginPaint/EndPaint, window DCs, the frame the layer draws, presentation.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdiinternal.h"
#include "platform/user/userinternal.h"

namespace {

// Tracks what each window has to repaint, hands out DCs limited to the visible part of the surface
// its top-level shares with its children, and passes finished drawing on to the driver. Invalid
// areas gather in client coordinates; BeginPaint turns them into a clip in surface coordinates,
// enddc adds that clip to the top-level's damage, and present sends the damage out and empties it.
// A window DC stays in one shared list until enddc finds it and frees the region and surface
// reference kept there. System colours, stock icons and window frames are drawn through the same
// kind of DC.
struct DcRecord {
  HDC dc;
  HWND top;
  cairo_region_t* area;      // surface coordinates
  cairo_surface_t* surface;  // what the DC draws on (referenced)
};

std::vector<DcRecord>& dcrecords() {
  // Never destroyed, so a DC closed while the program exits still finds the list.
  static auto* records = new std::vector<DcRecord>();
  return *records;
}

void clientsizeof(const Window* w, int& width, int& height) {
  int l, t, r, b;
  framemargins(w, l, t, r, b);
  // A frame larger than the window leaves a client size of 0, not a negative one.
  width = std::max(0, windowwidth(w) - l - r);
  height = std::max(0, windowheight(w) - t - b);
}

// A negative size gives an empty region. The caller destroys the result.
cairo_region_t* rectregion(int x, int y, int width, int height) {
  cairo_rectangle_int_t r{x, y, std::max(0, width), std::max(0, height)};
  return cairo_region_create_rectangle(&r);
}

// A window's whole rectangle on its top-level's surface, clipped by its ancestors.
cairo_region_t* windowclip(const Window* w) {
  POINT o = surfaceorigin(w);
  cairo_region_t* clip = rectregion(o.x, o.y, windowwidth(w), windowheight(w));
  if (w->parent && w->shape) {
    // The shape is relative to the window and translation works in place, so a copy is moved and
    // the window's own shape stays as it was.
    cairo_region_t* shape = cairo_region_copy(w->shape);
    cairo_region_translate(shape, o.x, o.y);
    cairo_region_intersect(clip, shape);
    cairo_region_destroy(shape);
  }
  if (w->parent) {
    cairo_region_t* up = clientclip(w->parent);
    cairo_region_intersect(clip, up);
    cairo_region_destroy(up);
  }
  return clip;
}

// Takes over the area: it is destroyed here on failure and by enddc otherwise, so callers must not
// touch it again.
HDC newdc(Window* w, cairo_region_t* area, POINT origin) {
  Window* top = toplevelof(w);
  HDC dc = gdi_createsurfacedc(top->surface, origin.x, origin.y, area);
  if (!dc) {
    cairo_region_destroy(area);
    return nullptr;
  }
  // The extra reference keeps the old surface alive if the window gets a new one while the DC is
  // open; enddc compares the two.
  dcrecords().push_back(DcRecord{dc, top->handle, area, cairo_surface_reference(top->surface)});
  return dc;
}

// Returns false for a DC that is not in the list, which tells ReleaseDC to look at the scratch
// surface.
bool enddc(HDC dc) {
  auto& records = dcrecords();
  for (auto it = records.begin(); it != records.end(); ++it) {
    if (it->dc != dc) continue;
    // Looked up by handle because the window may have been destroyed in the meantime; then the
    // record is just freed.
    Window* top = findwindow(it->top);
    if (top && top->surface != it->surface) {
      // The window was resized while the DC was open (a paint that places its window): what
      // was drawn moves over to the new surface.
      cairo_surface_flush(it->surface);
      cairo_t* cr = cairo_create(top->surface);
      // The DC's area becomes the clip for the copy, so pixels of the new surface outside it are
      // kept.
      for (int i = 0; i < cairo_region_num_rectangles(it->area); ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(it->area, i, &r);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
      }
      cairo_clip(cr);
      cairo_set_source_surface(cr, it->surface, 0, 0);
      // Replaces the pixels instead of blending them over what the new surface holds.
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      cairo_paint(cr);
      cairo_destroy(cr);
    }
    // The whole area counts as changed, however little was drawn in it.
    if (top) cairo_region_union(top->damage, it->area);
    cairo_region_destroy(it->area);
    cairo_surface_destroy(it->surface);
    records.erase(it);
    gdi_destroysurfacedc(dc);
    return true;
  }
  return false;
}

// Gives GetDC(nullptr) something to measure text on. All those DCs share this one pixel, and
// ReleaseDC recognises them by it.
cairo_surface_t* scratchsurface() {
  static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  return surface;
}

}  // namespace

cairo_region_t* clientclip(const Window* w) {
  POINT o = clientsurfaceorigin(w);
  int cw, ch;
  clientsizeof(w, cw, ch);
  cairo_region_t* clip = rectregion(o.x, o.y, cw, ch);
  cairo_region_t* outer = windowclip(w);
  cairo_region_intersect(clip, outer);
  cairo_region_destroy(outer);
  // With this style the window must not draw over its visible children, so their rectangles are
  // cut out. For a client origin of (3, 22), a child at (10, 10) is removed at (13, 32).
  if (w->style & WS_CLIPCHILDREN) {
    for (const Window* c : w->children) {
      if (!(c->style & WS_VISIBLE)) continue;
      cairo_rectangle_int_t r{o.x + c->rect.left, o.y + c->rect.top, windowwidth(c), windowheight(c)};
      cairo_region_subtract_rectangle(clip, &r);
    }
  }
  return clip;
}

// The area is in client coordinates and stays the caller's; null means the whole client area.
void invalidatewindow(Window* w, const cairo_region_t* area, bool erase, bool children) {
  int cw, ch;
  clientsizeof(w, cw, ch);
  cairo_region_t* region = rectregion(0, 0, cw, ch);
  if (area) cairo_region_intersect(region, area);
  cairo_region_union(w->invalid, region);
  // The flag is set here and never cleared, so one request to erase holds until BeginPaint takes
  // it.
  if (erase) w->erase = true;
  // Without WS_CLIPCHILDREN the parent paints over its children, so those it touches must be
  // painted again. With it, clientclip keeps the parent off them and they can stay as they are.
  if (children && !(w->style & WS_CLIPCHILDREN)) {
    for (Window* c : w->children) {
      if (!(c->style & WS_VISIBLE)) continue;
      cairo_rectangle_int_t r{c->rect.left, c->rect.top, windowwidth(c), windowheight(c)};
      if (cairo_region_contains_rectangle(region, &r) == CAIRO_REGION_OVERLAP_OUT) continue;
      int l, t, rr, b;
      framemargins(c, l, t, rr, b);
      cairo_region_t* sub = cairo_region_copy(region);
      // Moves the area into the child's client coordinates: x = 50 in the parent, for a child at
      // 30 with a left margin of 2, becomes 18.
      cairo_region_translate(sub, -c->rect.left - l, -c->rect.top - t);
      c->framedirty = true;
      invalidatewindow(c, sub, erase, true);
      cairo_region_destroy(sub);
    }
  }
  cairo_region_destroy(region);
}

void invalidateall(Window* w, bool erase) {
  w->framedirty = true;
  invalidatewindow(w, nullptr, erase, true);
}

// A dirty frame is enough even with no invalid client area, while a hidden window does not ask for
// painting.
bool needspaint(const Window* w) {
  return isshown(w) && (w->framedirty || w->internalpaint || !cairo_region_is_empty(w->invalid));
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  Window* w = findwindow(hwnd);
  if (!w) return FALSE;
  if (!rect) {
    invalidatewindow(w, nullptr, erase, true);
    return TRUE;
  }
  // A rectangle with right below left or bottom below top becomes an empty region and invalidates
  // nothing.
  cairo_region_t* area = rectregion(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  invalidatewindow(w, area, erase, true);
  cairo_region_destroy(area);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = findwindow(hwnd);
  if (!w) return FALSE;
  if (!rect) {
    // Validating everything also drops a pending RDW_INTERNALPAINT request; a dirty frame stays
    // dirty.
    cairo_region_destroy(w->invalid);
    w->invalid = cairo_region_create();
    w->internalpaint = false;
  } else {
    cairo_rectangle_int_t r{rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top};
    if (r.width > 0 && r.height > 0) cairo_region_subtract_rectangle(w->invalid, &r);
  }
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  Window* w = findwindow(hwnd);
  if (!w) return FALSE;
  // Children are included unless RDW_NOCHILDREN is given, and RDW_ALLCHILDREN wins if both are.
  bool children = (flags & RDW_ALLCHILDREN) || !(flags & RDW_NOCHILDREN);
  if (flags & RDW_INVALIDATE) {
    cairo_region_t* area = nullptr;
    // A usable region goes before the rectangle. With neither, area stays null and the whole
    // client area is invalidated.
    if (region && gdi_regionrects(region)) {
      area = cairo_region_copy(gdi_regionrects(region));
    } else if (rect) {
      area = rectregion(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    }
    invalidatewindow(w, area, (flags & RDW_ERASE) != 0, children);
    if (flags & RDW_FRAME) w->framedirty = true;
    if (area) cairo_region_destroy(area);
  }
  if (flags & RDW_INTERNALPAINT) w->internalpaint = true;
  if (flags & RDW_VALIDATE) ValidateRect(hwnd, rect);
  // Comes last so that the update acts on the state the other flags have left.
  if (flags & RDW_UPDATENOW) UpdateWindow(hwnd);
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  Window* w = findwindow(hwnd);
  if (!w) return FALSE;
  cairo_rectangle_int_t box;
  cairo_region_get_extents(w->invalid, &box);
  if (rect) *rect = RECT{box.x, box.y, box.x + box.width, box.y + box.height};
  return cairo_region_is_empty(w->invalid) ? FALSE : TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  Window* w = findwindow(hwnd);
  if (!w || !paint) return nullptr;
  memset(paint, 0, sizeof *paint);
  // The frame goes first, through a DC of its own that is closed again before the client DC is
  // opened.
  if (w->framedirty) drawframe(w);
  cairo_rectangle_int_t box;
  cairo_region_get_extents(w->invalid, &box);
  paint->rcPaint = RECT{box.x, box.y, box.x + box.width, box.y + box.height};
  POINT o = clientsurfaceorigin(w);
  cairo_region_t* area = clientclip(w);
  // The invalid region is in client coordinates and the clip in surface coordinates, so a copy is
  // moved by the client origin before the two are intersected.
  cairo_region_t* invalid = cairo_region_copy(w->invalid);
  cairo_region_translate(invalid, o.x, o.y);
  cairo_region_intersect(area, invalid);
  cairo_region_destroy(invalid);
  cairo_region_destroy(w->invalid);
  // Emptied before any window code runs, so whatever WM_ERASEBKGND or the painting itself
  // invalidates is kept for the next paint.
  w->invalid = cairo_region_create();
  w->internalpaint = false;
  bool erase = w->erase;
  w->erase = false;
  w->inpaint = true;
  HDC dc = newdc(w, area, o);
  paint->hdc = dc;
  // fErase tells the program to erase for itself: it is TRUE when the window answered 0 to
  // WM_ERASEBKGND.
  if (erase && dc) paint->fErase = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  // Cleared even if BeginPaint gave no DC; enddc then finds no record and the result is FALSE.
  if (Window* w = findwindow(hwnd)) w->inpaint = false;
  return paint && enddc(paint->hdc) ? TRUE : FALSE;
}

HDC GetDC(HWND hwnd) {
  // This DC is not entered in the list, as it has no window to report damage to.
  if (!hwnd) return gdi_createsurfacedc(scratchsurface(), 0, 0, nullptr);
  Window* w = findwindow(hwnd);
  if (!w) return nullptr;
  return newdc(w, clientclip(w), clientsurfaceorigin(w));
}

HDC GetWindowDC(HWND hwnd) {
  Window* w = findwindow(hwnd);
  if (!w) return nullptr;
  // Starts at the window's corner, frame included, and does not cut out the children.
  return newdc(w, windowclip(w), surfaceorigin(w));
}

int ReleaseDC(HWND, HDC dc) {
  if (!dc) return 0;
  // The DC alone identifies its record, so the window argument is not needed. Window DCs are tried
  // first, then those on the scratch surface.
  if (enddc(dc)) return 1;
  if (gdi_dcsurface(dc) == scratchsurface()) {
    gdi_destroysurfacedc(dc);
    return 1;
  }
  return 0;
}

void adddamage(Window* w, const cairo_region_t* surfacearea) {
  Window* top = toplevelof(w);
  cairo_region_union(top->damage, surfacearea);
}

// The damage is emptied even if the window is hidden or has no native window; the drawing itself
// remains on the surface.
void present(Window* top) {
  if (cairo_region_is_empty(top->damage)) return;
  if (isshown(top) && top->native) {
    // Cairo may hold back drawing, so it is completed before the driver reads the surface.
    cairo_surface_flush(top->surface);
    activedriver().present(top->native, top->surface, top->damage);
  }
  cairo_region_destroy(top->damage);
  top->damage = cairo_region_create();
}

void presentall() {
  // Children draw on their top-level's surface, so the top-levels cover them all.
  for (Window* top : userstate().toplevels) present(top);
}

// ---- Colours -------------------------------------------------------------------------------

DWORD GetSysColor(int index) {
  // The position is the COLOR_ index, from 0 to COLOR_INFOBK (24), so the order must not change.
  static const COLORREF colours[] = {
      RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128), RGB(192, 192, 192),
      RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
      RGB(192, 192, 192), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255),
      RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
      RGB(255, 255, 255), RGB(64, 64, 64),    RGB(224, 224, 224), RGB(0, 0, 0),       RGB(255, 255, 225)};
  if (index < 0 || index >= int(sizeof colours / sizeof colours[0])) return 0;
  return colours[index];
}

namespace {

// GDI fills with a system colour brush, (HBRUSH)(COLOR_xxx + 1), in the colours above.
COLORREF syscolourofindex(int index) { return index >= 0 && index <= COLOR_INFOBK ? GetSysColor(index) : CLR_INVALID; }
// Exists for its initialiser, which hands the lookup to GDI during static initialisation; the
// comma operator supplies the value true.
[[maybe_unused]] const bool syscoloursknown = (gdi_setsyscolourlookup(syscolourofindex), true);

}  // namespace

// Brushes are made on first use and then shared by all callers, so they must not be deleted.
HBRUSH GetSysColorBrush(int index) {
  static HBRUSH brushes[32] = {};
  if (index < 0 || index > COLOR_INFOBK) return nullptr;
  if (!brushes[index]) brushes[index] = CreateSolidBrush(GetSysColor(index));
  return brushes[index];
}

// A class background may be a system colour index plus one instead of a brush.
HBRUSH backgroundbrush(HBRUSH classbrush, bool* created) {
  *created = false;
  auto value = reinterpret_cast<uintptr_t>(classbrush);
  // COLOR_BTNFACE is 15, so a class value of 16 gives the brush for index 15. A null brush comes
  // back unchanged, and created stays false because the caller gets nothing to delete.
  if (value > 0 && value <= uintptr_t(COLOR_INFOBK) + 1) return GetSysColorBrush(int(value) - 1);
  return classbrush;
}

// ---- Icons and the frame -------------------------------------------------------------------

namespace {

void fillbox(HDC dc, int l, int t, int r, int b, COLORREF c) {
  HBRUSH br = CreateSolidBrush(c);
  RECT rc{l, t, r, b};
  FillRect(dc, &rc, br);
  DeleteObject(br);
}

// The callback may select other objects but must put back what it found. The old pen and brush
// return before the new ones are deleted, so nothing is deleted while selected.
void shape(HDC dc, COLORREF pen, COLORREF brush, int width, const std::function<void()>& draw) {
  HPEN p = CreatePen(PS_SOLID, width, pen);
  HBRUSH b = CreateSolidBrush(brush);
  HGDIOBJ op = SelectObject(dc, p);
  HGDIOBJ ob = SelectObject(dc, b);
  draw();
  SelectObject(dc, op);
  SelectObject(dc, ob);
  DeleteObject(p);
  DeleteObject(b);
}

HFONT boldfont(int height) {
  static HFONT fonts[64] = {};
  // The height is also the index in the cache, so the limits keep it within the 64 entries. The
  // fonts are kept for later calls.
  height = std::clamp(height, 6, 63);
  if (!fonts[height]) fonts[height] = CreateFontA(height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  return fonts[height];
}

// Puts the DC's font, mode, colour and alignment back, so a caller can draw an icon in the middle
// of its own text output.
void centredtext(HDC dc, int cx, int top, const char* text, COLORREF colour, int height) {
  HGDIOBJ of = SelectObject(dc, boldfont(height));
  int oldmode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldcolour = SetTextColor(dc, colour);
  UINT oldalign = SetTextAlign(dc, TA_CENTER | TA_TOP);
  TextOutA(dc, cx, top, text, int(strlen(text)));
  SetTextAlign(dc, oldalign);
  SetTextColor(dc, oldcolour);
  SetBkMode(dc, oldmode);
  SelectObject(dc, of);
}

void raisedbox(HDC dc, const RECT& r, bool pressed) {
  fillbox(dc, r.left, r.top, r.right, r.bottom, GetSysColor(COLOR_BTNFACE));
  COLORREF light = GetSysColor(pressed ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT);
  COLORREF dark = GetSysColor(pressed ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW);
  fillbox(dc, r.left, r.top, r.right, r.top + 1, light);
  fillbox(dc, r.left, r.top, r.left + 1, r.bottom, light);
  // The dark edges come after the light ones and so own the corners at bottom left and top right.
  fillbox(dc, r.left, r.bottom - 1, r.right, r.bottom, dark);
  fillbox(dc, r.right - 1, r.top, r.right, r.bottom, dark);
}

}  // namespace

// Positions are fractions of the size, so one drawing serves all sizes. At 32 the hand's cross
// runs from 9 to 22 with a pen 3 wide. A number without a case gets the application icon.
void drawstockicon(HDC dc, int x, int y, int size, int stock) {
  int s = size;
  switch (stock) {
    case 32513:  // hand: a red disc with a white cross
      shape(dc, RGB(128, 0, 0), RGB(220, 0, 0), 1, [&] { Ellipse(dc, x, y, x + s, y + s); });
      shape(dc, RGB(255, 255, 255), RGB(255, 255, 255), std::max(1, s / 10), [&] {
        MoveToEx(dc, x + s * 3 / 10, y + s * 3 / 10, nullptr);
        LineTo(dc, x + s * 7 / 10, y + s * 7 / 10);
        MoveToEx(dc, x + s * 7 / 10, y + s * 3 / 10, nullptr);
        LineTo(dc, x + s * 3 / 10, y + s * 7 / 10);
      });
      break;
    case 32514:  // question
    case 32516:  // information
      shape(dc, RGB(0, 0, 128), stock == 32514 ? RGB(255, 255, 255) : RGB(0, 64, 200), 1,
            [&] { Ellipse(dc, x, y, x + s, y + s); });
      centredtext(dc, x + s / 2, y + s / 6, stock == 32514 ? "?" : "i",
                  stock == 32514 ? RGB(0, 0, 160) : RGB(255, 255, 255), s * 3 / 4);
      break;
    case 32515: {  // exclamation: a yellow triangle
      POINT p[3] = {{x + s / 2, y + 1}, {x + s - 1, y + s - 2}, {x, y + s - 2}};
      shape(dc, RGB(0, 0, 0), RGB(255, 220, 0), 1, [&] { Polygon(dc, p, 3); });
      centredtext(dc, x + s / 2, y + s / 4, "!", RGB(0, 0, 0), s * 2 / 3);
      break;
    }
    default:  // the application: a small window
      shape(dc, RGB(0, 0, 0), RGB(255, 255, 255), 1, [&] { Rectangle(dc, x + 1, y + 2, x + s - 1, y + s - 2); });
      fillbox(dc, x + 2, y + 3, x + s - 2, y + 3 + std::max(2, s / 5), RGB(0, 0, 128));
      break;
  }
}

// Returns size * size pixels, row by row from the top, or an empty vector if no DC can be made.
std::vector<uint32_t> stockiconpixels(int stock, int size) {
  std::vector<uint32_t> out;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  // GDI writes opaque pixels only, so what it leaves untouched stays transparent.
  HDC dc = gdi_createsurfacedc(surface, 0, 0, nullptr);
  if (dc) {
    drawstockicon(dc, 0, 0, size, stock);
    gdi_destroysurfacedc(dc);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < size; ++y) {
      // Each row is found through the stride, as Cairo may pad rows beyond their pixels.
      auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
      out.insert(out.end(), row, row + size);
    }
  }
  cairo_surface_destroy(surface);
  return out;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  Icon* i = handleget<Icon>(icon, HandleKind::icon);
  if (!i || !dc) return FALSE;
  drawstockicon(dc, x, y, 32, i->stock);
  return TRUE;
}

int iconstock(HICON icon) {
  Icon* i = handleget<Icon>(icon, HandleKind::icon);
  // For a handle that is no icon, 32512 selects the default case of drawstockicon.
  return i ? i->stock : 32512;
}

// Leaves text colour, background mode and alignment changed on the DC; just the font is put back.
void drawcaptionbar(HDC dc, const RECT& caption, const RECT& icon, int stock, const std::string& title) {
  fillbox(dc, caption.left, caption.top, caption.right, caption.bottom, GetSysColor(COLOR_ACTIVECAPTION));
  if (stock) drawstockicon(dc, icon.left, icon.top, icon.right - icon.left, stock);
  // A caption 18 high gets text 8 high, starting 5 below its top; from a height of 26 on the text
  // stays at 16.
  int th = std::clamp(int(caption.bottom - caption.top) - 10, 8, 16);
  HGDIOBJ of = SelectObject(dc, boldfont(th));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  TextOutA(dc, icon.right + 6, caption.top + (caption.bottom - caption.top - th) / 2, title.c_str(), int(title.size()));
  SelectObject(dc, of);
}

void drawframe(Window* w) {
  // Cleared before the early returns, since a window without a frame would otherwise ask for
  // painting forever.
  w->framedirty = false;
  int l, t, r, b;
  framemargins(w, l, t, r, b);
  if (!l && !t && !r && !b) return;
  int width = windowwidth(w), height = windowheight(w);
  POINT o = surfaceorigin(w);
  cairo_region_t* area = windowclip(w);
  cairo_rectangle_int_t client{o.x + l, o.y + t, std::max(0, width - l - r), std::max(0, height - t - b)};
  // With the client area taken out of the clip, the full-size fills below cannot touch the
  // window's contents.
  cairo_region_subtract_rectangle(area, &client);
  HDC dc = newdc(w, area, o);
  if (!dc) return;
  if (!iscaptioned(w)) {
    shape(dc, RGB(0, 0, 0), RGB(0, 0, 0), 1, [&] {
      // The hollow brush is selected inside the callback because shape has just selected a solid
      // one; it is exchanged back before shape deletes that.
      HGDIOBJ hollow = SelectObject(dc, GetStockObject(NULL_BRUSH));
      Rectangle(dc, 0, 0, width, height);
      SelectObject(dc, hollow);
    });
    enddc(dc);
    return;
  }
  fillbox(dc, 0, 0, width, height, GetSysColor(COLOR_BTNFACE));
  shape(dc, GetSysColor(COLOR_3DDKSHADOW), 0, 1, [&] {
    HGDIOBJ hollow = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 0, 0, width, height);
    SelectObject(dc, hollow);
  });
  RECT caption, icon, minbox, closebox;
  frameparts(w, &caption, &icon, &minbox, &closebox);
  // Without a system menu the stock number is 0, and the caption bar draws no icon.
  drawcaptionbar(dc, caption, icon, (w->style & WS_SYSMENU) ? iconstock(w->icon) : 0, w->text);
  if (w->style & WS_SYSMENU) {
    raisedbox(dc, closebox, false);
    int cx = (closebox.left + closebox.right) / 2, cy = (closebox.top + closebox.bottom) / 2,
        d = (closebox.bottom - closebox.top) / 4;
    // d is a quarter of the button's height: in a box 16 high the cross reaches 4 from the centre
    // each way. The offset shifts the whole cross down and to the right.
    auto cross = [&](int off, COLORREF c) {
      shape(dc, c, 0, 2, [&] {
        MoveToEx(dc, cx - d + off, cy - d + off, nullptr);
        LineTo(dc, cx + d + off, cy + d + off);
        MoveToEx(dc, cx + d + off, cy - d + off, nullptr);
        LineTo(dc, cx - d + off, cy + d + off);
      });
    };
    if (w->noclose) {
      // Disabled: grey, with the light edge of an engraved sign.
      cross(1, GetSysColor(COLOR_BTNHIGHLIGHT));
      // Drawn after the light cross, which then shows just along its lower right side.
      cross(0, GetSysColor(COLOR_GRAYTEXT));
    } else {
      cross(0, RGB(0, 0, 0));
    }
  }
  if (w->style & WS_MINIMIZEBOX) {
    raisedbox(dc, minbox, false);
    int cx = (minbox.left + minbox.right) / 2, d = (minbox.bottom - minbox.top) / 4;
    // A bar 2 * d wide and 2 high: for a button 16 high it is 8 by 2 and ends 4 above the bottom.
    fillbox(dc, cx - d, minbox.bottom - 2 - d, cx + d, minbox.bottom - d, RGB(0, 0, 0));
  }
  // Closing the DC adds the frame's area to the damage, so the next present shows it.
  enddc(dc);
}
