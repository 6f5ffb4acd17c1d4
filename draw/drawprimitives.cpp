// DrawContext pixel primitives: pens and brushes through the shared holders, lines, polygons,
// ellipses and rotated shapes, all in context pixels with y up.
#include <string>
#include <vector>

#include "draw/drawcontext.h"
#include "draw/gdicalls.h"
#include "draw/gdiholders.h"
#include "lattice/hexgeometry.h"
#include "lib/rotation.h"

namespace {

// 32-bit sums that wrap as the device's adders do instead of overflowing.
LONG add32(long a, long b) { return static_cast<LONG>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

// Room for the device points of one call: on the stack for the usual few (cells, hexagons,
// arrows), on the heap beyond.
class DevicePoints {
public:
  // Up to 16 points use the local array and need no allocation; 17 or more resize the heap vector.
  // The local points start uninitialised, so callers fill all n before passing data() on.
  explicit DevicePoints(int n) : points(n <= 16 ? local : (heap.resize(static_cast<size_t>(n)), heap.data())) {}
  // Copying is barred because points may refer to this object's own local array, and a copied
  // pointer would still refer to the old object.
  DevicePoints(const DevicePoints&) = delete;
  DevicePoints& operator=(const DevicePoints&) = delete;
  POINT& operator[](int i) { return points[i]; }
  POINT* data() { return points; }

private:
  POINT local[16];
  std::vector<POINT> heap;
  // Must stay declared after heap: members are initialised in declaration order, and the
  // constructor resizes heap while it sets this pointer.
  POINT* points;
};

}  // namespace

// ---- Pens and brushes

void DrawContext::setpen(int16_t width, COLORREF colour) {
  // A geometric pen takes its colour from a LOGBRUSH, not from a plain colour argument.
  penbrush = LOGBRUSH{BS_SOLID, colour, 0};
  HPEN pen = gdi::ExtCreatePen(PS_GEOMETRIC | PS_SOLID, static_cast<DWORD>(width), &penbrush, 0, nullptr);
  penholder.setselectpen(dc, pen);
}

void DrawContext::setpenmm(float widthmm, COLORREF colour) { setpen(mmtopixx(widthmm), colour); }

void DrawContext::setpenstyle(int style, COLORREF colour) {
  penbrush = LOGBRUSH{BS_SOLID, colour, 0};
  // The style bits are joined to the geometric type and the width is fixed at one unit, unlike
  // setpen, which takes a width but is always solid.
  HPEN pen = gdi::ExtCreatePen(PS_GEOMETRIC | static_cast<DWORD>(style), 1, &penbrush, 0, nullptr);
  penholder.setselectpen(dc, pen);
}

void DrawContext::setbrush(COLORREF colour) { brushholder.setselectbrush(dc, gdi::CreateSolidBrush(colour)); }

void DrawContext::sethollowbrush() {
  brushholder.setselectbrush(dc, static_cast<HBRUSH>(gdi::GetStockObject(NULL_BRUSH)));
}

void DrawContext::setbrushorhollow(COLORREF colour) {
  // nofill is a reserved value in the colour range, so it cannot be asked for as a real fill
  // colour.
  if (colour == nofill)
    sethollowbrush();
  else
    setbrush(colour);
}

// ---- Lines and shapes

void DrawContext::drawline(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  gdi::MoveToEx(dc, devicex(x1), devicey(y1), nullptr);
  gdi::LineTo(dc, devicex(x2), devicey(y2));
}

void DrawContext::drawsegment(int16_t x1, int16_t y1, int16_t x2, int16_t y2) { drawline(x1, y1, x2, y2); }

void DrawContext::drawpolygon(int16_t dx, int16_t dy, const POINT* points, int16_t n) {
  if (!points || n <= 0) return;
  DevicePoints device(n);
  // The points are offsets from (dx, dy) with y up, so their y is subtracted: originy 500, dy 100
  // and a point at y 20 give device y 380. The caller's array is left unchanged.
  const long basex = long(originx) + dx, basey = long(originy) - dy;
  for (int i = 0; i < n; ++i) {
    device[i].x = add32(basex, points[i].x);
    device[i].y = add32(basey, -static_cast<long>(points[i].y));
  }
  // Polygon joins the last point to the first and fills with the selected brush, so a shape meant
  // as an outline needs the hollow brush first.
  gdi::Polygon(dc, device.data(), n);
}

void DrawContext::drawpolyline(const POINT* points, int16_t n) {
  if (!points || n <= 0) return;
  DevicePoints device(n);
  for (int i = 0; i < n; ++i) {
    device[i].x = add32(originx, points[i].x);
    device[i].y = add32(originy, -static_cast<long>(points[i].y));
  }
  // The count alone picks the curve: a Bezier chain has one start point plus three for each piece,
  // so 4 or 7 points are drawn curved and 5 or 6 straight. A caller wanting straight lines must
  // avoid such counts.
  if (n % 3 == 1)
    gdi::PolyBezier(dc, device.data(), static_cast<DWORD>(n));
  else
    gdi::Polyline(dc, device.data(), n);
}

void DrawContext::drawellipse(int16_t x, int16_t y, int16_t rx, int16_t ry) {
  // Only the centre is narrowed to 16 bits; the box around it is worked out in int, so adding a
  // radius cannot wrap.
  const int16_t cx = static_cast<int16_t>(originx + x), cy = static_cast<int16_t>(originy - y);
  gdi::Ellipse(dc, cx - rx, cy - ry, cx + rx, cy + ry);
}

void DrawContext::drawcircle(int16_t x, int16_t y, int16_t r) { drawellipse(x, y, r, r); }

void DrawContext::drawroundrect(int16_t x, int16_t y, int16_t w, int16_t h, int16_t corner) {
  const int cx = devicex(x), cy = devicey(y);
  // corner is the full width and height of the corner ellipse, so the rounding radius is half of
  // it. Odd sizes lose a pixel: w 25 reaches 12 to each side.
  gdi::RoundRect(dc, cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, corner, corner);
}

// ---- Rotated shapes

void DrawContext::rotatepoints(int16_t angle, POINT* points, int16_t n) {
  if (!points || n <= 0) return;
  Rotation turn;
  turn.setangle(angle);
  for (int i = 0; i < n; ++i) {
    // Both old coordinates go in before either is overwritten, because each rotated coordinate
    // depends on the two of them. The array is changed in place, about (0, 0).
    turn.setpoint(static_cast<float>(points[i].x), static_cast<float>(points[i].y));
    points[i].x = turn.getrotatedx();
    points[i].y = turn.getrotatedy();
  }
}

void DrawContext::drawrotatedrect(int16_t x, int16_t y, int16_t angle, int16_t w, int16_t h) {
  // The rectangle is built around its centre so that it turns about (x, y). A negative side gives
  // the same outline as a positive one.
  const LONG hw = w / 2, hh = h / 2;
  POINT outline[5] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}, {-hw, -hh}};
  rotatepoints(angle, outline, 5);
  drawpolygon(x, y, outline, 5);
}

