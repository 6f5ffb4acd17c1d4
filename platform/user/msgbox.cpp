// Message boxes and the system menu: our own windows with loops that keep every other window working.
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/user/userinternal.h"

namespace {

// Runs modal message boxes and the system menu as ordinary popup windows, each with a message loop
// of its own that ends once an answer is known. For a box, the flags and text become a BoxData,
// layoutbox measures it, createbox makes the windows and runbox pumps messages, while the window
// procedure and the key handling write the answer into the result that the loop watches. A window
// borrows its data through its extra pointer, so the owning function detaches it before destroying
// the window. The menu follows the same pattern, but its loop reads mouse and keys itself and
// sends the chosen command after the menu is gone.
const char* const boxclass = "ZemuMessageBox";
const char* const menuclass = "ZemuSystemMenu";

// A stock object, so callers select it and have nothing to delete.
HFONT guifont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// ---- Contents ------------------------------------------------------------------------------

struct BoxButton {
  // Doubles as the button's control id, so it comes back in WM_COMMAND and ends up as the return
  // value of MessageBoxA.
  int id;
  // Its first letter is also the key that answers with this button, see boxkey.
  const char* caption;
};

struct BoxData {
  std::vector<BoxButton> buttons;
  int defid = IDOK;
  int cancelid = 0;  // what Escape and the close box answer; 0 for none
  // A case number of drawstockicon; 0 draws nothing and reserves no room beside the text.
  int icon = 0;
  // Starts as the lines of the text; layoutbox replaces them with the wrapped ones, which are
  // painted one below the other.
  std::vector<std::string> lines;
  int lineheight = 13;
  int textx = 12, texty = 12;
  // 0 means not answered yet, so no button may have the id 0.
  int result = 0;
};

// The desktop session's language, read as every program reads it: the first of LC_ALL,
// LC_MESSAGES and LANG that is set decides.
bool frenchsession() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(name);
    // An empty variable is passed over like an unset one. With LC_ALL empty, LC_MESSAGES unset and
    // LANG=fr_CA.UTF-8 the answer is French, while LC_ALL=C ends the search at once with English.
    if (value && *value) return strncmp(value, "fr", 2) == 0;
  }
  return false;
}

// The buttons, default, icon and lines that the flags and the text ask for.
std::unique_ptr<BoxData> boxcontents(const std::string& text, UINT flags) {
  auto data = std::make_unique<BoxData>();
  const bool french = frenchsession();
  const BoxButton ok{IDOK, "OK"}, cancel{IDCANCEL, french ? "Annuler" : "Cancel"};
  const BoxButton yes{IDYES, french ? "Oui" : "Yes"}, no{IDNO, french ? "Non" : "No"};
  switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
      data->buttons = {ok, cancel};
      data->cancelid = IDCANCEL;
      break;
    // cancelid stays 0 here, so Escape does nothing and createbox disables the close box.
    case MB_YESNO: data->buttons = {yes, no}; break;
    case MB_YESNOCANCEL:
      data->buttons = {yes, no, cancel};
      data->cancelid = IDCANCEL;
      break;
    default:
      data->buttons = {ok};
      data->cancelid = IDOK;
      break;
  }
  // MB_DEFBUTTON2 is 0x100 and gives index 1. An index past the last button falls back to the
  // last: MB_DEFBUTTON3 (0x200) with two buttons gives min(2, 1) = 1. There is at least one
  // button, so size() - 1 cannot wrap.
  size_t def = std::min<size_t>((flags & MB_DEFMASK) >> 8, data->buttons.size() - 1);
  data->defid = data->buttons[def].id;
  switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: data->icon = 32513; break;
    case MB_ICONQUESTION: data->icon = 32514; break;
    case MB_ICONEXCLAMATION: data->icon = 32515; break;
    case MB_ICONASTERISK: data->icon = 32516; break;
    default: break;
  }
  data->lines = textlines(text);
  return data;
}

// ---- Layout --------------------------------------------------------------------------------

