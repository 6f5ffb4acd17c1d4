// Window classes and windows: creation, destruction, showing, placing, texts, shapes, focus.
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/charset.h"
#include "platform/gdi/gdiinternal.h"
#include "platform/user/userinternal.h"

// Kept until exit on purpose: global destructors of the program may still touch windows.
UserState& userstate() {
  static UserState* state = new UserState();
  static bool builtins = false;
  if (!builtins) {
    // The flag is set before the call because registerbuiltinclasses calls userstate itself. With
    // the order reversed, that inner call would register again without end.
    builtins = true;
    registerbuiltinclasses();
  }
  return *state;
}

// Gives null once a handle's window is gone. A Window pointer does not survive a message, since
// the handler may destroy the window; code that sends one keeps the HWND and looks it up again.
Window* findwindow(HWND hwnd) { return handleget<Window>(hwnd, HandleKind::window); }

Window* toplevelof(Window* w) {
  while (w && w->parent) w = w->parent;
  return w;
}

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the comparison asks for both: a window
// with a plain border is not captioned. Children do not count as captioned whatever their style.
bool iscaptioned(const Window* w) { return !w->parent && (w->style & WS_CAPTION) == WS_CAPTION; }

// Popups without a caption (splash, tips, menus) never take the focus.
bool takesfocus(const Window* w) {
  const Window* top = w;
  while (top->parent) top = top->parent;
  // A child is judged by its top-level, so a button inside a captionless popup cannot take the
  // focus either.
  return !(top->style & WS_POPUP) || iscaptioned(top);
}

bool isshown(const Window* w) {
  for (; w; w = w->parent) {
    if (!(w->style & WS_VISIBLE)) return false;
    // A minimised top-level hides its whole tree although its WS_VISIBLE bit stays set.
    if (!w->parent && w->iconic) return false;
  }
  return true;
}

// The margins turn a window's size into its client size. With the default frame of 6 and 32, a
// captioned 400 x 300 window has a client area of 388 x 262: 400 - 6 - 6 and 300 - 32 - 6.
void framemargins(const Window* w, int& left, int& top, int& right, int& bottom) {
  if (iscaptioned(w)) {
    const UserState& s = userstate();
    left = right = bottom = s.framedx;
    top = s.framedy;
  } else if (w->style & WS_BORDER) {
    left = top = right = bottom = 1;
  } else {
    left = top = right = bottom = 0;
  }
}

// An inverted rectangle counts as empty, so callers can rely on a size of zero or more.
int windowwidth(const Window* w) { return std::max<LONG>(0, w->rect.right - w->rect.left); }
int windowheight(const Window* w) { return std::max<LONG>(0, w->rect.bottom - w->rect.top); }

// Works with clientsurfaceorigin by mutual recursion, one parent per round, until the top-level
// ends it at (0, 0). A child at (10, 20) in a captioned window with the default frame starts at
// (16, 52) on the surface.
POINT surfaceorigin(const Window* w) {
  if (!w->parent) return POINT{0, 0};
  POINT p = clientsurfaceorigin(w->parent);
  return POINT{p.x + w->rect.left, p.y + w->rect.top};
}

POINT clientsurfaceorigin(const Window* w) {
  POINT p = surfaceorigin(w);
  int l, t, r, b;
  framemargins(w, l, t, r, b);
  return POINT{p.x + l, p.y + t};
}

POINT clientscreenorigin(const Window* w) {
  const Window* top = w;
  while (top->parent) top = top->parent;
  POINT p = clientsurfaceorigin(w);
  // The surface begins at the top-level's own corner, so adding its screen position is enough. A
  // captioned window at (100, 100) with the default frame has its client origin at (106, 132).
  return POINT{p.x + top->rect.left, p.y + top->rect.top};
}

static void clientsize(const Window* w, int& width, int& height) {
  int l, t, r, b;
  framemargins(w, l, t, r, b);
  // A window smaller than its frame has an empty client area, not a negative one.
  width = std::max(0, windowwidth(w) - l - r);
  height = std::max(0, windowheight(w) - t - b);
}

// ---- Classes -------------------------------------------------------------------------------

static WindowClass* findclass(const char* name) {
  if (!name) return nullptr;
  for (auto& c : userstate().classes) {
    if (strcasecmp(c.name.c_str(), name) == 0) return &c;
  }
  return nullptr;
}

static ATOM addclass(const WindowClass& wc) {
  // Returns 0 for an empty name, a missing procedure or a name already taken in whatever case, the
  // built-in ones included.
  if (wc.name.empty() || !wc.proc || findclass(wc.name.c_str())) return 0;
  auto& classes = userstate().classes;
  classes.push_back(wc);
  // The number comes from the count after the insertion: with the two built-in classes present,
  // the first class of the program gets 0xC003. It is not stored, and findclass goes by name.
  return ATOM(0xC000 + classes.size());
}

