// Cursors, icons and the screen's metrics.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/gdi/gdiinternal.h"
#include "platform/user/userinternal.h"

namespace {

// LoadCursorA asks this before it touches the map, so an unknown id leaves no empty entry behind.
bool knownstockcursor(int id) { return id == 32512 || id == 32513 || id == 32514 || id == 32515 || id == 32649; }
bool knownstockicon(int id) { return id >= 32512 && id <= 32516; }

// Stock objects are shared: every load of one name gives the same handle.
std::map<int, HCURSOR>& stockcursors() {
  // Allocated once and not deleted, so the map is not torn down by static destructors at exit.
  static auto* map = new std::map<int, HCURSOR>();
  return *map;
}

// Every cursor alive, so that a change of backend can take back what the old one made.
std::vector<Cursor*>& livecursors() {
  static auto* list = new std::vector<Cursor*>();
  return *list;
}

std::map<int, HICON>& stockicons() {
  static auto* map = new std::map<int, HICON>();
  return *map;
}

}  // namespace

HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) {
  // A predefined name is a small integer carried in the pointer. A real string is refused here,
  // before the pointer is cut down to an int.
  if (!IS_INTRESOURCE(name)) return nullptr;
  int id = int(reinterpret_cast<uintptr_t>(name));
  if (!knownstockcursor(id)) return nullptr;
  // The reference points into the map: the first request creates a null entry, which is filled
  // through h below, and later requests return the same handle.
  HCURSOR& h = stockcursors()[id];
  if (!h) {
    auto* c = new Cursor();
    c->stock = id;
    c->image.stock = id;
    livecursors().push_back(c);
    h = handlemake<HCURSOR>(HandleKind::cursor, c);
  }
  return h;
}

HCURSOR CreateCursor(HINSTANCE, int hotx, int hoty, int width, int height, const void* andplane, const void* xorplane) {
  if (width <= 0 || height <= 0 || width > 256 || height > 256 || !andplane || !xorplane) return nullptr;
  auto* c = new Cursor();
  // Bytes in one plane at one bit per pixel: 32 by 32 takes 4 bytes a row and 128 in all. The
  // caller must supply that many in each plane.
  size_t bytes = size_t((width + 7) / 8) * size_t(height);
  c->andplane.assign(static_cast<const uint8_t*>(andplane), static_cast<const uint8_t*>(andplane) + bytes);
  c->xorplane.assign(static_cast<const uint8_t*>(xorplane), static_cast<const uint8_t*>(xorplane) + bytes);
  c->image.width = width;
  c->image.height = height;
  c->image.hotx = hotx;
  c->image.hoty = hoty;
  // The image points into the cursor's own copies. These vectors must not be resized later,
  // because SetCursor may build the native cursor from them long after this call.
  c->image.andplane = c->andplane.data();
  c->image.xorplane = c->xorplane.data();
  livecursors().push_back(c);
  return handlemake<HCURSOR>(HandleKind::cursor, c);
}

// The native cursor is made when the cursor is first shown and then kept. Null is valid and clears
// the cursor, while a handle that is no live cursor leaves the current one in place.
HCURSOR SetCursor(HCURSOR cursor) {
  UserState& s = userstate();
  HCURSOR old = GetCursor();
  Cursor* c = handleget<Cursor>(cursor, HandleKind::cursor);
  if (cursor && !c) return old;
  s.cursor = cursor;
  if (c && !c->native) c->native = activedriver().createcursor(c->image);
  activedriver().setcursor(c ? c->native : nullptr);
  return old;
}

HCURSOR GetCursor() {
  UserState& s = userstate();
  // A current cursor whose handle no longer resolves is forgotten here, so callers get null in
  // place of a dead handle.
  if (s.cursor && !handleget<Cursor>(s.cursor, HandleKind::cursor)) s.cursor = nullptr;
  return s.cursor;
}

BOOL DestroyCursor(HCURSOR cursor) {
  Cursor* c = handleget<Cursor>(cursor, HandleKind::cursor);
  if (!c) return FALSE;
  if (c->stock) return TRUE;  // shared: stays for the whole run
  UserState& s = userstate();
  // The cursor on screen is taken off first, so the backend is not showing a native cursor when it
  // is destroyed below.
  if (s.cursor == cursor) {
    s.cursor = nullptr;
    activedriver().setcursor(nullptr);
  }
  handletake<Cursor>(cursor, HandleKind::cursor);
  auto& live = livecursors();
  live.erase(std::remove(live.begin(), live.end(), c), live.end());
  if (c->native) activedriver().destroycursor(c->native);
  delete c;
  return TRUE;
}

// Has to run while the backend that made the natives is still active. The Cursor objects and their
// handles survive, and the cleared pointers make SetCursor build new natives on its next call.
void releasecursornatives() {
  if (!hasdriver()) return;
  for (Cursor* c : livecursors()) {
    if (c->native) activedriver().destroycursor(c->native);
    c->native = nullptr;
  }
}

HICON LoadIconA(HINSTANCE, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  int id = int(reinterpret_cast<uintptr_t>(name));
  if (!knownstockicon(id)) return nullptr;
  HICON& h = stockicons()[id];
  if (!h) {
    auto* i = new Icon();
    i->stock = id;
    h = handlemake<HICON>(HandleKind::icon, i);
  }
  return h;
}

// Icons from LoadIconA are shared by id, so a valid handle is acknowledged and the icon stays.
BOOL DestroyIcon(HICON icon) { return handleget<Icon>(icon, HandleKind::icon) ? TRUE : FALSE; }

int GetSystemMetrics(int index) {
  // The backend tells the screen's size. Without a display nothing is chosen yet, so that a
  // program or test that only asks gets the default screen; the first window says what is missing.
  if (hasdriver() || getenv("DISPLAY") || getenv("ZEMU_BACKEND")) activedriver();
  const UserState& s = userstate();
  switch (index) {
    case SM_CXSCREEN: return gdi_screen().width;
    case SM_CYSCREEN: return gdi_screen().height;
    // framedy includes the caption as well as the border: with framedx 4 and framedy 23 the
    // caption is 19 high.
    case SM_CYCAPTION: return s.framedy - s.framedx;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXFRAME:
    case SM_CYFRAME: return s.framedx;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    default: return 0;
  }
}

BOOL MessageBeep(UINT) { return Beep(800, 30); }
