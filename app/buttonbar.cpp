// The side button bar: layout and creation, showing, enable states, tips and the command lock.
#include "app/buttonbar.h"

#include "app/palette.h"
#include "app/tooltips.h"
#include "app/winmain.h"
#include "draw/appstate.h"
#include "grid/builtingrids.h"
#include "grid/undolist.h"
#include "lib/heapstring.h"

// Builds a column of child controls on the main window by walking a y coordinate downwards, then
// keeps their visibility and enabled state in step with the program mode. The controls are created
// without WS_VISIBLE, so nothing appears before showbar runs, and barallowed must be set before
// createbar or no control is made. Positions recorded on the way down are read later by the paint
// code, which draws its texts into gaps left between the buttons. Control ids double as command
// ids and tip ids, so createbar, settiptexts and the window procedure's command switch must agree
// on them.
uint8_t barallowed = 0;
uint8_t nobar = 0;
uint8_t barchanged = 0;
int16_t commandlock = 0;

int16_t barversiony = 0;
int16_t barfirstgridy = 0;
int16_t barlevely = 0;
int16_t bardigitx = 0;
int16_t bardigity = 0;
int16_t barbottom = 0;

HWND barlanguage, barsmaller, barbigger, barrules, barinfo, barhoverlabel, barundo, barredo;
HWND bargrid[5];
HWND barerase, barstopwatchlabel, barfixed, barpause, barsave, barexit;
HWND barpreviouspage, barnextpage, barreturn;

namespace {

// The last states applied by updatebar; 77 so that the first refresh applies everything.
int16_t lastoutside = 77, lastplaying = 77, lastpage = 77;

// Command ids of "Gr1" to "Gr5": each loads the grid of its number.
constexpr int16_t gridbuttonids[5] = {34, 31, 33, 32, 30};

}  // namespace

int16_t bargridcount() { return gridslotcount; }

HWND createbarbutton(int16_t id, const char* caption, int x, int y, int w, int h) {
  if (!barallowed) return nullptr;
  // The tip area takes edges (left, right, top, bottom), not a width and height: "-" at x 40 with
  // width 15 registers 40 to 55.
  tooltips.addtoolrect(id, int16_t(x), int16_t(x + w), int16_t(y), int16_t(y + h));
  return CreateWindowExA(WS_EX_LEFT, "button", caption, WS_CHILD | WS_BORDER, x, y, w, h, mainwindow,
                         reinterpret_cast<HMENU>(intptr_t(id)), appinstance, nullptr);
}

HWND createbarlabel(int16_t id, const char* text, int x, int y, int w, int h) {
  if (!barallowed) return nullptr;
  return CreateWindowExA(WS_EX_LEFT, "static", text, WS_CHILD | WS_BORDER, x, y, w, h, mainwindow,
                         reinterpret_cast<HMENU>(intptr_t(id)), appinstance, nullptr);
}