ATOM RegisterClassA(const WNDCLASSA* wc) {
  // A class name given as an atom instead of a string is refused, because reading it as text would
  // follow a small integer as a pointer.
  if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName)) return 0;
  WindowClass c;
  c.name = wc->lpszClassName;
  c.style = wc->style;
  c.proc = wc->lpfnWndProc;
  c.instance = wc->hInstance;
  c.icon = c.smallicon = wc->hIcon;
  c.cursor = wc->hCursor;
  c.background = wc->hbrBackground;
  return addclass(c);
}

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName)) return 0;
  WindowClass c;
  c.name = wc->lpszClassName;
  c.style = wc->style;
  c.proc = wc->lpfnWndProc;
  c.instance = wc->hInstance;
  c.icon = wc->hIcon;
  // Without a small icon the caption uses the large one.
  c.smallicon = wc->hIconSm ? wc->hIconSm : wc->hIcon;
  c.cursor = wc->hCursor;
  c.background = wc->hbrBackground;
  return addclass(c);
}

BOOL UnregisterClassA(LPCSTR classname, HINSTANCE) {
  WindowClass* c = findclass(classname);
  // Built-in classes stay. Windows of a removed class keep working, because creation copied the
  // procedure, style, cursor, brush and icons into them.
  if (!c || c->builtin) return FALSE;
  auto& classes = userstate().classes;
  classes.erase(classes.begin() + (c - classes.data()));
  return TRUE;
}

// Pushes straight into the list and marks the classes as built in, which shields them from
// UnregisterClassA and resetuserstate. Nothing would register them a second time.
void registerbuiltinclasses() {
  WindowClass button;
  button.name = "button";
  button.proc = buttonproc;
  button.builtin = true;
  button.style = CS_HREDRAW | CS_VREDRAW;
  // Win32 lets a class name a system colour in place of a brush, as the colour index plus one, so
  // that index 0 differs from no brush.
  button.background = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1));
  // The copy also takes over the button's style, background and built-in flag.
  WindowClass label = button;
  label.name = "static";
  label.proc = staticproc;
  auto& classes = userstate().classes;
  classes.push_back(button);
  classes.push_back(label);
}

// ---- Stacking ------------------------------------------------------------------------------

// Puts a top-level at the top of its band (ordinary windows below the topmost ones).
static void raisetoplevel(Window* w) {
  auto& list = userstate().toplevels;
  // Removing the window before choosing its place keeps it in the list once. With T topmost,
  // raising A in the order A, B, T gives B, A, T; without topmost windows it goes to the end.
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
  auto at = list.end();
  if (!w->topmost) {
    at = std::find_if(list.begin(), list.end(), [](const Window* o) { return o->topmost; });
  }
  list.insert(at, w);
  // A hidden or minimised window changes its place in the list alone; the display is not asked to
  // raise it.
  if (w->native && isshown(w)) {
    activedriver().raisewindow(w->native);
    keeptopmostabove(w);
  }
}

// A display raises a window above everything, popups included: put the topmost ones back on top.
void keeptopmostabove(const Window* raised) {
  if (!raised || raised->parent || raised->topmost) return;
  // The list runs from bottom to top, so raising in this order keeps the topmost windows stacked
  // among themselves as before.
  for (Window* o : userstate().toplevels) {
    if (o->topmost && o->native && isshown(o)) activedriver().raisewindow(o->native);
  }
}

// ---- Creation ------------------------------------------------------------------------------

static void newsurface(Window* w) {
  // The least size is 1 x 1, the same limit that resizesurface compares with, so an empty window
  // is not given a new surface at each call.
  w->surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, windowwidth(w)), std::max(1, windowheight(w)));
}

