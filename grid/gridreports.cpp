// Text reports of a grid: the packed definition export, text pictures and trace dumps.
#include <cstdio>
#include <string>
#include <vector>

#include "grid/grid.h"
#include "grid/gridtext.h"
#include "lib/listwalk.h"
#include "lib/shortarray.h"
#include "lib/textbuf.h"

namespace {

// The one text buffer that the reports overwrite, report after report.
HeapString reporttext;

// A line is closed once it has passed this width, so it can be longer by part of its last item.
const int packwidth = 80;

void padto(std::string& text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
}

}  // namespace

void Grid::dumpdefinition() {
  // The export reads the given data of the cells, which a grid just imported has not built.
  ensuregivens();
  getgrivecdef();
}

// Writes a head line such as "D,demo,-" and then the packed lines, which begin with "D,demo,K,".
void Grid::exportdefinition(const char* gridname, StringList& out) {
  std::string head = "D," + std::string(orempty(gridname)) + ",";
  out.addtext((head + "-").c_str());
  dumpdefinition();
  // Packing removes items from its list, so it works on a copy and deflist stays intact.
  StringList copy;
  copy.copyallfrom(deflist);
  // An item such as "#100" has no percent sign and is therefore packed among the plain items under
  // "%0,".
  copy.addtext(("#" + std::to_string(chosenthreshold)).c_str());
  packdefinitionlines(copy);
  for (const char* line : stringitems(copy)) out.addtext((head + "K," + line).c_str());
}

// Groups the items by their percent tag and writes the tag once per line: "abc%95" becomes "abc,"
// on a line that starts with "%95,". Plain items are all taken in the pass for the first tag. An
// item with a percent sign but none of these tags stays in the list as it is.
void Grid::packdefinitionlines(StringList& list) {
  static const char* const tags[] = {"%120", "%100", "%95", "%90", "%85", "%80", "%75"};
  std::vector<std::string> result;
  for (const char* tag : tags) {
    std::string start = std::string(tag) + ",";
    std::string tagline = start, plainline = "%0,";
    bool first = true;
    // Runs backwards because deleting item k moves the items after it, which have been dealt with
    // already.
    for (int k = list.countitems(); k >= 1; --k) {
      const char* item = list.getitem(k);
      std::string text = item;
      if (findchar(item, '%') > 0) {
        int p = findnocase(item, tag);
        if (p <= 0) continue;
        tagline += text.substr(0, size_t(p - 1)) + ",";
        // Added once for a tag, right after its first item, and not repeated on its further lines.
        if (first && hexonlyoption) tagline += "GSP,";
        first = false;
      } else {
        plainline += text + ",";
      }
      list.deleteitem(k);
      if (tagline.size() > size_t(packwidth)) {
        result.push_back(tagline);
        tagline = start;
      }
      if (plainline.size() > size_t(packwidth)) {
        result.push_back(plainline);
        plainline = "%0,";
      }
    }
    // A line that received no item adds nothing.
    if (tagline != start) result.push_back(tagline);
    if (plainline != "%0,") result.push_back(plainline);
  }
  // Lines that fit together are joined, longest first.
  auto longest = [&](size_t limit) {
    size_t best = result.size();
    for (size_t i = 0; i < result.size(); ++i) {
      if (result[i].empty() || result[i].size() > limit) continue;
      if (best == result.size() || result[i].size() > result[best].size()) best = i;
    }
    return best;
  };
  // Lengths 50, 30 and 20 show the steps: 50 leaves room for 30, the joined line of 80 goes back,
  // has no room left and moves to the list, and 20 is added after the loop. Each turn removes one
  // line from result, so the loop ends.
  while (result.size() >= 2) {
    size_t l = longest(std::string::npos);
    std::string line = result[l];
    result.erase(result.begin() + long(l));
    size_t room = line.size() >= size_t(packwidth) ? 0 : packwidth - line.size();
    size_t m = room == 0 ? result.size() : longest(room);
    if (m < result.size()) {
      line += result[m];
      result.erase(result.begin() + long(m));
      result.push_back(line);
    } else {
      list.addtext(line.c_str());
    }
  }
  for (const std::string& line : result) list.addtext(line.c_str());
  list.sort();
}

// Empties the list and refills it with joined lines. The length is tested before an item is added,
// so a line can pass 60 by a whole item, and items are never split.
void packcommalines(StringList& list) {
  std::vector<std::string> lines;
  std::string current;
  HeapString item;
  while (list.hasitems()) {
    list.popfrontinto(item);
    if (current.size() > 60) {
      lines.push_back(current);
      current.clear();
    }
    current += std::string(item.getcstr()) + ",";
  }
  if (!current.empty()) lines.push_back(current);
  for (const std::string& line : lines) list.addtext(line.c_str());
}