void createbar(HINSTANCE, int showcommand) {
  if (nobar) return;
  // c is the centre x of the column and r the row height. A width of 50 starts at c - 25, so the
  // column spans x 30 to 80, the same edges as the panel rectangle drawn by paintframe.
  const int c = 55, r = 20;
  int y = 20;
  barversiony = int16_t(y - 10);
  barlanguage = createbarbutton(36, "FR/EN", c - 25, y, 50, r);
  y += r;
  for (HWND& h : bargrid) h = nullptr;
  // With one grid or none, y does not advance here and everything below sits 100 pixels higher.
  if (bargridcount() > 1) {
    barfirstgridy = int16_t(y);
    static const char* const captions[5] = {"Gr1", "Gr2", "Gr3", "Gr4", "Gr5"};
    for (int i = 0; i < 5; ++i) {
      // The ids do not run in caption order: "Gr1" gets 34, which docommand turns back into grid 1
      // through its own table.
      bargrid[i] = createbarbutton(gridbuttonids[i], captions[i], c - 15, y, 30, r);
      y += r;
    }
  }
  // Leaves a free 20-pixel row for the level text that paintframe draws. With five grid buttons y
  // is 140 here, so the text goes to 150 and the next buttons start at 160.
  barlevely = int16_t(y + 10);
  y += 20;
  barsmaller = createbarbutton(21, "-", c - 15, y, 15, r);
  barbigger = createbarbutton(10, "+", c, y, 15, r);
  y += r;
  barrules = createbarbutton(24, "?", c - 10, y, 20, r);
  y += r;
  barinfo = createbarbutton(12, "I", c - 10, y, 20, r);
  y += r + 5;
  barhoverlabel = createbarlabel(28, "", c - 25, y + 5, 50, r - 5);
  y += r + 5;
  barundo = createbarbutton(8, "<", c - 15, y, 15, r);
  barredo = createbarbutton(9, ">", c, y, 15, r);
  y += r;
  bardigitx = int16_t(c);
  // The same kind of gap, for the large current digit: y 270 gives 282, and the palette starts at
  // 290.
  bardigity = int16_t(y + 12);
  y += 20;
  // Laid out before its top is known, so that only the first paint fixes it in place (at
  // top + half height); its half height is known from here on.
  layoutpalette();
  palettetop = int16_t(y);
  y += 2 * palettehalfheight;
  barerase = createbarbutton(13, "0", c - 15, y, 30, r);
  y += r + 5;
  // Set to null first, because the label exists only with chro set and the font loop below tests
  // the handle.
  barstopwatchlabel = nullptr;
  if (chro) {
    barstopwatchlabel = createbarlabel(28, "", c - 25, y, 50, r - 5);
    y += r - 5;
  }
  y += 5;
  barfixed = createbarbutton(27, "F", c - 10, y, 20, r);
  y += r;
  barpause = createbarbutton(20, "P", c - 10, y, 20, r);
  y += r;
  barsave = createbarbutton(29, "S", c - 10, y, 20, r);
  y += r;
  y += 10;
  barexit = createbarbutton(22, "X", c - 10, y, 20, r);
  y += r;
  barbottom = int16_t(y);
  // The page buttons have fixed client positions and do not follow y.
  barpreviouspage = createbarbutton(25, "<", 30, 530, 30, 30);
  barnextpage = createbarbutton(26, ">", 730, 530, 30, 30);
  barreturn = createbarbutton(23, "R", 30, 490, 30, 30);
  // A stock font is shared by the system, so there is nothing to delete later.
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  for (HWND label : {barhoverlabel, barstopwatchlabel}) {
    if (label) SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  if (started) {
    // The start-up show command is meant for the main window only (a minimised or hidden
    // start would leave children hidden inside a visible window): children take a plain show.
    (void)showcommand;
    showbar(SW_SHOW);
    updatebar();
  }
}

void showbar(int showcommand) {
  HWND column[] = {barlanguage, barsmaller, barbigger, barrules, barinfo, barhoverlabel, barundo,
                   barredo,     barerase,   barfixed,  barpause, barsave, barexit};
  for (HWND h : column) {
    if (h) ShowWindow(h, showcommand);
  }
  if (barstopwatchlabel) ShowWindow(barstopwatchlabel, showcommand);
  for (HWND h : bargrid) {
    if (h) ShowWindow(h, showcommand);
  }
  // The page buttons are hidden whatever showcommand says. They stay hidden until updatebar runs
  // in mode 6 and either sees a changed state or finds barchanged set.
  for (HWND h : {barpreviouspage, barnextpage, barreturn}) {
    if (h) ShowWindow(h, SW_HIDE);
  }
}

namespace {

void enable(HWND h, bool on) {
  if (h) EnableWindow(h, on ? TRUE : FALSE);
}

void showif(HWND h, bool on) {
  if (h) ShowWindow(h, on ? SW_SHOW : SW_HIDE);
}

}  // namespace

void updatebar() {
  // Modes other than 5 and 6 count as outside but not playing, which leaves language and size
  // usable while erase, pause and save are grey.
  const int16_t outside = programmode != 6 ? 1 : 0;
  const int16_t playing = programmode == 5 ? 1 : 0;
  // The cell size is not among the compared values, so code that changes it must set barchanged
  // itself.
  if (outside != lastoutside || playing != lastplaying || rulespage != lastpage) barchanged = 1;
  lastoutside = outside;
  lastplaying = playing;
  lastpage = rulespage;
  if (barchanged) {
    barchanged = 0;
    enable(barstopwatchlabel, outside);
    enable(barhoverlabel, outside);
    enable(barlanguage, outside);
    for (HWND h : bargrid) enable(h, outside);
    enable(barrules, true);
    enable(barreturn, true);
    // The bounds match the 40 to 70 limits of the cell size: at 70 "+" is grey, at 40 "-" is grey,
    // at 60 both work.
    enable(barbigger, outside && savedcellsize < 70);
    enable(barsmaller, outside && savedcellsize > 40);
    for (HWND h : {barerase, barinfo, barfixed, barpause, barsave}) enable(h, playing);
    if (programmode == 6) {
      // Page 1 offers only "next", page 9 only "previous", and pages 2 to 8 both.
      showif(barnextpage, rulespage < 9);
      showif(barpreviouspage, rulespage > 1);
      showif(barreturn, true);
    } else {
      showif(barnextpage, false);
      showif(barpreviouspage, false);
      showif(barreturn, false);
    }
  }
  // Kept outside the cached block because the undo list changes with each move while mode and page
  // stay the same.
  enable(barundo, undolist.canundo() && playing);
  enable(barredo, undolist.canredo() && playing);
}

void settiptexts() {
  palettetipbase = 13;
  tooltips.hide();
  // Clearing first leaves the column buttons without tip texts on the rules pages. Call this again
  // after each change of mode or language, since both are read here.
  tooltips.cleartexts();
  const bool en = english != 0;
  if (programmode == 6) {
    tooltips.settext(23, en ? "Return to the grid" : "Retour \xE0 la grille");
    // The literal is split because a hex escape swallows all hex digits after it: "\xE9" followed
    // directly by "c" would be read as one longer number.
    tooltips.settext(25, en ? "Previous page"
                            : "Page pr\xE9"
                              "c\xE9"
                              "dente");
    tooltips.settext(26, en ? "Next page" : "Page suivante");
    return;
  }
  tooltips.settext(8, en ? "Undo"
                         : "D\xE9"
                           "faire");
  tooltips.settext(10, en ? "Bigger" : "Agrandir");
  tooltips.settext(12, en ? "Information..." : "Informations...");
  tooltips.settext(13, en ? "Erase" : "Effacer");
  for (int d = 1; d <= 6; ++d) {
    // Digit d uses id 13 + d, so number 3 is id 16, the inverse of the id - 13 in docommand.
    tooltips.settextnumber(int16_t(13 + d), en ? "Select number " : "S\xE9lec. chiffre ", d);
  }
  tooltips.settext(20, "Pause");
  tooltips.settext(21, en ? "Smaller" : "Diminuer");
  tooltips.settext(22, en ? "Exit" : "Quitter");
  tooltips.settext(9, en ? "Re-do" : "Refaire");
  tooltips.settext(24, en ? "Game rules" : "R\xE8gle du jeu");
  tooltips.settext(27, en ? "Return to fixed numbers" : "Revenir aux valeurs fixes");
  tooltips.settext(29, en ? "Save" : "Enregistrer");
  static const int16_t ids[5] = {30, 31, 32, 33, 34};
  // Pairs with ids by position, so id 30 names grid 5. This must match gridbuttonids above and the
  // grids table in docommand.
  static const int numbers[5] = {5, 2, 4, 3, 1};
  for (int i = 0; i < 5; ++i) {
    tooltips.settextnumber(ids[i], en ? "Select grid #" : "S\xE9lec. grille ", numbers[i]);
  }
  tooltips.settext(36, en ? "Language" : "Langue");
}

void begincommand() { ++commandlock; }

void endcommand() {
  // A count below zero would let a second command start while the next one is still running.
  if (commandlock > 0) --commandlock;
}

void barseparator() {
  HeapString line;
  line.setfilled(12, '=');
}