void resizesurface(Window* top) {
  int width = std::max(1, windowwidth(top)), height = std::max(1, windowheight(top));
  if (top->surface && cairo_image_surface_get_width(top->surface) == width &&
      cairo_image_surface_get_height(top->surface) == height)
    return;
  cairo_surface_t* old = top->surface;
  newsurface(top);
  // The old pixels are carried over because SetWindowPos may invalidate just the newly uncovered
  // strip; the rest must still be there. SOURCE replaces the pixels instead of blending them.
  if (old) {
    cairo_t* cr = cairo_create(top->surface);
    cairo_set_source_surface(cr, old, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(old);
  }
}

constexpr int desktopiconsize = 32;

// What a top-level is for the desktop: captioned popups are dialogs (the message box); of the
// other popups, those that ask to stay on top are splash screens and the rest tips.
static DesktopType desktoptypeof(const Window* w, const WindowClass& c) {
  // An internal class that states its purpose overrides the guess from styles.
  if (c.hasdesktoptype) return c.desktoptype;
  if (!(w->style & WS_POPUP)) return DesktopType::normal;
  if (iscaptioned(w)) return DesktopType::dialog;
  return (w->exstyle & WS_EX_TOPMOST) ? DesktopType::splash : DesktopType::tooltip;
}

// Builds the window hidden, makes its handle, puts it in its parent's or the top-level list, sends
// WM_CREATE and shows it last. Returns null for an unknown class, for a child without a live
// parent, when WM_CREATE answers -1, or when a handler destroys the window on the way.
HWND CreateWindowExA(DWORD exstyle, LPCSTR classname, LPCSTR title, DWORD style, int x, int y, int width, int height,
                     HWND parenthandle, HMENU menu, HINSTANCE instance, LPVOID param) {
  UserState& s = userstate();
  // This points into the class list, and a WM_CREATE handler may register classes, so it must not
  // be used after that message.
  WindowClass* c = findclass(classname);
  if (!c) return nullptr;
  Window* parent = nullptr;
  // For other windows the parent handle is passed on in the CREATESTRUCTA and has no further
  // effect here.
  if (style & WS_CHILD) {
    parent = findwindow(parenthandle);
    if (!parent) return nullptr;
  }
  // The default in x decides for both coordinates and y is then ignored; likewise the default
  // width also sets the height.
  if (x == CW_USEDEFAULT) x = y = 100;
  if (width == CW_USEDEFAULT) {
    width = 400;
    height = 300;
  }
  auto* w = new Window();
  w->classname = c->name;
  w->classstyle = c->style;
  w->proc = c->proc;
  w->classcursor = c->cursor;
  w->background = c->background;
  w->icon = c->smallicon;
  w->largeicon = c->icon ? c->icon : c->smallicon;
  // WS_VISIBLE is held back so that ShowWindow at the end finds a hidden window and does the full
  // work of showing it. If the bit were already set, setvisible would return at once.
  w->style = style & ~DWORD(WS_VISIBLE);
  w->exstyle = exstyle;
  w->text = title ? title : "";
  w->parent = parent;
  // For a child, the menu argument carries its control id, as in Win32.
  w->id = parent ? int(reinterpret_cast<intptr_t>(menu)) : 0;
  w->instance = instance;
  w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
  w->invalid = cairo_region_create();
  w->damage = cairo_region_create();
  w->framedirty = true;
  w->handle = handlemake<HWND>(HandleKind::window, w);
  HWND handle = w->handle;
  if (parent) {
    parent->children.push_back(w);
  } else {
    // Captionless popups join the topmost band even without WS_EX_TOPMOST.
    w->topmost = (exstyle & WS_EX_TOPMOST) || ((style & WS_POPUP) && !iscaptioned(w));
    newsurface(w);
    DriverWindow desc;
    desc.x = w->rect.left;
    desc.y = w->rect.top;
    desc.width = std::max(1, width);
    desc.height = std::max(1, height);
    desc.popup = (style & WS_POPUP) && !iscaptioned(w);
    desc.topmost = w->topmost;
    // The description holds bare pointers into this string and the icon pixels below, so both must
    // live until createwindow returns.
    std::string utf8 = cp1252toutf8(w->text);
    desc.title = utf8.c_str();
    desc.type = desktoptypeof(w, *c);
    // The class's large icon; a captioned window without one shows the application's, as its caption does.
    std::vector<uint32_t> icon;
    if (w->largeicon || iscaptioned(w)) icon = stockiconpixels(iconstock(w->largeicon), desktopiconsize);
    if (!icon.empty()) {
      desc.icon = icon.data();
      desc.iconsize = desktopiconsize;
    }
    w->native = activedriver().createwindow(desc);
    // Appended first, then moved to its place in its band. As the window is still hidden,
    // raisetoplevel asks nothing of the display.
    s.toplevels.push_back(w);
    raisetoplevel(w);
  }
  invalidateall(w, true);

  CREATESTRUCTA cs{};
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parenthandle;
  // The handler gets the position and size with defaults already filled in, but the style as
  // requested, WS_VISIBLE included.
  cs.cx = width;
  cs.cy = height;
  cs.x = x;
  cs.y = y;
  cs.style = LONG(style);
  cs.lpszName = title;
  cs.lpszClass = classname;
  cs.dwExStyle = exstyle;
  LRESULT r = SendMessageA(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
  if (!findwindow(handle)) return nullptr;
  if (r == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
  return findwindow(handle) ? handle : nullptr;
}

// ---- Destruction ---------------------------------------------------------------------------

static bool isdescendant(Window* w, HWND of) {
  for (Window* p = w; p; p = p->parent) {
    if (p->handle == of) return true;
  }
  return false;
}

// Releases the window without sending messages. It must leave its parent's or the top-level list
// here, because the callers' loops free the last entry until the list is empty.
static void freewindow(Window* w) {
  UserState& s = userstate();
  // The handle stops resolving first; its value still serves below to clear timers, queued
  // messages, focus, capture and activation that refer to it.
  handletake<Window>(w->handle, HandleKind::window);
  if (w->parent) {
    auto& siblings = w->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
  } else {
    s.toplevels.erase(std::remove(s.toplevels.begin(), s.toplevels.end(), w), s.toplevels.end());
  }
  s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(), [w](const Timer& t) { return t.hwnd == w->handle; }),
                 s.timers.end());
  removewindowmessages(w->handle);
  if (s.focus == w->handle) s.focus = nullptr;
  if (s.capture == w->handle) s.capture = nullptr;
  if (s.active == w->handle) s.active = nullptr;
  // SetWindowRgn handed this region over to the window, so it goes with it.
  if (w->shapehandle) DeleteObject(w->shapehandle);
  if (w->shape) cairo_region_destroy(w->shape);
  cairo_region_destroy(w->invalid);
  cairo_region_destroy(w->damage);
  if (w->surface) cairo_surface_destroy(w->surface);
  if (w->native) activedriver().destroywindow(w->native);
  delete w;
}

static void uncover(Window* w) {
  // What a vanishing child covered must be painted again by its parent.
  if (!w->parent || !isshown(w->parent)) return;
  cairo_rectangle_int_t r{w->rect.left, w->rect.top, windowwidth(w), windowheight(w)};
  cairo_region_t* area = cairo_region_create_rectangle(&r);
  invalidatewindow(w->parent, area, true, true);
  cairo_region_destroy(area);
}

// Sends WM_DESTROY to the parent while its children still exist, then destroys the children from
// the top down, sends WM_NCDESTROY and frees the memory. Returns FALSE for a dead handle or a
// window whose destruction is already under way.
BOOL DestroyWindow(HWND hwnd) {
  Window* w = findwindow(hwnd);
  if (!w || w->destroying) return FALSE;
  // Set before any handler runs, so that a DestroyWindow from inside WM_DESTROY returns instead of
  // starting over.
  w->destroying = true;
  hideiconstrip(w);
  if (!(w = findwindow(hwnd))) return TRUE;
  UserState& s = userstate();
  if (!w->parent && w->native && (w->style & WS_VISIBLE)) activedriver().showwindow(w->native, false);
  if (w->parent && (w->style & WS_VISIBLE)) uncover(w);
  // The focus is dropped without WM_KILLFOCUS, for the window itself or a child inside it.
  if (s.focus && findwindow(s.focus) && isdescendant(findwindow(s.focus), hwnd)) s.focus = nullptr;
  SendMessageA(hwnd, WM_DESTROY, 0, 0);
  while ((w = findwindow(hwnd)) && !w->children.empty()) {
    Window* child = w->children.back();
    // Such a child is being destroyed further up the call stack. DestroyWindow would refuse it and
    // leave it in the list, so going on would loop forever.
    if (child->destroying) break;
    DestroyWindow(child->handle);
  }
  SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
  w = findwindow(hwnd);
  if (!w) return TRUE;
  while (!w->children.empty()) freewindow(w->children.back());
  freewindow(w);
  return TRUE;
}

void destroyallwindows() {
  UserState& s = userstate();
  while (!s.toplevels.empty()) {
    Window* w = s.toplevels.back();
    // DestroyWindow refuses a window already being destroyed. It is then freed directly, because
    // otherwise the list would not shrink and the loop would not end.
    if (!DestroyWindow(w->handle) && findwindow(w->handle)) {
      while (!w->children.empty()) freewindow(w->children.back());
      freewindow(w);
    }
  }
}

BOOL IsWindow(HWND hwnd) { return findwindow(hwnd) != nullptr; }

// ---- Showing -------------------------------------------------------------------------------

void activatewindow(Window* top) {
  UserState& s = userstate();
  if (!top || top->parent || !takesfocus(top)) return;
  // The active handle is recorded before SetFocus runs, so SetFocus finds it in place and does not
  // ask the display a second time.
  if (s.active != top->handle) {
    s.active = top->handle;
    if (top->native) activedriver().focuswindow(top->native);
  }
  Window* f = findwindow(s.focus);
  // A focus already inside this top-level stays where it is, for instance on one of its buttons.
  if (!f || toplevelof(f) != top) SetFocus(top->handle);
}

static void setvisible(Window* w, bool visible) {
  // Nothing is sent or repainted when the state does not change, so repeated calls cost little.
  if (bool(w->style & WS_VISIBLE) == visible) return;
  HWND h = w->handle;
  // The message goes out before the style bit changes, so the handler still sees the old
  // visibility.
  SendMessageA(h, WM_SHOWWINDOW, visible, 0);
  if (!(w = findwindow(h))) return;
  if (visible) {
    w->style |= WS_VISIBLE;
    invalidateall(w, true);
    w->internalpaint = true;
    if (!w->parent && w->native && !w->iconic) {
      activedriver().showwindow(w->native, true);
      keeptopmostabove(w);
      // The whole surface counts as not yet presented, because the display has just begun to show
      // the window.
      cairo_rectangle_int_t r{0, 0, windowwidth(w), windowheight(w)};
      cairo_region_union_rectangle(w->damage, &r);
    } else if (!w->parent && w->native && !activedriver().windowmanager()) {
      showiconstrip(w);  // shown again while minimised
    }
  } else {
    if (!w->parent) hideiconstrip(w);
    if (!(w = findwindow(h))) return;
    if (w->parent) uncover(w);
    w->style &= ~DWORD(WS_VISIBLE);
    if (!w->parent && w->native) activedriver().showwindow(w->native, false);
    UserState& s = userstate();
    Window* f = findwindow(s.focus);
    // SetFocus sends WM_KILLFOCUS, whose handler may destroy the window; from here on the handle
    // is used, not the pointer.
    if (f && isdescendant(f, h)) SetFocus(nullptr);
    if (s.active == h) s.active = nullptr;
  }
}

static void minimise(Window* w) {
  if (w->parent || w->iconic) return;
  HWND h = w->handle;
  // The rectangle is left as it is, so restore can bring the window back at its old place and
  // size.
  w->iconic = true;
  w->style |= WS_MINIMIZE;
  if (w->native) {
    activedriver().minimisewindow(w->native);
    if (!activedriver().windowmanager()) showiconstrip(w);
    if (!(w = findwindow(h))) return;
  }
  UserState& s = userstate();
  Window* f = findwindow(s.focus);
  if (f && toplevelof(f) == w) SetFocus(nullptr);
  if (s.active == h) s.active = nullptr;
  // The client size is sent as zero, though the stored rectangle still holds the real one.
  SendMessageA(h, WM_SIZE, SIZE_MINIMIZED, 0);
}

static void restore(Window* w) {
  if (w->parent || !w->iconic) return;
  HWND h = w->handle;
  // The strip goes first, and the window is looked up again before its state changes.
  hideiconstrip(w);
  if (!(w = findwindow(h))) return;
  w->iconic = false;
  w->style &= ~DWORD(WS_MINIMIZE);
  if (w->native && (w->style & WS_VISIBLE)) {
    activedriver().showwindow(w->native, true);
    keeptopmostabove(w);
  }
  // Both steps are needed: the contents are to be painted again, and the full surface is to be
  // presented again.
  invalidateall(w, true);
  cairo_rectangle_int_t r{0, 0, windowwidth(w), windowheight(w)};
  cairo_region_union_rectangle(w->damage, &r);
  int cw, ch;
  clientsize(w, cw, ch);
  SendMessageA(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(cw), WORD(ch)));
}

