// Fuzz target: grid definitions, one element a line, imported, built and written back.
#include <string>

#include "fuzz/fuzzsupport.h"
#include "grid/digitsets.h"
#include "grid/grid.h"
#include "lattice/setcompute.h"
#include "lib/stringlist.h"
#include "lib/textbuf.h"

namespace {

// Sorted and each item once (ignoring case), as the import leaves its lists.
void checksortedunique(const StringList& list) {
  FUZZ_CHECK(list.issorted());
  for (const StringNode* node = list.head; node && node->next; node = node->next)
    FUZZ_CHECK(!equalsnocase(node->text, node->next->text));
}

void exported(Grid& g, StringList& out) {
  g.ensurecells();
  g.ftbco();
  g.ensurepositions();
  g.resetcandidates();
  g.getgrivecdef();
  out.clear();
  out.copyallfrom(g.deflist);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool tables = (inittopomodule(), initdigittables(), initsettables(), true);
  (void)tables;
  StringList def;
  for (const std::string& line : fuzzlines(data, size)) def.addtext(line.c_str());
  Grid g;
  g.setfromgrivecdef(def);
  checksortedunique(g.celllist);
  checksortedunique(g.hexlist);
  FUZZ_CHECK(g.hasgivens == (g.givens.hasitems() ? 1 : 0));
  FUZZ_CHECK(g.givens.issorted());
  for (const StringNode* node = g.givens.head; node; node = node->next) {
    const std::string entry = node->text;
    const size_t eq = entry.find('=');
    FUZZ_CHECK(eq != std::string::npos && eq + 2 < entry.size());
    FUZZ_CHECK(entry[eq + 1] >= '1' && entry[eq + 1] <= '6' && entry[eq + 2] == ',');
    FUZZ_CHECK(g.givens.findkey(entry.substr(0, eq).c_str()) > 0);
  }
  FUZZ_CHECK(g.ncells >= 0 && g.nhex >= 0);

  // Building is quadratic in places the game never reaches with real grids: small ones only.
  if (g.ncells > 200) return 0;
  StringList first, second;
  exported(g, first);
  for (int k = 1; g.cells && k <= g.ncells; ++k) {
    FUZZ_CHECK(g.getcellvalue(k) >= 0 && g.getcellvalue(k) <= 6);
    for (int slot = 0; slot < 12; ++slot) {
      const int n = g.getcellneighbour(k, slot);
      FUZZ_CHECK(n >= 0 && n <= g.ncells);
    }
  }
  // What is written back imports as the same definition.
  Grid h;
  h.setfromgrivecdef(first);
  exported(h, second);
  FUZZ_CHECK(first.countitems() == second.countitems());
  for (int k = 1; k <= first.countitems(); ++k) FUZZ_CHECK(std::string(first.getitem(k)) == second.getitem(k));
  return 0;
}
