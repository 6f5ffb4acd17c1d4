// The headless backend: no display; windows live in memory and tests drive input, clock and boxes.
#include "platform/backend/headless/headless.h"

#include <algorithm>

#include "platform/gdi/gdiinternal.h"
#include "platform/testing.h"
#include "platform/user/userinternal.h"

namespace {

// Keeps native windows and cursors as small heap records instead of on a display, so the window
// layer can run with nothing on screen. The functions of the headless namespace feed input into
// the layer through the same userinput_* calls that a real backend uses, and pump() then
// dispatches the resulting messages and presents. Results are read back from the layer's own state
// and surfaces, or from the native record where the desktop's view is wanted. The screen size,
// frame, clock and driver are shared by the whole process, so use() or reset() comes first in a
// test.
struct HeadlessWindow {
  int x = 0, y = 0, width = 1, height = 1;
  bool visible = false;
  DesktopType type = DesktopType::normal;
  std::vector<uint32_t> icon;
  int iconsize = 0;
};

struct HeadlessCursor {
  int stock;
};

class HeadlessDriver : public Driver {
public:
  std::function<bool()> idle;
  int presentcount = 0;
  bool managed = true;

  const char* name() const override { return "headless"; }
  bool windowmanager() const override { return managed; }
  void* createwindow(const DriverWindow& d) override {
    auto* w = new HeadlessWindow();
    w->x = d.x;
    w->y = d.y;
    w->width = d.width;
    w->height = d.height;
    w->type = d.type;
    if (d.icon) {
      // The descriptor only lends its pixels, so they are copied. Widening to size_t before
      // multiplying keeps the product out of int arithmetic.
      w->icon.assign(d.icon, d.icon + size_t(d.iconsize) * size_t(d.iconsize));
      w->iconsize = d.iconsize;
    }
    return w;
  }
  void destroywindow(void* native) override { delete static_cast<HeadlessWindow*>(native); }
  void showwindow(void* native, bool visible) override { static_cast<HeadlessWindow*>(native)->visible = visible; }
  void minimisewindow(void* native) override { static_cast<HeadlessWindow*>(native)->visible = false; }
  void movewindow(void* native, int x, int y, int width, int height) override {
    auto* w = static_cast<HeadlessWindow*>(native);
    w->x = x;
    w->y = y;
    w->width = width;
    w->height = height;
  }
  void raisewindow(void*) override {}
  void focuswindow(void*) override {}
  void grabpointer(void*, bool) override {}
  void settitle(void*, const char*) override {}
  void setshape(void*, const cairo_region_t*) override {}
  // The pixels are not kept here: pixels() reads the layer's surface directly, and only the number
  // of calls is recorded.
  void present(void*, cairo_surface_t*, const cairo_region_t*) override { ++presentcount; }
  void* createcursor(const CursorImage& image) override { return new HeadlessCursor{image.stock}; }
  void destroycursor(void* native) override { delete static_cast<HeadlessCursor*>(native); }
  void setcursor(void*) override {}
  // The timeout is ignored, so a test never sleeps here. Without an idle handler the answer is
  // false, which tells the caller to stop waiting.
  bool wait(int) override { return idle ? idle() : false; }
};

// Gives the active driver if it is a headless one; otherwise it installs a new one, which also
// replaces a backend of another type. hasdriver() is asked first because activedriver() would pick
// a backend itself or end the program.
HeadlessDriver* driver() {
  auto* d = hasdriver() ? dynamic_cast<HeadlessDriver*>(&activedriver()) : nullptr;
  if (!d) installdriver(d = new HeadlessDriver());
  return d;
}

// Accepts a child's handle as well and climbs to its top-level window; null for an unknown handle.
Window* toplevel(HWND hwnd) {
  Window* w = findwindow(hwnd);
  return w ? toplevelof(w) : nullptr;
}

}  // namespace

Driver* newheadlessdriver() { return new HeadlessDriver(); }