// Returns whether the window was visible before, by its own style bit: a minimised window counts
// as visible. A maximise request is handled as a plain restore.
BOOL ShowWindow(HWND hwnd, int command) {
  Window* w = findwindow(hwnd);
  if (!w) return FALSE;
  BOOL was = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  switch (command) {
    case SW_HIDE: setvisible(w, false); break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      setvisible(w, true);
      if ((w = findwindow(hwnd))) minimise(w);
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
    case SW_SHOWMAXIMIZED: {
      // Remembered before restore clears it, so that a window coming back from its minimised state
      // is activated even though it was visible.
      bool iconic = w->iconic;
      setvisible(w, true);
      if ((w = findwindow(hwnd))) restore(w);
      if ((!was || iconic) && (w = findwindow(hwnd)) && !w->parent) activatewindow(w);
      break;
    }
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA: setvisible(w, true); break;
    default:  // SW_SHOW and the rest
      setvisible(w, true);
      // Only a window that appears takes the activation: the game shows its visible window again
      // at every paint, and that must not take the keyboard from an open message box.
      if (!was && (w = findwindow(hwnd)) && !w->parent && !w->iconic) activatewindow(w);
      break;
  }
  return was;
}

BOOL IsWindowVisible(HWND hwnd) {
  Window* w = findwindow(hwnd);
  return w && isshown(w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  Window* w = findwindow(hwnd);
  return w && w->iconic ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = findwindow(hwnd);
  if (!w) return FALSE;
  BOOL wasdisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  // Equal means that the window already is in the wanted state; no message is sent then.
  if (bool(enable) == !wasdisabled) return wasdisabled;
  if (enable) {
    w->style &= ~DWORD(WS_DISABLED);
  } else {
    w->style |= WS_DISABLED;
    UserState& s = userstate();
    // A disabled window gives up the mouse capture. The message follows after the style has
    // changed, so the handler sees the new state.
    if (s.capture == hwnd) s.capture = nullptr;
  }
  SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasdisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = findwindow(hwnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
  Window* w = findwindow(hwnd);
  if (!w) return FALSE;
  // The frame is painted before the client area, and the window is looked up in between.
  // Presenting below happens even when no paint was due, so earlier drawing reaches the screen
  // too.
  if (isshown(w) && (needspaint(w))) {
    if (w->framedirty) SendMessageA(hwnd, WM_NCPAINT, 1, 0);
    if ((w = findwindow(hwnd)) && needspaint(w)) SendMessageA(hwnd, WM_PAINT, 0, 0);
  }
  // What is painted now is seen now, as a notice shown before a long task must be.
  if ((w = findwindow(hwnd))) present(toplevelof(w));
  return TRUE;
}

// ---- Placing -------------------------------------------------------------------------------

BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int width, int height, UINT flags) {
  Window* w = findwindow(hwnd);
  if (!w) return FALSE;
  RECT old = w->rect;
  RECT r = old;
  if (!(flags & SWP_NOMOVE)) {
    // The far edges are worked out while left and top still hold the old values. Moving a window
    // that spans 10 to 110 to x = 50 gives a right edge of 50 + 100 = 150.
    r.right = x + (r.right - r.left);
    r.bottom = y + (r.bottom - r.top);
    r.left = x;
    r.top = y;
  }
  if (!(flags & SWP_NOSIZE)) {
    r.right = r.left + std::max(0, width);
    r.bottom = r.top + std::max(0, height);
  }
  bool moved = r.left != old.left || r.top != old.top;
  bool sized = (r.right - r.left) != (old.right - old.left) || (r.bottom - r.top) != (old.bottom - old.top);
  if (moved || sized) {
    // Must run before the rectangle changes, because it invalidates the area that the child covers
    // until now.
    if (w->parent && (w->style & WS_VISIBLE)) uncover(w);
    int oldwidth, oldheight;
    clientsize(w, oldwidth, oldheight);
    w->rect = r;
    if (!w->parent) {
      if (sized) resizesurface(w);
      if (w->native)
        activedriver().movewindow(w->native, r.left, r.top, std::max(1, windowwidth(w)), std::max(1, windowheight(w)));
    }
    // A child shares its parent's surface, so even a plain move means painting it at the new
    // place. A top-level that just moves keeps its pixels.
    if (w->parent || (sized && (w->classstyle & (CS_HREDRAW | CS_VREDRAW)))) {
      invalidateall(w, true);
    } else if (sized) {
      // Without the redraw class styles only what the new size uncovers needs painting.
      w->framedirty = true;
      int width, height;
      clientsize(w, width, height);
      // If the client grows from 300 x 200 to 350 x 200, the strip from x = 300 to 350 remains. If
      // it shrinks, nothing remains.
      cairo_rectangle_int_t all{0, 0, width, height}, kept{0, 0, oldwidth, oldheight};
      cairo_region_t* fresh = cairo_region_create_rectangle(&all);
      cairo_region_subtract_rectangle(fresh, &kept);
      invalidatewindow(w, fresh, true, true);
      cairo_region_destroy(fresh);
    }
  }
  // Top-levels react to the three special values alone; another window's handle as the position
  // leaves the order unchanged, and so does a request for a child.
  if (!(flags & SWP_NOZORDER) && !w->parent) {
    if (after == HWND_TOPMOST) w->topmost = true;
    if (after == HWND_NOTOPMOST) w->topmost = false;
    if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) raisetoplevel(w);
  }
  if (moved) {
    // The packing keeps the low 16 bits of each coordinate: a left edge of -5 travels as 0xFFFB,
    // which reads back as -5 when taken as a signed short.
    SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(WORD(r.left), WORD(r.top)));
  }
  // The WM_MOVE handler may have destroyed the window, hence the new lookup before WM_SIZE.
  if (sized && (w = findwindow(hwnd))) {
    int cw, ch;
    clientsize(w, cw, ch);
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(cw), WORD(ch)));
  }
  if (!(w = findwindow(hwnd))) return TRUE;
  if (flags & SWP_SHOWWINDOW) {
    bool was = (w->style & WS_VISIBLE) != 0;
    setvisible(w, true);
    if (!was && !(flags & SWP_NOACTIVATE) && (w = findwindow(hwnd)) && !w->parent && !w->iconic) activatewindow(w);
  } else if (flags & SWP_HIDEWINDOW) {
    setvisible(w, false);
  }
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
  // HWND_TOP is a null handle as well, so without SWP_NOZORDER this null would raise the window.
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  Window* w = findwindow(hwnd);
  if (!w || !rect) return FALSE;
  if (!w->parent) {
    *rect = w->rect;
  } else {
    // A child's rectangle is relative to its parent's client area, so that area's screen origin is
    // added to all four edges.
    POINT p = clientscreenorigin(w->parent);
    *rect = RECT{p.x + w->rect.left, p.y + w->rect.top, p.x + w->rect.right, p.y + w->rect.bottom};
  }
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  Window* w = findwindow(hwnd);
  if (!w || !rect) return FALSE;
  int cw, ch;
  clientsize(w, cw, ch);
  *rect = RECT{0, 0, cw, ch};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  Window* w = findwindow(hwnd);
  if (!w || !point) return FALSE;
  // The point (5, 5) in a captioned window at (100, 100) with the default frame becomes (111,
  // 137).
  POINT o = clientscreenorigin(w);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  Window* w = findwindow(hwnd);
  if (!w || !point) return FALSE;
  POINT o = clientscreenorigin(w);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

