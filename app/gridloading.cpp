// Loading a built-in grid into board 0 and restoring its saved progress.
#include "app/gridloading.h"

#include <string>

#include "app/messagetexts.h"
#include "app/modes.h"
#include "app/settingsfile.h"
#include "app/splash.h"
#include "app/stopwatches.h"
#include "draw/appstate.h"
#include "draw/board.h"
#include "draw/builtinload.h"
#include "draw/cursors.h"
#include "draw/layers.h"
#include "grid/builtingrids.h"
#include "grid/undolist.h"
#include "lib/commatext.h"
#include "lib/heapstring.h"
#include "lib/startup.h"
#include "lib/textbuf.h"

namespace {

// Item n of the built-in grid-name list, "" beyond it.
void gridname(HeapString& out, int16_t n) {
  HeapString list;
  // Works on a local copy, so the stored list is left alone. For n = 3 two items are skipped and
  // the third is taken.
  list.set(builtingridnames.getcstr());
  skipitems(list.text, static_cast<int16_t>(n - 1));
  out.popitem(list.text);
}

}  // namespace

bool loadgrid(HWND, int16_t n, const char* name, bool confirm) {
  // Refusals fall through to the end instead of returning, so that endbusy is reached on every
  // path.
  beginbusy();
  bool accepted = true;
  // Grids without a stopwatch or a progress item cannot be played.
  if (n < 1 || n > savedgridcount) accepted = false;
  HeapString chosen;
  chosen.set(name ? name : "");
  // An empty or null name is looked up only for an n already found to be in range.
  if (accepted && chosen.isempty()) gridname(chosen, n);
  if (accepted && confirm) {
    setchronorunning(false);
    HeapString question;
    const std::string number = std::to_string(n);
    maketext(question, n == currentgrid ? 5 : 4, number.c_str());
    accepted = askyesno(question.getcstr(), MB_ICONQUESTION);
  }
  if (accepted) {
    setmode(5);
    splash.moveto(static_cast<int16_t>(windowleft + 180), static_cast<int16_t>(windowtop + 180));
    splash.show(true);
    freebackgroundlayer();
    loadbuiltingrid(0, chosen.getcstr());
    currentgrid = n;
    showchronotext();
    layoutvalid = 0;
    // The marks are vertex numbers of the grid being replaced and mean nothing on the new one.
    marknewest = markmiddle = markoldest = 0;
    const char* progress = progresslist.getitem(n);
    // Progress goes on top of the freshly loaded grid, so this must follow loadbuiltingrid. The
    // undo list is emptied after it because its moves belong to the former grid.
    boards[0].readgridstate(progress ? progress : "");
    undolist.clear();
    playgrid = &boards[0];
  }
  boards[0].setdisplaymode(loadeddisplaymode);
  setchronorunning(true);
  endbusy();
  return accepted;
}

int16_t findboardbyname(const char* name) {
  // Starts at 1: board 0 holds the grid in play, and 0 is also the "not found" result.
  for (int16_t k = 1; k < boardcount; ++k)
    if (equalsnocase(boards[k].gridname.getcstr(), name ? name : "")) return k;
  return 0;
}

int16_t findfreeboard() {
  for (int16_t k = 1; k < boardcount; ++k)
    if (boards[k].gridname.isempty()) return k;
  return 0;
}
