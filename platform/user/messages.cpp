// The message queue and loop, input turned into messages, timers, keys and the default procedure.
#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/charset.h"
#include "platform/user/userinternal.h"

// The drag and caption box loops use this to swallow mouse messages, both client and frame ones,
// that they do not act on.
bool ismousemessage(UINT m) {
  return (m >= WM_MOUSEMOVE && m <= WM_MBUTTONUP) || (m >= WM_NCMOUSEMOVE && m <= WM_NCRBUTTONUP);
}

// Only posted messages name their window this early. Mouse and key input is given a target in
// convertinput, so it needs no clearing here.
void removewindowmessages(HWND hwnd) {
  auto& q = userstate().posted;
  q.erase(std::remove_if(q.begin(), q.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }), q.end());
}

// ---- Input from the backends ---------------------------------------------------------------

static void pushinput(InputKind kind, int x, int y, int key) {
  // Input is only stamped and queued here. Its target and the key state are worked out when
  // takemessage reaches it, so that each event sees the effects of the ones before it.
  InputEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.key = key;
  e.time = GetTickCount();
  userstate().input.push_back(e);
}

void userinput_mouse(InputKind kind, int x, int y) { pushinput(kind, x, y, 0); }

void userinput_key(int key, bool down) {
  POINT p = userstate().cursorpos;
  // A key has no position of its own and takes the last known pointer position. The mask keeps the
  // code within the 256 entries of the key tables.
  pushinput(down ? InputKind::keydown : InputKind::keyup, p.x, p.y, key & 0xFF);
}

static Window* fromnative(void* native) {
  for (Window* w : userstate().toplevels) {
    if (w->native == native) return w;
  }
  return nullptr;
}