// Gives null for a top-level even if a parent handle was passed at its creation, since that is not
// kept.
HWND GetParent(HWND hwnd) {
  Window* w = findwindow(hwnd);
  return w && w->parent ? w->parent->handle : nullptr;
}

HWND GetDlgItem(HWND parent, int id) {
  Window* w = findwindow(parent);
  if (!w) return nullptr;
  // Looks at direct children, from the bottom of the stack up; with a duplicate id the lowest one
  // is found.
  for (Window* c : w->children) {
    if (c->id == id) return c->handle;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = findwindow(hwnd);
  return w ? w->id : 0;
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
  Window* w = findwindow(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE: return LONG_PTR(w->style);
    case GWL_EXSTYLE: return LONG_PTR(w->exstyle);
    case GWLP_ID: return w->id;
    case GWLP_USERDATA: return w->userdata;
    default: return 0;
  }
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  Window* w = findwindow(hwnd);
  if (!w) return 0;
  LONG_PTR old = GetWindowLongPtrA(hwnd, index);
  // Changes the stored value and nothing else: no message, no repaint and no showing or hiding
  // follows from new style bits. An unknown index leaves the window as it was.
  switch (index) {
    case GWL_STYLE: w->style = DWORD(value); break;
    case GWL_EXSTYLE: w->exstyle = DWORD(value); break;
    case GWLP_ID: w->id = int(value); break;
    case GWLP_USERDATA: w->userdata = value; break;
    default: return 0;
  }
  return old;
}

// ---- Texts ---------------------------------------------------------------------------------

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
  if (!findwindow(hwnd)) return FALSE;
  // The text goes through the window procedure as WM_SETTEXT, with null sent as an empty string,
  // whereas GetWindowTextA reads the stored text directly.
  return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
  Window* w = findwindow(hwnd);
  if (!buffer || size <= 0) return 0;
  // The buffer is emptied before the window is checked, so the caller gets a valid string even for
  // a dead handle.
  buffer[0] = 0;
  if (!w) return 0;
  // One byte is kept for the terminator: with a size of 5, "Window" is cut to "Wind" and the
  // result is 4.
  size_t n = std::min(w->text.size(), size_t(size - 1));
  memcpy(buffer, w->text.data(), n);
  buffer[n] = 0;
  return int(n);
}

