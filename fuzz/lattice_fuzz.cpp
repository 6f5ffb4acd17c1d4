// Fuzz target: lattice names and grid-definition entries read and written back.
#include <cstring>
#include <string>

#include "fuzz/fuzzsupport.h"
#include "lattice/latticecell.h"
#include "lattice/setcompute.h"
#include "lib/heapstring.h"

namespace {

// The names the game writes: an optional X, a path of letters and counts, an optional
// ":" and one or two corner letters. Only for those is the canonical form a fixed point.
bool wellformed(const std::string& name) {
  size_t i = !name.empty() && (name[0] == 'X' || name[0] == 'x') ? 1 : 0;
  while (i < name.size() && ishexchar(static_cast<unsigned char>(name[i]))) ++i;
  if (i == name.size()) return true;
  if (name[i] != ':') return false;
  const size_t corners = name.size() - i - 1;
  if (corners < 1 || corners > 2) return false;
  for (size_t k = i + 1; k < name.size(); ++k)
    if (!std::strchr("ABCDEFabcdef", name[k])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool tables = (inittopomodule(), true);
  (void)tables;
  const std::string text = fuzztext(data, size);
  HeapString longname, again, compact, fromcompact;

  // A canonical name is its own canonical name, and both forms name the same thing.
  const bool plain = wellformed(text);
  getlongcellname(longname, text.c_str());
  getlongcellname(again, longname.getcstr());
  if (plain) FUZZ_CHECK(std::string(again.getcstr()) == longname.getcstr());
  canonicalcellname('C', compact, text.c_str());
  getlongcellname(fromcompact, compact.getcstr());
  if (plain) FUZZ_CHECK(std::string(fromcompact.getcstr()) == longname.getcstr());
  getlongedgename(longname, text.c_str());
  getlongedgename(again, longname.getcstr());
  if (plain) FUZZ_CHECK(std::string(again.getcstr()) == longname.getcstr());

  // An entry written out reads back as the same entry.
  LatticeCell cell;
  cell.parse(text.c_str());
  HeapString written, rewritten;
  cell.format(written);
  LatticeCell back;
  back.parse(written.getcstr());
  back.format(rewritten);
  FUZZ_CHECK(std::string(rewritten.getcstr()) == written.getcstr());
  FUZZ_CHECK(back.marked == cell.marked && back.oriented == cell.oriented);
  FUZZ_CHECK(cell.digit >= 0 && cell.digit <= 6);
  return 0;
}
