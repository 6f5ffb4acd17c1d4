// The stopwatches of the built-in grids and the bar's stopwatch label.
#include "app/stopwatches.h"

#include "app/buttonbar.h"
#include "draw/appstate.h"
#include "draw/board.h"
#include "lib/heapstring.h"
#include "lib/textbuf.h"
#include "platform/user.h"

// Derives from the option and two flags which stopwatch may run, and turns the current one's time
// into label text. Both setters end in updatechronos; code that changes chro or currentgrid
// directly must call it too before the change takes effect.
Chronometer stopwatches[stopwatchcount];
uint8_t chronoactive = 0;

namespace {

// The five grids that have buttons, stopwatches and progress.
constexpr int gridslots = stopwatchcount - 1;

// No board counts as not full.
bool currentboardfull() { return currentboard && currentboard->isgridfull(); }

}  // namespace

void updatechronos() {
  chronoactive = chro && chronorunning && !chronopaused ? 1 : 0;
  for (int n = 1; n <= gridslots; ++n) {
    if (chronoactive && n == currentgrid) {
      // A full grid keeps its time as it is.
      if (!currentboardfull()) stopwatches[n].start();
    } else {
      stopwatches[n].stop();
    }
  }
}

void setchronorunning(bool running) {
  chronorunning = running ? 1 : 0;
  updatechronos();
}

void setchronopaused(bool paused) {
  chronopaused = paused ? 1 : 0;
  updatechronos();
}

void chronotext(HeapString& out) {
  out.clear();
  if (currentgrid < 0 || currentgrid >= stopwatchcount) return;
  HeapString time;
  stopwatches[currentgrid].format(time);
  // A 4-character time gets 2 blanks, a 7-character one gets 1 (7 / 2 is 3), and from 8 characters
  // on there are none.
  const int pad = 4 - time.getlength() / 2;
  if (pad > 0) out.setfilled(static_cast<int16_t>(pad), ' ');
  out.append(time.getcstr());
}

void showchronotext() {
  static HeapString chronotextcache;
  if (!looprunning) {
    // The empty cache lets the first call inside the loop write the label.
    chronotextcache.clear();
    return;
  }
  if (!chro) return;
  HeapString text;
  chronotext(text);
  if (equalsnocase(text.getcstr(), chronotextcache.getcstr())) return;
  if (barstopwatchlabel) SetWindowTextA(barstopwatchlabel, text.getcstr());
  chronotextcache.set(text.getcstr());
}