int GetWindowTextLengthA(HWND hwnd) {
  Window* w = findwindow(hwnd);
  return w ? int(w->text.size()) : 0;
}

// ---- Shape ---------------------------------------------------------------------------------

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  Window* w = findwindow(hwnd);
  if (!w) return 0;
  const cairo_region_t* rects = region ? gdi_regionrects(region) : nullptr;
  if (region && !rects) return 0;
  cairo_region_t* shape = rects ? cairo_region_copy(rects) : nullptr;
  // Compared before the old shape is destroyed. An equal shape still replaces the handle, but the
  // display is not told and nothing is presented again.
  bool same = (!shape && !w->shape) || (shape && w->shape && cairo_region_equal(shape, w->shape));
  // The old region is deleted unless the caller passed that same handle again, which would leave
  // the window with a dead one.
  if (w->shapehandle && w->shapehandle != region) DeleteObject(w->shapehandle);
  w->shapehandle = region;
  if (w->shape) cairo_region_destroy(w->shape);
  w->shape = shape;
  if (!same) {
    if (!w->parent && w->native) activedriver().setshape(w->native, w->shape);
    if (redraw) {
      Window* top = toplevelof(w);
      POINT o = surfaceorigin(w);
      // Damage is kept per top-level in surface coordinates, so a child's area is shifted by its
      // origin there.
      cairo_rectangle_int_t r{o.x, o.y, windowwidth(w), windowheight(w)};
      cairo_region_union_rectangle(top->damage, &r);
    }
  }
  return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
  Window* w = findwindow(hwnd);
  const cairo_region_t* target = region ? gdi_regionrects(region) : nullptr;
  if (!w || !w->shape || !target) return RGN_ERROR;
  // The caller's region receives a copy made through a temporary one, so the window's own handle
  // is not given away.
  HRGN copy = gdi_regionfromcairo(w->shape);
  int kind = CombineRgn(region, copy, nullptr, RGN_COPY);
  DeleteObject(copy);
  return kind;
}

