// DrawContext millimetre shapes and the figure library: arrows, row trapezoids, the logotype,
// bitmaps, bar codes and page frames. Millimetre x lengths convert with mmtopixx, y lengths
// with mmtopixy, before the pixel shape runs.
#include <cstring>

#include "draw/colours.h"
#include "draw/drawcontext.h"
#include "draw/gdicalls.h"
#include "draw/gdiholders.h"

// Shapes given in millimetres are turned into whole pixels here and handed to the pixel methods,
// while the larger figures build their outlines from integer half sizes and either go through
// drawpolygon and drawline or call GDI with device points. What a figure looks like depends on the
// pen and brush left selected in the shared holders, so colours are set before the shape is drawn.
// The disc, bar code and frames choose their own colours; only drawpageframe puts the earlier pen
// and brush back. The disc and the page frame also move the origin to (0, 0) mm. drawdiscmm raises
// this flag to 1 while it works and leaves it at 0.
uint8_t keepcolours = 0;

namespace {

// Figures are worked out in int, so sums such as left + w are not cut short half way, and narrowed
// only when drawline takes them. A value beyond 16 bits is not clamped.
int16_t cut(int v) { return static_cast<int16_t>(v); }

}  // namespace

// ---- Millimetre versions of the pixel shapes

void DrawContext::drawellipsemm(float x, float y, float rx, float ry) {
  drawellipse(mmtopixx(x), mmtopixy(y), mmtopixx(rx), mmtopixy(ry));
}

// The one radius goes through the horizontal scale and serves both axes, so the circle stays round
// in pixels even where the two scales differ.
void DrawContext::drawcirclemm(float x, float y, float r) { drawcircle(mmtopixx(x), mmtopixy(y), mmtopixx(r)); }

void DrawContext::drawlinemm(float x1, float y1, float x2, float y2) {
  drawsegment(mmtopixx(x1), mmtopixy(y1), mmtopixx(x2), mmtopixy(y2));
}

void DrawContext::drawroundrectmm(float x, float y, float w, float h, float corner) {
  drawroundrect(mmtopixx(x), mmtopixy(y), mmtopixx(w), mmtopixy(h), mmtopixx(corner));
}

void DrawContext::drawrotatedsegmentmm(float x, float y, int16_t angle, float length, int16_t centred) {
  // The length takes the horizontal scale whatever the angle, because it is laid along x before
  // the turn.
  drawrotatedsegment(mmtopixx(x), mmtopixy(y), angle, mmtopixx(length), centred);
}

void DrawContext::drawrotatedrectmm(float x, float y, int16_t angle, float w, float h) {
  drawrotatedrect(mmtopixx(x), mmtopixy(y), angle, mmtopixx(w), mmtopixy(h));
}

void DrawContext::drawlinegridmm(float x, float y, int16_t columns, int16_t rows, float cellw, float cellh,
                                 int16_t centred) {
  drawlinegrid(mmtopixx(x), mmtopixy(y), columns, rows, mmtopixx(cellw), mmtopixy(cellh), centred);
}

void DrawContext::drawhexmm(float x, float y, int16_t angle, float radius) {
  drawhex(mmtopixx(x), mmtopixy(y), angle, mmtopixx(radius));
}

void DrawContext::drawdiscmm(float x, float y, float r, COLORREF outline, COLORREF fill) {
  // The origin is replaced, not saved: x and y count from (0, 0) mm, and later shapes do too until
  // the caller sets another origin. The pen and brush also stay selected.
  setoriginmm(0, 0);
  keepcolours = 1;
  setpen(12, outline);
  setbrush(fill);
  drawcirclemm(x, y, r);
  keepcolours = 0;
}

// ---- Arrows and row trapezoids

void DrawContext::drawarrow(int16_t kind, int16_t x, int16_t y, int16_t angle, int16_t length, int16_t width,
                            int16_t headlength, int16_t headwidth) {
  // l and w are half sizes about the arrow's centre, but hl is the full head length. At angle 0
  // the tip lies at (l, 0).
  const int l = length / 2, w = width / 2, hl = headlength;
  int hw = headwidth;
  // A head width below half the shaft or above twelve times its width is replaced by twice the
  // head length. With width 10 and head length 20, a head width of 0 becomes 40, while 30 is kept.
  if (hw < width / 2 || hw > 12 * width) hw = 2 * headlength;
  // Eleven is exactly what the two-headed arrow needs (3 + 5 + 3); the single-headed one uses
  // eight. add does not check the bound, so a new corner needs a larger array.
  POINT outline[11];
  int n = 0;
  auto add = [&](int px, int py) { outline[n++] = POINT{px, py}; };
  add(l, 0);
  add(l - hl, -hw / 2);
  add(l - hl, -w);
  // Kind 2 puts a second head at the left end; any other kind ends in a flat tail. For length 100,
  // width 10 and head 20 by 30, the flat one runs (50,0) (30,-15) (30,-5) (-50,-5) (-50,5) (30,5)
  // (30,15) (50,0).
  if (kind == 2) {
    add(-l + hl, -w);
    add(-l + hl, -hw / 2);
    add(-l, 0);
    add(-l + hl, hw / 2);
    add(-l + hl, w);
  } else {
    add(-l, -w);
    add(-l, w);
  }
  add(l - hl, w);
  add(l - hl, hw / 2);
  add(l, 0);
  // The turn must come before the move to (x, y), since rotatepoints turns about (0, 0), which is
  // still the arrow's centre here.
  rotatepoints(angle, outline, static_cast<int16_t>(n));
  drawpolygon(x, y, outline, static_cast<int16_t>(n));
}

