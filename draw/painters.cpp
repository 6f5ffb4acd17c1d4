// The board painters: the static layer (cell shapes) and the working layer (digits, marks, lines, arrows).
//
// Every pen, brush and font goes through the shared holders, which delete the previous one
// at once, so nothing accumulates however many cells are painted. The painters draw on the
// context they are given; the triangle fills, the grid lines, the pencil marks and the link
// overlay draw on the current drawing context, which every frame passes anyway.
#include "draw/painters.h"

#include <algorithm>
#include <cstring>

#include "draw/appstate.h"
#include "draw/board.h"
#include "draw/colours.h"
#include "draw/cursors.h"
#include "draw/drawcontext.h"
#include "draw/gdiholders.h"
#include "lattice/setcompute.h"
#include "lib/commatext.h"
#include "lib/heapstring.h"
#include "lib/listwalk.h"
#include "lib/numtext.h"
#include "lib/textbuf.h"

uint8_t debugdraw = 0;
uint8_t noregionfill = 0;
uint8_t noexteriorfill = 1;
uint8_t hollowcells = 0;
uint8_t hidevalues1 = 0, hidevalues2 = 0, hidevalues3 = 0;
uint8_t hidedigits = 0;
uint8_t emptydots = 0;
uint8_t hintoption = 0;
BitSet hintdigits(6);
uint8_t uselinecolour = 1;
uint8_t paintingflag = 0;

namespace {

constexpr COLORREF red = 0x0000FF, green = 0x00FF00, black = 0x000000, blue = 0xFF0000;

int16_t borderwidth(const Board& b) { return int16_t(std::max(1, b.cellpx / 40)); }

// How far a pencil mark's top sits above its slot, by the player's cell size.
int markraise(int size) {
  if (size < 50) return 5;
  if (size < 60) return 6;
  if (size < 70) return 8;
  return 9;
}

// The cell's shape with the pen and brush in force: circle, small hexagon or triangle.
void drawcellshape(Board& b, DrawContext& c, int cell) {
  int x = b.getcellx(cell), y = b.getcelly(cell);
  if (b.displaymode == 9) {
    c.drawcircle(int16_t(x), int16_t(y), int16_t(b.cellsize * 0.32));
  } else if (b.displaymode == 8) {
    c.drawcircle(int16_t(x), int16_t(y), int16_t(b.cellsize * 0.25));
  } else if (b.displaymode == 10) {
    POINT points[7];
    b.getsmallhexpoints(x, y, points);
    c.drawpolygon(0, 0, points, 7);
  } else {
    POINT points[4];
    b.getcelltriangle(cell, points);
    c.drawpolygon(0, 0, points, 4);
  }
}

// The link graph: every cell joined to its edge neighbours, and short spokes in the partial hexagons.
void drawlinkgraph(Board& b, DrawContext& c, int16_t flag, COLORREF linkcolour) {
  c.setbrush(linkcolour);
  int16_t w = int16_t(b.cellsize * 0.15);
  c.setpen(flag ? int16_t(w / 2) : w, linkcolour);
  HeapString around;
  for (int i = 1; i <= b.ncells; ++i) {
    listedgeneighbours(around, b.getcellname(i));
    HeapString work;
    work.set(around.text);
    while (work.text[0]) {
      HeapString name;
      name.popitem(work.text);
      int j = b.findcellname(name.text);
      if (j > i)
        c.drawline(int16_t(b.getcellx(i)), int16_t(b.getcelly(i)), int16_t(b.getcellx(j)), int16_t(b.getcelly(j)));
    }
  }
  if (flag) return;
  c.setpen(1, linkcolour);
  for (int h = b.nhex + 1; h <= b.nhextotal; ++h) {
    if (!b.validhex(h)) continue;
    int hx = b.gethexcentrex(h), hy = b.gethexcentrey(h);
    for (int slot = 0; slot < 6; ++slot) {
      int cell = b.hextable[h].cells[slot];
      if (!b.validcell(cell)) continue;
      int dx = (b.getcellx(cell) - hx) / 5, dy = (b.getcelly(cell) - hy) / 5;
      c.drawline(int16_t(hx), int16_t(hy), int16_t(hx + dx), int16_t(hy + dy));
    }
  }
}

// The value a cell shows: every value in the play view, only the givens otherwise.
int shownvalue(const Board& b, int cell) {
  if (colourstate1) return hidevalues1 || hidevalues2 || hidevalues3 ? 0 : b.getcellvalue(cell);
  return b.iscellgiven(cell) ? b.getcellvalue(cell) : 0;
}

// The digit as a 19 x 19 tile of the shared bitmap, stretched and centred on the cell.
void drawtile(Board& b, DrawContext& c, int cell, int value) {
  int size = int(19 * b.unitpx * 0.025);
  int x = c.devicex(b.getcellx(cell)) - size / 2, y = c.devicey(b.getcelly(cell)) - size / 2;
  bitmapholder.stretchdraw(c.dc, x, y, size, size, 6 + 20 * (value - 1), 6, 19, 19);
}

// Green lines to the lower-numbered touching cells and a green circle on the cell.
void drawlinkoverlay(Board& b, int cell) {
  DrawContext& c = *currentcontext;
  c.setpen(1, green);
  c.setbrush(green);
  int x = b.getcellx(cell), y = b.getcelly(cell);
  for (int slot = 0; slot < 12; ++slot) {
    int n = b.getcellneighbour(cell, slot);
    if (n > 0 && n < cell) c.drawline(int16_t(x), int16_t(y), int16_t(b.getcellx(n)), int16_t(b.getcelly(n)));
  }
  c.drawcircle(int16_t(x), int16_t(y), 4);
}

// Both arrows of a pair when either can act: red when it can, grey when not.
void drawarrowpair(DrawContext& c, int first, uint8_t firstflag, int second, uint8_t secondflag) {
  if (!firstflag && !secondflag) return;
  const int which[2] = {first, second};
  const uint8_t active[2] = {firstflag, secondflag};
  for (int k = 0; k < 2; ++k) {
    // Client pixels into the context's y-up frame, so that offset (0, 0) lands on them again.
    POINT points[4];
    for (int p = 0; p < 4; ++p) {
      const POINT& q = arrowtriangles[which[k]][p];
      points[p] = POINT{q.x - c.originx, -(q.y - c.originy)};
    }
    c.setbrush(active[k] ? red : grey20);
    c.drawpolygon(0, 0, points, 4);
  }
}

}  // namespace