int widthof(HDC dc, const std::string& text) {
  SIZE extent{0, 0};
  GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &extent);
  return int(extent.cx);
}

// Lines wider than maxwidth break at their blanks; one word too long for a line stays whole.
std::vector<std::string> wraplines(HDC dc, const std::vector<std::string>& lines, int maxwidth) {
  std::vector<std::string> wrapped;
  for (const std::string& line : lines) {
    std::string rest = line;
    while (widthof(dc, rest) > maxwidth) {
      size_t cut = std::string::npos;
      // Finds the last blank whose preceding text still fits. The search starts at 1, so each cut
      // removes at least one character and the outer loop must end. If "one two" fits but "one two
      // three" does not, the cut falls before "three".
      for (size_t p = rest.find(' ', 1); p != std::string::npos && widthof(dc, rest.substr(0, p)) <= maxwidth;
           p = rest.find(' ', p + 1))
        cut = p;
      if (cut == std::string::npos) break;
      wrapped.push_back(rest.substr(0, cut));
      // The blanks at a break belong to neither line, so the next one starts at a word.
      size_t next = rest.find_first_not_of(' ', cut);
      rest.erase(0, next == std::string::npos ? rest.size() : next);
    }
    // Runs for an empty line too, which keeps the blank lines of the text.
    wrapped.push_back(rest);
  }
  return wrapped;
}

// Shared by layoutbox, which reserves the button row, and createbox, which fills it; both must use
// the same numbers.
constexpr int margin = 12, buttonwidth = 75, buttonheight = 23, buttongap = 8;

struct BoxPlacement {
  // The outer rectangle including the frame, while the client sizes below leave the frame out.
  RECT window;  // screen
  int clientwidth, clientheight;
};

// Wraps the lines and places text, icon and the box itself, centred on the screen.
BoxPlacement layoutbox(BoxData& data, const std::string& title) {
  // No window exists yet, so the text is measured on the screen DC with the font that boxproc
  // paints with.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, guifont());
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, "Ay", 2, &size);
  data.lineheight = std::max<int>(size.cy, 1);
  // A line wider than most of the screen breaks, so that the box stays on the screen.
  data.lines = wraplines(dc, data.lines, std::max(200, GetSystemMetrics(SM_CXSCREEN) * 5 / 8));
  int textwidth = 0;
  for (const std::string& line : data.lines) textwidth = std::max(textwidth, widthof(dc, line));
  int titlewidth = widthof(dc, title);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);

  const UserState& s = userstate();
  // With an icon the text starts at 12 + 32 + 12 = 56, without one at 12.
  data.textx = margin + (data.icon ? 32 + margin : 0);
  int textheight = data.lineheight * int(data.lines.size());
  int bodyheight = std::max(textheight, data.icon ? 32 : 0);
  data.texty = margin + (bodyheight - textheight) / 2;
  int nb = int(data.buttons.size());
  int buttonswidth = nb * buttonwidth + (nb - 1) * buttongap;
  BoxPlacement p;
  // The widest demand wins. Three buttons take 3 * 75 + 2 * 8 = 241, and 265 with both margins, so
  // a short text with them still gets a client area at least 265 wide.
  p.clientwidth = std::max({data.textx + textwidth + margin, buttonswidth + 2 * margin, titlewidth + 110, 160});
  p.clientheight = margin + bodyheight + 16 + buttonheight + margin;
  int width = p.clientwidth + 2 * s.framedx, height = p.clientheight + s.framedy + s.framedx;
  int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  p.window = RECT{x, y, x + width, y + height};
  return p;
}

// ---- The box window ------------------------------------------------------------------------

