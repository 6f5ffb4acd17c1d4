// The pictures of the rules pages: the built-in grids painted by the board painters, hexagons
// outlined by the highlight, then reduced to 256 colours and run-length encoded.
#include "tools/rulespictures/paint.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "draw/board.h"
#include "draw/builtinload.h"
#include "draw/colours.h"
#include "draw/drawcontext.h"
#include "draw/highlight.h"
#include "draw/painters.h"
#include "grid/builtingrids.h"
#include "platform/resources/bmpencode.h"
#include "platform/testing.h"
#include "platform/winapi.h"

namespace {

// 2364 pixels over the 800 of a page shown at 100 dpi.
constexpr int16_t dpi = 295;
constexpr COLORREF red = 0x0000FF, green = 0x00C000, orange = 0x00A5FF, black = 0, white = 0xFFFFFF;
constexpr COLORREF grey = 0xDCDCDC, holegrey = 0xA0A0A0, dotgrey = 0x909090;
constexpr COLORREF pink = 0xCBC0FF, palecyan = 0xFFFFCC, bandcyan = 0xFFFF99;
constexpr const char* rabbit = "1251-2";
constexpr const char* ring = "1251-1";
constexpr const char* cat = "1251-3";

float pxtomm(float px) { return px * 25.4f / dpi; }

// A memory bitmap with a drawing context whose origin is the picture's middle.
struct Canvas {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  DrawContext context;
  int width, height;
  Canvas(int w, int h) : width(w), height(h) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, w, h);
    old = SelectObject(dc, bitmap);
    context.setpagedc(dc);
    context.setdpi(dpi, dpi);
    context.centrex = uint16_t(w / 2);
    context.centrey = uint16_t(h / 2);
    context.setoriginmm(0, 0);
    currentcontext = &context;
  }
  ~Canvas() {
    if (currentcontext == &context) currentcontext = nullptr;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  // Fills the picture's part above y mm (y up from the middle), or all of it.
  void fill(COLORREF colour, float abovemm = -1000.0f) {
    int bottom = height;
    if (abovemm > -1000.0f) bottom = std::clamp(int(context.centrey) - context.mmtopixy(abovemm), 0, height);
    RECT r{0, 0, width, bottom};
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(dc, &r, b);
    DeleteObject(b);
  }
};

// Where a built-in grid goes: its lattice origin in mm from the middle and its cell size.
struct Figure {
  const char* name;
  float xmm = 0, ymm = 0, sizemm = 10;
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // cell bounds in pixels, y up
};

// Board 1 takes the grid and paints it as the pages show grids: white cells, thin black
// lines, blue digits (none when hide), grey holes.
void paintfigure(const Figure& f, uint8_t hide) {
  DrawContext& c = *currentcontext;
  Board& b = boards[1];
  b.setcellsize(int16_t(f.sizemm), c.mmtopixx(f.sizemm));
  loadbuiltingrid(1, f.name);
  linecolour = bordercolour = black;
  givencolour = enteredcolour = 0xFF0000;
  cellcolour = white;
  regioncolour = holegrey;
  b.setrotation(0);
  b.setpositions(f.xmm, f.ymm, 115.0f, f.ymm, 120.0f, f.ymm);
  hidedigits = hide;
  b.dessingrifond(c, 0, 0xFF00FF, 0);
  b.dessingrifin(c, 0, 0xFF00FF, 0);
  b.setpositions(0, 0, 0, 0, 0, 0);
  hidedigits = 0;
  c.setoriginmm(0, 0);
  b.getcellbounds(const_cast<Figure&>(f).left, const_cast<Figure&>(f).top, const_cast<Figure&>(f).right,
                  const_cast<Figure&>(f).bottom);
}

// The grid as large as fits the box (middle cx, cy, w x h mm), painted in its middle.
Figure placefigure(const char* name, float cx, float cy, float w, float h, uint8_t hide = 0) {
  Figure f{name};
  {
    // Painted once on a scrap to learn its extent at 10 mm; the extent grows with the cell size.
    DrawContext* picture = currentcontext;
    Canvas scrap(4, 4);
    paintfigure(f, 1);
    currentcontext = picture;
  }
  const float wmm = pxtomm(float(f.right - f.left)), hmm = pxtomm(float(f.top - f.bottom));
  const float k = wmm > 0 && hmm > 0 ? std::min(w / wmm, h / hmm) : 1.0f;
  f.sizemm = 10.0f * k;
  f.xmm = cx - k * pxtomm(float(f.left + f.right) / 2);
  f.ymm = cy - k * pxtomm(float(f.top + f.bottom) / 2);
  paintfigure(f, hide);
  return f;
}

