// The hexagon highlights and the drawing calls by current colour on the current drawing context.
#include "draw/highlight.h"

#include <algorithm>

#include "draw/board.h"
#include "draw/builtinload.h"
#include "draw/colours.h"
#include "draw/drawcontext.h"
#include "draw/gdiholders.h"
#include "draw/painters.h"
#include "grid/builtingrids.h"

// Draws highlights, text and whole grids on currentcontext, and draws nothing while that is null.
// A highlight goes from highlighthex through drawhexatmm, which turns millimetres into pixels, to
// drawhexat, which adds the lattice point's position and picks the shape. The colour setters store
// their colour in a global even without a context, and drawtextmmfont later reads pencolour from
// there.
COLORREF brushcolour = 0;
COLORREF pencolour = 0;
HeapString facename;
uint8_t pagegridflag = 0;

// ---- Highlights.

void highlighthex(int16_t vertex, COLORREF colour) {
  Board& b = boards[0];
  if (vertex < 1 || vertex > b.nvertices || !currentcontext) return;
  const char* point = b.vertexlist.getitem(vertex);
  if (!point) return;
  currentcontext->sethollowbrush();
  // Integer division: a cellpx of 100 gives 2 mm, and 30 gives 0, which max lifts to 1.
  setpencolormm(float(std::max(1, b.cellpx / 40)), colour);
  drawhexatmm(int16_t(b.pos1x), int16_t(b.pos1y), point);
}

void drawhexatmm(int16_t xmm, int16_t ymm, const char* pointname, int16_t) {
  if (!currentcontext) return;
  drawhexat(currentcontext->mmtopixx(float(xmm)), currentcontext->mmtopixy(float(ymm)), pointname);
}

void drawhexat(int16_t x, int16_t y, const char* pointname, int16_t) {
  if (!currentcontext) return;
  Board& b = *currentboard;
  int px = 0, py = 0;
  b.getnodepos(pointname, px, py);
  px += x;
  py += y;
  if (b.displaymode == 9)
    currentcontext->drawcircle(int16_t(px), int16_t(py), int16_t(b.cellsize * 0.88 + 0.5));
  else
    currentcontext->drawhex(int16_t(px), int16_t(py), 0, b.cellsize);
}

// ---- Pens, brushes and text by colour.

void setbrushcolor(COLORREF colour) {
  brushcolour = colour;
  if (currentcontext) currentcontext->setbrush(colour);
}

void setpencolor(int16_t width, COLORREF colour) {
  pencolour = colour;
  if (currentcontext) currentcontext->setpen(width, colour);
}

void setpencolormm(float widthmm, COLORREF colour) {
  pencolour = colour;
  if (currentcontext) currentcontext->setpenmm(widthmm, colour);
}

void drawtextmmfont(int16_t xmm, int16_t ymm, int16_t angle, float sizemm, int16_t italic, int16_t weight,
                    int16_t centred, const char* text) {
  if (!currentcontext) return;
  DrawContext& c = *currentcontext;
  int16_t h = c.mmtopixx(sizemm);
  // The font holder takes tenths of a degree, so an angle of 30 is passed as 300; a height of 30
  // pixels gives a width of 10.
  fontholder.makefont(h, int16_t(h / 3), int16_t(angle * 10), italic, weight, facename.text);
  fontholder.selectfont(c.dc);
  fontholder.settextcolour(pencolour);
  c.drawtextmm(float(xmm), float(ymm), text, centred);
}

// ---- A built-in grid on a page.

void drawgridonpage(float xmm, float ymm, int16_t rotation, const char* name, float sizemm, int16_t, uint8_t hide) {
  if (!currentcontext) return;
  // An unknown name would paint whatever board 1 held before.
  bool known = findbuiltingrid(name);
  // Cleared before the test, so an unknown name empties builtingridlines as well.
  builtingridlines.clear();
  if (!known) return;
  DrawContext& c = *currentcontext;
  Board& b = boards[1];
  b.setcellsize(int16_t(sizemm), c.mmtopixx(sizemm));
  loadbuiltingrid(1, name);
  // COLORREF keeps blue in its high byte, so 0xFF0000 is blue. These globals are shared and keep
  // their new values after the return.
  linecolour = bordercolour = 0x000000;
  givencolour = enteredcolour = 0xFF0000;
  cellcolour = 0xFFFFFF;
  regioncolour = 0xFF9999;
  b.setrotation(rotation);
  b.setpositions(xmm, ymm, 115.0f, ymm, 120.0f, ymm);
  hidedigits = hide;
  pagegridflag = 1;
  // The order matters: dessingrifond pushes the context's origin and dessingrifin pops it, and the
  // digits must land on top of the cell shapes.
  b.dessingrifond(c, 0, 0xFF00FF, 0);
  b.dessingrifin(c, 0, 0xFF00FF, 0);
  b.setpositions(0, 0, 0, 0, 0, 0);
}