void userinput_close(void* native) {
  // Asks by message, so the window's procedure can refuse or save first, and DefWindowProcA can
  // honour noclose.
  if (Window* w = fromnative(native)) PostMessageA(w->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void userinput_restore(void* native) {
  Window* w = fromnative(native);
  // A window that is already restored ignores the request; minimising has the mirrored test.
  if (w && w->iconic) PostMessageA(w->handle, WM_SYSCOMMAND, SC_RESTORE, 0);
}

void userinput_minimise(void* native) {
  Window* w = fromnative(native);
  if (w && !w->iconic) PostMessageA(w->handle, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void userinput_expose(void* native, int x, int y, int width, int height) {
  if (Window* w = fromnative(native)) {
    cairo_rectangle_int_t r{x, y, width, height};
    cairo_region_union_rectangle(w->damage, &r);
  }
}

void userinput_moved(void* native, int x, int y) {
  if (Window* w = fromnative(native)) {
    pushinput(InputKind::moved, x, y, 0);
    // Names the window of the event just pushed. A handle is stored, not a pointer, because the
    // window may be destroyed before the event is taken.
    userstate().input.back().hwnd = w->handle;
  }
}

void userinput_pointer(int x, int y) { userstate().cursorpos = POINT{x, y}; }

void userinput_keysreleased() {
  UserState& s = userstate();
  uint8_t held[256];
  // Starts from the keys already processed and replays the queued input, which gives the keys that
  // will be down once the queue is drained. A key that is down but has its release queued ends as
  // up and gets no second release.
  memcpy(held, s.keydown, sizeof held);
  for (const InputEvent& e : s.input) {
    if (e.kind == InputKind::keydown || e.kind == InputKind::keyup) held[e.key & 0xFF] = e.kind == InputKind::keydown;
  }
  for (int k = 0; k < 256; ++k) {
    // Mouse buttons share the key table but are released by their own events.
    if (held[k] && k != VK_LBUTTON && k != VK_RBUTTON && k != VK_MBUTTON) userinput_key(k, false);
  }
}

// ---- Turning input into messages ------------------------------------------------------------

static UINT mousemessage(InputKind kind) {
  switch (kind) {
    case InputKind::leftdown: return WM_LBUTTONDOWN;
    case InputKind::leftup: return WM_LBUTTONUP;
    case InputKind::rightdown: return WM_RBUTTONDOWN;
    case InputKind::rightup: return WM_RBUTTONUP;
    case InputKind::middledown: return WM_MBUTTONDOWN;
    case InputKind::middleup: return WM_MBUTTONUP;
    default: return WM_MOUSEMOVE;
  }
}

static void notekey(int key, bool down) {
  UserState& s = userstate();
  // Only a change from up to down counts as a new press, so repeats of a held key do not set the
  // mark again after GetAsyncKeyState has cleared it.
  if (down && !s.keydown[key]) s.keypressed[key] = 1;
  s.keydown[key] = down ? 1 : 0;
}

// A move made by someone else (the window manager, another program): the program hears of it as
// of a step of a caption drag, and GetWindowRect already answers where the window really is.
static void movedbyothers(HWND hwnd, int x, int y) {
  Window* w = findwindow(hwnd);
  // A report of the position the window already has is ignored, so no messages are sent for it.
  if (!w || w->parent || (w->rect.left == x && w->rect.top == y)) return;
  RECT r{x, y, x + windowwidth(w), y + windowheight(w)};
  // The new place is stored before any message goes out. The handler of WM_MOVING gets the local
  // r, and changes it makes there are not read back.
  w->rect = r;
  SendMessageA(hwnd, WM_MOVING, 9, reinterpret_cast<LPARAM>(&r));
  if (findwindow(hwnd)) SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(WORD(x), WORD(y)));
}

// Returns true with msg filled, or false when the event gives no message. Key, button and pointer
// state is updated in both cases, so an event without a target still counts.
static bool convertinput(const InputEvent& e, MSG* msg) {
  UserState& s = userstate();
  if (e.kind == InputKind::moved) {
    movedbyothers(e.hwnd, e.x, e.y);
    return false;
  }
  s.messagetime = e.time;
  memset(msg, 0, sizeof *msg);
  msg->time = e.time;
  msg->pt = POINT{e.x, e.y};
  if (e.kind == InputKind::keydown || e.kind == InputKind::keyup) {
    bool down = e.kind == InputKind::keydown;
    notekey(e.key, down);
    // Keys go to the window with the focus, else to the active one.
    HWND target = GetFocus();
    if (!target) target = GetActiveWindow();
    if (!target) return false;
    // notekey has already run, so without the second test the Alt key's own press would count as a
    // key pressed together with Alt.
    bool alt = s.keydown[VK_MENU] && e.key != VK_MENU;
    msg->hwnd = target;
    msg->message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    msg->wParam = WPARAM(e.key);
    // A press reports a repeat count of 1. A release also sets the top two bits, which say that
    // the key was down and is now going up.
    msg->lParam = down ? 1 : LPARAM(0xC0000001u);
    return true;
  }
  s.cursorpos = POINT{e.x, e.y};
  switch (e.kind) {
    case InputKind::leftdown:
      s.buttons |= MK_LBUTTON;
      notekey(VK_LBUTTON, true);
      break;
    case InputKind::leftup:
      s.buttons &= ~MK_LBUTTON;
      notekey(VK_LBUTTON, false);
      break;
    case InputKind::rightdown:
      s.buttons |= MK_RBUTTON;
      notekey(VK_RBUTTON, true);
      break;
    case InputKind::rightup:
      s.buttons &= ~MK_RBUTTON;
      notekey(VK_RBUTTON, false);
      break;
    case InputKind::middledown:
      s.buttons |= MK_MBUTTON;
      notekey(VK_MBUTTON, true);
      break;
    case InputKind::middleup:
      s.buttons &= ~MK_MBUTTON;
      notekey(VK_MBUTTON, false);
      break;
    default: break;
  }
  UINT message = mousemessage(e.kind);
  Window* w = nullptr;
  int code = HTCLIENT;
  // A window holding the capture gets all mouse input as client messages, wherever the pointer is,
  // since code stays HTCLIENT. Otherwise hittest picks both the window and the part of it.
  if (HWND c = GetCapture()) {
    w = findwindow(c);
  } else {
    w = hittest(e.x, e.y, &code);
  }
  if (!w) return false;
  HWND hwnd = w->handle;
  bool down = e.kind == InputKind::leftdown || e.kind == InputKind::rightdown || e.kind == InputKind::middledown;
  if (down && !GetCapture()) {
    Window* top = toplevelof(w);
    if (takesfocus(top) && GetActiveWindow() != top->handle) {
      if (!top->topmost) {
        auto& list = s.toplevels;
        // The list runs from the bottom window to the top one, with topmost windows at the end.
        // The pressed window goes just before the first topmost one: with A, B, C and topmost T, a
        // press on A gives B, C, A, T.
        list.erase(std::remove(list.begin(), list.end(), top), list.end());
        auto at = std::find_if(list.begin(), list.end(), [](const Window* o) { return o->topmost; });
        list.insert(at, top);
        if (top->native) {
          activedriver().raisewindow(top->native);
          keeptopmostabove(top);
        }
      }
      activatewindow(top);
    }
    // Activation can run window procedures that destroy the target, so it is looked up again.
    if (!(w = findwindow(hwnd))) return false;
  }
  msg->hwnd = hwnd;
  if (code == HTCLIENT) {
    POINT o = clientscreenorigin(w);
    msg->message = message;
    // Built after the button state was updated: a left press includes MK_LBUTTON and its release
    // does not.
    msg->wParam = WPARAM(s.buttons | (s.keydown[VK_SHIFT] ? MK_SHIFT : 0) | (s.keydown[VK_CONTROL] ? MK_CONTROL : 0));
    // Under capture the offset can be negative. With the pointer at 90 and the client origin at
    // 100, -10 is stored as 0xFFF6 and GET_X_LPARAM reads it back as -10.
    msg->lParam = MAKELPARAM(WORD(SHORT(e.x - o.x)), WORD(SHORT(e.y - o.y)));
  } else {
    // Frame messages follow WM_NCMOUSEMOVE in the same order as client ones follow WM_MOUSEMOVE,
    // so the offset carries over. They hold screen coordinates and the hit code.
    msg->message = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    msg->wParam = WPARAM(code);
    msg->lParam = MAKELPARAM(WORD(SHORT(e.x)), WORD(SHORT(e.y)));
  }
  SendMessageA(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(WORD(code), WORD(message)));
  // The WM_SETCURSOR handler may have destroyed the window, in which case the message is dropped.
  return findwindow(hwnd) != nullptr;
}

// ---- Taking messages -----------------------------------------------------------------------

static bool matches(const MSG& m, HWND filter, UINT first, UINT last) {
  if (filter && m.hwnd != filter) return false;
  // Two zeros mean no limit on the message number.
  if (first == 0 && last == 0) return true;
  return m.message >= first && m.message <= last;
}

// A parent comes before its children, and a hidden window rules out its whole subtree.
static Window* findpaint(Window* w, HWND filter) {
  if (!isshown(w)) return nullptr;
  if (needspaint(w) && (!filter || w->handle == filter)) return w;
  for (Window* c : w->children) {
    if (Window* p = findpaint(c, filter)) return p;
  }
  return nullptr;
}

// The signed difference survives the wrap of the tick count: due at 0xFFFFFFFB and now at 5 gives
// 10, so the timer is due. This holds for distances below 2^31 milliseconds.
static bool due(const Timer& t, DWORD now) { return int32_t(now - t.due) >= 0; }

// Takes at most one message and never waits. The sources are tried in a fixed order: posted
// messages, input, quit, paints, timers.
bool takemessage(MSG* msg, HWND filter, UINT first, UINT last) {
  UserState& s = userstate();
  for (auto it = s.posted.begin(); it != s.posted.end(); ++it) {
    if (matches(*it, filter, first, last)) {
      *msg = *it;
      s.posted.erase(it);
      s.messagetime = msg->time;
      return true;
    }
  }
  // Events that give no message are used up here, and the loop goes on to the next one.
  while (!s.input.empty()) {
    InputEvent e = s.input.front();
    s.input.pop_front();
    if (convertinput(e, msg)) return true;
  }
  // Quit is a flag, not a queue entry, so whatever is already posted or typed is delivered first.
  // Clearing it means each PostQuitMessage ends only one loop.
  if (s.quitposted) {
    s.quitposted = false;
    memset(msg, 0, sizeof *msg);
    msg->message = WM_QUIT;
    msg->wParam = WPARAM(s.quitcode);
    return true;
  }
  // Paints, then timers: only when nothing else waits.
  for (int guard = 0; guard < 64; ++guard) {
    Window* p = nullptr;
    for (auto it = s.toplevels.rbegin(); it != s.toplevels.rend() && !p; ++it) p = findpaint(*it, filter);
    if (!p) break;
    HWND h = p->handle;
    // The frame is painted at once, not through a returned message. If the window's procedure
    // leaves the flag set, the frame is drawn here, and a window whose client area needs nothing
    // is passed over.
    if (p->framedirty) {
      SendMessageA(h, WM_NCPAINT, 1, 0);
      p = findwindow(h);
      if (p && p->framedirty) drawframe(p);
      if (!p || !needspaint(p)) continue;
    }
    memset(msg, 0, sizeof *msg);
    msg->hwnd = h;
    msg->message = WM_PAINT;
    msg->time = GetTickCount();
    msg->pt = s.cursorpos;
    // No paint is stored anywhere: the message is made anew for as long as needspaint says so.
    return true;
  }
  DWORD now = GetTickCount();
  for (size_t i = 0; i < s.timers.size(); ++i) {
    Timer& t = s.timers[i];
    if (!due(t, now) || (filter && t.hwnd != filter)) continue;
    // Counted from now, so missed periods are not made up. A timer of 100 due at 1000 but taken at
    // 1350 is next due at 1450.
    t.due = now + t.elapse;
    memset(msg, 0, sizeof *msg);
    msg->hwnd = t.hwnd;
    msg->message = WM_TIMER;
    msg->wParam = t.id;
    msg->lParam = reinterpret_cast<LPARAM>(t.proc);
    msg->time = now;
    msg->pt = s.cursorpos;
    // Coalesced: the timer moves to the back so that several due timers take turns.
    Timer copy = t;
    // t refers into the vector and does not survive the erase, which is why a copy is stored.
    s.timers.erase(s.timers.begin() + long(i));
    s.timers.push_back(copy);
    return true;
  }
  return false;
}

// Milliseconds to the nearest timer: -1 when there are none and 0 when one is overdue. A timer due
// at 1200 gives 200 at time 1000.
int nexttimeout() {
  UserState& s = userstate();
  if (s.timers.empty()) return -1;
  DWORD now = GetTickCount();
  int best = INT_MAX;
  for (const Timer& t : s.timers) best = std::min(best, std::max(0, int(int32_t(t.due - now))));
  return best;
}

bool somethingpending() {
  UserState& s = userstate();
  if (!s.posted.empty() || !s.input.empty() || s.quitposted) return true;
  DWORD now = GetTickCount();
  for (const Timer& t : s.timers) {
    if (due(t, now)) return true;
  }
  for (Window* top : s.toplevels) {
    if (needspaint(top)) return true;
  }
  return false;
}

// Serves the nested loops that follow a drag or a caption box. WM_QUIT comes back as an ordinary
// message with true, and the caller must post it again; false means the backend's wait failed.
bool waitmessage(MSG* msg) {
  for (;;) {
    if (takemessage(msg, nullptr, 0, 0)) return true;
    // Drawing is brought to the screen before blocking, or it would stay invisible until the next
    // input.
    presentall();
    if (!activedriver().wait(nexttimeout())) {
      userstate().idlestops++;
      return false;
    }
  }
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT first, UINT last) {
  if (!msg) return FALSE;
  for (;;) {
    if (takemessage(msg, hwnd, first, last)) return msg->message == WM_QUIT ? FALSE : TRUE;
    presentall();
    if (!activedriver().wait(nexttimeout())) {
      // Nothing can ever come: end the loop as a quit would.
      userstate().idlestops++;
      memset(msg, 0, sizeof *msg);
      msg->message = WM_QUIT;
      return FALSE;
    }
  }
}

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove) {
  if (!msg) return FALSE;
  UserState& s = userstate();
  // A look without PM_REMOVE reads the posted queue alone and leaves the message there. It
  // converts no input and advances no timer.
  if (!(remove & PM_REMOVE)) {
    for (const MSG& m : s.posted) {
      if (matches(m, hwnd, first, last)) {
        *msg = m;
        return TRUE;
      }
    }
    return FALSE;
  }
  if (takemessage(msg, hwnd, first, last)) return TRUE;
  // With nothing waiting, the screen is updated and the backend polled once without blocking. A
  // program that only polls therefore still shows its drawing and receives input.
  presentall();
  activedriver().wait(0);
  return takemessage(msg, hwnd, first, last) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  int key = int(msg->wParam);
  UserState& s = userstate();
  char c = 0;
  bool shift = s.keydown[VK_SHIFT];
  // Key codes of letters and digits equal their ASCII codes: the A key is 65 and gives 'a', 97,
  // unless Shift is down. A digit with Shift gives no character.
  if (key >= 'A' && key <= 'Z') {
    c = char(shift ? key : key - 'A' + 'a');
  } else if (key >= '0' && key <= '9' && !shift) {
    c = char(key);
  } else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) {
    c = char('0' + key - VK_NUMPAD0);
  } else if (key == VK_SPACE || key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB || key == VK_BACK) {
    c = char(key);
  }
  if (!c) return FALSE;
  UINT m = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  MSG chr = *msg;
  chr.message = m;
  chr.wParam = WPARAM(static_cast<unsigned char>(c));
  // Put at the front, so the character is the next message taken and is not overtaken by others
  // already posted. It keeps the time and position of its key.
  s.posted.push_front(chr);
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  // A timer with its own function skips the window's procedure, and so also works without a
  // window.
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  Window* w = findwindow(msg->hwnd);
  if (!w) return 0;
  return w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Runs the procedure on the caller's stack, before returning. The window may be gone afterwards,
// so callers in these files look it up again before using it.
LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = findwindow(hwnd);
  if (!w || !w->proc) return 0;
  return w->proc(hwnd, message, wparam, lparam);
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return proc ? proc(hwnd, message, wparam, lparam) : 0;
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // A null window is allowed. Such a message is taken only when no window filter is given, and
  // DispatchMessageA drops it unless it is a timer with a function.
  if (hwnd && !findwindow(hwnd)) return FALSE;
  UserState& s = userstate();
  MSG m{};
  m.hwnd = hwnd;
  m.message = message;
  m.wParam = wparam;
  m.lParam = lparam;
  m.time = GetTickCount();
  m.pt = s.cursorpos;
  s.posted.push_back(m);
  return TRUE;
}

void PostQuitMessage(int exitcode) {
  UserState& s = userstate();
  s.quitposted = true;
  s.quitcode = exitcode;
}

DWORD GetMessageTime() { return userstate().messagetime; }

// ---- Timers --------------------------------------------------------------------------------

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  UserState& s = userstate();
  if (hwnd && !findwindow(hwnd)) return 0;
  // An interval of 0 becomes 10, so a timer cannot be due again at every turn of the loop.
  elapse = std::max<UINT>(elapse, 10);
  // Without a window the caller's id is ignored and a new one is given out; the returned value is
  // the one KillTimer needs.
  if (!hwnd) id = s.nexttimerid++;
  DWORD now = GetTickCount();
  for (Timer& t : s.timers) {
    // The same window and id restart the existing timer with the new interval and function, so no
    // duplicates arise.
    if (t.hwnd == hwnd && t.id == id) {
      t.elapse = elapse;
      t.due = now + elapse;
      t.proc = proc;
      return hwnd ? (id ? id : 1) : id;
    }
  }
  s.timers.push_back(Timer{hwnd, id, elapse, now + elapse, proc});
  // Zero means failure, so a window's timer with id 0 reports 1. It is still stored under 0.
  return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto& timers = userstate().timers;
  auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  return TRUE;
}

