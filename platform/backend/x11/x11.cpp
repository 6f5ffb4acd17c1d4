// The X11 backend: one undecorated X window per top-level, XShape shapes, pixmap cursors, poll().
#include "platform/backend/x11/x11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/backend/driver.h"
#include "platform/gdi/gdiinternal.h"
#include "platform/user.h"
#include "platform/user/userinput.h"

namespace {

// Turns the window layer's requests into Xlib calls, and X events into userinput_* calls. The
// record made for a window is the native pointer the layer holds, and a map from X ids to these
// records leads events back to it. wait() first drains what is queued through handlepending() and
// handle(), and polls the connection only when nothing was there. Request serials stored in the
// record separate the echoes of our own unmaps and placements from changes made by a window
// manager. The driver is built only once the display is open and the shape extension is present.
struct X11Window {
  ::Window id = 0;
  GC gc = nullptr;
  bool popup = false;
  bool visible = false;
  // While set, the next MapNotify counts as a restore by the window manager. showwindow() clears
  // it, so our own mapping is not reported as one.
  bool minimised = false;
  unsigned long unmapserial = 0;  // our last unmap request: its UnmapNotify is no iconify
  unsigned long placeserial = 0;  // our last placement: what came before it is overtaken
};

struct X11Cursor {
  ::Cursor id = 0;
};

// Xlib's default handler ends the process on a protocol error. With this one, a request that
// fails, such as one for a window already gone, is simply dropped; Xlib ignores the return value.
int ignoreerrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

// Takes the keysyms of one key without and with shift and returns its virtual key, or 0 for a key
// that is not mapped. The order of the tests matters: the keypad comes first, then the letters and
// digits of the unshifted level, then the shifted digits.
int x11virtualkey(unsigned long unshifted, unsigned long shifted) {
  KeySym keypad = shifted;
  // Keypad digits sit on the shifted level, while the unshifted one holds Home, Left and so on. A
  // key with XK_KP_7 there gives VK_NUMPAD0 + 7, whatever Num Lock says.
  if (keypad >= XK_KP_0 && keypad <= XK_KP_9) return VK_NUMPAD0 + int(keypad - XK_KP_0);
  KeySym k = unshifted;
  // Both cases give the capital letter, since a virtual key names the key and not the character:
  // XK_c becomes 'C'.
  if (k >= XK_a && k <= XK_z) return 'A' + int(k - XK_a);
  if (k >= XK_A && k <= XK_Z) return 'A' + int(k - XK_A);
  if (k >= XK_0 && k <= XK_9) return '0' + int(k - XK_0);
  // The digit row keeps its keys where the digits need shift (a French keyboard).
  if (shifted >= XK_0 && shifted <= XK_9) return '0' + int(shifted - XK_0);
  if (k >= XK_F1 && k <= XK_F12) return VK_F1 + int(k - XK_F1);
  switch (k) {
    case XK_Return:
    case XK_KP_Enter: return VK_RETURN;
    case XK_Escape: return VK_ESCAPE;
    case XK_Tab:
    case XK_ISO_Left_Tab: return VK_TAB;
    case XK_space: return VK_SPACE;
    case XK_BackSpace: return VK_BACK;
    case XK_Delete: return VK_DELETE;
    case XK_Shift_L:
    case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L: return VK_MENU;
    case XK_Left: return VK_LEFT;
    case XK_Right: return VK_RIGHT;
    case XK_Up: return VK_UP;
    case XK_Down: return VK_DOWN;
    case XK_Home: return VK_HOME;
    case XK_End: return VK_END;
    case XK_Prior: return VK_PRIOR;
    case XK_Next: return VK_NEXT;
    default: return 0;
  }
}

namespace {

// Looks up fixed levels instead of applying the event's modifiers, so press and release of a key
// give the same code even if shift changed in between.
int virtualkey(XKeyEvent* e) { return x11virtualkey(XLookupKeysym(e, 0), XLookupKeysym(e, 1)); }

class X11Driver : public Driver {
public:
  explicit X11Driver(Display* d) : dpy(d) {
    // The handler holds for the whole process and is set before the first request of this driver.
    XSetErrorHandler(ignoreerrors);
    screen = DefaultScreen(dpy);
    root = RootWindow(dpy, screen);
    protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
    deletewindow = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    motifhints = XInternAtom(dpy, "_MOTIF_WM_HINTS", False);
    netname = XInternAtom(dpy, "_NET_WM_NAME", False);
    utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    netstate = XInternAtom(dpy, "_NET_WM_STATE", False);
    above = XInternAtom(dpy, "_NET_WM_STATE_ABOVE", False);
    netpid = XInternAtom(dpy, "_NET_WM_PID", False);
    neticon = XInternAtom(dpy, "_NET_WM_ICON", False);
    nettype = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE", False);
    const char* types[] = {"_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_WINDOW_TYPE_SPLASH",
                           "_NET_WM_WINDOW_TYPE_TOOLTIP", "_NET_WM_WINDOW_TYPE_POPUP_MENU"};
    for (int i = 0; i < 5; ++i) typeatoms[i] = XInternAtom(dpy, types[i], False);
    char host[256] = {};
    // One byte of the zeroed buffer is held back, so a host name that gets cut off still ends in a
    // zero.
    if (gethostname(host, sizeof host - 1) == 0) hostname = host;
    // True means the atom is not created: if no client ever made it, no window manager that
    // announces itself has run. The answer is taken once here, so a window manager started later
    // is not noticed.
    Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", True);
    if (check != None) {
      Atom type;
      int format;
      unsigned long n, after;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(dpy, root, check, 0, 1, False, XA_WINDOW, &type, &format, &n, &after, &data) == Success &&
          data) {
        wmrunning = n > 0;
        XFree(data);
      }
    }
    // Only the size is taken from the display; the resolution in dpi stays as it was.
    GdiScreen& s = gdi_screen();
    s.width = DisplayWidth(dpy, screen);
    s.height = DisplayHeight(dpy, screen);
  }