LRESULT CALLBACK boxproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = findwindow(hwnd);
  auto* data = w ? static_cast<BoxData*>(w->extra) : nullptr;
  // Messages sent while the window is being created, before createbox attaches the data, and those
  // after MessageBoxA detaches it get the default handling.
  if (!data) return DefWindowProcA(hwnd, message, wparam, lparam);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc) {
        // The 12s are the value of margin and the 32 is the icon size reserved in layoutbox; they
        // have to change together.
        if (data->icon) drawstockicon(dc, 12, 12, 32, data->icon);
        HGDIOBJ old = SelectObject(dc, guifont());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetTextAlign(dc, TA_LEFT | TA_TOP);
        int y = data->texty;
        for (const std::string& line : data->lines) {
          TextOutA(dc, data->textx, y, line.c_str(), int(line.size()));
          y += data->lineheight;
        }
        SelectObject(dc, old);
      }
      // Called even without a DC, because EndPaint also ends the window's painting state.
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_COMMAND:
      // Records the answer and no more: runbox sees it on its next turn, and MessageBoxA destroys
      // the window. An id of 0 would read as unanswered, so it is ignored.
      if (HIWORD(wparam) == BN_CLICKED && LOWORD(wparam)) data->result = LOWORD(wparam);
      return 0;
    case WM_CLOSE:
      if (data->cancelid) data->result = data->cancelid;
      // Not passed on to the default procedure, so a close request leaves the window standing
      // until the loop has returned.
      return 0;
    default: return DefWindowProcA(hwnd, message, wparam, lparam);
  }
}

struct MenuItem {
  const char* text;
  // Must not be 0, which runsystemmenu takes to mean that nothing was chosen.
  WPARAM command;
  bool enabled;
};

struct MenuData {
  std::vector<MenuItem> items;
  // Index of the highlighted item, -1 for none. The loop sets it just for enabled items, so Enter
  // can use it without another check.
  int hot = -1;
};

// Used both for painting the rows and for finding the row under the pointer.
constexpr int menuitemheight = 22;

// Paints the items and leaves the rest to the default procedure; the loop in runsystemmenu keeps
// mouse and key messages for itself.
LRESULT CALLBACK menuproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = findwindow(hwnd);
  auto* data = w ? static_cast<MenuData*>(w->extra) : nullptr;
  if (data && message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc) {
      RECT r;
      GetClientRect(hwnd, &r);
      HGDIOBJ old = SelectObject(dc, guifont());
      SetBkMode(dc, TRANSPARENT);
      for (size_t i = 0; i < data->items.size(); ++i) {
        bool hot = int(i) == data->hot;
        RECT item{0, LONG(i) * menuitemheight, r.right, LONG(i + 1) * menuitemheight};
        const MenuItem& it = data->items[i];
        // Each row covers its whole background, so a change of highlight needs no erasing. Row 1
        // spans y 22 to 44 and its text starts at 26.
        FillRect(dc, &item, GetSysColorBrush(hot ? COLOR_HIGHLIGHT : COLOR_MENU));
        SetTextColor(dc, GetSysColor(!it.enabled ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        TextOutA(dc, 10, item.top + 4, it.text, int(strlen(it.text)));
      }
      SelectObject(dc, old);
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

// Marked built-in so that they survive a reset of the program's classes.
void registerinternalclasses() {
  auto& classes = userstate().classes;
  // Both classes are registered together, so finding one stands for both.
  if (std::any_of(classes.begin(), classes.end(), [](const WindowClass& c) { return c.name == boxclass; })) return;
  WNDCLASSA wc{};
  wc.lpfnWndProc = boxproc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1));
  wc.lpszClassName = boxclass;
  RegisterClassA(&wc);
  wc.lpfnWndProc = menuproc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_MENU + 1));
  wc.lpszClassName = menuclass;
  RegisterClassA(&wc);
  // WNDCLASSA has no fields for these properties, so they are set on the registered entries
  // afterwards.
  for (WindowClass& c : userstate().classes) {
    if (c.name == boxclass || c.name == menuclass) c.builtin = true;
    if (c.name == menuclass) {
      c.hasdesktoptype = true;
      c.desktoptype = DesktopType::menu;
    }
  }
}