// ---- Static layer.

void Board::dessingrifond(DrawContext& drawcontext, int16_t flag, COLORREF linkcolour, COLORREF) {
  DrawContext& c = drawcontext;
  tracegrid("debut dessingrifond");
  restoregame();
  beginbusy();
  paintingflag = 1;
  c.pushorigin();
  if (position1option1 || position1option2) flag = 1;
  placegrid(flag, c);
  if (!debugdraw) {
    if (displaymode == 7 && !noregionfill) {
      ensurebordercells();
      fillnamedtriangles(enclosedcells, regioncolour, regioncolour);
      if (!noexteriorfill) fillnamedtriangles(exteriorcells, black, red);
    }
    if ((displaymode == 8 || displaymode == 9) && flag == 0) {
      c.setpen(1, regioncolour);
      c.setbrush(regioncolour);
      for (int h = 1; h <= nhex; ++h)
        c.drawcircle(int16_t(gethexcentrex(h)), int16_t(gethexcentrey(h)), int16_t(cellsize / 2));
    }
    if (displaymode == 8) drawlinkgraph(*this, c, flag, linkcolour);
    for (int i = 1; i <= ncells; ++i) {
      if (hollowcells)
        c.sethollowbrush();
      else
        c.setbrush(hintcolour(slotindex, i, cellcolour));
      c.setpen(finepens ? c.mmtopixx(0.12f) : borderwidth(*this), bordercolour);
      drawcellshape(*this, c, i);
    }
  }
  endbusy();
}

// ---- Working layer.

void Board::dessingrifin(DrawContext& drawcontext, int16_t flag, COLORREF, COLORREF outlinecolour) {
  DrawContext& c = drawcontext;
  tracegrid("debut dessingrifin");
  beginbusy();
  int16_t w = borderwidth(*this);
  if (!debugdraw) {
    float scale = displaymode == 8 || displaymode == 10 ? 0.75f : 1.0f;
    for (int i = 1; i <= ncells; ++i) {
      int v = shownvalue(*this, i);
      if (v > 0 && !hidedigits) {
        if (tiles) {
          drawtile(*this, c, i, v);
        } else {
          COLORREF colour = colourstate1 && !iscellgiven(i) ? enteredcolour : givencolour;
          drawcelldigit(slotindex, *this, *this, c, colour, i, celllabelchar(slotindex, v), scale, rotation);
        }
      }
      if (v == 0 && emptydots) {
        c.setpen(w, red);
        c.drawcircle(int16_t(getcellx(i)), int16_t(getcelly(i)), 1);
      }
      if (sixesflag)
        drawlinkoverlay(*this, i);
      else if (programmode != 6 && iscellempty(i))
        drawpencilmarks(i);
    }
    if (colourstate1 && !finepens && displaymode != 9) {
      int16_t r = c.dotstopix(10);
      c.setpen(w, black);
      if (printingflag || printjobflag) c.setbrush(printlinecolour(linecolour));
      for (int h = 1; h <= nhex; ++h) c.drawcircle(int16_t(gethexcentrex(h)), int16_t(gethexcentrey(h)), r);
    }
  }
  placegrid(flag, c);
  drawoutlines(slotindex, flag, int16_t(cellpx / 12 + 1), outlinecolour);
  drawarrowpair(c, 0, arrowright, 1, arrowleft);
  drawarrowpair(c, 2, arrowup, 3, arrowdown);
  c.poporigin();
  paintingflag = 0;
  endbusy();
}