  // Destroys the windows the layer still had, and closes the connection last because the calls
  // before need it.
  ~X11Driver() override {
    for (auto& [id, w] : windows) {
      XFreeGC(dpy, w->gc);
      XDestroyWindow(dpy, id);
      delete w;
    }
    XCloseDisplay(dpy);
  }

  const char* name() const override { return "x11"; }
  bool windowmanager() const override { return wmrunning; }

  void* createwindow(const DriverWindow& d) override {
    XSetWindowAttributes a{};
    a.override_redirect = d.popup ? True : False;
    // With no background the server does not paint the window before we do, and the gravity below
    // keeps the old pixels at the top left when the size changes. Together they avoid flicker.
    a.background_pixmap = None;
    a.bit_gravity = NorthWestGravity;
    a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                   KeyReleaseMask | StructureNotifyMask | FocusChangeMask;
    unsigned long mask = CWOverrideRedirect | CWBackPixmap | CWBitGravity | CWEventMask;
    // setcursor() reaches only the windows that exist when it is called, so a new one has to pick
    // up the current cursor here.
    if (currentcursor) {
      a.cursor = currentcursor;
      mask |= CWCursor;
    }
    ::Window id = XCreateWindow(dpy, root, d.x, d.y, unsigned(std::max(1, d.width)), unsigned(std::max(1, d.height)), 0,
                                CopyFromParent, InputOutput, CopyFromParent, mask, &a);
    auto* w = new X11Window();
    w->id = id;
    w->popup = d.popup;
    w->gc = XCreateGC(dpy, id, 0, nullptr);
    // Asks for a message when the user closes the window; without it a window manager may cut the
    // connection instead. handle() turns that message into userinput_close().
    XSetWMProtocols(dpy, id, &deletewindow, 1);
    long hints[5] = {2, 0, 0, 0, 0};  // decorations: none; the layer draws the frame itself
    XChangeProperty(dpy, id, motifhints, motifhints, 32, PropModeReplace, reinterpret_cast<unsigned char*>(hints), 5);
    XSizeHints size{};
    // Marks the position as chosen, so that a window manager keeps it instead of placing the
    // window itself.
    size.flags = USPosition | PPosition;
    size.x = d.x;
    size.y = d.y;
    XSetWMNormalHints(dpy, id, &size);
    XWMHints wm{};
    wm.flags = InputHint;
    wm.input = True;
    XSetWMHints(dpy, id, &wm);
    XClassHint cls{const_cast<char*>("zemu"), const_cast<char*>("Zemu")};
    XSetClassHint(dpy, id, &cls);
    setdesktopproperties(id, d);
    // The state may be written straight into the property only while the window is not yet mapped.
    // A popup has no window manager to read it.
    if (d.topmost && !d.popup)
      XChangeProperty(dpy, id, netstate, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&above), 1);
    windows[id] = w;
    settitle(w, d.title);
    return w;
  }