namespace headless {

void use() {
  driver();
  reset();
}

// Windows go first, while the driver that made their native objects is still installed. The
// driver's fields are cleared last, so an idle handler of an earlier test cannot run in the next
// one.
void reset() {
  resetuserstate();
  setscreen(1024, 768);
  setframe(6, 32);
  platformtest::resetkernel();
  platformtest::usefakeclock(1000);
  if (HeadlessDriver* d = driver()) {
    d->idle = nullptr;
    d->presentcount = 0;
    d->managed = true;
  }
}

// Changes only the shared numbers; windows that already exist get no notice from here.
void setscreen(int width, int height, int dpix, int dpiy) {
  GdiScreen& s = gdi_screen();
  s.width = width;
  s.height = height;
  s.dpix = dpix;
  s.dpiy = dpiy;
}

void setframe(int dx, int dy) {
  UserState& s = userstate();
  s.framedx = dx;
  s.framedy = dy;
}

void advance(uint32_t ms) { platformtest::advanceclock(ms); }

void setwindowmanager(bool present) { driver()->managed = present; }

void mousemove(int x, int y) { userinput_mouse(InputKind::move, x, y); }

static InputKind kindof(Button b, bool down) {
  switch (b) {
    case right: return down ? InputKind::rightdown : InputKind::rightup;
    case middle: return down ? InputKind::middledown : InputKind::middleup;
    default: return down ? InputKind::leftdown : InputKind::leftup;
  }
}

void mousedown(int x, int y, Button button) { userinput_mouse(kindof(button, true), x, y); }
void mouseup(int x, int y, Button button) { userinput_mouse(kindof(button, false), x, y); }

// The move comes first so that the pointer is already at the point when the button goes down.
// Nothing is dispatched before pump() or a message loop runs.
void click(int x, int y, Button button) {
  mousemove(x, y);
  mousedown(x, y, button);
  mouseup(x, y, button);
}

void key(int vk, bool down) { userinput_key(vk, down); }

void typekey(int vk) {
  key(vk, true);
  key(vk, false);
}

// Drags with the left button. At least one move is made, because steps is also the divisor.
void drag(int fromx, int fromy, int tox, int toy, int steps) {
  steps = std::max(1, steps);
  mousemove(fromx, fromy);
  mousedown(fromx, fromy);
  // Multiplying before dividing keeps the rounding from adding up, and the last step lands exactly
  // on the target: 10 to 20 in 4 steps gives 12, 15, 17, 20.
  for (int i = 1; i <= steps; ++i) mousemove(fromx + (tox - fromx) * i / steps, fromy + (toy - fromy) * i / steps);
  mouseup(tox, toy);
}

void minimise(HWND hwnd) {
  if (Window* w = toplevel(hwnd)) userinput_minimise(w->native);
}

void restore(HWND hwnd) {
  if (Window* w = toplevel(hwnd)) userinput_restore(w->native);
}

void close(HWND hwnd) {
  if (Window* w = toplevel(hwnd)) userinput_close(w->native);
}

void movedbyothers(HWND hwnd, int x, int y) {
  Window* w = toplevel(hwnd);
  if (!w || !w->native) return;
  auto* native = static_cast<HeadlessWindow*>(w->native);
  // The record changes before the layer is told, as on a display, where the window has already
  // moved when the event arrives.
  native->x = x;
  native->y = y;
  userinput_moved(w->native, x, y);
}

// Returns -1, -1 for an unknown handle or a child window. A part that is not listed gets the
// centre of the whole caption.
POINT framepoint(HWND hwnd, int part) {
  Window* w = findwindow(hwnd);
  if (!w || w->parent) return POINT{-1, -1};
  RECT caption, icon, minbox, closebox;
  frameparts(w, &caption, &icon, &minbox, &closebox);
  RECT r = caption;
  if (part == HTSYSMENU) r = icon;
  if (part == HTMINBUTTON) r = minbox;
  if (part == HTCLOSE) r = closebox;
  // Starts the caption area clear of the icon: with icon.right 22 and caption.right 300, the point
  // is at (62 + 300) / 2 = 181 from the window's left edge.
  if (part == HTCAPTION) r.left = icon.right + 40;
  return POINT{w->rect.left + (r.left + r.right) / 2, w->rect.top + (r.top + r.bottom) / 2};
}

POINT clientpoint(HWND hwnd, int x, int y) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  return p;
}

