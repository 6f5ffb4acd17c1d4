// Picking cells, pencil-mark slots, hexagons and vertices under a point; geometry by names.
#include <cmath>
#include <string>

#include "grid/grid.h"
#include "lib/arith.h"
#include "lib/listwalk.h"
#include "lib/textbuf.h"

// The nearest candidate by |dx| + |dy|, the first one on a tie, only within the limit.
struct NearestPick {
  // Larger than the limits used here for ordinary cell sizes, so a search without candidates ends
  // with 0.
  int best = 32760;
  int result = 0;
  void offer(int index, int distance) {
    if (distance < best) {
      best = distance;
      result = index;
    }
  }
  int within(int limit) const { return best > limit ? 0 : result; }
};

// Half a cell size is the reach, so a point well outside the grid gives 0, as does a grid without
// cells.
int Grid::findcellat(int x, int y) const {
  NearestPick pick;
  for (int k = 1; cells && k <= ncells; ++k) pick.offer(k, getdistance(x, y, cells[k].x, cells[k].y));
  return pick.within(cellsize / 2);
}

int Grid::findmarkat(int cell, int x, int y) const {
  if (!validcell(cell)) return 0;
  // The two orientations have their own slot offsets, so the same table must be used here as in
  // getmarkpos, or clicks would miss the drawn marks.
  const int32_t(*slots)[2] = isabcell(cell) ? markslotsup : markslotsdown;
  NearestPick pick;
  for (int s = 0; s < 6; ++s)
    pick.offer(s + 1, getdistance(x, y, cells[cell].x + slots[s][0], cells[cell].y + slots[s][1]));
  return pick.within(cellsize / 6);
}

int Grid::findfullhexat(int x, int y) {
  NearestPick pick;
  int k = 0;
  for (const char* centre : stringitems(hexlist)) {
    if (++k > nhex) break;
    pick.offer(k, getdistance(x, y, cellstar.pointx(centre), cellstar.pointy(centre)));
  }
  return pick.within(cellsize / 6);
}

// Full hexagons take precedence, even if a partial centre is nearer. Partial ones get the wider
// reach of a quarter cell and are numbered after the full ones: with nhex 7, the second partial
// hexagon is 9.
int Grid::findhexat(int x, int y) {
  int full = findfullhexat(x, y);
  if (full >= 1 && full <= nhex) return full;
  NearestPick pick;
  int k = 0;
  for (const char* centre : stringitems(partiallist)) {
    if (++k > npartial) break;
    pick.offer(k, getdistance(x, y, cellstar.pointx(centre), cellstar.pointy(centre)));
  }
  int partial = pick.within(cellsize / 4);
  return partial ? nhex + partial : 0;
}

int Grid::findvertexat(int x, int y) {
  ensurevertices();
  NearestPick pick;
  int k = 0;
  for (const char* point : stringitems(vertexlist)) {
    if (++k > nvertices) break;
    pick.offer(k, getdistance(x, y, cellstar.pointx(point), cellstar.pointy(point)));
  }
  return pick.within(cellsize / 6);
}

// An unknown cell gives 0, 0 and a slot outside 1 to 6 gives the cell's own position, so x and y
// are set in every case.
void Grid::getmarkpos(int cell, int slot, int& x, int& y) const {
  x = getcellx(cell);
  y = getcelly(cell);
  if (!validcell(cell) || slot < 1 || slot > 6) return;
  const int32_t(*slots)[2] = isabcell(cell) ? markslotsup : markslotsdown;
  x += slots[slot - 1][0];
  y += slots[slot - 1][1];
}

// Lays the six slots out in rows of 1, 2 and 3 for one orientation and 3, 2 and 1 for the other.
// With cellsize 80 and h 96, s8 is 10, h4 is 24 and r is 8: the rows of the first lie at 32, 8 and
// -16, those of the second at 16, -8 and -32.
void Grid::layoutmarksintriangle() {
  int h = cellstar.pathdy("B");
  int s8 = cellsize / 8, h4 = h / 4;
  int r = int(h / 12.0 + 0.5);
  const int32_t up[6][2] = {{0, h4 + r}, {-s8, r}, {s8, r}, {-2 * s8, -h4 + r}, {0, -h4 + r}, {2 * s8, -h4 + r}};
  const int32_t down[6][2] = {{-2 * s8, h4 - r}, {0, h4 - r}, {2 * s8, h4 - r}, {-s8, -r}, {s8, -r}, {0, -h4 - r}};
  for (int s = 0; s < 6; ++s)
    for (int i = 0; i < 2; ++i) {
      markslotsup[s][i] = up[s][i];
      markslotsdown[s][i] = down[s][i];
    }
}