  // The record leaves the map first, so events still queued for this id find nothing in handle()
  // and cannot reach the deleted record.
  void destroywindow(void* native) override {
    auto* w = static_cast<X11Window*>(native);
    windows.erase(w->id);
    XFreeGC(dpy, w->gc);
    XDestroyWindow(dpy, w->id);
    XFlush(dpy);
    delete w;
  }

  void showwindow(void* native, bool visible) override {
    auto* w = static_cast<X11Window*>(native);
    w->visible = visible;
    w->minimised = false;
    if (visible) {
      XMapRaised(dpy, w->id);
    } else {
      // NextRequest() is the serial of the very next request, so nothing may come between it and
      // the unmap. If it is 120, the UnmapNotify carrying 120 is our own, and a later one with 135
      // can be the window manager's.
      w->unmapserial = NextRequest(dpy);
      XUnmapWindow(dpy, w->id);
    }
  }

  void minimisewindow(void* native) override {
    auto* w = static_cast<X11Window*>(native);
    // Set before the request, so the UnmapNotify it causes is not reported back as a minimise from
    // outside.
    w->minimised = true;
    // Iconifying is a request to the window manager. With none running, or for a popup it does not
    // manage, nobody would carry it out, so the window is unmapped instead.
    if (wmrunning && !w->popup) {
      XIconifyWindow(dpy, w->id, screen);
    } else {
      w->unmapserial = NextRequest(dpy);
      XUnmapWindow(dpy, w->id);
    }
  }

  void movewindow(void* native, int x, int y, int width, int height) override {
    auto* w = static_cast<X11Window*>(native);
    // Must stand directly before the move, as with the unmap serial. A ConfigureNotify with a
    // lower serial describes a place this move has replaced, and reporting it would throw the
    // layer back to old coordinates.
    w->placeserial = NextRequest(dpy);
    // X refuses a width or height of 0, so both are at least 1.
    XMoveResizeWindow(dpy, w->id, x, y, unsigned(std::max(1, width)), unsigned(std::max(1, height)));
  }

  void raisewindow(void* native) override { XRaiseWindow(dpy, static_cast<X11Window*>(native)->id); }

  // Does nothing for hidden windows and popups.
  void focuswindow(void* native) override {
    auto* w = static_cast<X11Window*>(native);
    if (!w->visible || w->popup) return;
    // Lets the server work through a map request sent just before, so the state read next is
    // current. Focusing a window that is not viewable is an error in X, hence the check.
    XSync(dpy, False);
    XWindowAttributes a;
    if (XGetWindowAttributes(dpy, w->id, &a) && a.map_state == IsViewable)
      XSetInputFocus(dpy, w->id, RevertToParent, CurrentTime);
  }

  void grabpointer(void* native, bool on) override {
    if (!on) {
      XUngrabPointer(dpy, CurrentTime);
    } else {
      // With owner events off, pointer events are all reported to this window, even over our other
      // ones. That does no harm because handle() uses root coordinates.
      XGrabPointer(dpy, static_cast<X11Window*>(native)->id, False,
                   ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync, GrabModeAsync, None,
                   currentcursor, CurrentTime);
    }
    XFlush(dpy);
  }

  // Writes the title twice: the old WM_NAME for simple tools, and the property that is declared as
  // UTF-8.
  void settitle(void* native, const char* title) override {
    auto* w = static_cast<X11Window*>(native);
    XStoreName(dpy, w->id, title);
    XChangeProperty(dpy, w->id, netname, utf8, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(title),
                    int(strlen(title)));
  }

