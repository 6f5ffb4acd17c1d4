// Fuzz target: undo entries, imported as a saved history (mode 0), pushed one by one (mode 1)
// or recorded as moves "kind,digit,cell" (mode 2), then undone and redone on a grid.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/fuzzgrid.h"
#include "fuzz/fuzzsupport.h"
#include "grid/grid.h"
#include "grid/undolist.h"
#include "lib/commatext.h"

namespace {

void checkhistory() {
  const int n = undolist.countitems();
  FUZZ_CHECK(n <= UndoList::maxentries);
  FUZZ_CHECK(undolist.cursor >= 0 && undolist.cursor <= n);
  FUZZ_CHECK(undolist.canundo() == (undolist.cursor > 0));
  FUZZ_CHECK(undolist.canredo() == (undolist.cursor < n));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Grid& g = fuzzflower();
  playgrid = &g;
  const unsigned mode = fuzzpick(data, size, 3);
  std::vector<std::string> lines = fuzzlines(data, size);
  undolist.clear();
  if (mode == 0) {
    const int cursor = popint(lines[0].data());
    StringList saved;
    for (size_t i = 1; i < lines.size(); ++i) saved.addtext(lines[i].c_str());
    undolist.importentries(cursor, saved);
    checkhistory();
  } else if (mode == 2) {
    // Recording compacts the history in walks over it: a real game records far fewer moves.
    for (size_t i = 0; i < lines.size() && i < 3000; ++i) {
      const int kind = popint(lines[i].data());
      const int digit = popint(lines[i].data());
      recordmove(kind, digit, popint(lines[i].data()));
    }
    checkhistory();
  } else {
    int pushed = 0;
    for (const std::string& line : lines) {
      undolist.push(line.c_str());
      ++pushed;
      FUZZ_CHECK(undolist.cursor == std::min(pushed, UndoList::maxentries));
    }
    checkhistory();
    FUZZ_CHECK(std::string(undolist.getitem(undolist.cursor)) == lines.back());
  }
  // Each step is a walk over the list: a few hundred steps are enough to show the cursor.
  for (int step = 0; step < 500 && undolist.canundo(); ++step) {
    const int before = undolist.cursor;
    undoredomove(6);
    FUZZ_CHECK(undolist.cursor == before - 1);
  }
  for (int step = 0; step < 500 && undolist.canredo(); ++step) undoredomove(5);
  checkhistory();
  for (int k = 1; k <= g.ncells; ++k) FUZZ_CHECK(g.getcellvalue(k) >= 0 && g.getcellvalue(k) <= 6);
  undolist.clear();
  g.clearentries();
  return 0;
}
