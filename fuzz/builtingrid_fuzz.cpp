// Fuzzes the built-in grid store's token rules and lookup: lines of tokens become definition elements.
//
// The input is a block of lines (split at LF). Checked: the elements of a line are at most its
// tokens, none is a dropped "#" token or holds a comma, each ends with the tag in force (at most
// 15 characters), the elements import into a grid whose cell table matches its cell list, and the
// lookup finds only the table's names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "grid/builtingrids.h"
#include "grid/digitsets.h"
#include "grid/grid.h"
#include "lattice/setcompute.h"
#include "lib/textbuf.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// The tag in force after each token of the line, computed from the rules themselves.
std::vector<std::string> expectedtags(const std::string& line, std::vector<std::string>& tokens) {
  std::vector<std::string> tags;
  std::string tag;
  size_t start = 0;
  if (line.empty()) return tags;
  while (start <= line.size()) {
    size_t comma = line.find(',', start);
    if (comma == std::string::npos) comma = line.size();
    std::string t = line.substr(start, comma - start);
    const size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
    t = a == std::string::npos ? "" : t.substr(a, b - a + 1);
    if (!t.empty() && t[0] == '%') {
      tag = t == "%0" ? "" : t.substr(0, 15);
    } else if (t.empty() || t[0] != '#') {
      tokens.push_back(t);
      tags.push_back(tag);
    }
    start = comma + 1;
    if (comma == line.size()) break;
    // A comma followed by blanks only ends the line.
    if (line.find_first_not_of(' ', start) == std::string::npos) break;
  }
  return tags;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    inittopomodule();
    initdigittables();
    initsettables();
    return true;
  }();
  (void)ready;
  if (size > 4096) return 0;
  std::string input(reinterpret_cast<const char*>(data), size);
  if (input.find('\0') != std::string::npos) return 0;

  std::vector<std::string> lines;
  for (size_t start = 0; start <= input.size();) {
    size_t lf = input.find('\n', start);
    if (lf == std::string::npos) lf = input.size();
    lines.push_back(input.substr(start, lf - start));
    start = lf + 1;
  }

  StringList all;
  for (const std::string& line : lines) {
    StringList out;
    appendgridlineelements(out, line.c_str());
    std::vector<std::string> tokens;
    const std::vector<std::string> tags = expectedtags(line, tokens);
    check(out.countitems() == static_cast<int>(tags.size()));
    size_t k = 0;
    for (const StringNode* n = out.head; n; n = n->next, ++k) {
      const std::string e = n->text;
      check(e == tokens[k] + tags[k]);
      check(tags[k].size() <= 15);
      check(e.find(',') == std::string::npos);
      check(e.empty() || e[0] != '#');
      all.addtext(n->text);
    }
  }

  Grid g;
  g.setfromgrivecdef(all);
  if (g.celllist.countitems() <= 2000) {
    g.ensurecells();
    check(g.ncells == g.celllist.countitems());
  }

  builtingridlines.clear();
  const bool found = findbuiltingrid(input.c_str());
  bool listed = false;
  for (const BuiltinGrid& b : builtingrids) listed |= equalsnocase(b.name, input.c_str()) != 0;
  check(found == listed);
  check(!found || builtingridlines.countitems() > 0);
  builtingridlines.clear();
  return 0;
}
