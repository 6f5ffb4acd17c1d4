// The grid state string: the player's values and pencil marks as one text per grid.
#include <string>

#include "grid/grid.h"
#include "lib/textbuf.h"

// Turns the cells' values and pencil marks into one compact text and back, for cells 1..ncells in
// order. Writing appends one token per cell and then shortens runs of empty cells; reading expands
// those runs first, so that one token again stands for one cell. The reader takes the text of
// format 3 and rebuilds replaylist beside the cells. On text that does not fit, it falls back to
// cleared entries and marks and an empty replay list.
static void replacerun(std::string& t, const char* pattern, const char* repl) {
  std::string out;
  size_t n = std::char_traits<char>::length(pattern);
  for (size_t i = 0; i < t.size();) {
    if (t.compare(i, n, pattern) == 0) {
      out += repl;
      i += n;
    } else {
      out += t[i++];
    }
  }
  t.swap(out);
}

void Grid::writegridstate(int format, HeapString& out) const {
  std::string t;
  for (int k = 1; cells && k <= ncells; ++k) {
    int v = cells[k].value;
    int m = cells[k].marks & 63;
    // Splits the six mark bits into two octal digits: marks for 1 and 5 give m = 17, so low = 1
    // and high = 2.
    int low = m & 7, high = (m - low) / 8;
    bool filled = v >= 1 && v <= 6;
    if (filled) low = high = 0;
    switch (format) {
      case 3:
        if (filled)
          t += char(64 + v);
        else if (m == 0)
          t += 'G';
        else
          t += std::to_string(low) + std::to_string(high);
        break;
      case 4: t += std::to_string(low) + std::to_string(high); break;
      case 5: t += std::to_string(v); break;
      case 6: t += std::to_string(low) + std::to_string(v) + std::to_string(high); break;
      default: break;
    }
  }
  // The longer run must go first: five empties become KH, whereas replacing pairs first would
  // leave HHG.
  replacerun(t, "GGG", "K");
  replacerun(t, "GG", "H");
  out.set(t.c_str());
}

void Grid::readgridstate(const char* text) {
  std::string t = uppercopy(text);
  replacerun(t, "H", "GG");
  replacerun(t, "K", "GGG");
  replaylist.clear();
  bool ok = true;
  HeapString entry;
  int k = 0;
  for (size_t i = 0; i < t.size() && ok; ++i) {
    char c = t[i];
    if (++k > ncells || !cells) {
      ok = false;
      break;
    }
    GridCell& cell = cells[k];
    int value = 0, marks = 0;
    if (c == 'G') {
    } else if (c >= 'A' && c <= 'F') {
      value = c - 64;
      if (!cell.given) {
        entry.fillhashtwice("v,#,#", k, value);
        replaylist.addtext(entry.getcstr());
      } else if (cell.value != value) {
        ok = false;
      }
    } else if (c >= '0' && c <= '7') {
      // Two octal digits: the marks of digits 1..3, then of 4..6.
      char c2 = i + 1 < t.size() ? t[++i] : '\0';
      // A missing second digit arrives as '\0' and fails here too.
      if (c2 < '0' || c2 > '7') {
        ok = false;
        break;
      }
      marks = (c - '0') + 8 * (c2 - '0');
      entry.fillhashtwice("p,#,#", k, marks);
      replaylist.addtext(entry.getcstr());
    } else {
      // Nothing the writer produces: the text belongs to another grid or was damaged.
      ok = false;
      break;
    }
    // A given keeps its value, but its marks are still overwritten.
    if (!cell.given) cell.value = int16_t(value);
    cell.marks = int16_t(marks);
  }
  if (!ok) {
    clearentries();
    clearallmarks();
    replaylist.clear();
  }
}
