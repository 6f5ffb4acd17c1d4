// Fuzz target: lattice names and grid-definition entries read and written back.
#include <string>

#include "fuzz/fuzzsupport.h"
#include "lattice/latticecell.h"
#include "lattice/setcompute.h"
#include "lib/heapstring.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool tables = (inittopomodule(), true);
  (void)tables;
  const std::string text = fuzztext(data, size);
  HeapString longname, again, compact, fromcompact;

  // A canonical name is its own canonical name, and both forms name the same thing.
  getlongcellname(longname, text.c_str());
  getlongcellname(again, longname.getcstr());
  FUZZ_CHECK(std::string(again.getcstr()) == longname.getcstr());
  canonicalcellname('C', compact, text.c_str());
  getlongcellname(fromcompact, compact.getcstr());
  FUZZ_CHECK(std::string(fromcompact.getcstr()) == longname.getcstr());
  getlongedgename(longname, text.c_str());
  getlongedgename(again, longname.getcstr());
  FUZZ_CHECK(std::string(again.getcstr()) == longname.getcstr());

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