void DrawContext::drawarrowmm(int16_t kind, float x, float y, int16_t angle, float length, float width,
                              float headlength, float headwidth) {
  drawarrow(kind, mmtopixx(x), mmtopixy(y), angle, mmtopixx(length), mmtopixy(width), mmtopixx(headlength),
            mmtopixy(headwidth));
}

void DrawContext::drawrowtrapezoid(int16_t x, int16_t y, int16_t topwidth, int16_t step, int16_t rows,
                                   int16_t rowheight) {
  const int cx = devicex(x), cy = devicey(y), half = topwidth / 2;
  // These are device values, where y grows downwards, so adding row heights moves down the page.
  // Each row widens the shape by step on both sides: top width 40, step 10 and 3 rows give half
  // widths of 20 at the top and 50 at the bottom.
  const int bottom = cy + rows * rowheight, spread = half + step * rows;
  POINT outline[5] = {{cx - half, cy}, {cx + half, cy}, {cx + spread, bottom}, {cx - spread, bottom}, {cx - half, cy}};
  gdi::Polyline(dc, outline, 5);
  // Only the inner row borders are drawn, as the outline already has the top and bottom. One row
  // or none draws no border.
  for (int i = 1; i < rows; ++i) {
    const int h = half + step * i, rowy = cy + i * rowheight;
    gdi::MoveToEx(dc, cx - h, rowy, nullptr);
    gdi::LineTo(dc, cx + h, rowy);
  }
}

void DrawContext::drawrowtrapezoidmm(float x, float y, float topwidth, float step, int16_t rows, float rowheight) {
  drawrowtrapezoid(mmtopixx(x), mmtopixy(y), mmtopixx(topwidth), mmtopixx(step), rows, mmtopixy(rowheight));
}

// ---- The logotype

// "ZEMU" in straight strokes: each letter a box of 0.6 x the band's height, 0.2 apart,
// starting at x, the band centred on y.
void DrawContext::drawlogotype(int16_t x, int16_t y, int16_t, int16_t height) {
  // Taking bottom from top keeps the full height when it is odd: height 25 gives w 15, gap 5, top
  // y + 12 and bottom y - 13. The four letters then span 4 * 15 + 3 * 5 = 75 pixels.
  const int w = height * 6 / 10, gap = height / 5, top = y + height / 2, bottom = top - height;
  auto stroke = [&](int x1, int y1, int x2, int y2) { drawline(cut(x1), cut(y1), cut(x2), cut(y2)); };
  int left = x;
  // Z
  stroke(left, top, left + w, top);
  stroke(left + w, top, left, bottom);
  stroke(left, bottom, left + w, bottom);
  left += w + gap;
  // E
  stroke(left, top, left, bottom);
  stroke(left, top, left + w, top);
  stroke(left, (top + bottom) / 2, left + w * 3 / 4, (top + bottom) / 2);
  stroke(left, bottom, left + w, bottom);
  left += w + gap;
  // M
  stroke(left, bottom, left, top);
  stroke(left, top, left + w / 2, (top + bottom) / 2);
  stroke(left + w / 2, (top + bottom) / 2, left + w, top);
  stroke(left + w, top, left + w, bottom);
  left += w + gap;
  // U
  stroke(left, top, left, bottom);
  stroke(left, bottom, left + w, bottom);
  stroke(left + w, bottom, left + w, top);
}

void DrawContext::drawlogotypemm(float x, float y, int16_t ignored, float height) {
  drawlogotype(mmtopixx(x), mmtopixy(y), ignored, mmtopixy(height));
}

// ---- Bitmaps and bar codes

void DrawContext::drawbitmapmm(float x, float y, float w, float h, BitmapHolder& holder) {
  BITMAP info{};
  // The bitmap's own pixel size is read so that the whole picture is stretched to w by h, whatever
  // its resolution.
  gdi::GetObjectA(holder.bitmap, sizeof info, &info);
  holder.stretchdraw(dc, devicex(mmtopixx(x)), devicey(mmtopixy(y)), mmtopixx(w), mmtopixy(h), 0, 0, info.bmWidth,
                     info.bmHeight);
}

