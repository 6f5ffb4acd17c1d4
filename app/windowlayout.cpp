// The main window's layout, region, placement and pan.
#include "app/windowlayout.h"

#include <cstdlib>

#include "app/buttonbar.h"
#include "app/cellsize.h"
#include "app/modes.h"
#include "app/winmain.h"
#include "draw/appstate.h"
#include "draw/board.h"
#include "draw/drawcontext.h"
#include "draw/layers.h"
#include "draw/regionholder.h"
#include "draw/screens.h"
#include "lattice/hexgeometry.h"
#include "lib/startup.h"

// Works out where the board, its pan arrows and the button panel lie, builds the window's outline
// from them and sizes the window. relayout runs the steps in the order they feed each other: frame
// offsets, extents and pan, board region, panel region. The result waits in windowregion until
// applyregion or shapewindow gives it to the window. Pan steps and drags only change panx and
// pany, measured in cells, and clear layoutvalid; the limits are applied by the next layoutwindow.
int16_t placementdepth = 0;
int16_t windowwidth = 0;
int16_t windowheight = 0;
int16_t panelheight = 0;
int16_t boardleft = 80;
int16_t extentleft = 0, extentright = 0, extentup = 0, extentdown = 0;
int16_t overflowx = 0, overflowy = 0;
float panx = 0, pany = 0;
ArrowBox arrowboxes[4];
RECT windowrect{0, 0, 0, 0};

namespace {

void settriangle(int k, int ax, int ay, int bx, int by, int cx, int cy) {
  arrowtriangles[k][0] = POINT{ax, ay};
  arrowtriangles[k][1] = POINT{bx, by};
  // The first corner is repeated to close the outline.
  arrowtriangles[k][2] = POINT{cx, cy};
  arrowtriangles[k][3] = POINT{ax, ay};
}

}  // namespace

// ---- Layout

void relayout(HWND window) {
  currentboard->ensurepositions();
  resetwindowregion(window);
  freebackgroundlayer();
  layoutwindow();
  buildgridregion();
  addpanelregion();
  layoutvalid = 1;
}

void layoutwindow() {
  Board& b = *currentboard;
  DrawContext& context = *currentcontext;
  b.ensurepositions();
  // Without positions the extents, overflow and arrows keep their former values.
  if (!b.haspositions) return;
  const int h = getcurrentcellsize();
  b.computegridboxmm(context);
  // left and top lie on the negative side, hence abs. Board y grows upwards, so bottom holds the
  // upper extent and top the lower one.
  extentleft = int16_t(abs(context.mmtopixx(boardbounds.left)));
  extentright = context.mmtopixx(boardbounds.right);
  extentup = context.mmtopixx(boardbounds.bottom);
  extentdown = int16_t(abs(context.mmtopixx(boardbounds.top)));
  const int originx = boardleft + extentleft, originy = extentup;
  const int dx = windowregion.dx, dy = windowregion.dy;
  // Extents of 300 to each side and 280 up and down, with dx 8 and dy 31, give a width of 80 + 600
  // + 16 = 696 and a height of 560 + 31 + 8 = 599.
  windowwidth = int16_t(boardleft + extentleft + extentright + 2 * dx);
  windowheight = int16_t(extentup + extentdown + dy + dx);
  const int availablewidth = screenwidth - windowleft;
  const int availableheight = screenheight - windowtop - 30;
  // A height of 599 with windowtop 300 on an 800-pixel screen leaves 470, so overflowy is 129.
  overflowy = int16_t(windowheight - availableheight > 0 ? windowheight - availableheight : 0);
  overflowx = int16_t(windowwidth - availablewidth > 0 ? windowwidth - availablewidth : 0);
  // Needs the new overflow and must come before the centre is computed from the pan.
  clamppan();
  context.centrex = uint16_t(originx + int(float(h) * panx));
  context.centrey = uint16_t(originy - int(float(h) * pany));
  context.setoriginmm(0, 0);

  // Arrow sizes follow the window: 696 + 599 gives s 32, s2 16 and s4 8. The arrows come in the
  // order right, left, up, down; the overflow is taken off so that the right and lower ones stay
  // on the screen.
  const int s = (windowwidth + windowheight) / 40, s2 = s / 2, s4 = s / 4;
  const int cx = (extentleft + extentright - overflowx) / 2 + boardleft;
  const int cy = (extentup + extentdown - overflowy) / 2;
  int xa = boardleft + extentleft + extentright - overflowx - s2;
  arrowboxes[0] = ArrowBox{xa - s4, cy - s, xa + s4, cy + s};
  settriangle(0, xa - s4, cy - s, xa - s4, cy + s, xa + s4, cy);
  xa = boardleft + s2;
  arrowboxes[1] = ArrowBox{xa - s4, cy - s, xa + s4, cy + s};
  settriangle(1, xa + s4, cy - s, xa + s4, cy + s, xa - s4, cy);
  int ya = s2;
  arrowboxes[2] = ArrowBox{cx - s, ya - s4, cx + s, ya + s4};
  settriangle(2, cx + s, ya + s4, cx - s, ya + s4, cx, ya - s4);
  ya = extentup + extentdown - overflowy - s2;
  arrowboxes[3] = ArrowBox{cx - s, ya - s4, cx + s, ya + s4};
  settriangle(3, cx + s, ya - s4, cx - s, ya - s4, cx, ya + s4);
  replacewindow();
}