// ---- Keys and pointer ----------------------------------------------------------------------

SHORT GetAsyncKeyState(int key) {
  if (key < 0 || key > 255) return 0;
  UserState& s = userstate();
  // The high bit says the key is down now, the low bit that it was pressed since the last call. A
  // key tapped and released in between gives 1 once, then 0.
  int r = (s.keydown[key] ? 0x8000 : 0) | (s.keypressed[key] ? 1 : 0);
  s.keypressed[key] = 0;
  return SHORT(uint16_t(r));
}

SHORT GetKeyState(int key) {
  if (key < 0 || key > 255) return 0;
  return userstate().keydown[key] ? SHORT(uint16_t(0x8000)) : 0;
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = userstate().cursorpos;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  userstate().cursorpos = POINT{x, y};
  return TRUE;
}

// ---- The default procedure -----------------------------------------------------------------

// Follows the pointer until the button is released: the window moves with WM_MOVING first.
static void dragwindow(HWND hwnd, POINT start) {
  Window* w = findwindow(hwnd);
  if (!w || w->parent) return;
  RECT origin = w->rect;
  POINT last = start;
  SetCapture(hwnd);
  MSG m;
  // Anything dispatched below may destroy the window or take the capture away, so both are tested
  // before each wait.
  while (findwindow(hwnd) && GetCapture() == hwnd && waitmessage(&m)) {
    if (m.message == WM_QUIT) {
      // This loop has swallowed the quit, so it is posted again for the loop outside.
      PostQuitMessage(int(m.wParam));
      break;
    }
    if (m.message == WM_LBUTTONUP || m.message == WM_NCLBUTTONUP) break;
    if (m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE) {
      if (m.pt.x == last.x && m.pt.y == last.y) continue;
      last = m.pt;
      // Measured from where the drag began, not from the last step, so corrections by the
      // WM_MOVING handler do not add up. With the window at 100, a press at 150 and the pointer at
      // 170, the new left is 120.
      RECT proposed{origin.left + m.pt.x - start.x, origin.top + m.pt.y - start.y, 0, 0};
      proposed.right = proposed.left + (origin.right - origin.left);
      proposed.bottom = proposed.top + (origin.bottom - origin.top);
      SendMessageA(hwnd, WM_MOVING, 9, reinterpret_cast<LPARAM>(&proposed));
      // Left and top are read after the handler had its say. SWP_NOSIZE ignores any size it may
      // have set.
      SetWindowPos(hwnd, nullptr, proposed.left, proposed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      continue;
    }
    if (ismousemessage(m.message)) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  if (GetCapture() == hwnd) ReleaseCapture();
}

// A press on a caption box acts when the button is released over the same box.
static void trackbox(HWND hwnd, int code) {
  // With the capture set, the release arrives as WM_LBUTTONUP even over the frame, so that is the
  // one message tested below.
  SetCapture(hwnd);
  MSG m;
  bool act = false;
  while (findwindow(hwnd) && GetCapture() == hwnd && waitmessage(&m)) {
    if (m.message == WM_QUIT) {
      PostQuitMessage(int(m.wParam));
      break;
    }
    if (m.message == WM_LBUTTONUP) {
      Window* w = findwindow(hwnd);
      // framehittest takes coordinates relative to the window's corner, hence the subtraction from
      // the screen position.
      act = w && framehittest(w, m.pt.x - w->rect.left, m.pt.y - w->rect.top) == code;
      break;
    }
    if (ismousemessage(m.message)) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  if (act) SendMessageA(hwnd, WM_SYSCOMMAND, code == HTCLOSE ? SC_CLOSE : SC_MINIMIZE, 0);
}

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = findwindow(hwnd);
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_NCPAINT: drawframe(w); return 0;
    case WM_ERASEBKGND: {
      bool created = false;
      HBRUSH brush = backgroundbrush(w->background, &created);
      // Zero tells the sender that the background was not erased.
      if (!brush) return 0;
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(reinterpret_cast<HDC>(wparam), &r, brush);
      return 1;
    }
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lparam);
      w->text = text ? text : "";
      if (iscaptioned(w)) {
        // Only marks the frame; takemessage draws it when it next looks for paints.
        w->framedirty = true;
        // The text is held in code page 1252, while the backend takes UTF-8.
        if (w->native) activedriver().settitle(w->native, cp1252toutf8(w->text).c_str());
      }
      if (w->iconstrip) SetWindowTextA(w->iconstrip, w->text.c_str());
      return TRUE;
    }
    case WM_GETTEXT: return GetWindowTextA(hwnd, reinterpret_cast<LPSTR>(lparam), int(wparam));
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    case WM_SETCURSOR: {
      if (w->parent && SendMessageA(w->parent->handle, WM_SETCURSOR, wparam, lparam)) return TRUE;
      if (!(w = findwindow(hwnd))) return TRUE;
      if (LOWORD(uintptr_t(lparam)) == HTCLIENT) {
        if (w->classcursor) SetCursor(w->classcursor);
      } else {
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
      }
      return TRUE;
    }
    // Dragging and box tracking run their own message loops inside this call, which returns only
    // when they end.
    case WM_NCLBUTTONDOWN:
      switch (int(wparam)) {
        case HTCAPTION: dragwindow(hwnd, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}); break;
        case HTCLOSE:
        case HTMINBUTTON: trackbox(hwnd, int(wparam)); break;
        case HTSYSMENU: runsystemmenu(hwnd); break;
        default: break;
      }
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits are not part of the command: 0xF063 is handled as 0xF060, SC_CLOSE.
      switch (wparam & 0xFFF0) {
        case SC_CLOSE:
          if (!w->noclose) SendMessageA(hwnd, WM_CLOSE, 0, 0);
          break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        default: break;
      }
      return 0;
    case WM_SYSKEYDOWN:
      if (wparam == VK_F4) {
        Window* top = toplevelof(w);
        // Alt+F4 in a child is meant for its top-level window. It goes through SC_CLOSE, so
        // noclose applies here too.
        if (top && (top->style & WS_SYSMENU)) PostMessageA(top->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_MOUSEACTIVATE: return 1;
    default: return 0;
  }
}