// The box with its buttons, shown, the default button holding the keyboard; null when it cannot be made.
HWND createbox(BoxData& data, const std::string& title, const BoxPlacement& p) {
  const RECT& r = p.window;
  HWND box = CreateWindowExA(WS_EX_TOPMOST, boxclass, title.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, r.left, r.top,
                             r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
  if (!box) return nullptr;
  Window* w = findwindow(box);
  // Attached before ShowWindow, so that the first paint finds its contents.
  w->extra = &data;
  w->noclose = data.cancelid == 0;  // a box without Cancel must be answered
  w->focuscues = true;
  int nb = int(data.buttons.size());
  // Centres the row: a single button in a client area 160 wide starts at (160 - 75) / 2 = 42.
  int bx = (p.clientwidth - (nb * buttonwidth + (nb - 1) * buttongap)) / 2;
  int by = p.clientheight - margin - buttonheight;
  for (const BoxButton& b : data.buttons) {
    DWORD style = WS_CHILD | WS_VISIBLE | (b.id == data.defid ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    HWND button = CreateWindowExA(0, "button", b.caption, style, bx, by, buttonwidth, buttonheight, box,
                                  reinterpret_cast<HMENU>(intptr_t(b.id)), nullptr, nullptr);
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(guifont()), FALSE);
    bx += buttonwidth + buttongap;
  }
  ShowWindow(box, SW_SHOW);
  SetFocus(GetDlgItem(box, data.defid));
  return box;
}

// ---- The loop ------------------------------------------------------------------------------

bool isboxkey(UINT m) { return m == WM_KEYDOWN || m == WM_SYSKEYDOWN || m == WM_CHAR || m == WM_SYSCHAR; }

// Tab moves the keyboard to the next button (Shift+Tab: the previous one), which takes the
// default look: Enter answers the button that has it.
void tabto(HWND box, const BoxData& data, bool back) {
  // With the focus outside the box, at stays 0 and Tab goes on from the first button.
  int n = int(data.buttons.size()), at = 0;
  Window* f = findwindow(GetFocus());
  for (int i = 0; i < n; ++i) {
    // The parent is compared as well, because a control in another window may have the same id.
    if (f && f->parent && f->parent->handle == box && f->id == data.buttons[size_t(i)].id) at = i;
  }
  // Adding n - 1 steps back without a negative remainder: from button 0 of three, (0 + 2) % 3 = 2.
  int next = (at + (back ? n - 1 : 1)) % n;
  for (int i = 0; i < n; ++i) {
    HWND b = GetDlgItem(box, data.buttons[size_t(i)].id);
    SendMessageA(b, BM_SETSTYLE, i == next ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  }
  SetFocus(GetDlgItem(box, data.buttons[size_t(next)].id));
}

// A key typed into the box: Enter, Escape and the buttons' letters answer it.
void boxkey(HWND box, BoxData& data, MSG& m) {
  int key = int(m.wParam);
  if (m.message == WM_KEYDOWN && key == VK_TAB) {
    tabto(box, data, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
  } else if (m.message == WM_KEYDOWN && key == VK_SPACE) {
    DispatchMessageA(&m);  // the focused button presses, and clicks on the release
  } else if (m.message == WM_KEYDOWN && key == VK_RETURN) {
    Window* f = findwindow(GetFocus());
    // Enter answers with the focused button, or with the default one if the focus is outside the
    // box.
    data.result = (f && f->parent && f->parent->handle == box) ? f->id : data.defid;
  } else if (m.message == WM_KEYDOWN && key == VK_ESCAPE) {
    if (data.cancelid) data.result = data.cancelid;
  } else if (m.message == WM_KEYDOWN && key >= 'A' && key <= 'Z') {
    for (const BoxButton& b : data.buttons) {
      // Letter keys have the codes of the capital letters. Within each set of buttons the captions
      // start with different letters, in both languages, so one button at most matches.
      if (std::toupper(static_cast<unsigned char>(b.caption[0])) == key) data.result = b.id;
    }
  } else if (m.message == WM_SYSKEYDOWN) {
    DispatchMessageA(&m);
  }
}

// Dispatches to every window until the box is answered; the answer.
int runbox(HWND box, BoxData& data, const MessageBoxRecord& record) {
  UserState& s = userstate();
  // The answer when the box ends without one, by WM_QUIT or because its window is gone.
  const int fallback = data.cancelid ? data.cancelid : data.defid;
  int idle = 0;
  for (;;) {
    if (data.result) return data.result;
    // Any window's code can run during a dispatch, so the box may have been destroyed since the
    // last turn.
    if (!findwindow(box)) return fallback;
    MSG m;
    if (takemessage(&m, nullptr, 0, 0)) {
      if (m.message == WM_QUIT) {
        // Posted again so that the loop outside this one receives the quit too.
        PostQuitMessage(int(m.wParam));
        return fallback;
      }
      Window* target = findwindow(m.hwnd);
      // Keys for other windows take the normal path below, so those windows stay usable.
      if (target && toplevelof(target)->handle == box && isboxkey(m.message)) {
        boxkey(box, data, m);
        continue;
      }
      TranslateMessage(&m);
      DispatchMessageA(&m);
      idle = 0;
      continue;
    }
    presentall();
    if (s.responder) {
      int r = s.responder(record);
      // The responder's return value counts if it is the id of a button here; anything else means
      // no answer yet. The limit is reached on the 1001st such turn in a row with nothing pending.
      if (std::any_of(data.buttons.begin(), data.buttons.end(), [r](const BoxButton& b) { return b.id == r; })) {
        data.result = r;
      } else if (somethingpending()) {
        idle = 0;
      } else if (++idle > 1000) {
        data.result = data.defid;  // a responder that never answers must not hang the run
      }
      continue;
    }
    if (!activedriver().wait(nexttimeout())) {
      s.idlestops++;
      data.result = data.defid;
    }
  }
}

}  // namespace

// Ignores the owner and disables no window. Returns the id of the answering button, or 0, with
// nothing recorded, if the box cannot be created.
int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT flags) {
  activedriver();
  registerinternalclasses();
  MessageBoxRecord record;
  record.text = text ? text : "";
  record.caption = caption ? caption : "Error";
  record.flags = flags;
  std::unique_ptr<BoxData> data = boxcontents(record.text, flags);
  BoxPlacement placement = layoutbox(*data, record.caption);
  // Read before createbox, which moves the focus to the default button.
  HWND previousfocus = GetFocus(), previousactive = GetActiveWindow();
  HWND box = createbox(*data, record.caption, placement);
  if (!box) return 0;
  record.box = box;
  int answer = runbox(box, *data, record);
  if (Window* w = findwindow(box)) w->extra = nullptr;
  RECT boxrect{};
  // Read while the window still exists; the pointer test below needs it after the destruction.
  GetWindowRect(box, &boxrect);
  DestroyWindow(box);
  // A box that closes under the pointer uncovers another window: it hears of the pointer as
  // after any move, so that what follows the pointer there (a tip, the cursor) catches up.
  const POINT pointer = userstate().cursorpos;
  if (pointer.x >= boxrect.left && pointer.x < boxrect.right && pointer.y >= boxrect.top && pointer.y < boxrect.bottom)
    userinput_mouse(InputKind::move, pointer.x, pointer.y);
  // The keyboard goes back where it was before the box.
  if (IsWindow(previousfocus)) {
    SetFocus(previousfocus);
  } else if (Window* top = findwindow(previousactive)) {
    if (isshown(top)) activatewindow(top);
  }
  record.answer = answer;
  // Added once the box is closed, so a box opened from within another one's loop is recorded
  // before the outer one.
  userstate().boxes.push_back(record);
  return answer;
}

// ---- The system menu -----------------------------------------------------------------------

void runsystemmenu(HWND owner) {
  Window* o = findwindow(owner);
  // A child window gets no system menu.
  if (!o || o->parent) return;
  registerinternalclasses();
  auto data = std::make_unique<MenuData>();
  if (o->style & WS_MINIMIZEBOX) data->items.push_back(MenuItem{"Minimise", SC_MINIMIZE, true});
  if (o->style & WS_SYSMENU) data->items.push_back(MenuItem{"Close", SC_CLOSE, !o->noclose});
  if (data->items.empty()) return;
  RECT icon;
  frameparts(o, nullptr, &icon, nullptr, nullptr);
  int x = o->rect.left + icon.left, y = o->rect.top + icon.bottom + 2;
  // The 2 is the border, one pixel above and one below: two items make 2 * 22 + 2 = 46.
  int height = int(data->items.size()) * menuitemheight + 2;
  HWND menu = CreateWindowExA(WS_EX_TOPMOST, menuclass, "", WS_POPUP | WS_BORDER, x, y, 120, height, nullptr, nullptr,
                              nullptr, nullptr);
  if (!menu) return;
  findwindow(menu)->extra = data.get();
  // Shown without activation, so the owner stays active; the loop reads the keys whichever window
  // they are addressed to.
  ShowWindow(menu, SW_SHOWNA);
  SetCapture(menu);
  // A click anywhere else, even outside the program, closes the menu.
  void* native = findwindow(menu)->native;
  if (native) activedriver().grabpointer(native, true);
  WPARAM chosen = 0;
  MSG m;
  auto itemat = [&](LPARAM lp) {
    int mx = GET_X_LPARAM(lp), my = GET_Y_LPARAM(lp);
    // 118 is the width of 120 less both borders. A negative y is refused before the division,
    // since -5 / 22 is 0 and would hit the first item.
    if (mx < 0 || mx >= 118 || my < 0) return -1;
    int i = my / menuitemheight;
    return i < int(data->items.size()) ? i : -1;
  };
  auto enabled = [&](int i) { return i >= 0 && data->items[size_t(i)].enabled; };
  bool done = false;
  while (!done && findwindow(menu) && waitmessage(&m)) {
    if (m.message == WM_QUIT) {
      PostQuitMessage(int(m.wParam));
      break;
    }
    // A dispatched handler may have taken the capture; the clicks must come in the menu's
    // coordinates again.
    if (GetCapture() != menu) SetCapture(menu);
    switch (m.message) {
      case WM_MOUSEMOVE: {
        int i = enabled(itemat(m.lParam)) ? itemat(m.lParam) : -1;
        if (i != data->hot) {
          data->hot = i;
          InvalidateRect(menu, nullptr, FALSE);
        }
        continue;
      }
      case WM_LBUTTONUP:
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN: {
        int i = itemat(m.lParam);
        // A release on an enabled item chooses it, and a press outside closes the menu. A release
        // outside is ignored, so letting go of a button held since before the menu opened leaves
        // it up.
        if (i >= 0) {
          if (m.message == WM_LBUTTONUP && enabled(i)) {
            chosen = data->items[size_t(i)].command;
            done = true;
          }
        } else if (m.message != WM_LBUTTONUP) {
          done = true;
        }
        continue;
      }
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        if (m.wParam == VK_ESCAPE) done = true;
        if (m.wParam == VK_RETURN && data->hot >= 0) {
          chosen = data->items[size_t(data->hot)].command;
          done = true;
        }
        for (const MenuItem& item : data->items) {
          if (item.enabled && WPARAM(std::toupper(static_cast<unsigned char>(item.text[0]))) == m.wParam) {
            chosen = item.command;
            done = true;
          }
        }
        continue;
      default:
        // The remaining mouse and key messages are dropped, so the windows below do not react
        // while the menu is open; others, such as paints and timers, are dispatched.
        if (ismousemessage(m.message) || m.message == WM_CHAR || m.message == WM_KEYUP) continue;
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
  }
  // The grab is given back while the menu window still exists, since the native handle belongs to
  // it.
  if (native && findwindow(menu)) activedriver().grabpointer(native, false);
  if (GetCapture() == menu) ReleaseCapture();
  if (Window* w = findwindow(menu)) w->extra = nullptr;
  DestroyWindow(menu);
  // Sent last, as the command may close the owner. The owner is looked up again by handle, because
  // the dispatched messages may have destroyed it.
  if (chosen && findwindow(owner)) SendMessageA(owner, WM_SYSCOMMAND, chosen, 0);
}
