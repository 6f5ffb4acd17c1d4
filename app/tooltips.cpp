// The tip popup: tool rectangles, tip texts by control id, lazy creation and showing.
#include "app/tooltips.h"

#include <cstdlib>
#include <cstring>

#include "app/palette.h"
#include "app/popupmessages.h"
#include "lib/numtext.h"
#include "lib/startup.h"
#include "lib/textbuf.h"

// Follows the pointer over rectangles and palette digits and shows one reused popup, whose static
// child carries the text. onmousemove finds the id, hides the old tip when the id changes and
// hands the point to showatclient and then showat, which fetches, measures and shows the text.
// currentid is the tool under the pointer, lastid the one whose text was last put in the popup.
// registerclass must run before the first tip, because showat creates the popup from that class.
TooltipManager tooltips;
int16_t palettetipbase = 777;

TooltipManager::TooltipManager() {
  // The stock GUI font is fetched at the first tip: before main the font system is not started.
  reset();
}

TooltipManager::~TooltipManager() { freemembers(); }

void TooltipManager::reset() {
  currentid = 0;
  lastid = 0;
  currenttext.clear();
  tiptexts.clear();
  popupx = popupy = popupwidth = popupheight = 0;
  staticx = 1;
  staticy = 1;
  staticheight = 18;
  staticwidth = 100;
  offsetx = 15;
  offsety = 20;
  staticid = 1;
  // The constructor also comes through here, with capacity 0 and rects null, and then there is
  // nothing to delete.
  if (capacity > 0) {
    delete[] rects;
    rects = nullptr;
  }
  count = 0;
  capacity = 0;
  classname.set("QYTTIP");
  created = 0;
  visible = 0;
  extraflag = 0;
}

void TooltipManager::freemembers() {
  reset();
  currenttext.clear();
  // Cleared after reset, which has just set the class name again.
  classname.clear();
  tiptexts.clear();
}

void TooltipManager::registerclass(HINSTANCE module) {
  instance = module;
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = tooltyproc;
  wc.hInstance = module;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = classname.text;
  if (!RegisterClassA(&wc)) exit(0);
}

void TooltipManager::setoffset(int16_t dx, int16_t dy) {
  offsetx = dx;
  offsety = dy;
}

void TooltipManager::settext(int16_t id, const char* text) {
  HeapString padded;
  padded.setthree("  ", text ? text : "", "  ");
  tiptexts.setvalue(inttotext(id), padded.text);
}

void TooltipManager::settextnumber(int16_t id, const char* text, int n) {
  HeapString joined;
  joined.settwo(text ? text : "", inttotext(n));
  settext(id, joined.text);
}

void TooltipManager::gettiptext(HeapString& out, int16_t id) const {
  // Read as stored: a value lookup would drop the leading blanks that frame the tip.
  HeapString key;
  const int position = tiptexts.findkey(inttotext(id));
  // Positions count from 1, so 0 means the id has no text.
  if (position == 0) {
    out.clear();
    return;
  }
  tiptexts.splitentry(key, out, position);
}

void TooltipManager::cleartexts() {
  tiptexts.clear();
  currenttext.clear();
  currentid = 0;
  lastid = 0;
}

void TooltipManager::addtoolrect(int16_t id, int16_t x0, int16_t x1, int16_t y0, int16_t y1) {
  const int index = count + 1;
  // The table grows by 10 tools at a time: the first call makes 11 entries for capacity 10, the
  // eleventh tool makes 21 for capacity 20. The copy takes capacity + 1 entries because entry 0 is
  // unused but present; on the first call rects is null and nothing is copied.
  if (index > capacity) {
    const int grown = capacity + 10;
    ToolRect* bigger = new ToolRect[size_t(grown) + 1]();
    if (rects) {
      memcpy(bigger, rects, sizeof(ToolRect) * (size_t(capacity) + 1));
      delete[] rects;
    }
    rects = bigger;
    capacity = int16_t(grown);
  }
  count = int16_t(index);
  rects[index] = ToolRect{id, x0, x1, y0, y1};
}

void TooltipManager::hide() {
  if (!visible) return;
  SetWindowPos(popup, nullptr, popupx, popupy, popupwidth, popupheight, SWP_HIDEWINDOW);
  visible = 0;
}