// The point of the list nearest to the fraction (fx, fy) of the figure's extent (0, 0 the lower left).
const char* nearestpoint(const Figure& f, const StringList& list, float fx, float fy) {
  Board& b = boards[1];
  const float tx = f.left + fx * float(f.right - f.left), ty = f.bottom + fy * float(f.top - f.bottom);
  const char* best = nullptr;
  float bestdistance = 0;
  for (int k = 1; k <= list.countitems(); ++k) {
    const char* p = list.getitem(k);
    int x = 0, y = 0;
    b.getnodepos(p, x, y);
    const float d = std::hypot(float(x) - tx, float(y) - ty);
    if (!best || d < bestdistance) best = p, bestdistance = d;
  }
  return best;
}

// The vertex of the grid one step from the point in the direction (degrees): its hexagon
// shares two cells with the point's.
const char* nextvertex(const Figure& f, const char* point, float degrees) {
  Board& b = boards[1];
  int x = 0, y = 0;
  b.getnodepos(point, x, y);
  const float a = degrees * float(M_PI) / 180.0f;
  const float fx = (x + b.cellsize * std::cos(a) - f.left) / float(f.right - f.left);
  const float fy = (y + b.cellsize * std::sin(a) - f.bottom) / float(f.top - f.bottom);
  return nearestpoint(f, b.vertexlist, fx, fy);
}

void outline(const Figure& f, const char* point, COLORREF colour) {
  if (!point) return;
  DrawContext& c = *currentcontext;
  currentboard = &boards[1];
  c.sethollowbrush();
  setpencolormm(0.9f, colour);
  drawhexat(c.mmtopixx(f.xmm), c.mmtopixy(f.ymm), point);
}

// Three grey dots in every cell, where the digits would be.
void dotcells(const Figure& f) {
  DrawContext& c = *currentcontext;
  Board& b = boards[1];
  c.setpen(1, dotgrey);
  c.setbrush(dotgrey);
  const int ox = c.mmtopixx(f.xmm), oy = c.mmtopixy(f.ymm);
  const float r = b.cellsize * 0.2f;
  for (int k = 1; k <= b.ncells; ++k)
    for (int a : {90, 210, 330}) {
      const float t = float(a) * float(M_PI) / 180.0f;
      c.drawcircle(int16_t(ox + b.cells[k].x + r * std::cos(t)), int16_t(oy + b.cells[k].y + r * std::sin(t)),
                   int16_t(std::max(3, b.cellsize / 9)));
    }
}

// A large red question mark standing on (x, y) mm.
void questionmark(float x, float y) {
  DrawContext& c = *currentcontext;
  c.setpenmm(3.5f, red);
  std::vector<POINT> arc;
  const float r = 13.0f, cy = y + 32.0f;
  for (int a = 160; a >= -90; a -= 10) {
    const float t = float(a) * float(M_PI) / 180.0f;
    arc.push_back(POINT{c.mmtopixx(x + r * std::cos(t)), c.mmtopixy(cy + r * std::sin(t))});
  }
  arc.push_back(POINT{c.mmtopixx(x), c.mmtopixy(y + 12.0f)});
  if (arc.size() % 3 == 1) arc.push_back(arc.back());  // four points, one more or less, would be a curve
  c.drawpolyline(arc.data(), int16_t(arc.size()));
  c.setpen(1, red);
  c.setbrush(red);
  c.drawcircle(c.mmtopixx(x), c.mmtopixy(y + 4.0f), c.mmtopixx(2.6f));
}

// What every page but the first shares: the grey page under a cyan band.
void titleband(Canvas& canvas) {
  canvas.fill(grey);
  canvas.fill(bandcyan, 34.0f);
}