void DrawContext::drawbarcodemm(float x, float y, float w, float h, const char* digits) {
  const bool across = w > h;  // bars laid out from left to right, else from the bottom up
  const float longmm = across ? w : h, shortmm = across ? h : w;
  const int px = devicex(mmtopixx(x)), py = devicey(mmtopixy(y));
  const int longpx = mmtopixx(longmm), half = mmtopixy(shortmm) / 2;
  const char* text = digits ? digits : "";
  int total = 0;
  for (const char* p = text; *p; ++p)
    if (*p >= '0' && *p <= '9') total += *p - '0';
  // The digit sum shares out the length in whole pixels: "2112" over 65 pixels has sum 6 and unit
  // 10, so bars of 20, 10, 10 and 20 cover 60 pixels, centred on the point.
  const int unit = total > 0 ? longpx / total : 0;
  // Null or empty text, a zero sum, or a length with less than one pixel per unit gives a plain
  // rectangle of the full size, in the current pen and brush.
  if (unit <= 0) {
    drawrotatedrectmm(x, y, 0, w, h);
    return;
  }
  int at = across ? px - total * unit / 2 : py + total * unit / 2;
  COLORREF colour = 0x000000;
  for (const char* p = text; *p; ++p) {
    int factor = 0;
    if (*p == '0' || *p == '1') factor = 1;
    if (*p >= '2' && *p <= '4') factor = *p - '0';
    if (*p == '9') factor = 9;
    const int bar = unit * factor;
    // Pen and brush share the colour so that a bar has no visible edge. The last bar's colours
    // stay selected.
    setpen(1, colour);
    setbrush(colour);
    if (across) {
      gdi::Rectangle(dc, at, py - half, at + bar, py + half);
      at += bar;
    } else {
      gdi::Rectangle(dc, px - half, at - bar, px + half, at);
      at -= bar;
    }
    colour = colour == 0x000000 ? 0xFFFFFF : 0x000000;
  }
}

// ---- Frames

void DrawContext::drawrectframemm(const ShortRect& r) {
  // While either print flag is set nothing is drawn and the current pen and brush stay untouched.
  if (printingflag || printjobflag) return;
  setpen(1, 0x00FF00);
  sethollowbrush();
  // The centre in whole millimetres, halves truncated toward zero like every other half here.
  drawrotatedrectmm(float((r.left + r.right) / 2), float((r.top + r.bottom) / 2), 0, float(r.right - r.left),
                    float(r.bottom - r.top));
}

void DrawContext::drawpageframe(int16_t flag) {
  setoriginmm(0, 0);
  setpen(1, 0x00FF00);
  pagewmm = 210;
  pagehmm = 297;
  setbrush(0x00FFFF);
  const int a = mmtopixx(210), b = mmtopixy(297);
  int hw = a / 2, hh = b / 2;
  const float fifth = 0.70710677f;  // A5 is A4 shrunk by the square root of one half
  // Format 0 counts as 1, upright A4. Formats 2, 4 and 6 swap the sides; 3 and 4 shrink to A5, 5
  // and 6 to half of each side. With a = 2100 and b = 2970, format 3 gives half sizes 742 and
  // 1050.
  switch (pageformat == 0 ? 1 : pageformat) {
    case 2: hw = b / 2, hh = a / 2; break;
    case 3: hw = int(a / 2 * fifth), hh = int(b / 2 * fifth); break;
    case 4: hw = int(b / 2 * fifth), hh = int(a / 2 * fifth); break;
    case 5: hw = a / 4, hh = b / 4; break;
    case 6: hw = b / 4, hh = a / 4; break;
    default: break;
  }
  gdi::Rectangle(dc, centrex - hw, centrey - hh, centrex + hw, centrey + hh);
  if (flag) {
    setpen(1, 0x0000FF);
    auto frame = [&](int fw, int fh) {
      drawline(cut(-fw), cut(-fh), cut(fw), cut(-fh));
      drawline(cut(fw), cut(-fh), cut(fw), cut(fh));
      drawline(cut(fw), cut(fh), cut(-fw), cut(fh));
      drawline(cut(-fw), cut(fh), cut(-fw), cut(-fh));
    };
    frame(hw, hh);
    // The second frame is the printable area, with two lines crossing at its centre; both frames
    // are measured from the origin set at the start.
    const int v = mmtopixx(printwmm) / 2, vh = mmtopixy(printhmm) / 2;
    frame(v, vh);
    drawline(cut(-v), 0, cut(v), 0);
    drawline(0, cut(vh), 0, cut(-vh));
  }
  penholder.restoreprevious();
  brushholder.restoreprevious();
}