void clamppan() {
  const float h = float(getcurrentcellsize());
  if (overflowx == 0 || h == 0) {
    arrowleft = arrowright = 0;
    panx = 0;
  } else {
    // An overflow of 130 at cell size 50 allows panx from -2.6 to 0. The left arrow is on while
    // panx is below 0, the right one while it is above the limit.
    const float limit = -float(overflowx) / h;
    if (panx > 0) panx = 0;
    if (panx < limit) panx = limit;
    arrowleft = panx < 0;
    arrowright = panx > limit;
  }
  if (overflowy == 0 || h == 0) {
    arrowup = arrowdown = 0;
    pany = 0;
  } else {
    // pany has the opposite sign: the same overflow allows 0 to 2.6.
    const float limit = float(overflowy) / h;
    if (pany < 0) pany = 0;
    if (pany > limit) pany = limit;
    arrowup = pany > 0;
    arrowdown = pany < limit;
  }
}

// ---- Region

void buildgridregion() {
  Board& b = *currentboard;
  const DrawContext& context = *currentcontext;
  b.ensurepositions();
  boardregion.createregion();
  boardregion.dx = windowregion.dx;
  boardregion.dy = windowregion.dy;
  if (!b.cells || !b.haspositions) return;
  // A window region counts from the window's corner, not the client area's, so dx and dy are added
  // to client points.
  const int dx = boardregion.dx, dy = boardregion.dy;
  const int ox = context.originx, oy = context.originy;
  const int h = getcurrentcellsize();
  if (b.displaymode == 9) {
    // Circles at every cell and hexagon centre (a display the game never sets).
    const int16_t cell = int16_t(8 * h / 10);
    for (int k = 1; k <= b.ncells; ++k) {
      boardregion.addellipse(int16_t(dx + ox + b.cells[k].x), int16_t(dy + oy - b.cells[k].y), cell, cell);
    }
    for (int k = 1; k <= b.nhextotal; ++k) {
      const int16_t size = int16_t(k <= b.nhex ? h : h / 5);
      boardregion.addellipse(int16_t(dx + ox + b.hextable[k].x), int16_t(dy + oy - b.hextable[k].y), size, size);
    }
  } else {
    HexGeometry hexagon;
    hexagon.setgeometry(int16_t(12 * h / 10), 0);
    traceint(hexagon.radius);
    for (int k = 1; k <= b.nhex; ++k) {
      const int x = dx + ox + b.hextable[k].x, y = dy + oy - b.hextable[k].y;
      POINT points[7];
      for (int i = 0; i < 6; ++i) points[i] = POINT{x + hexagon.getvertexx(i), y - hexagon.getvertexy(i)};
      points[6] = points[0];
      boardregion.addpolygon(points, 7);
    }
  }
  auto addtriangle = [&](int k) {
    POINT points[4];
    for (int i = 0; i < 4; ++i) points[i] = POINT{arrowtriangles[k][i].x + dx, arrowtriangles[k][i].y + dy};
    boardregion.addpolygon(points, 4);
  };
  // Both triangles of an axis go in even when the pan can move only one way.
  if (arrowright || arrowleft) {
    addtriangle(0);
    addtriangle(1);
  }
  if (arrowup || arrowdown) {
    addtriangle(2);
    addtriangle(3);
  }
  RegionHolder viewport;
  viewport.addrect(int16_t(boardleft + dx), int16_t(dy), int16_t(extentleft + extentright),
                   int16_t(extentup + extentdown));
  // Cuts off what the pan has moved outside the board's area, so it must follow the hexagons and
  // arrows.
  boardregion.intersectregion(viewport);
}