  // Sets the bounding shape, which cuts what is seen, and the input shape, which cuts where the
  // pointer hits, so clicks outside the shape reach what lies below. An empty region is not the
  // same as null: it leaves nothing visible.
  void setshape(void* native, const cairo_region_t* shape) override {
    auto* w = static_cast<X11Window*>(native);
    if (!shape) {
      XShapeCombineMask(dpy, w->id, ShapeBounding, 0, 0, None, ShapeSet);
      XShapeCombineMask(dpy, w->id, ShapeInput, 0, 0, None, ShapeSet);
      return;
    }
    int n = cairo_region_num_rectangles(shape);
    // One element is kept even for an empty region, so data() is a real pointer while n stays 0.
    std::vector<XRectangle> rects(size_t(std::max(n, 1)));
    for (int i = 0; i < n; ++i) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(shape, i, &r);
      rects[size_t(i)] = XRectangle{short(r.x), short(r.y), static_cast<unsigned short>(r.width),
                                    static_cast<unsigned short>(r.height)};
    }
    // YXBanded promises the server that the rectangles are sorted in rows from top to bottom and
    // left to right, so they must be passed in the order the region gives them.
    XShapeCombineRectangles(dpy, w->id, ShapeBounding, 0, 0, rects.data(), n, ShapeSet, YXBanded);
    XShapeCombineRectangles(dpy, w->id, ShapeInput, 0, 0, rects.data(), n, ShapeSet, YXBanded);
  }

  void present(void* native, cairo_surface_t* surface, const cairo_region_t* area) override {
    auto* w = static_cast<X11Window*>(native);
    int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    // The image only wraps the surface's memory, so nothing is copied here. The stride is passed
    // on because rows can be padded.
    XImage* image = XCreateImage(dpy, DefaultVisual(dpy, screen), unsigned(DefaultDepth(dpy, screen)), ZPixmap, 0,
                                 reinterpret_cast<char*>(cairo_image_surface_get_data(surface)), unsigned(width),
                                 unsigned(height), 32, cairo_image_surface_get_stride(surface));
    if (!image) return;
    cairo_rectangle_int_t bounds{0, 0, width, height};
    cairo_region_t* clip = cairo_region_copy(area);
    // Keeps XPutImage from reading past the surface: with a surface 200 wide, an area from x 180
    // with width 50 shrinks to width 20. The work is done on a copy because the area belongs to
    // the caller.
    cairo_region_intersect_rectangle(clip, &bounds);
    for (int i = 0; i < cairo_region_num_rectangles(clip); ++i) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(clip, i, &r);
      XPutImage(dpy, w->id, w->gc, image, r.x, r.y, r.x, r.y, unsigned(r.width), unsigned(r.height));
    }
    cairo_region_destroy(clip);
    image->data = nullptr;  // the surface keeps its pixels
    XDestroyImage(image);
    XFlush(dpy);
  }

  void* createcursor(const CursorImage& image) override {
    auto* c = new X11Cursor();
    if (image.stock) {
      // The stock numbers not listed below, the arrow's 32512 among them, get this arrow.
      unsigned shape = XC_left_ptr;
      switch (image.stock) {
        case 32513: shape = XC_xterm; break;
        case 32514: shape = XC_watch; break;
        case 32515: shape = XC_crosshair; break;
        case 32649: shape = XC_hand2; break;
        default: break;
      }
      c->id = XCreateFontCursor(dpy, shape);
      return c;
    }
    // Rows are padded to whole bytes: a width of 33 takes 5 bytes.
    int rowbytes = (image.width + 7) / 8;
    size_t bytes = size_t(rowbytes) * size_t(image.height);
    std::vector<char> source(bytes), mask(bytes);
    // The planes have the leftmost pixel in the high bit, X bitmaps in the low one, so each byte
    // is mirrored: 0xB0 becomes 0x0D.
    auto reverse = [](uint8_t b) {
      uint8_t r = 0;
      for (int i = 0; i < 8; ++i) r = uint8_t(r | (((b >> i) & 1) << (7 - i)));
      return r;
    };
    // Source picks white or black, mask picks the pixels that show. AND 0x0F with XOR 0x30 gives
    // source 0x30 and mask 0xF0 before mirroring: two black pixels, two white, four transparent.
    for (size_t i = 0; i < bytes; ++i) {
      uint8_t a = image.andplane[i], x = image.xorplane[i];
      // AND 0 XOR 1 white, AND 0 XOR 0 black, AND 1 XOR 0 transparent (AND 1 XOR 1 shows black).
      source[i] = char(reverse(uint8_t(~a & x)));
      mask[i] = char(reverse(uint8_t(~a | x)));
    }
    Pixmap s = XCreateBitmapFromData(dpy, root, source.data(), unsigned(image.width), unsigned(image.height));
    Pixmap m = XCreateBitmapFromData(dpy, root, mask.data(), unsigned(image.width), unsigned(image.height));
    XColor white{}, black{};
    white.red = white.green = white.blue = 0xFFFF;
    white.flags = black.flags = DoRed | DoGreen | DoBlue;
    // Source bits that are 1 take the first colour, so white must come before black.
    c->id = XCreatePixmapCursor(dpy, s, m, &white, &black, unsigned(image.hotx), unsigned(image.hoty));
    // The cursor no longer needs its pixmaps once it has been made.
    XFreePixmap(dpy, s);
    XFreePixmap(dpy, m);
    return c;
  }

  void destroycursor(void* native) override {
    auto* c = static_cast<X11Cursor*>(native);
    // A cursor in use is taken off the windows first; otherwise currentcursor would hold a freed
    // id and hand it to the next window or pointer grab.
    if (currentcursor == c->id) setcursor(nullptr);
    XFreeCursor(dpy, c->id);
    delete c;
  }

  // One cursor holds for all windows of the program. Null undefines it, and the windows then show
  // their parent's cursor.
  void setcursor(void* native) override {
    ::Cursor id = native ? static_cast<X11Cursor*>(native)->id : None;
    if (id == currentcursor) return;
    currentcursor = id;
    for (auto& [wid, w] : windows) {
      if (id) {
        XDefineCursor(dpy, wid, id);
      } else {
        XUndefineCursor(dpy, wid);
      }
    }
    XFlush(dpy);
  }

  // Returns true even after a timeout, because a display can still bring input later; false would
  // make the caller stop waiting.
  bool wait(int timeoutms) override {
    // Xlib may already have read events into its own queue, where poll() cannot see them. Polling
    // first could sleep with input at hand.
    if (handlepending()) return true;
    // Buffered requests must go out before sleeping, or the screen would stay behind and the
    // replies we wait for would never come.
    XFlush(dpy);
    pollfd p{ConnectionNumber(dpy), POLLIN, 0};
    poll(&p, 1, timeoutms < 0 ? -1 : timeoutms);
    handlepending();
    return true;
  }

