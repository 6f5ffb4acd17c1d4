// The main window procedure: messages, the frame, commands and the mouse on the board.
//
// Sections: the frame (the paint, the side panel, the pan hint and the solved announcement),
// the commands of the bar, the mouse on the board, closing and the tail, the procedure.
#include "app/mainwindow.h"

#include <cstdlib>

#include "app/buttonbar.h"
#include "app/cellsize.h"
#include "app/gridloading.h"
#include "app/messagetexts.h"
#include "app/modes.h"
#include "app/palette.h"
#include "app/playinput.h"
#include "app/rulespages.h"
#include "app/settingsfile.h"
#include "app/splash.h"
#include "app/stopwatches.h"
#include "app/tooltips.h"
#include "app/windowlayout.h"
#include "app/winmain.h"
#include "draw/appstate.h"
#include "draw/board.h"
#include "draw/cursors.h"
#include "draw/drawcontext.h"
#include "draw/gdiholders.h"
#include "draw/highlight.h"
#include "draw/layers.h"
#include "draw/regionholder.h"
#include "draw/screens.h"
#include "draw/windowgeometry.h"
#include "grid/undolist.h"
#include "lib/numtext.h"
#include "lib/startup.h"
#include "lib/temppool.h"

// Receives the main window's messages and turns clicks, bar commands and paint requests into
// changes of the board, the mode and the layers. Handlers mostly alter shared state and leave the
// drawing to a later paint: tail turns a pending redrawrequest into an invalidation, and WM_PAINT
// then runs paintframe. The point recorded when the left button goes down is used when it comes
// up, so both messages are needed for a click. Boxes opened by commands pump messages of their
// own, which is why the command lock, the close flags and the order of clearing flags matter.
POINT presspoint{0, 0};
POINT releasepoint{0, 0};
BoardPoint pressboard{0, 0};
BoardPoint releaseboard{0, 0};
BoardPoint hoverboard{0, 0};
uint8_t firsthint = 0;
uint8_t firstpaint = 0;
HeapString savedstate;
StringList undoexport;
int16_t undoexportcursor = 0;