// ---- Digits and pencil marks.

void drawcelldigit(int16_t, Board& fontboard, Board& posboard, DrawContext& context, COLORREF colour, int cell,
                   char character, float scale, int16_t rotation) {
  int16_t height = int16_t(fontboard.digitheight * scale);
  int16_t width = int16_t(height / 2);
  if (fontboard.letters) height = int16_t(height * 0.8);
  fontholder.makefont(height, width, int16_t(rotation * 10), 0, 200, "Arial");
  fontholder.selectfont(context.dc);
  fontholder.settextcolour(colour);
  fontholder.setcentred(1);
  const char text[2] = {character, 0};
  fontholder.textoutcentred(context.devicex(posboard.getcellx(cell)), context.devicey(posboard.getcelly(cell)), text);
}

void Board::drawpencilmarks(int cell) {
  int marks = validcell(cell) ? cells[cell].marks : 0;
  if (!marks) return;
  DrawContext& c = *currentcontext;
  int s = savedcellsize;
  fontholder.createfont(int16_t(s / 4), int16_t((s / 4) / 2), 0, 0, 200, "Arial");
  fontholder.selectfont(c.dc);
  fontholder.setcentred(1);
  fontholder.settextcolour(blue);
  int raise = markraise(s);
  for (int d = 1; d <= 6; ++d) {
    if (!(marks & (1 << (d - 1)))) continue;
    int x = 0, y = 0;
    getmarkpos(cell, d, x, y);
    y += raise;
    const char text[2] = {char('0' + d), 0};
    fontholder.textout(c.devicex(x), c.devicey(y), text);
  }
  fontholder.restoreprevious();
}

char celllabelchar(int16_t slot, int value) {
  bool letters = slot >= 0 && slot < boardcount && boards[slot].letters;
  if (letters && value >= 1 && value <= 6) return "AVENIR"[value - 1];
  return char('0' + value);
}

COLORREF hintcolour(int16_t slot, int cell, COLORREF colour) {
  if (!colourstate1 || !hintoption || slot < 0 || slot >= boardcount) return colour;
  const Board& b = boards[slot];
  if (!b.validcell(cell) || !b.iscellempty(cell)) return colour;
  if (currentdigit < 1 || currentdigit > 6) return colour;
  return b.getcandidates(cell) & (1 << (currentdigit - 1)) ? hintfill : colour;
}

// ---- Cell triangles and grid lines.

void Board::fillnamedtriangles(const StringList& cellnames, COLORREF pencolour, COLORREF fillcolour) {
  DrawContext& c = *currentcontext;
  c.setpen(2, pencolour);
  c.setbrush(fillcolour);
  for (const char* name : stringitems(cellnames)) {
    POINT points[4];
    gettriangle(points, name);
    c.drawpolygon(0, 0, points, 4);
  }
}

void Board::drawoutlines(int16_t, int16_t flag, int16_t width, COLORREF colour) {
  DrawContext& c = *currentcontext;
  COLORREF used = uselinecolour ? linecolour : colour;
  if (displaymode != 7) return;
  ensuregridlines();
  if (flag) width = int16_t(width * 3 / 4);
  c.setpen(1, debugdraw ? green : used);
  for (const char* segment : stringitems(innerlines)) drawsegment(segment);
  if (finepens) width = c.mmtopixx(0.3f);
  c.setpen(width, used);
  for (const char* segment : stringitems(outerlines)) drawsegment(segment);
  if (debugdraw) c.drawcircle(0, 0, width);
  penholder.restoreprevious();
}

void Board::drawsegment(const char* segment) {
  if (!segment) return;
  const char* colon = std::strchr(segment, ':');
  HeapString from, to;
  if (colon) {
    from.setleft(segment, int16_t(colon - segment));
    to.settwo(from.text, colon + 1);
  } else {
    from.set(segment);
    to.set(segment);
  }
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  pointtopix(x1, y1, *this, from.text);
  pointtopix(x2, y2, *this, to.text);
  currentcontext->drawline(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2));
}

void pointtopix(int& x, int& y, Board& board, const char* path) {
  LatticeVector& v = board.getstar().lattice;
  v.parse(path ? path : "");
  x = v.getx();
  y = v.gety();
}

// ---- Not called by the game.

void parsexya(int& x, int& y, int& angle, int16_t divisor, const char* text) {
  HeapString work, tag;
  work.set(text);
  tag.popitem(work.text);
  int d = divisor < 2 ? 1 : divisor;
  x = popint(work.text) / d;
  y = popint(work.text) / d;
  angle = tag.equalsnocase("xya") ? popint(work.text) : 0;
}