void TooltipManager::showat(int x, int y) {
  popupx = int16_t(x + offsetx);
  popupy = int16_t(y + offsety);
  // The text is fetched again only when none is held or the tool differs from the one last shown.
  if (currenttext.isempty() || currentid != lastid) gettiptext(currenttext, currentid);
  // A tool without text gives up its id, so onmousemove returns 0 for it and looks it up again at
  // the next move.
  if (currenttext.isempty()) currentid = 0;
  if (currentid != 0) {
    // Before the popup exists statichandle is null and GetDC gives the screen's context. A text
    // measuring 100 pixels makes the static 90 wide and the popup 92; with the static at (1, 1)
    // one pixel is left on each side.
    HDC dc = GetDC(statichandle);
    staticwidth = int16_t(measuretextwidth(dc, currenttext.text) - 10);
    ReleaseDC(statichandle, dc);
    popupwidth = int16_t(staticwidth + 2);
    popupheight = int16_t(staticheight + 2);
  }
  if (currentid == 0) return;
  if (created && visible) return;
  if (!created) {
    popup = CreateWindowExA(0, classname.text, "", WS_POPUP | WS_DISABLED, popupx, popupy, popupwidth, popupheight,
                            nullptr, nullptr, instance, nullptr);
    statichandle =
        CreateWindowExA(0, "static", "", WS_CHILD | WS_VISIBLE | WS_BORDER | SS_CENTER, staticx, staticy, staticwidth,
                        staticheight, popup, reinterpret_cast<HMENU>(intptr_t(staticid)), instance, nullptr);
    if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessageA(statichandle, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    created = 1;
  }
  SetWindowTextA(statichandle, currenttext.text);
  lastid = currentid;
  SetWindowPos(popup, nullptr, popupx, popupy, popupwidth, popupheight, SWP_NOZORDER | SWP_SHOWWINDOW);
  SetWindowPos(statichandle, nullptr, staticx, staticy, staticwidth, staticheight, SWP_NOZORDER | SWP_SHOWWINDOW);
  ShowWindow(statichandle, SW_SHOW);
  visible = 1;
}

void TooltipManager::showatclient(HWND window, int x, int y) {
  if (visible) return;
  POINT p{x, y};
  // The popup is a top-level window, so showat needs screen coordinates.
  ClientToScreen(window, &p);
  showat(p.x, p.y);
}

int16_t TooltipManager::onmousemove(HWND window, int x, int y) {
  int16_t id = 0;
  for (int i = 1; i <= count; ++i) {
    const ToolRect& r = rects[i];
    if (r.x0 <= x && x <= r.x1 && r.y0 <= y && y <= r.y1) {
      id = r.id;
      break;
    }
  }
  const int16_t digit = hitpalette(int16_t(x), int16_t(y));
  // The palette wins over a rectangle found above. With a base of 13, digits 1 to 6 give ids 14 to
  // 19.
  if (digit >= 1 && digit <= 6) id = int16_t(palettetipbase + digit);
  if (id != currentid) {
    // hide has to clear visible here, or showatclient would return at once and leave the old tip
    // standing.
    hide();
    currentid = id;
  }
  if (currentid != 0) showatclient(window, x, y);
  return currentid;
}

void TooltipManager::setextra(int32_t value) {
  extravalue = value;
  extraflag = 1;
}

int16_t measuretextwidth(HDC dc, const char* text) {
  SIZE size{};
  if (!GetTextExtentPoint32A(dc, text, lstrlenA(text), &size)) return 0;
  return int16_t(size.cx);
}

LRESULT CALLBACK tooltyproc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  tracevalue("//", "tooltyproc ", inttotext(int(message)));
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      RECT r;
      GetClientRect(window, &r);
      // The static covers all but the outermost pixels, so this grey is seen as a thin frame.
      HBRUSH brush = CreateSolidBrush(0x999999);
      FillRect(dc, &r, brush);
      EndPaint(window, &ps);
      DeleteObject(brush);
      break;
    }
    case WM_CLOSE: DestroyWindow(window); break;
    default:
      if (ispopupquiet(message)) break;
      tracetext("tooltyproc  return DefWindowProc");
      return DefWindowProcA(window, message, wparam, lparam);
  }
  tracetext("tooltyproc  return false");
  return 0;
}