namespace {

// Set while the exit command asks the window to close: the only close under a command lock.
bool closingbycommand = false;
// Set while the quit question is open.
bool closequestion = false;

void refuse() {
  Beep(800, 5);
  Beep(1200, 5);
}

// These macros keep the sign, which LOWORD and HIWORD would lose for points left of or above the
// client area.
POINT lparampoint(LPARAM lparam) { return POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

// A box of a command: the stopwatch stops while it is open, whatever the answer.
bool bracketedyesno(int textid, unsigned flags) {
  HeapString text;
  maketext(text, textid);
  setchronorunning(false);
  const bool yes = askyesno(text.text, flags);
  setchronorunning(true);
  return yes;
}

void saveprogress() {
  if (currentgrid <= 0) return;
  HeapString state;
  boards[0].writegridstate(3, state);
  // The state goes into the slot of its grid before the settings are saved, so keep this order.
  setgridprogress(currentgrid, state.text);
  savesettings();
}

// ---- The frame

void paintframe(HWND window) {
  beginbusy();
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  setupscreens(dc);
  // Code that changes the size or the grid only clears layoutvalid; the next paint does the actual
  // rebuilding, before anything is drawn.
  if (!layoutvalid) {
    relayout(window);
    calcwindowrect();
    placewindow();
  }
  usescreenbuffer();
  DrawContext& context = *currentcontext;
  context.setpagedc(dc);
  if (firstpaint) {
    firstpaint = 0;
    checklayersize(window, dc);
  }
  Board& board = boards[0];
  board.slotindexa = 0;
  board.setslotindex(0);
  board.attachcontext(0, &context);
  // Sets the unit to 12 mm and its pixel equivalent for this context, replacing the pixel unit
  // that setboardcellsize leaves behind.
  board.unitmm = 12.0f;
  board.unitpx = context.mmtopixx(12.0f);
  board.spareflag = 0;

  if (looprunning) {
    // The window's own device context is remembered here because the shared context is pointed at
    // memory bitmaps below.
    HDC paintdc = context.getpagedc();
    HDC staticdc = CreateCompatibleDC(dc);
    // The static layer is reused while staticflag is set; otherwise it is rebuilt and its
    // background drawn again. Freeing that layer is therefore how other code gets a new
    // background.
    if (staticflag) {
      SelectObject(staticdc, staticbitmap);
      context.setpagedc(staticdc);
    } else {
      buildstaticlayer(window, dc);
      SelectObject(staticdc, staticbitmap);
      context.setpagedc(staticdc);
      board.dessingrifond(context, 0, 0xFF0000, 0xFF0000);
    }
    buildworklayer(window, dc);
    HDC workdc = CreateCompatibleDC(dc);
    SelectObject(workdc, workbitmap);
    context.setpagedc(workdc);
    // The working layer starts as a copy of the background and takes the changing parts on top.
    // The window receives the finished picture in one copy, which avoids flicker.
    BitBlt(workdc, 0, 0, layerwidth, layerheight, staticdc, 0, 0, SRCCOPY);
    if (!ismode(6, 0)) board.dessingrifin(context, 0, 0xFF0000, 0xFF0000);
    board.placegrid(0, context);
    if (ismode(5, 0)) {
      // Drawn from oldest to newest, so the newest highlight lies on top where they overlap.
      highlighthex(markoldest, 0x00A5FF);
      highlighthex(markmiddle, 0x00FF00);
      highlighthex(marknewest, 0x0000FF);
    }
    applyregion(window);
    // A minimised window has no client area and so no working layer to show.
    if (workflag) BitBlt(paintdc, 0, 0, layerwidth, layerheight, workdc, 0, 0, SRCCOPY);
    // Must come before the deletions, or the shared context would keep a deleted device context.
    context.setpagedc(paintdc);
    // DeleteDC does not destroy the bitmap selected into it, so the static layer survives for
    // later paints.
    DeleteDC(workdc);
    DeleteDC(staticdc);
    splash.showonowner(false);
    ShowWindow(mainwindow, SW_SHOW);
  }

  if (ismode(6, 0)) {
    drawcurrenthelppage();
  } else {
    updatebar();
  }

  // The side panel is drawn straight onto the window after the layer copy, which would otherwise
  // cover it.
  if (ismode(5, 0)) {
    context.setpen(1, 0);
    context.setbrush(0xFFFF00);
    Rectangle(dc, 30, 0, 80, barbottom + 10);
    fontholder.makefont(16, 5, 0, 0, 600, "Arial");
    fontholder.selectfont(dc);
    fontholder.setcentred(1);
    fontholder.settextcolour(0xFF0000);
    HeapString line;
    line.settwo("V.", settingsversion);
    fontholder.textoutcentred(55, barversiony, line.text);
    // Puts the star beside the button of the current grid: with barfirstgridy 40, grid 2 gives 40
    // + 40 - 8 = 72, inside that button's rows 60 to 80. The x of 75 lies just right of the
    // button's edge at 70.
    fontholder.textoutcentred(75, barfirstgridy + 20 * currentgrid - 8, "*");
    HeapString level;
    board.getleveltext(level, 11, 0);
    line.settwo("Niv.", level.text);
    fontholder.textoutcentred(55, barlevely, line.text);
    fontholder.makefont(24, 8, 0, 0, 600, "Arial");
    fontholder.selectfont(dc);
    fontholder.textoutcentred(55, bardigity, inttotext(currentdigit));
    drawpalette(dc);
  }

  ShowWindow(mainwindow, SW_SHOW);
  EndPaint(window, &ps);
  endbusy();

  // The boxes below pump messages and can bring another paint, so they open only after EndPaint.
  // The hint flag is cleared first for the same reason.
  if (firsthint && (arrowright || arrowleft || arrowup || arrowdown)) {
    firsthint = 0;
    HeapString text;
    maketext(text, 2);
    shownotice(text.text, MB_ICONINFORMATION);
  }
  if (solved) {
    // Cleared before its boxes: a paint that arrives while they are open must not announce again.
    solved = 0;
    Beep(800, 80);
    Beep(1200, 35);
    Beep(1600, 35);
    // Nothing here starts the stopwatch again, unlike in bracketedyesno; loading a grid is one of
    // the actions that does.
    setchronorunning(false);
    HeapString text;
    maketext(text, 6, inttotext(currentgrid));
    shownotice(text.text, MB_ICONINFORMATION);
    maketext(text, 12);
    if (askyesno(text.text, MB_ICONQUESTION) && currentgrid > 0) saveprogress();
  }
  selftestonce(looprunning != 0);
}

// ---- Commands

void informationseries() {
  // Indexed by step, with entry 0 unused. Steps 1 to 6 show texts 7, 15, 14, 3, 13 and 2; step 1
  // is built separately because it needs the grid name and cell count.
  static const int texts[7] = {0, 7, 15, 14, 3, 13, 2};
  setchronorunning(false);
  for (int step = 1; step <= 998;) {
    HeapString text;
    if (step == 1) {
      HeapString cells;
      cells.set(inttotext(currentboard->ncells));
      maketext(text, 7, currentboard->gridname.text, cells.text);
    } else {
      maketext(text, texts[step]);
    }
    if (step == 6) {
      shownotice(text.text, MB_ICONINFORMATION);
      // Setting step to 999 ends the loop, whose limit is 998. The last text gets a plain notice
      // because there is nothing left to continue to.
      step = 999;
    } else if (askokcancel(text.text, MB_ICONINFORMATION)) {
      ++step;
    } else {
      step = 999;
    }
  }
  setchronorunning(true);
}

void openrules(HWND window) {
  tooltips.hide();
  sixesflag = 0;
  // The state and undo entries are taken before the mode changes; leaverules puts them back under
  // the same currentgrid test.
  if (currentgrid > 0) {
    setchronorunning(false);
    boards[0].writegridstate(3, savedstate);
    undoexportcursor = int16_t(undolist.exportentries(undoexport));
  }
  rulespage = 1;
  setmode(6);
  arrowright = arrowleft = arrowup = arrowdown = 0;
  // Comes after setmode because the tip texts depend on the mode.
  settiptexts();
  showbar(SW_HIDE);
  unshapewindow(window);
  askredraw();
}

void leaverules(HWND window) {
  tooltips.hide();
  if (currentgrid > 0) {
    // Reloads without a question. The load applies the progress last stored and empties the undo
    // list, so the kept state and undo entries must be restored after it, or moves made since the
    // last save would be lost.
    redrawrequest = loadgrid(window, currentgrid, "", false) ? 1 : 0;
    boards[0].readgridstate(savedstate.text);
    setmode(5);
    undolist.importentries(undoexportcursor, undoexport);
    settiptexts();
    showbar(SW_SHOW);
    setchronorunning(true);
  } else {
    setmode(1);
    undolist.clear();
  }
  askredraw();
}

void changecellsize(int16_t size) {
  // Stored first, since updatebar greys the size buttons by savedcellsize and barchanged makes it
  // look again.
  savedcellsize = size;
  askredraw();
  barchanged = 1;
  applycellsize(savedcellsize);
  // The background layer was drawn at the old cell size, so it cannot be reused.
  freebackgroundlayer();
  boards[0].setdisplaymode(boards[0].displaymode);
}

void docommand(HWND window, int id) {
  switch (id) {
    case 2:
    case 3:
    case 4:
    case 5: steppan(int16_t(id)); break;
    case 8:
      undoredomove(6);
      askredraw();
      break;
    case 9:
      undoredomove(5);
      askredraw();
      break;
    // Steps by 10 and stops at the limit: 65 becomes 70, not 75. The case below does the same
    // downwards, so 45 becomes 40.
    case 10: changecellsize(int16_t(savedcellsize + 10 < maxcellsize ? savedcellsize + 10 : maxcellsize)); break;
    case 21: changecellsize(int16_t(savedcellsize - 10 > mincellsize ? savedcellsize - 10 : mincellsize)); break;
    case 12: informationseries(); break;
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    // Ids 13 to 19 give digits 0 to 6, where 0 belongs to the erase button.
    case 19: selectdigit(int16_t(id - 13)); break;
    case 20:
      if (bracketedyesno(8, MB_ICONEXCLAMATION | MB_DEFBUTTON2)) {
        tooltips.hide();
        ShowWindow(mainwindow, SW_MINIMIZE);
        // bracketedyesno has already set the stopwatch running again, so the pause is a separate
        // state. tail lifts it once the window is no longer minimised.
        setchronopaused(true);
      }
      break;
    case 22:
      // This command itself holds the lock, which would make onclose refuse. SendMessage returns
      // only after the close is handled, so the flag covers just that one message.
      closingbycommand = true;
      SendMessageA(mainwindow, WM_CLOSE, 0, 0);
      closingbycommand = false;
      break;
    case 23: leaverules(window); break;
    case 24: openrules(window); break;
    case 25:
      // Holds the page within 1 to 9, so "previous" on page 1 stays there.
      rulespage = int16_t(rulespage - 1 < 1 ? 1 : rulespage - 1 > 9 ? 9 : rulespage - 1);
      askredraw();
      break;
    case 26:
      rulespage = int16_t(rulespage + 1 < 1 ? 1 : rulespage + 1 > 9 ? 9 : rulespage + 1);
      askredraw();
      break;
    case 27:
      if (bracketedyesno(10, MB_ICONEXCLAMATION | MB_DEFBUTTON2)) {
        boards[0].clearentries();
        askredraw();
        // The recorded moves refer to entries that were just cleared, so they go too, and the
        // grid's stopwatch starts over.
        undolist.clear();
        if (currentgrid >= 0 && currentgrid < stopwatchcount) stopwatches[currentgrid].reset();
      }
      break;
    case 29:
      if (bracketedyesno(11, MB_ICONQUESTION) && currentgrid > 0) saveprogress();
      break;
    case 30:
    case 31:
    case 32:
    case 33:
    case 34: {
      // Indexed by id - 30: id 34 ("Gr1") gives grid 1 and id 32 ("Gr4") gives grid 4.
      static const int16_t grids[5] = {5, 2, 4, 3, 1};
      redrawrequest = loadgrid(window, grids[id - 30], "", true) ? 1 : 0;
      break;
    }
    case 36:
      // Switched before the tips and the notice are made, so both already appear in the new
      // language.
      english = english ? 0 : 1;
      settiptexts();
      setchronorunning(false);
      shownotice(english ? "English"
                         : "Fran\xE7"
                           "ais",
                 MB_ICONINFORMATION);
      setchronorunning(true);
      break;
    default: break;
  }
}

void oncommand(HWND window, WPARAM wparam) {
  // The high word is the notification code; 0 is a button click, and other notifications are
  // ignored.
  if (HIWORD(wparam) == 0) {
    // Reached while an earlier command has a box open, since the box's message loop still delivers
    // commands. The second command only beeps.
    if (commandlock >= 1) {
      refuse();
    } else {
      begincommand();
      docommand(window, LOWORD(wparam));
      endcommand();
    }
  }
  // A button took the focus with its click: the keys belong to the main window.
  if (mainwindow && GetFocus() != mainwindow) SetFocus(mainwindow);
}

// ---- The mouse on the board

bool inbox(const ArrowBox& box, POINT p) { return box.x0 <= p.x && p.x <= box.x1 && box.y0 <= p.y && p.y <= box.y1; }

void onleftup(LPARAM lparam) {
  releasepoint = lparampoint(lparam);
  releaseboard = toboard(releasepoint);
  const uint8_t flags[4] = {arrowright, arrowleft, arrowup, arrowdown};
  // Parallel to flags and arrowboxes: right, left, up, down become 3, 2, 4, 5, the same numbers
  // docommand passes to steppan.
  static const int16_t directions[4] = {3, 2, 4, 5};
  bool acted = false;
  for (int k = 0; k < 4; ++k) {
    if (flags[k] && inbox(arrowboxes[k], releasepoint)) {
      steppan(directions[k]);
      acted = true;
    }
  }
  // A release on a visible pan arrow ends here, so it cannot also play the cell beneath the arrow.
  if (acted) return;
  Board& board = boards[0];
  // The press position picks the cell or vertex; the release position serves only to measure a
  // drag.
  const int cell = board.findcellat(pressboard.x, pressboard.y);
  const int vertex = board.findvertexat(pressboard.x, pressboard.y);
  if (!ismode(5, 0)) return;
  if (cell > 0) {
    selectedcell = int16_t(cell);
    askredraw();
    board.resetcandidates();
    playcell();
  } else if (vertex > 0) {
    // Horizontal plus vertical travel: above 24 is a drag, up to 5 is a click, and 6 to 24 does
    // nothing. From (100, 50) to (90, 30) is 10 + 20 = 30, so the view pans by (-10, -20).
    const int d = abs(pressboard.x - releaseboard.x) + abs(pressboard.y - releaseboard.y);
    if (d > 24) {
      dragpan(releaseboard.x - pressboard.x, releaseboard.y - pressboard.y);
    } else if (d <= 5) {
      // Clicking the newest mark clears all three; any other vertex shifts them. With newest 7 and
      // middle 4, a click on 9 leaves 9, 7 and 4, and the former oldest is dropped.
      if (vertex == marknewest) {
        marknewest = markmiddle = markoldest = 0;
      } else {
        markoldest = markmiddle;
        markmiddle = marknewest;
        marknewest = int16_t(vertex);
      }
      askredraw();
    }
  } else {
    // The palette is tested in client pixels, not board pixels, and only when the press hit
    // neither a cell nor a vertex.
    const int16_t digit = hitpalette(int16_t(releasepoint.x), int16_t(releasepoint.y));
    if (digit >= 1 && digit <= 6) selectdigitfrom(frompalette, digit);
  }
}

void onmousemove(LPARAM lparam) {
  // Remembers the last label between calls, so the control is rewritten only when its text changes
  // and not on each mouse move.
  static HeapString hovertext;
  updatecursor(1);
  if (ismode(6, 0)) return;
  presspoint = lparampoint(lparam);
  hoverboard = toboard(presspoint);
  Board& board = boards[0];
  const int cell = board.findcellat(hoverboard.x, hoverboard.y);
  HeapString text;
  if (cell > 0) board.makecelllabel(text, 1, cell, " ");
  if (!hovertext.equalsnocase(text.text)) {
    hovertext.set(text.text);
    SetWindowTextA(barhoverlabel, text.text);
  }
  hoverhex = cell > 0 ? 0 : (board.findhexat(hoverboard.x, hoverboard.y) > 0 ? 1 : 0);
}

void onrightup(LPARAM lparam) {
  releasepoint = lparampoint(lparam);
  // presspoint also follows WM_MOUSEMOVE and WM_SETCURSOR, so this is the last recorded point, not
  // necessarily the one where the button went down.
  pressboard = toboard(presspoint);
  if (!ismode(5, 0)) return;
  Board& board = boards[0];
  const int cell = board.findcellat(pressboard.x, pressboard.y);
  if (cell <= 0) return;
  selectedcell = int16_t(cell);
  askredraw();
  if (!cviz && board.cells[cell].marks == 0) {
    // 63 sets the six lowest bits. With cviz clear, a right click on an unmarked cell sets them
    // all, and later clicks toggle single marks.
    board.cells[cell].marks = 63;
  } else {
    const int slot = board.findmarkat(cell, pressboard.x, pressboard.y);
    if (slot > 0) {
      board.togglemark(cell, slot);
      askredraw();
    }
  }
}

// ---- Closing, and the tail of every handled message

void onclose(HWND window) {
  // A close asked while a command's box or the quit question is open would destroy the window
  // under that command: refused like a second command.
  if ((commandlock > 0 && !closingbycommand) || closequestion) {
    refuse();
    return;
  }
  setchronorunning(false);
  HeapString text;
  maketext(text, 9);
  closequestion = true;
  const bool yes = askyesno(text.text, MB_ICONHAND | MB_DEFBUTTON2);
  closequestion = false;
  if (yes) {
    DestroyWindow(window);
  } else {
    // Resumes only after "no"; after "yes" the window is gone and WM_DESTROY has asked the message
    // loop to end.
    setchronorunning(true);
  }
}

void tail(HWND window) {
  // While a placement is under way the request stays pending for a later message. Before start-up
  // is complete it is dropped without a repaint.
  if (redrawrequest && window == mainwindow && placementdepth == 0) {
    redrawrequest = 0;
    if (started) invalidatemain(mainwindow);
  }
  const bool iconic = IsIconic(window) != 0;
  // Acts only when the two states differ, so setchronopaused is called once per change however
  // many messages pass.
  if (iconic && !chronopaused) {
    setchronopaused(true);
  } else if (!iconic && chronopaused) {
    setchronopaused(false);
  }
  pollkeys();
}

}  // namespace

// ---- The procedure

void invalidatemain(HWND window) { RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE); }

