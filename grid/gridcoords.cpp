// Lattice coordinates of names, rows and columns of the cells, the cell box and run-length coding.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "grid/grid.h"
#include "lib/listwalk.h"
#include "lib/textbuf.h"

// Turns lattice names into numbers: the letters A to F of a path are summed as steps, and the sums
// give each cell its row and column in the figure. computerowscols needs built cells in the order
// of celllist and must run before rankcolumnsinrows can rank, which is why the latter calls it
// first. The cell box works from pixel centres instead, so these have to be computed beforehand.
// The run-length helpers convert paths between the long form AAABB and the short form A3B2.
int Grid::namecoord(char axis, const char* name) {
  static const int dx[6] = {2, 1, -1, -2, -1, 1};
  static const int dy[6] = {0, 1, 1, 0, -1, -1};
  int x = 0, y = 0;
  for (const char* p = orempty(name); *p && *p != ':'; ++p) {
    char c = upchar(*p);
    if (c >= 'A' && c <= 'F') {
      x += dx[c - 'A'];
      y += dy[c - 'A'];
    }
  }
  return axis == 'X' ? x : axis == 'Y' ? y : 0;
}

void Grid::computerowscols() {
  if (!cells) return;
  int minrow = INT_MAX, mincol = INT_MAX;
  int k = 0;
  for (const char* item : stringitems(celllist)) {
    if (++k > ncells) break;
    int column = namecoord('X', item) + 1;
    // Rows count downwards while y goes up, hence the minus. A ":AF" cell hangs below its point,
    // one row lower: at the origin ":AB" gets row 1 and ":AF" row 2, both in column 1.
    int row = 1 - namecoord('Y', item) + (containsnocase(item, ":AF") ? 1 : 0);
    cells[k].row = int16_t(row);
    cells[k].column = int16_t(column);
    minrow = std::min(minrow, row);
    mincol = std::min(mincol, column);
  }
  maxrow = maxcolumn = 0;
  // Second pass, as the smallest row and column are known only after all names are read. When the
  // first loop stopped early k is ncells + 1, so both limits are tested.
  for (int i = 1; i <= k && i <= ncells; ++i) {
    GridCell& c = cells[i];
    c.row = int16_t(c.row - minrow + 1);
    c.column = int16_t(c.column - mincol + 1);
    c.third = c.column;
    maxrow = std::max(maxrow, c.row);
    maxcolumn = std::max(maxcolumn, c.column);
  }
}

void Grid::getcellbounds(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const {
  if (!cells || ncells < 1) {
    left = top = right = bottom = 0;
    return;
  }
  int minx = INT_MAX, maxx = INT_MIN, miny = INT_MAX, maxy = INT_MIN;
  for (int k = 1; k <= ncells; ++k) {
    minx = std::min(minx, int(cells[k].x));
    maxx = std::max(maxx, int(cells[k].x));
    miny = std::min(miny, int(cells[k].y));
    maxy = std::max(maxy, int(cells[k].y));
  }
  // The stored points are centres, so one cellsize is added on each side to take in the triangles.
  // With y up, top is the largest y.
  left = minx - cellsize;
  top = maxy + cellsize;
  right = maxx + cellsize;
  bottom = miny - cellsize;
}

void Grid::rankcolumnsinrows() {
  computerowscols();
  if (!cells || ncells < 1) return;
  std::vector<int16_t> buffer(size_t(ncells) + 1);
  for (int r = 1; r <= maxrow; ++r) {
    scratchview.attachzeroed(ncells, buffer.data());
    int n = 0;
    for (int k = 1; k <= ncells; ++k)
      if (cells[k].row == r) buffer[size_t(n++)] = int16_t(k);
    bool swapped = true;
    while (swapped) {
      swapped = false;
      for (int i = 0; i + 1 < n; ++i) {
        // Sorted by third, which still holds the column here. The ranks then replace it: columns
        // 2, 5, 6 of a row become 1, 2, 3.
        if (cells[buffer[size_t(i)]].third > cells[buffer[size_t(i + 1)]].third) {
          std::swap(buffer[size_t(i)], buffer[size_t(i + 1)]);
          swapped = true;
        }
      }
    }
    for (int i = 0; i < n; ++i) cells[buffer[size_t(i)]].third = int16_t(i + 1);
  }
}

void Grid::expandletterruns(HeapString& text, char letter, char replacement) {
  std::string in = text.getcstr(), out;
  for (size_t i = 0; i < in.size(); ++i) {
    char c = in[i];
    // The count is one digit from 1 to 9, so A3 gives AAA. A letter without a count is copied
    // unchanged, not as the replacement.
    if (c == letter && i + 1 < in.size() && in[i + 1] >= '1' && in[i + 1] <= '9') {
      out.append(size_t(in[i + 1] - '0'), replacement);
      ++i;
    } else {
      out += c;
    }
  }
  text.set(out.c_str());
}

void Grid::expandruns(HeapString& text) {
  for (char c = 'A'; c <= 'F'; ++c) expandletterruns(text, c, c);
}

void Grid::expandcelltext(HeapString& text, int mode) {
  expandruns(text);
  if (mode == 2) expandcellname(text);
}

void compressletterruns(HeapString& text, char letter, char character, char single) {
  std::string in = text.getcstr(), out;
  for (size_t i = 0; i < in.size();) {
    if (in[i] != letter) {
      out += in[i++];
      continue;
    }
    size_t j = i;
    while (j < in.size() && in[j] == letter) ++j;
    size_t left = j - i;
    // A count has one digit, so long runs are cut into nines: 12 letters A give A9A3, and exactly
    // 9 give A9 with nothing left over.
    for (; left > 8; left -= 9) {
      out += character;
      out += '9';
    }
    if (left > 1) {
      out += character;
      out += char('0' + left);
    } else if (left == 1) {
      // With single at 0 a lone letter still gets its count, as A1; otherwise the character single
      // stands for it.
      if (single <= 0) {
        out += character;
        out += '1';
      } else {
        out += single;
      }
    }
    i = j;
  }
  text.set(out.c_str());
}

void compressallruns(HeapString& text) {
  for (char c = 'A'; c <= 'F'; ++c) compressletterruns(text, c, c, c);
}

// AAB:AB becomes A2BW.
void compresscellpath(HeapString& text) {
  Grid::compresscellname(text);
  compressallruns(text);
}
