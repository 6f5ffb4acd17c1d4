// Fuzz target: state strings (first line) and replay entries (the other lines) on a grid.
#include <string>
#include <vector>

#include "fuzz/fuzzgrid.h"
#include "fuzz/fuzzsupport.h"
#include "grid/grid.h"

namespace {

std::vector<int> givenvalues(const Grid& g) {
  std::vector<int> v;
  for (int k = 1; k <= g.ncells; ++k) v.push_back(g.cells[k].given ? g.cells[k].value : -1);
  return v;
}

void checkcells(const Grid& g, const std::vector<int>& givens) {
  for (int k = 1; k <= g.ncells; ++k) {
    FUZZ_CHECK(g.cells[k].value >= 0 && g.cells[k].value <= 6);
    FUZZ_CHECK(g.cells[k].marks >= 0 && g.cells[k].marks <= 63);
    if (givens[size_t(k - 1)] >= 0) FUZZ_CHECK(g.cells[k].value == givens[size_t(k - 1)]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Grid& g = fuzzflower();
  const std::vector<int> givens = givenvalues(g);
  const std::vector<std::string> lines = fuzzlines(data, size);
  g.clearentries();
  g.clearallmarks();
  g.readgridstate(lines[0].c_str());
  checkcells(g, givens);
  for (int k = 1; k <= g.ncells; ++k)
    if (!g.cells[k].given) g.cells[k].value = 0;  // what was read waits in the replay list
  g.applysavedmoves();
  checkcells(g, givens);

  // Every format the writer has reads back as what it wrote.
  HeapString written, rewritten;
  g.writegridstate(3, written);
  g.clearentries();
  g.clearallmarks();
  g.readgridstate(written.getcstr());
  g.applysavedmoves();
  g.writegridstate(3, rewritten);
  FUZZ_CHECK(std::string(rewritten.getcstr()) == written.getcstr());

  // Replay entries from the other lines.
  for (size_t i = 1; i < lines.size(); ++i) replaylist.addtext(lines[i].c_str());
  g.applysavedmoves();
  FUZZ_CHECK(!replaylist.hasitems());
  checkcells(g, givens);
  return 0;
}
