// What drawing the board costs: the static layer's triangles, the working frame's texts and outlines, the copies.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gdi.h"

namespace {

// Times GDI calls that draw into 800 x 600 memory bitmaps. A Frame owns two device contexts, layer
// for the drawing and window as the target of copy, and computes its triangles and their centres
// once, before the timed loop. Outlines borrows a Frame's layer, keeps its own pen and a null
// brush selected there, and must be destroyed before that Frame because it puts back what it
// found. The frame benchmarks chain these pieces with BitBlt, while the rules page benchmark sets
// up its own contexts.
struct Frame {
  HDC layer = CreateCompatibleDC(nullptr);
  HDC window = CreateCompatibleDC(nullptr);
  HBITMAP layerbitmap = CreateCompatibleBitmap(layer, 800, 600);
  HBITMAP windowbitmap = CreateCompatibleBitmap(window, 800, 600);
  HGDIOBJ oldlayer = SelectObject(layer, layerbitmap);
  HGDIOBJ oldwindow = SelectObject(window, windowbitmap);
  HFONT font = CreateFontA(22, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  std::vector<POINT> triangles;  // three points each
  std::vector<POINT> centres;

  Frame() {
    // The cells of a lattice of 30-pixel triangles, as the board draws them.
    const int side = 30, height = 26;
    // 1500 points are 500 triangles, so 25 columns fill 20 rows and centres gets 500 entries.
    for (int row = 0; triangles.size() < 1500; ++row) {
      for (int col = 0; col < 25 && triangles.size() < 1500; ++col) {
        // Each column moves half a side, so upright and inverted triangles alternate and share an
        // edge: column 0 of row 0 is (10,36) (40,36) (25,10) and column 1 is (25,10) (55,10)
        // (40,36). Odd rows start half a side further right.
        int x = 10 + col * side / 2 + (row % 2) * side / 2, y = 10 + row * height;
        bool up = col % 2 == 0;
        POINT a{x, up ? y + height : y}, b{x + side, up ? y + height : y}, c{x + side / 2, up ? y : y + height};
        triangles.insert(triangles.end(), {a, b, c});
        centres.push_back(POINT{x + side / 2, y + height / 2});
      }
    }
    // A COLORREF holds blue in its high byte and red in its low one: this pen is blue, the brush
    // 0x99FFFF light yellow.
    LOGBRUSH lb{BS_SOLID, 0xFF0000, 0};
    // SelectObject returns the object it displaces, here the stock pen of a new context, which GDI
    // allows to be deleted.
    DeleteObject(SelectObject(layer, ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 1, &lb, 0, nullptr)));
    DeleteObject(SelectObject(layer, CreateSolidBrush(0x99FFFF)));
    SelectObject(layer, font);
    SetTextAlign(layer, TA_CENTER | TA_TOP);
    SetBkMode(layer, TRANSPARENT);
    SetTextColor(layer, 0xFF00FF);
  }
  ~Frame() {
    // Selecting the stock pen hands back the Frame's own pen, which can be deleted now that no
    // context uses it. The brush goes the same way.
    DeleteObject(SelectObject(layer, GetStockObject(BLACK_PEN)));
    DeleteObject(SelectObject(layer, GetStockObject(WHITE_BRUSH)));
    SelectObject(layer, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    // The bitmaps must leave their contexts before they are deleted, and the contexts go last.
    SelectObject(layer, oldlayer);
    SelectObject(window, oldwindow);
    DeleteObject(layerbitmap);
    DeleteObject(windowbitmap);
    DeleteDC(layer);
    DeleteDC(window);
  }
  void drawtriangles() {
    for (size_t i = 0; i < triangles.size(); i += 3) Polygon(layer, &triangles[i], 3);
  }
  void drawdigits() {
    char digit[2] = {'1', 0};
    for (size_t i = 0; i < centres.size(); ++i) {
      // The digits run from 1 to 6 and start again: i = 7 writes 2.
      digit[0] = char('1' + i % 6);
      // With TA_TOP the y is the top of the text, so going up 11, half the font height of 22,
      // centres the digit on the triangle.
      TextOutA(layer, centres[i].x, centres[i].y - 11, digit, 1);
    }
  }
  void copy() { BitBlt(window, 0, 0, 800, 600, layer, 0, 0, SRCCOPY); }
};

void BM_FillAndOutline500Triangles(benchmark::State& state) {
  Frame f;
  for (auto _ : state) f.drawtriangles();
}
BENCHMARK(BM_FillAndOutline500Triangles)->Unit(benchmark::kMicrosecond);

void BM_Write500Digits(benchmark::State& state) {
  Frame f;
  for (auto _ : state) f.drawdigits();
}
BENCHMARK(BM_Write500Digits)->Unit(benchmark::kMicrosecond);

// The board makes a new font for every digit it writes, as the painters do.
void BM_Write500DigitsFontEach(benchmark::State& state) {
  Frame f;
  char digit[2] = {'1', 0};
  for (auto _ : state) {
    for (size_t i = 0; i < f.centres.size(); ++i) {
      HFONT font = CreateFontA(22, 11, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
      HGDIOBJ old = SelectObject(f.layer, font);
      digit[0] = char('1' + i % 6);
      TextOutA(f.layer, f.centres[i].x, f.centres[i].y - 11, digit, 1);
      // The font has to be deselected before DeleteObject, otherwise a font still in use would be
      // deleted.
      SelectObject(f.layer, old);
      DeleteObject(font);
    }
  }
}
BENCHMARK(BM_Write500DigitsFontEach)->Unit(benchmark::kMicrosecond);

// The painters' texts: a new 22 x 11 font for every digit, and one 10 x 5 font per cell for its
// pencil marks, centred at the top and written on a transparent background.
void paintdigitsandmarks(Frame& f) {
  char text[2] = {'1', 0};
  // The first 300 centres get digits and the next 50 get marks, so centres must hold at least 350
  // points.
  for (size_t i = 0; i < 300; ++i) {
    HFONT font = CreateFontA(22, 11, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(f.layer, font);
    // Every third digit, starting with the first, is dark blue and the others are black.
    SetTextColor(f.layer, i % 3 ? 0x000000 : 0x800000);
    SetBkMode(f.layer, TRANSPARENT);
    SetTextAlign(f.layer, TA_CENTER | TA_TOP);
    text[0] = char('1' + i % 6);
    TextOutA(f.layer, f.centres[i].x, f.centres[i].y - 11, text, 1);
    SelectObject(f.layer, old);
    DeleteObject(font);
  }
  for (size_t i = 300; i < 350; ++i) {
    HFONT font = CreateFontA(10, 5, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(f.layer, font);
    SetTextAlign(f.layer, TA_CENTER | TA_TOP);
    SetTextColor(f.layer, 0xFF0000);
    for (int d = 0; d < 6; ++d) {
      SetBkMode(f.layer, TRANSPARENT);
      text[0] = char('1' + d);
      // Three columns 8 pixels apart and two rows 9 apart: d = 4 falls in the middle column of the
      // second row, at offset (0, 0) from the centre.
      TextOutA(f.layer, f.centres[i].x - 8 + 8 * (d % 3), f.centres[i].y - 9 + 9 * (d / 3), text, 1);
    }
    SelectObject(f.layer, old);
    DeleteObject(font);
  }
}

void BM_PaintDigitsAndMarks(benchmark::State& state) {
  Frame f;
  for (auto _ : state) paintdigitsandmarks(f);
}
BENCHMARK(BM_PaintDigitsAndMarks)->Unit(benchmark::kMicrosecond);

// The board's outline and the hexagon highlights: 56 segments of a 4-pixel pen along the
// lattice, and 6 closed hexagons of 5- and 6-pixel pens, round caps and joins.
struct Outlines {
  HDC dc;
  // The brushes must stay declared above the pens: members are initialised in declaration order,
  // and ExtCreatePen reads the brushes.
  LOGBRUSH black{BS_SOLID, 0x000000, 0}, red{BS_SOLID, 0x0000FF, 0};
  HPEN outline = ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 4, &black, 0, nullptr);
  HPEN wide5 = ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 5, &red, 0, nullptr);
  HPEN wide6 = ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 6, &red, 0, nullptr);
  HGDIOBJ oldbrush, oldpen;
  std::vector<std::pair<POINT, POINT>> segments;
  std::vector<std::vector<POINT>> hexagons;

  explicit Outlines(HDC d) : dc(d) {
    // Three lattice directions of about 40 pixels, then the same three at double length.
    const int dirs[6][2] = {{40, 0}, {20, 35}, {-20, 35}, {80, 0}, {40, 70}, {-40, 70}};
    for (int i = 0; i < 56; ++i) {
      // Eight starting points per row, 70 pixels apart, in seven rows 60 apart: i = 55 starts at
      // (590, 440).
      POINT a{100 + (i % 8) * 70, 80 + (i / 8) * 60};
      POINT b{a.x + dirs[i % 6][0], a.y + dirs[i % 6][1]};
      segments.emplace_back(a, b);
    }
    for (int h = 0; h < 6; ++h) {
      // s is the height of an equilateral triangle of side r, 40 x 0.866, rounded to 35. The
      // seventh point repeats the first.
      const int cx = 150 + h * 100, cy = 300, r = 40, s = 35;
      hexagons.push_back({{cx - r, cy},
                          {cx - r / 2, cy - s},
                          {cx + r / 2, cy - s},
                          {cx + r, cy},
                          {cx + r / 2, cy + s},
                          {cx - r / 2, cy + s},
                          {cx - r, cy}});
    }
    // With the null brush Polygon draws only the outline and leaves the pixels inside a hexagon as
    // they are.
    oldbrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    oldpen = SelectObject(dc, outline);
  }
  ~Outlines() {
    // Takes out whichever of the three pens draw selected last, so that all three can be deleted.
    SelectObject(dc, oldpen);
    SelectObject(dc, oldbrush);
    DeleteObject(outline);
    DeleteObject(wide5);
    DeleteObject(wide6);
  }
  void draw() {
    // Needed in each pass, because the hexagon loop ends with wide6 selected.
    SelectObject(dc, outline);
    for (const auto& [a, b] : segments) {
      MoveToEx(dc, a.x, a.y, nullptr);
      LineTo(dc, b.x, b.y);
    }
    for (size_t h = 0; h < hexagons.size(); ++h) {
      SelectObject(dc, h % 2 ? wide6 : wide5);
      Polygon(dc, hexagons[h].data(), int(hexagons[h].size()));
    }
  }
};

void BM_ThickOutlines(benchmark::State& state) {
  Frame f;
  Outlines o(f.layer);
  for (auto _ : state) o.draw();
}
BENCHMARK(BM_ThickOutlines)->Unit(benchmark::kMicrosecond);

// The working frame: the static layer copied in, the texts, the outline and highlights, and the
// copy to the window.
void BM_WorkingFrame(benchmark::State& state) {
  Frame f;
  HDC statics = CreateCompatibleDC(nullptr);
  HBITMAP staticbitmap = CreateCompatibleBitmap(statics, 800, 600);
  HGDIOBJ oldstatic = SelectObject(statics, staticbitmap);
  {
    // The block ends the life of Outlines first: its destructor puts the Frame's pen and brush
    // back into the layer, where the Frame's destructor expects to find and delete them.
    Outlines o(f.layer);
    for (auto _ : state) {
      // Covers the whole layer, so nothing of the previous pass remains under the new texts and
      // outlines.
      BitBlt(f.layer, 0, 0, 800, 600, statics, 0, 0, SRCCOPY);
      paintdigitsandmarks(f);
      o.draw();
      f.copy();
    }
  }
  SelectObject(statics, oldstatic);
  DeleteObject(staticbitmap);
  DeleteDC(statics);
}
BENCHMARK(BM_WorkingFrame)->Unit(benchmark::kMicrosecond);

void BM_BitBlt800x600(benchmark::State& state) {
  Frame f;
  for (auto _ : state) f.copy();
}
BENCHMARK(BM_BitBlt800x600)->Unit(benchmark::kMicrosecond);

void BM_WholeSet(benchmark::State& state) {
  Frame f;
  for (auto _ : state) {
    f.drawtriangles();
    f.drawdigits();
    f.copy();
  }
}
BENCHMARK(BM_WholeSet)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A rules page: a 2364 x 1771 picture stretched onto the 800 x 600 page.
void BM_StretchRulesPage(benchmark::State& state) {
  HDC page = CreateCompatibleDC(nullptr);
  HDC picture = CreateCompatibleDC(nullptr);
  HBITMAP pagebitmap = CreateCompatibleBitmap(page, 800, 600);
  HBITMAP picturebitmap = CreateCompatibleBitmap(picture, 2364, 1771);
  HGDIOBJ oldpage = SelectObject(page, pagebitmap);
  HGDIOBJ oldpicture = SelectObject(picture, picturebitmap);
  // In this mode GDI combines the dropped pixels with a logical AND. The picture shrinks by about
  // 2.95 in both directions, so nearly nine source pixels stand behind each one on the page.
  SetStretchBltMode(page, BLACKONWHITE);
  for (auto _ : state) StretchBlt(page, 0, 0, 800, 600, picture, 0, 0, 2364, 1771, SRCCOPY);
  SelectObject(page, oldpage);
  SelectObject(picture, oldpicture);
  DeleteObject(pagebitmap);
  DeleteObject(picturebitmap);
  DeleteDC(page);
  DeleteDC(picture);
}
BENCHMARK(BM_StretchRulesPage)->Unit(benchmark::kMicrosecond);

}  // namespace