// ---- Focus ---------------------------------------------------------------------------------

HWND GetFocus() {
  UserState& s = userstate();
  if (s.focus && !findwindow(s.focus)) s.focus = nullptr;
  return s.focus;
}

// Null takes the focus from the program's windows. A dead, disabled or captionless popup target
// gets null back, and the present focus stays.
HWND SetFocus(HWND hwnd) {
  UserState& s = userstate();
  HWND old = GetFocus();
  if (hwnd) {
    Window* w = findwindow(hwnd);
    if (!w || !takesfocus(w) || (w->style & WS_DISABLED)) return nullptr;
  }
  if (old == hwnd) return old;
  // Stored before WM_KILLFOCUS, so that GetFocus inside the handler already names the new window.
  s.focus = hwnd;
  if (old) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // The WM_KILLFOCUS handler may have moved the focus or destroyed the target, which clears it;
  // then WM_SETFOCUS must not follow.
  if (hwnd && s.focus == hwnd) {
    Window* top = toplevelof(findwindow(hwnd));
    if (top && s.active != top->handle) {
      s.active = top->handle;
      if (top->native) activedriver().focuswindow(top->native);
    }
    SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  }
  return old;
}

HWND GetActiveWindow() {
  UserState& s = userstate();
  if (s.active && !findwindow(s.active)) s.active = nullptr;
  return s.active;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND SetCapture(HWND hwnd) {
  UserState& s = userstate();
  HWND old = GetCapture();
  // A handle without a live window clears the capture. The window that loses it gets no message
  // from here.
  s.capture = findwindow(hwnd) ? hwnd : nullptr;
  return old;
}

BOOL ReleaseCapture() {
  userstate().capture = nullptr;
  return TRUE;
}

HWND GetCapture() {
  UserState& s = userstate();
  if (s.capture && !findwindow(s.capture)) s.capture = nullptr;
  return s.capture;
}

// ---- Hit tests -----------------------------------------------------------------------------

void frameparts(const Window* top, RECT* caption, RECT* icon, RECT* minbox, RECT* closebox) {
  const UserState& s = userstate();
  int width = windowwidth(top);
  int dx = s.framedx, dy = s.framedy;
  // With the default frame and a width of 400, the caption spans (6, 3) to (394, 30), the icon
  // (28, 8) to (44, 24), the close box (369, 6) to (392, 27) and the minimise box (344, 6) to
  // (367, 27). The least sizes keep the parts from collapsing in a very low frame.
  int captop = std::min(3, dy / 4), capbottom = std::max(captop + 1, dy - 2);
  int caph = capbottom - captop;
  if (caption) *caption = RECT{dx, captop, std::max(dx, width - dx), capbottom};
  int is = std::min(16, caph);
  if (icon) {
    int ix = dx + 22, iy = captop + (caph - is) / 2;
    *icon = RECT{ix, iy, ix + is, iy + is};
  }
  int bh = std::max(4, caph - 6), bw = bh + 2;
  int by = captop + (caph - bh) / 2;
  RECT close{width - dx - 2 - bw, by, width - dx - 2, by + bh};
  RECT min{close.left - 2 - bw, by, close.left - 2, by + bh};
  if (closebox) *closebox = close;
  if (minbox) *minbox = min;
}

// Right and bottom edges are outside, so neighbouring rectangles do not both claim a point.
static bool inrect(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

int framehittest(const Window* top, int wx, int wy) {
  int l, t, r, b;
  framemargins(top, l, t, r, b);
  if (wx >= l && wy >= t && wx < windowwidth(top) - r && wy < windowheight(top) - b) return HTCLIENT;
  if (!iscaptioned(top)) return HTBORDER;
  RECT caption, icon, minbox, closebox;
  frameparts(top, &caption, &icon, &minbox, &closebox);
  // The boxes and the icon lie within the caption, so they are tested before it. Where the style
  // lacks one of them, its place acts as caption.
  if ((top->style & WS_SYSMENU) && inrect(closebox, wx, wy)) return HTCLOSE;
  if ((top->style & WS_MINIMIZEBOX) && inrect(minbox, wx, wy)) return HTMINBUTTON;
  if ((top->style & WS_SYSMENU) && inrect(icon, wx, wy)) return HTSYSMENU;
  if (inrect(caption, wx, wy)) return HTCAPTION;
  return HTBORDER;
}

static bool inshape(const Window* w, int wx, int wy) {
  if (wx < 0 || wy < 0 || wx >= windowwidth(w) || wy >= windowheight(w)) return false;
  return !w->shape || cairo_region_contains_point(w->shape, wx, wy);
}

// Statics let the mouse through to their parent, as disabled and hidden children do.
static bool mousetransparent(const Window* c) {
  return !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED) || strcasecmp(c->classname.c_str(), "static") == 0;
}

// Searches from the topmost window down, then descends from parent to child to the innermost one
// hit. The code is written just when a window is returned.
Window* hittest(int x, int y, int* code) {
  UserState& s = userstate();
  for (auto it = s.toplevels.rbegin(); it != s.toplevels.rend(); ++it) {
    Window* top = *it;
    if (!isshown(top)) continue;
    int wx = x - top->rect.left, wy = y - top->rect.top;
    // A point in a cut-out part of the shape falls through to the window below.
    if (!inshape(top, wx, wy)) continue;
    // A disabled top-level swallows the point, so a window beneath it does not receive clicks
    // meant for it.
    if (top->style & WS_DISABLED) return nullptr;
    int ht = framehittest(top, wx, wy);
    if (ht != HTCLIENT) {
      *code = ht;
      return top;
    }
    Window* w = top;
    for (;;) {
      POINT o = clientscreenorigin(w);
      int cx = x - o.x, cy = y - o.y;
      Window* hit = nullptr;
      // Children are also tried from top to bottom, and the first that takes the point wins where
      // they overlap.
      for (auto c = w->children.rbegin(); c != w->children.rend(); ++c) {
        Window* child = *c;
        if (mousetransparent(child)) continue;
        if (inshape(child, cx - child->rect.left, cy - child->rect.top)) {
          hit = child;
          break;
        }
      }
      if (!hit) break;
      w = hit;
    }
    *code = HTCLIENT;
    return w;
  }
  return nullptr;
}

HWND WindowFromPoint(POINT point) {
  int code = 0;
  Window* w = hittest(point.x, point.y, &code);
  return w ? w->handle : nullptr;
}

void resetuserstate() {
  // The windows go first, since their handlers still run and may post messages or set timers; the
  // clearing below removes those too.
  destroyallwindows();
  UserState& s = userstate();
  auto& classes = s.classes;
  // The built-in classes must stay, because userstate registers them once per run.
  classes.erase(std::remove_if(classes.begin(), classes.end(), [](const WindowClass& c) { return !c.builtin; }),
                classes.end());
  s.posted.clear();
  s.input.clear();
  s.timers.clear();
  s.quitposted = false;
  s.quitcode = 0;
  s.focus = s.capture = s.active = nullptr;
  memset(s.keydown, 0, sizeof s.keydown);
  memset(s.keypressed, 0, sizeof s.keypressed);
  s.cursorpos = POINT{0, 0};
  s.cursor = nullptr;
  releasecursornatives();
  s.buttons = 0;
  s.responder = nullptr;
  s.boxes.clear();
  s.idlestops = 0;
}