// The limit ends the loop even when handlers keep posting new messages. WM_QUIT counts as one of
// the messages returned.
int pump(int limit) {
  driver();
  int n = 0;
  MSG m;
  while (n < limit && takemessage(&m, nullptr, 0, 0)) {
    ++n;
    if (m.message == WM_QUIT) {
      // The quit message was taken off the queue, so it is posted again for the program's own loop
      // to find. The loop must then stop, or it would take the same message over and over.
      PostQuitMessage(int(m.wParam));
      break;
    }
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  presentall();
  return n;
}

void setidle(std::function<bool()> handler) { driver()->idle = std::move(handler); }

void setresponder(std::function<int(const MessageBoxRecord&)> responder) {
  userstate().responder = std::move(responder);
}

const std::vector<MessageBoxRecord>& boxes() { return userstate().boxes; }

int idlestops() { return userstate().idlestops; }

std::vector<HWND> toplevels() {
  std::vector<HWND> out;
  for (Window* w : userstate().toplevels) {
    if (isshown(w)) out.push_back(w->handle);
  }
  return out;
}

HCURSOR cursor() { return GetCursor(); }

int presents() { return driver()->presentcount; }

// Copies the part that surface and window have in common, since their sizes can differ. An unknown
// handle, a child or a window without a surface gives an empty result and size 0 x 0.
std::vector<uint32_t> pixels(HWND hwnd, int* width, int* height) {
  Window* w = findwindow(hwnd);
  std::vector<uint32_t> out;
  if (!w || w->parent || !w->surface) {
    if (width) *width = 0;
    if (height) *height = 0;
    return out;
  }
  cairo_surface_flush(w->surface);
  int sw = cairo_image_surface_get_width(w->surface), sh = cairo_image_surface_get_height(w->surface);
  int ww = std::min(sw, windowwidth(w)), wh = std::min(sh, windowheight(w));
  int stride = cairo_image_surface_get_stride(w->surface);
  const unsigned char* data = cairo_image_surface_get_data(w->surface);
  out.resize(size_t(ww) * size_t(wh));
  for (int y = 0; y < wh; ++y) {
    // Rows are found by the stride, which can be larger than width * 4.
    auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < ww; ++x) {
      bool inside = !w->shape || cairo_region_contains_point(w->shape, x, y);
      // The top byte serves as the marker for points outside the shape, so it is cleared for the
      // points inside.
      out[size_t(y) * size_t(ww) + size_t(x)] = inside ? (row[x] & 0x00FFFFFFu) : 0xFF000000u;
    }
  }
  if (width) *width = ww;
  if (height) *height = wh;
  return out;
}

// When pixels() has nothing, the size is 0 x 0 and the bounds check turns down every point. A
// value of 0x00112233 becomes RGB(0x11, 0x22, 0x33).
COLORREF pixel(HWND hwnd, int x, int y) {
  int width = 0, height = 0;
  std::vector<uint32_t> p = pixels(hwnd, &width, &height);
  if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
  uint32_t v = p[size_t(y) * size_t(width) + size_t(x)];
  if (v & 0xFF000000u) return CLR_INVALID;
  return RGB(BYTE(v >> 16), BYTE(v >> 8), BYTE(v));
}

bool savepng(HWND hwnd, const std::string& path) {
  int width = 0, height = 0;
  std::vector<uint32_t> p = pixels(hwnd, &width, &height);
  if (width <= 0 || height <= 0) return false;
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  unsigned char* data = cairo_image_surface_get_data(out);
  int stride = cairo_image_surface_get_stride(out);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < width; ++x) {
      uint32_t v = p[size_t(y) * size_t(width) + size_t(x)];
      // The marker becomes full transparency and the rest full opacity: 0x00112233 is written as
      // 0xFF112233. With alpha at 0 or 255 the colours need no premultiplying.
      row[x] = (v & 0xFF000000u) ? 0u : (v | 0xFF000000u);
    }
  }
  // Cairo must be told that the pixels were written behind its back before it uses the surface
  // again.
  cairo_surface_mark_dirty(out);
  bool ok = cairo_surface_write_to_png(out, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(out);
  return ok;
}

std::vector<RECT> shape(HWND hwnd) {
  std::vector<RECT> out;
  Window* w = findwindow(hwnd);
  if (!w || !w->shape) return out;
  for (int i = 0; i < cairo_region_num_rectangles(w->shape); ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(w->shape, i, &r);
    // Right and bottom are exclusive: x 10 with width 5 gives left 10, right 15.
    out.push_back(RECT{r.x, r.y, r.x + r.width, r.y + r.height});
  }
  return out;
}

std::string desktoptype(HWND hwnd) {
  Window* w = findwindow(hwnd);
  if (!w || w->parent || !w->native) return "";
  switch (static_cast<HeadlessWindow*>(w->native)->type) {
    case DesktopType::dialog: return "dialog";
    case DesktopType::splash: return "splash";
    case DesktopType::tooltip: return "tooltip";
    case DesktopType::menu: return "menu";
    default: return "normal";
  }
}

// The size is written even when there is no icon or no top-level window, and is then 0.
std::vector<uint32_t> desktopicon(HWND hwnd, int* size) {
  Window* w = findwindow(hwnd);
  auto* native = w && !w->parent ? static_cast<HeadlessWindow*>(w->native) : nullptr;
  if (size) *size = native ? native->iconsize : 0;
  return native ? native->icon : std::vector<uint32_t>();
}

bool hasshape(HWND hwnd) {
  Window* w = findwindow(hwnd);
  return w && w->shape;
}

}  // namespace headless