void paintpage(Canvas& canvas, int page) {
  switch (page) {
    case 1:
      canvas.fill(palecyan);
      canvas.fill(pink, 34.0f);
      // Clear of the page buttons in the lower corners.
      placefigure(rabbit, -58, -32, 44, 56);
      placefigure(ring, 0, -34, 42, 42);
      placefigure(cat, 56, -32, 58, 54);
      return;
    case 2: {
      titleband(canvas);
      Figure f = placefigure(rabbit, -58, -13, 80, 86);
      const char* first = nearestpoint(f, boards[1].hexlist, 0.3f, 0.45f);
      outline(f, nextvertex(f, first, 0), green);
      outline(f, nearestpoint(f, boards[1].hexlist, 0.7f, 0.85f), red);
      outline(f, first, red);
      return;
    }
    case 3: {
      titleband(canvas);
      Figure f = placefigure(rabbit, -58, -13, 80, 86);
      outline(f, nearestpoint(f, boards[1].partiallist, 0.0f, 0.35f), green);
      outline(f, nearestpoint(f, boards[1].partiallist, 1.0f, 0.6f), red);
      outline(f, nearestpoint(f, boards[1].partiallist, 0.5f, 0.0f), red);
      return;
    }
    case 4:
      titleband(canvas);
      placefigure(rabbit, -58, -13, 80, 86);
      questionmark(-58, -38);
      return;
    case 5: {
      titleband(canvas);
      dotcells(placefigure("1239-1", -57, 12, 80, 42, 1));
      dotcells(placefigure("2150-3", -57, -35, 80, 40, 1));
      dotcells(placefigure("1222-65", 55, -48, 70, 24, 1));
      return;
    }
    default: {
      titleband(canvas);
      Figure f = placefigure(cat, -52, -14, 92, 84);
      // Red last: the newest mark is drawn over the older ones.
      static const struct {
        float fx, fy, greenat, orangeat;  // orangeat < 0: no third hexagon
      } marks[4] = {{0.3f, 0.5f, 60, -1}, {0.7f, 0.35f, 180, 300}, {0.5f, 0.8f, 240, -1}, {0.5f, 0.25f, 0, 120}};
      const auto& m = marks[page - 6];
      const char* newest = nearestpoint(f, boards[1].hexlist, m.fx, m.fy);
      if (m.orangeat >= 0) outline(f, nextvertex(f, newest, m.orangeat), orange);
      outline(f, nextvertex(f, newest, m.greenat), green);
      outline(f, newest, red);
      return;
    }
  }
}

// The picture's colours, at most 256: the most frequent ones, every other pixel taking the nearest of them.
std::vector<unsigned char> encode(const Canvas& canvas) {
  const int w = canvas.width, h = canvas.height;
  std::vector<COLORREF> pixels(size_t(w) * size_t(h));
  std::unordered_map<COLORREF, size_t> counts;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      ++counts[pixels[size_t(y) * size_t(w) + size_t(x)] = platformtest::pixel(canvas.dc, x, y)];
  std::vector<std::pair<size_t, COLORREF>> byfrequency;
  for (auto [c, n] : counts) byfrequency.push_back({n, c});
  std::sort(byfrequency.begin(), byfrequency.end(),
            [](auto& a, auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  if (byfrequency.size() > 256) byfrequency.resize(256);
  std::vector<uint32_t> palette;
  for (auto& e : byfrequency) palette.push_back(e.second);
  std::sort(palette.begin(), palette.end());
  std::unordered_map<COLORREF, uint8_t> index;
  auto nearest = [&](COLORREF c) {
    auto found = index.find(c);
    if (found != index.end()) return found->second;
    int best = 0;
    long bestdistance = -1;
    for (size_t k = 0; k < palette.size(); ++k) {
      const long dr = long(GetRValue(c)) - GetRValue(palette[k]), dg = long(GetGValue(c)) - GetGValue(palette[k]),
                 db = long(GetBValue(c)) - GetBValue(palette[k]);
      const long d = dr * dr + dg * dg + db * db;
      if (bestdistance < 0 || d < bestdistance) best = int(k), bestdistance = d;
    }
    return index[c] = uint8_t(best);
  };
  std::vector<uint8_t> indices(pixels.size());
  for (size_t k = 0; k < pixels.size(); ++k) indices[k] = nearest(pixels[k]);
  return encodebmprle8(w, h, indices, palette);
}

}  // namespace

std::vector<unsigned char> paintrulespicture(int page) {
  if (page < 1 || page > 9) return {};
  DrawContext* before = currentcontext;
  Board* board = currentboard;
  std::vector<unsigned char> file;
  {
    Canvas canvas(picturewidth, pictureheight);
    if (!canvas.bitmap) return {};
    paintpage(canvas, page);
    file = encode(canvas);
  }
  currentcontext = before;
  currentboard = board;
  return file;
}