void DrawContext::drawrotatedsegment(int16_t x, int16_t y, int16_t angle, int16_t length, int16_t centred) {
  POINT ends[2] = {{0, 0}, {length, 0}};
  // Without centring the segment starts at (x, y) and turns about that end; with it, length 25
  // runs from -12 to 12 and turns about the middle.
  if (centred) {
    ends[0].x = -(length / 2);
    ends[1].x = length / 2;
  }
  rotatepoints(angle, ends, 2);
  drawpolygon(x, y, ends, 2);
}

void DrawContext::drawhex(int16_t x, int16_t y, int16_t angle, int16_t radius) {
  HexGeometry hex;
  hex.setgeometry(radius, angle);
  POINT outline[7];
  // The remainder makes the seventh point repeat vertex 0, which closes the outline.
  for (int i = 0; i < 7; ++i) outline[i] = POINT{hex.getvertexx(i % 6), hex.getvertexy(i % 6)};
  drawpolygon(x, y, outline, 7);
}

void DrawContext::drawhextriangle(int16_t x, int16_t y, int16_t upward, int16_t angle, int16_t radius) {
  HexGeometry hex;
  hex.setgeometry(radius, angle);
  // Vertices 1 and 5 are the two neighbours of vertex 0 in the ring of six, so the triangle from
  // the centre lies on one side of vertex 0 or the other.
  const int other = upward ? 1 : 5;
  POINT triangle[4] = {
      {0, 0}, {hex.getvertexx(0), hex.getvertexy(0)}, {hex.getvertexx(other), hex.getvertexy(other)}, {0, 0}};
  drawpolygon(x, y, triangle, 4);
}

void DrawContext::drawlinegrid(int16_t x, int16_t y, int16_t columns, int16_t rows, int16_t cellw, int16_t cellh,
                               int16_t centred) {
  int left = x, bottom = y;
  if (centred) {
    // The whole grid is halved, not the cell count, so odd counts centre too: 3 columns of 25
    // start 37 pixels left of x.
    left -= columns * cellw / 2;
    bottom -= rows * cellh / 2;
  }
  const int right = left + columns * cellw, top = bottom + rows * cellh;
  auto cut = [](int v) { return static_cast<int16_t>(v); };
  // The bound is inclusive because n cells need n + 1 lines: 4 columns of 10 give 5 upright lines.
  // A zero count still draws one.
  for (int i = 0; i <= columns; ++i) drawsegment(cut(left + i * cellw), cut(bottom), cut(left + i * cellw), cut(top));
  for (int j = 0; j <= rows; ++j) drawsegment(cut(left), cut(bottom + j * cellh), cut(right), cut(bottom + j * cellh));
}

std::string DrawContext::tracepoints(const POINT* points, int16_t n) const {
  std::string texts;
  // Pairs follow each other without a separator, as in "xy=1,2xy=3,4"; a null array gives an empty
  // string.
  for (int i = 0; points && i < n; ++i)
    texts += "xy=" + std::to_string(points[i].x) + "," + std::to_string(points[i].y);
  return texts;
}