void Grid::drawtextpicture(StringList& out) {
  out.clear();
  ensurecells();
  computerowscols();
  // Positions without a cell keep the X, and a row or column count of 0 or less gives an empty
  // picture instead of a huge size.
  std::vector<std::string> lines(size_t(maxrow > 0 ? maxrow : 0),
                                 std::string(size_t(maxcolumn > 0 ? maxcolumn : 0), 'X'));
  for (int k = 1; cells && k <= ncells; ++k) {
    const GridCell& c = cells[k];
    if (c.row < 1 || c.row > maxrow || c.column < 1 || c.column > maxcolumn) continue;
    char ch = 'A';
    // Givens 1 to 6 become J to O and other values P to U; a cell without a value stays A.
    if (c.value > 0) ch = char((c.given ? 73 : 79) + c.value);
    lines[size_t(c.row - 1)][size_t(c.column - 1)] = ch;
  }
  for (const std::string& line : lines) out.addtext(line.c_str());
}

void Grid::randomtextpicture(StringList& out) {
  drawtextpicture(out);
  int16_t pool[13];
  int n = 0;
  for (char ch = 'A'; ch <= 'N'; ++ch)
    if (ch != 'I') pool[n++] = ch;
  char next = 'P';
  ShortArray view;
  view.attach(13, pool);
  for (int k = 1; k <= out.countitems(); ++k) {
    std::string line;
    for (const char* p = out.getitem(k); *p; ++p) {
      char ch = *p;
      // Turns the letters of the givens back into digits, J into 1 and O into 6.
      if (ch >= 'J' && ch <= 'O') ch = char('1' + ch - 'J');
      if (ch == 'X') continue;
      if (ch == 'A') {
        view.shuffle();
        ch = char(pool[0]);
        for (int i = 0; i < 12; ++i) pool[i] = pool[i + 1];
        pool[12] = next;
        do {
          next = next == 'Z' ? 'A' : char(next + 1);
        } while (next == 'I' || next == 'O');
      }
      line += ch;
    }
    out.setitem(k, line.c_str());
  }
}

void Grid::reportgivens() {
  for (int k = 1; cells && k <= ncells; ++k) {
    const GridCell& c = cells[k];
    if (c.levelmark <= 0) continue;
    std::string t =
        "ca " + std::to_string(k) + ": val " + std::to_string(c.givenvalue) + ", niv " + std::to_string(c.levelmark);
    reporttext.set(t.c_str());
  }
}

void Grid::dumphextable() {
  if (!hashextable) return;
  HeapString text;
  for (int k = 1; k <= nhexallocated; ++k) {
    const HexRecord& h = hextable[k];
    char number[16];
    std::snprintf(number, sizeof number, "%02d", k);
    // Records up to nhex are full hexagons and the partial ones follow, the same numbering that
    // findhexat returns.
    std::string t = std::string(number) + "  " + (k <= nhex ? "hexa:  " : "hexap: ");
    for (int i = 0; i < 6; ++i) t += std::to_string(h.cells[i]) + ",";
    padto(t, 30);
    t += std::to_string(h.count) + " cases";
    text.set(t.c_str());
  }
}

void Grid::dumpvalues(const char* label) {
  // One count for all grids and all overloads: after 150 calls the dump does nothing.
  static int countdown = 150;
  if (countdown <= 0) return;
  --countdown;
  std::string values;
  for (int k = 1; cells && k <= ncells; ++k) values += std::to_string(cells[k].value);
  reporttext.set(values.c_str());
  std::string head = std::string(orempty(label)) + ",";
  padto(head, 20);
  HeapString dropped;
  dropped.set(head.c_str());
}

void Grid::dumpvalues(const char* a, const char* b) { dumpvalues((std::string(orempty(a)) + orempty(b)).c_str()); }

void Grid::dumpvalues(const char* a, const char* b, const char* c) {
  dumpvalues((std::string(orempty(a)) + orempty(b) + orempty(c)).c_str());
}

// Codes 1 to 3 share one switch: calls with 2, 3 and 1 in turn give 8, 3 and 7. Other codes pass
// through and leave the switch alone.
int alternatecode(int code) {
  static bool second = false;
  if (code < 1 || code > 3) return code;
  second = !second;
  return second ? code + 6 : code;
}