void Grid::layoutmarksinrows() {
  int h = cellstar.pathdy("B");
  int s6 = cellsize / 6, h8 = h / 8;
  for (int s = 0; s < 6; ++s) {
    // Two rows of three, the same for both orientations. With cellsize 60 and h 80, slots 1 to 3
    // lie at x -10, 0 and 10 with y 10, and slots 4 to 6 below them in the table at y -10.
    int x = (s % 3 - 1) * s6, y = s < 3 ? h8 : -h8;
    markslotsup[s][0] = markslotsdown[s][0] = x;
    markslotsup[s][1] = markslotsdown[s][1] = y;
  }
}

// Row 3, column 5 and separator "," give "L3,C5" with the flag set; without it, a third of 2 gives
// "L3,-P2".
void Grid::makecelllabel(HeapString& out, int flag, int cell, const char* separator) const {
  if (!validcell(cell)) {
    out.set("");
    return;
  }
  const GridCell& c = cells[cell];
  std::string t = "L" + std::to_string(c.row) + orempty(separator);
  t += flag ? "C" + std::to_string(c.column) : "-P" + std::to_string(c.third);
  out.set(t.c_str());
}

void Grid::getnodepos(const char* pointname, int& x, int& y) {
  x = cellstar.pointx(orempty(pointname));
  y = cellstar.pointy(orempty(pointname));
}

void Grid::getcellcentre(const char* cellname, int& x, int& y) {
  const char* n = orempty(cellname);
  int k = containsnocase(n, ":AB") ? 1 : 0;
  // Parsing overwrites the lattice position held in cellstar, and the two reads below depend on
  // it.
  cellstar.lattice.parse(n);
  x = cellstar.lattice.gettrianglex(k);
  y = cellstar.lattice.gettriangley(k);
}

void Grid::gettriangle(POINT out[4], const char* cellname) {
  const char* n = orempty(cellname);
  int px = cellstar.pointx(n), py = cellstar.pointy(n);
  // Vertex 0 is common to both orientations; the third corner is vertex 5 for an ":AF" cell and
  // vertex 1 otherwise. The fourth point repeats the first to close the outline.
  int k = containsnocase(n, ":AF") ? 5 : 1;
  const LatticeVector& g = cellstar.lattice;
  out[0] = POINT{px, py};
  out[1] = POINT{px + g.getvertexx(0), py + g.getvertexy(0)};
  out[2] = POINT{px + g.getvertexx(k), py + g.getvertexy(k)};
  out[3] = POINT{px, py};
}

void Grid::getcelltriangle(int cell, POINT out[4]) {
  const char* n = getcellname(cell);
  if (!n) {
    for (int i = 0; i < 4; ++i) out[i] = POINT{0, 0};
    return;
  }
  gettriangle(out, n);
}

void Grid::getsmallhexpoints(int x, int y, POINT out[7]) const {
  const LatticeVector& g = smallstar.lattice;
  for (int i = 0; i < 6; ++i) out[i] = POINT{x + g.getvertexx(i), y + g.getvertexy(i)};
  out[6] = out[0];
}

int Grid::celltonodedistance(const char* cellname, const char* pointname) {
  int cx = 0, cy = 0, px = 0, py = 0;
  getcellcentre(cellname, cx, cy);
  getnodepos(pointname, px, py);
  return getdistance(cx, cy, px, py);
}

bool Grid::isnearorigin(int x, int y) {
  int ox = 0, oy = 0;
  getnodepos("", ox, oy);
  return getdistance(x, y, ox, oy) <= cellsize / 6;
}

// Walks from the origin, taking the first of the six steps that brings the node closer to the
// point and then starting again from A. The distance must shrink strictly with every move, so the
// walk ends, at a node none of whose six neighbours is nearer.
void Grid::findnearestnode(HeapString& out, int x, int y) {
  HeapString path;
  int px = 0, py = 0;
  getnodepos("", px, py);
  int best = getdistance(x, y, px, py);
  for (bool moved = true; moved;) {
    moved = false;
    for (char d = 'A'; d <= 'F' && !moved; ++d) {
      std::string step = std::string(path.getcstr()) + d;
      getnodepos(step.c_str(), px, py);
      int dist = getdistance(x, y, px, py);
      if (dist < best) {
        best = dist;
        LatticeVector& v = scratchvector();
        v.parse(step.c_str());
        // The path is rewritten from the parsed step before the next letter is appended to it.
        v.getlongtext(path);
        moved = true;
      }
    }
  }
  out.set(path.getcstr());
}
