// Probes that look at an X display from outside, as any other client would: for the smoke tests.
#include "platform/backend/x11/x11probe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <cstring>

namespace x11probe {

namespace {

// Xlib's default error handler ends the process. With this one in place, a request on a window
// that has just gone fails with a zero or null result that the probe can test.
int ignoreerrors(Display*, XErrorEvent*) { return 0; }

// One connection for the length of a probe: it closes on every return path. dpy is null when the
// open failed, so the probes test it before any request. The error handler belongs to the process,
// not to the connection, and stays set after the close.
struct Connection {
  Display* dpy;
  explicit Connection(const std::string& name) : dpy(XOpenDisplay(name.c_str())) {
    if (dpy) XSetErrorHandler(ignoreerrors);
  }
  ~Connection() {
    if (dpy) XCloseDisplay(dpy);
  }
};

// Turns each x, y, width, height into left, top, right, bottom: x 10 with width 5 gives right 15.
// count starts at 0, so a null answer gives an empty list.
std::vector<RECT> rectsof(Display* dpy, unsigned long window, int kind) {
  std::vector<RECT> out;
  int count = 0, ordering = 0;
  XRectangle* r = XShapeGetRectangles(dpy, window, kind, &count, &ordering);
  for (int i = 0; i < count; ++i) out.push_back(RECT{r[i].x, r[i].y, r[i].x + r[i].width, r[i].y + r[i].height});
  if (r) XFree(r);
  return out;
}

}  // namespace

bool displayready(const std::string& display) {
  Connection c(display);
  return c.dpy != nullptr;
}

unsigned long findwindow(const std::string& display, const std::string& title) {
  Connection c(display);
  if (!c.dpy) return 0;
  ::Window root, parent, *children = nullptr;
  unsigned n = 0;
  unsigned long found = 0;
  // Only direct children of the root are searched, so a window that a window manager has put
  // inside a frame is not found.
  if (!XQueryTree(c.dpy, DefaultRootWindow(c.dpy), &root, &parent, &children, &n)) return 0;
  for (unsigned i = 0; i < n && !found; ++i) {
    char* name = nullptr;
    XWindowAttributes a;
    // Xlib allocates the name, so it is freed whether or not it matches. The title must match
    // exactly.
    if (XFetchName(c.dpy, children[i], &name) && name) {
      if (title == name && XGetWindowAttributes(c.dpy, children[i], &a) && a.map_state == IsViewable)
        found = children[i];
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

std::vector<unsigned long> stacking(const std::string& display) {
  std::vector<unsigned long> out;
  Connection c(display);
  if (!c.dpy) return out;
  ::Window root, parent, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(c.dpy, DefaultRootWindow(c.dpy), &root, &parent, &children, &n)) return out;
  // XQueryTree lists the children bottom first, and the loop keeps that order.
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    // A window destroyed since the query has no attributes to give and is left out.
    if (XGetWindowAttributes(c.dpy, children[i], &a) && a.map_state == IsViewable) out.push_back(children[i]);
  }
  if (children) XFree(children);
  return out;
}

bool focusnowhere(const std::string& display) {
  Connection c(display);
  if (!c.dpy) return false;
  XSetInputFocus(c.dpy, None, RevertToNone, CurrentTime);
  // Waits until the server has handled the request, so a test can look for the effect right after
  // the return.
  XSync(c.dpy, False);
  return true;
}

bool geometry(const std::string& display, unsigned long window, RECT* rect) {
  Connection c(display);
  XWindowAttributes a;
  if (!c.dpy || !XGetWindowAttributes(c.dpy, window, &a)) return false;
  int x = 0, y = 0;
  ::Window child;
  // The attributes hold a position relative to the parent. Translating the window's own corner (0,
  // 0) gives root coordinates whatever the parent is.
  XTranslateCoordinates(c.dpy, window, DefaultRootWindow(c.dpy), 0, 0, &x, &y, &child);
  *rect = RECT{x, y, x + a.width, y + a.height};
  return true;
}

bool shape(const std::string& display, unsigned long window, std::vector<RECT>* bounding, std::vector<RECT>* input) {
  Connection c(display);
  // Either list may be null when the caller does not want it. True means only that the display
  // opened: a failed shape request leaves an empty list.
  if (!c.dpy) return false;
  if (bounding) *bounding = rectsof(c.dpy, window, ShapeBounding);
  if (input) *input = rectsof(c.dpy, window, ShapeInput);
  return true;
}

bool capture(const std::string& display, unsigned long window, std::vector<uint32_t>* pixels, int* width, int* height) {
  Connection c(display);
  XWindowAttributes a;
  if (!c.dpy || !XGetWindowAttributes(c.dpy, window, &a)) return false;
  // The server refuses this for a window that is not viewable or lies partly off the screen; the
  // null image then leaves the outputs untouched.
  XImage* image = XGetImage(c.dpy, window, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
  if (!image) return false;
  pixels->assign(size_t(a.width) * size_t(a.height), 0);
  // XGetPixel deals with the image's byte order and row padding. The mask drops the top byte:
  // 0xFF123456 becomes 0x00123456.
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x)
      (*pixels)[size_t(y) * size_t(a.width) + size_t(x)] = uint32_t(XGetPixel(image, x, y)) & 0x00FFFFFFu;
  }
  *width = a.width;
  *height = a.height;
  XDestroyImage(image);
  return true;
}

bool viewable(const std::string& display, unsigned long window) {
  Connection c(display);
  XWindowAttributes a;
  // A mapped window inside an unmapped parent is not IsViewable, so it counts as hidden.
  return c.dpy && XGetWindowAttributes(c.dpy, window, &a) && a.map_state == IsViewable;
}

namespace {

// The raw items of a property of the given format; false when it is missing or of another format.
bool readproperty(Display* dpy, unsigned long window, const std::string& property, int wantformat,
                  std::vector<unsigned char>* bytes, unsigned long* count) {
  // True asks for an existing atom only, so looking for an unknown name does not create it on the
  // server.
  Atom name = XInternAtom(dpy, property.c_str(), True);
  if (name == None) return false;
  Atom type;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  // The length counts 32-bit units, so at most 4 MiB are read. A missing property also reports
  // Success, which is why data and format are tested too.
  if (XGetWindowProperty(dpy, window, name, 0, 1 << 20, False, AnyPropertyType, &type, &format, &n, &after, &data) !=
          Success ||
      !data) {
    return false;
  }
  bool ok = format == wantformat;
  if (ok) {
    // Format 32 items come as longs.
    size_t itemsize = format == 32 ? sizeof(long) : size_t(format / 8);
    // The copy is sized in client memory: three format 32 items take 24 bytes where long has 8.
    bytes->assign(data, data + n * itemsize);
    *count = n;
  }
  XFree(data);
  return ok;
}

}  // namespace

std::vector<long> numbers(const std::string& display, unsigned long window, const std::string& property) {
  std::vector<long> out;
  Connection c(display);
  std::vector<unsigned char> bytes;
  unsigned long n = 0;
  if (!c.dpy || !readproperty(c.dpy, window, property, 32, &bytes, &n)) return out;
  out.resize(n);
  memcpy(out.data(), bytes.data(), n * sizeof(long));
  return out;
}

std::string text(const std::string& display, unsigned long window, const std::string& property) {
  Connection c(display);
  std::vector<unsigned char> bytes;
  unsigned long n = 0;
  if (!c.dpy || !readproperty(c.dpy, window, property, 8, &bytes, &n)) return "";
  // Built from the whole range, so zero bytes between the parts of a property such as WM_CLASS are
  // kept.
  return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> atoms(const std::string& display, unsigned long window, const std::string& property) {
  std::vector<std::string> out;
  Connection c(display);
  std::vector<unsigned char> bytes;
  unsigned long n = 0;
  if (!c.dpy || !readproperty(c.dpy, window, property, 32, &bytes, &n)) return out;
  for (unsigned long i = 0; i < n; ++i) {
    long value;
    memcpy(&value, bytes.data() + i * sizeof(long), sizeof value);
    char* name = XGetAtomName(c.dpy, Atom(value));
    // An atom without a name gives an empty string, so the results stay in step with the
    // property's items.
    out.push_back(name ? name : "");
    if (name) XFree(name);
  }
  return out;
}

}  // namespace x11probe