BoardPoint toboard(POINT client) {
  const DrawContext* context = currentcontext;
  if (!context) return BoardPoint{int16_t(client.x), int16_t(-client.y)};
  // Flips y so that it grows upwards: with the origin at (400, 300), client point (450, 260)
  // becomes (50, 40).
  return BoardPoint{int16_t(client.x - context->originx), int16_t(context->originy - client.y)};
}

LRESULT CALLBACK mainwndproc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Runs for nested messages too, so a text from the temporary pool must not be kept across a box
  // or another call that pumps messages.
  cleartemppool();
  // False as long as mainwindow is null, so paint, close and destroy messages then take the
  // default handling, as they do for any other window.
  const bool ismain = window == mainwindow && mainwindow != nullptr;
  LRESULT result = 0;
  switch (message) {
    case WM_CREATE:
      if (creatingmain == 2) {
        getclientsize(window);
        screensready = 0;
        if (chro) SetTimer(window, 1, 200, nullptr);
      }
      creatingmain = 0;
      // Creation fails only on -1, so 1 lets it go on.
      result = 1;
      break;
    case WM_DESTROY:
      if (!ismain) return DefWindowProcA(window, message, wparam, lparam);
      KillTimer(window, 1);
      destroycursors();
      PostQuitMessage(0);
      break;
    case WM_SIZE:
      if (wparam == SIZE_MINIMIZED) setchronopaused(true);
      if (wparam == SIZE_MAXIMIZED) setchronopaused(false);
      break;
    case WM_PAINT:
      if (!ismain) return DefWindowProcA(window, message, wparam, lparam);
      paintframe(window);
      result = 1;
      break;
    case WM_CLOSE:
      if (!ismain) return DefWindowProcA(window, message, wparam, lparam);
      onclose(window);
      break;
    // Skips the default erasing, which would flash the background before the paint copies its
    // layer.
    case WM_ERASEBKGND: break;
    case WM_SETCURSOR: {
      // This message carries no coordinates, so the position is asked for. It also reaches the
      // parent for child controls, which lets tips work over the buttons; the result 1 stops
      // further cursor handling.
      POINT p;
      GetCursorPos(&p);
      ScreenToClient(window, &p);
      presspoint = p;
      tooltips.onmousemove(window, p.x, p.y);
      result = 1;
      break;
    }
    case WM_COMMAND: oncommand(window, wparam); break;
    case WM_TIMER:
      if (LOWORD(wparam) != 1) return DefWindowProcA(window, message, wparam, lparam);
      showchronotext();
      break;
    case WM_MOUSEMOVE: onmousemove(lparam); break;
    case WM_LBUTTONDOWN:
      tooltips.hide();
      presspoint = lparampoint(lparam);
      pressboard = toboard(presspoint);
      result = 1;
      break;
    case WM_LBUTTONUP:
      onleftup(lparam);
      result = 1;
      break;
    case WM_RBUTTONDOWN:
      presspoint = lparampoint(lparam);
      result = 1;
      break;
    case WM_RBUTTONUP: onrightup(lparam); break;
    case WM_MOVING:
      notewindowpos(window, reinterpret_cast<const RECT*>(lparam));
      result = 1;
      break;
    // Unhandled messages return here and so do not run tail.
    default: return DefWindowProcA(window, message, wparam, lparam);
  }
  tail(window);
  return result;
}