private:
  Display* dpy;
  int screen = 0;
  ::Window root = 0;
  Atom protocols, deletewindow, motifhints, netname, utf8, netstate, above, netpid, neticon, nettype;
  Atom typeatoms[5];
  std::string hostname;
  bool wmrunning = false;
  ::Cursor currentcursor = None;
  // Both are set while events are handled and used once the queue is empty, so a burst of focus
  // events leads to one decision.
  bool focuschanged = false, keyboardgrabbed = false;
  std::map<::Window, X11Window*> windows;

  // Who made the window (process and machine), what it is for and its icon, for the desktop's tools.
  void setdesktopproperties(::Window id, const DriverWindow& d) {
    if (!hostname.empty()) {
      // Xlib allocates the property's value, so it is freed here after use.
      char* names[1] = {const_cast<char*>(hostname.c_str())};
      XTextProperty machine;
      if (XStringListToTextProperty(names, 1, &machine)) {
        XSetWMClientMachine(dpy, id, &machine);
        XFree(machine.value);
      }
    }
    long pid = long(getpid());
    XChangeProperty(dpy, id, netpid, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&pid), 1);
    // Indexed by the enum's value: typeatoms must keep the order of DesktopType, and a new kind
    // needs an entry and a larger count there.
    Atom type = typeatoms[int(d.type)];
    XChangeProperty(dpy, id, nettype, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&type), 1);
    if (d.icon && d.iconsize > 0) {
      // Format 32 properties travel as longs: width, height, then the pixels.
      size_t n = size_t(d.iconsize) * size_t(d.iconsize);
      // A 16 x 16 icon gives 2 + 256 = 258 entries.
      std::vector<long> data{long(d.iconsize), long(d.iconsize)};
      for (size_t i = 0; i < n; ++i) data.push_back(long(d.icon[i]));
      XChangeProperty(dpy, id, neticon, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(data.data()),
                      int(data.size()));
    }
  }

  // Null for windows that are not ours and for those already destroyed.
  X11Window* find(::Window id) {
    auto it = windows.find(id);
    return it == windows.end() ? nullptr : it->second;
  }

  // Handles events until none is pending and returns whether there were any.
  bool handlepending() {
    bool any = false;
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      any = true;
      handle(e);
    }
    if (focuschanged) {
      // Keys released while the keyboard is elsewhere never reach us: let them go now.
      focuschanged = false;
      ::Window focus = None;
      int revert = 0;
      XGetInputFocus(dpy, &focus, &revert);
      // If the focus only went to another of our windows, key releases still arrive and held keys
      // stay down. After a grab they are let go even if the focus is back, since a release may
      // have gone to the grabber.
      if (keyboardgrabbed || !find(focus)) userinput_keysreleased();
      keyboardgrabbed = false;
    }
    return any;
  }

  // The record can be null when an event outlives its window, so the cases that use it test it
  // first. Mouse and key events go by screen position and do not need it.
  void handle(XEvent& e) {
    X11Window* w = find(e.xany.window);
    switch (e.type) {
      case Expose:
        if (w) userinput_expose(w, e.xexpose.x, e.xexpose.y, e.xexpose.width, e.xexpose.height);
        break;
      case ButtonPress:
      case ButtonRelease: {
        bool down = e.type == ButtonPress;
        InputKind kind;
        switch (e.xbutton.button) {
          case Button1: kind = down ? InputKind::leftdown : InputKind::leftup; break;
          case Button2: kind = down ? InputKind::middledown : InputKind::middleup; break;
          case Button3: kind = down ? InputKind::rightdown : InputKind::rightup; break;
          // Other buttons, the wheel's among them, are dropped.
          default: return;
        }
        userinput_mouse(kind, e.xbutton.x_root, e.xbutton.y_root);
        break;
      }
      case MotionNotify: userinput_mouse(InputKind::move, e.xmotion.x_root, e.xmotion.y_root); break;
      case KeyPress:
      case KeyRelease: {
        int vk = virtualkey(&e.xkey);
        if (!vk) break;
        // XPeekEvent() would block on an empty queue, so the count is checked first; this mode
        // also reads what has already arrived. A release at time 5000 followed by a press of the
        // same key at 5000 is dropped, and the press then goes through as a repeat.
        if (e.type == KeyRelease && XEventsQueued(dpy, QueuedAfterReading)) {
          // An automatic repeat comes as release + press at the same time: keep the key down.
          XEvent next;
          XPeekEvent(dpy, &next);
          if (next.type == KeyPress && next.xkey.time == e.xkey.time && next.xkey.keycode == e.xkey.keycode) break;
        }
        // Updates the pointer position before the key is passed on.
        userinput_pointer(e.xkey.x_root, e.xkey.y_root);
        userinput_key(vk, e.type == KeyPress);
        break;
      }
      case ClientMessage:
        if (w && e.xclient.message_type == protocols && Atom(e.xclient.data.l[0]) == deletewindow) userinput_close(w);
        break;
      case MapNotify:
        // Only a window marked as minimised is reported, so the MapNotify of an ordinary show
        // stays silent.
        if (w && w->minimised) {
          w->minimised = false;
          userinput_restore(w);
        }
        break;
      case UnmapNotify:
        // Only the window manager iconifies: never a popup, and not an unmap of our own that a
        // show right after it (a tip hidden and shown again) has already overtaken.
        if (w && !w->popup && w->visible && !w->minimised && e.xunmap.serial > w->unmapserial) {
          w->minimised = true;  // the window manager iconified it
          userinput_minimise(w);
        }
        break;
      case FocusOut:
        // These two details do not mean that the keyboard left the window: one tells of a move to
        // a child window, the other of focus that follows the pointer.
        if (w && e.xfocus.detail != NotifyInferior && e.xfocus.detail != NotifyPointer) {
          focuschanged = true;
          if (e.xfocus.mode == NotifyGrab) keyboardgrabbed = true;  // a window manager's key binding
        }
        break;
      case ConfigureNotify: {
        // Whoever moved it (a window manager, another client, ourselves), the layer learns where
        // the window is; what our own later placement overtakes is no news.
        if (!w || e.xconfigure.serial < w->placeserial) break;
        // An event sent by a window manager already holds root coordinates, so it is used as it
        // is. A real one may say 4, 24 inside a frame whose inner corner is at 100, 100;
        // translating the window's origin gives 104, 124.
        int x = e.xconfigure.x, y = e.xconfigure.y;
        if (!e.xconfigure.send_event) {
          // A real event is relative to the parent, which a window manager may have put around us.
          ::Window child;
          if (!XTranslateCoordinates(dpy, w->id, root, 0, 0, &x, &y, &child)) break;
        }
        userinput_moved(w, x, y);
        break;
      }
      default: break;
    }
  }
};

}  // namespace

// Returns null without a display or without the shape extension, which setshape() depends on. On
// success the driver owns the connection and closes it when deleted.
Driver* newx11driver() {
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return nullptr;
  int event, error;
  if (!XShapeQueryExtension(dpy, &event, &error)) {
    XCloseDisplay(dpy);
    return nullptr;
  }
  return new X11Driver(dpy);
}

// The new driver is installed only once it exists, so on failure the one in place stays untouched.
bool usex11() {
  Driver* x = newx11driver();
  if (!x) return false;
  installdriver(x);
  return true;
}