void addpanelregion() {
  const int dx = windowregion.dx, dy = windowregion.dy;
  RegionHolder panel;
  // This strip lies above the client area, in the window's top dy pixels; the next one runs down
  // beside the board.
  panel.addrect(int16_t(dx + 20), 0, 110, int16_t(dy));
  panel.addrect(int16_t(dx + 30), int16_t(dy), 50, int16_t(barbottom + 10));
  panelheight = int16_t(dy + barbottom + 10);
  panel.addregion(boardregion);
  windowregion.createregion();
  windowregion.addregion(panel);
}

void resetwindowregion(HWND window) { windowregion.setclientoffset(window); }

namespace {

void setregioncopy(HWND window) {
  // SetWindowRgn takes over the handle it is given, so the window gets a copy and windowregion
  // keeps its own. CombineRgn needs an existing target, hence the empty rectangle.
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(copy, windowregion.region, nullptr, RGN_COPY);
  SetWindowRgn(window, copy, TRUE);
}

}  // namespace

void applyregion(HWND window) {
  if (ismode(6, 0)) return;
  setregioncopy(window);
}

void shapewindow(HWND window) {
  // Uses the region as last built, without a new layout, and unlike applyregion does not look at
  // the mode.
  layoutvalid = 1;
  resetwindowregion(window);
  setregioncopy(window);
}

void unshapewindow(HWND window) {
  SetWindowRgn(window, nullptr, TRUE);
  placewindow();
}

// ---- Placement

void calcwindowrect() {
  int height = barbottom;
  if (windowheight > height) height = windowheight;
  if (panelheight + 15 > height) height = panelheight + 15;
  // right and bottom hold the width and height here, not coordinates, and placewindow reads them
  // that way.
  windowrect = RECT{windowleft, windowtop, windowwidth, height};
}

void placewindow() {
  int width, height;
  if (ismode(6, 0)) {
    const int dx = windowregion.dx, dy = windowregion.dy;
    width = 800 + 2 * dx;
    height = 600 + dy + dx;
  } else {
    calcwindowrect();
    width = windowrect.right;
    height = windowrect.bottom;
  }
  SetWindowPos(mainwindow, HWND_TOP, windowleft, windowtop, width, height, started ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
}

void replacewindow() {
  // SetWindowPos sends its messages before it returns, so a depth above 0 marks them as caused by
  // this placement.
  ++placementdepth;
  placewindow();
  --placementdepth;
}

void hidemainwindow() {
  if (!started) ShowWindow(mainwindow, SW_HIDE);
}

void notewindowpos(HWND window, const RECT* proposed) {
  RECT r;
  if (proposed) {
    r = *proposed;
  } else if (!GetWindowRect(window, &r)) {
    return;
  }
  windowtop = int16_t(r.top);
  windowleft = int16_t(r.left);
}

// ---- Pan

void steppan(int16_t direction) {
  switch (direction) {
    case 2: panx += 1; break;
    case 3: panx -= 1; break;
    case 4: pany -= 1; break;
    case 5: pany += 1; break;
    // Other directions leave the pan alone but still ask for a redraw.
    default: break;
  }
  layoutvalid = 0;
  askredraw();
}

void dragpan(int dx, int dy) {
  const float h = float(getcurrentcellsize());
  if (h != 0) {
    // Pixels become cells: 25 at cell size 50 is half a cell. dx counts to the right and dy
    // upwards, as layoutwindow subtracts pany.
    panx += float(dx) / h;
    pany += float(dy) / h;
  }
  layoutvalid = 0;
  askredraw();
}
