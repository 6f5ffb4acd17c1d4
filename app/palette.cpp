// The digit palette's geometry, drawing and hit test.
#include "app/palette.h"

#include <cstdlib>

#include "draw/appstate.h"
#include "draw/gdiholders.h"
#include "lib/arith.h"

// Lays out six triangles around a centre, paints them with their digits and turns a point into a
// digit. Painting and hit test share the tables filled by layoutpalette and the numbering of
// palettedigit, so what is drawn and what is hit agree. drawpalette runs the layout itself;
// hitpalette does not, and answers 0 until one has been done.
LatticeVector palettegeometry;
int16_t paletteradius = 0;
int16_t palettecentrex = 0;
int16_t palettecentrey = 0;
int16_t palettetop = 0;
int16_t palettehalfheight = 0;
POINT palettepolygons[19];
POINT palettecentres[6];
POINT palettelabels[6];
POINT paletteouter[6];
uint8_t palettelaidout = 0;

void layoutpalette() {
  palettecentrex = 55;
  palettecentrey = int16_t(palettetop + palettehalfheight);
  if (palettelaidout) return;
  palettegeometry.setgeometry(30, 0);
  paletteradius = palettegeometry.radius;
  palettegeometry.gettrianglepolygons(palettepolygons, palettecentrex, palettecentrey);
  palettegeometry.gettrianglecentres(palettecentres, palettecentrex, palettecentrey);
  // Labels are drawn from their top edge, so 8 pixels up centres the 16-high font on the centroid.
  palettegeometry.gettrianglecentres(palettelabels, palettecentrex, palettecentrey - 8);
  palettegeometry.setradius(60);
  palettegeometry.gettrianglecentres(paletteouter, palettecentrex, palettecentrey);
  // This is read while the radius is still 60; paletteradius was copied earlier, at 30.
  palettehalfheight = palettegeometry.getvertexx(1);
  if (palettetop > 0) palettelaidout = 1;
}

int16_t palettedigit(int16_t k) {
  if (k < 0 || k > 5) return 0;
  // k = 0 gives 7, which wraps to 1; k = 1 gives 6 and k = 5 gives 2.
  return int16_t(wraprange(7 - k, 1, 6));
}

void drawpalette(HDC dc) {
  layoutpalette();
  LOGBRUSH lb{BS_SOLID, 0x999999, 0};
  penholder.setselectpen(dc, ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 2, &lb, 0, nullptr));
  HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  HGDIOBJ oldbrush = SelectObject(dc, brush);
  // Each triangle takes four points, the fourth being the first of the next one, hence 6 * 3 + 1 =
  // 19 points.
  for (int k = 0; k < 6; ++k) Polygon(dc, palettepolygons + 3 * k, 4);
  HFONT font = CreateFontA(16, 5, 0, 0, 600, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
  HGDIOBJ oldfont = SelectObject(dc, font);
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  SetBkMode(dc, TRANSPARENT);
  for (int k = 0; k < 6; ++k) {
    const int16_t digit = palettedigit(int16_t(k));
    const char label[2] = {char('0' + digit), 0};
    SetTextColor(dc, digit == currentdigit ? 0xFF00FF : 0);
    TextOutA(dc, palettelabels[k].x, palettelabels[k].y, label, 1);
  }
  // GDI objects must be deselected before they are deleted. The pen went to penholder and is not
  // deleted here.
  SelectObject(dc, oldbrush);
  SelectObject(dc, oldfont);
  DeleteObject(brush);
  DeleteObject(font);
}

int16_t hitpalette(int16_t x, int16_t y) {
  if (paletteradius == 0) return 0;
  int best = 32760, nearest = -1;
  for (int i = 0; i < 12; ++i) {
    const POINT& p = i < 6 ? palettecentres[i] : paletteouter[i - 6];
    const int d = abs(int(p.x) - x) + abs(int(p.y) - y);
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  // A point 20 across and 15 down from its nearest centroid scores 35, more than the radius of 30,
  // and selects nothing.
  if (nearest < 0 || nearest >= 6 || best > paletteradius) return 0;
  return palettedigit(int16_t(nearest));
}
