// A frame of a 60-hexagon board at cell size 40 on an 800 x 600 client, headless: layers, painters, copy.
#include <benchmark/benchmark.h>

#include <string>

#include "draw/appstate.h"
#include "draw/board.h"
#include "draw/colours.h"
#include "draw/drawcontext.h"
#include "draw/highlight.h"
#include "draw/layers.h"
#include "grid/digitsets.h"
#include "lattice/setcompute.h"
#include "platform/backend/headless/headless.h"
#include "platform/winapi.h"

namespace {

constexpr int clientw = 800, clienth = 600;

// Ten columns of six edge-sharing hexagons, the columns zigzagging by half a hexagon.
void loadsixtyhexagons(Board& b) {
  b.deflines.clear();
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 6; ++j) {
      std::string path = "X";
      for (int k = 0; k < i; ++k) path += "AB";
      int rows = j - i / 2 - 2;
      for (int k = 0; k < rows; ++k) path += "BC";
      for (int k = 0; k < -rows; ++k) path += "EF";
      b.deflines.addtext(path.c_str());
    }
  b.setgridname("sixty");
  b.setcellsize(0, 40);
  lastloadedkey.clear();
  b.refreshgrid();
  b.restoregame();
  b.ftbco();
  b.resetcandidates();
  b.setdisplaymode(7);
}

LRESULT CALLBACK plainproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

// The board, a window and its device context, the play scheme; a third of the cells given,
// a third placed, marks on the rest, three marked hexagons.
struct Scene {
  HWND window = nullptr;
  HDC windowdc = nullptr;
  DrawContext context;
  Board& board = boards[0];

  Scene() {
    headless::use();
    inittopomodule();
    initdigittables();
    initsettables();
    WNDCLASSA wc{};
    wc.lpfnWndProc = plainproc;
    wc.lpszClassName = "BenchBoard";
    RegisterClassA(&wc);
    window =
        CreateWindowExA(0, "BenchBoard", "bench", WS_POPUP, 0, 0, clientw, clienth, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    windowdc = GetDC(window);
    colourstate1 = 1;
    initcolours();
    setstatecolours();
    context.setdpi(96, 96);
    context.setpagesize(clientw, clienth);
    context.setprintarea(clientw, clienth);
    context.computecentre();
    context.setoriginmm(0, 0);
    currentcontext = &context;
    programmode = 5;
    loadsixtyhexagons(board);
    board.setposition1(-80.0f, 0.0f);
    for (int i = 1; i <= board.ncells; ++i) {
      if (i % 3 == 0) {
        board.cells[i].value = int16_t(1 + i % 6);
        board.cells[i].given = 1;
      } else if (i % 3 == 1) {
        board.cells[i].value = int16_t(1 + (i / 3) % 6);
      } else {
        board.cells[i].marks = int16_t(i % 64);
      }
    }
    marknewest = 10;
    markmiddle = 40;
    markoldest = 70;
  }
  ~Scene() {
    ReleaseDC(window, windowdc);
    DestroyWindow(window);
    freebackgroundlayer();
  }

  // The static layer rebuilt and painted.
  void staticlayer(HDC memory) {
    buildstaticlayer(window, windowdc);
    HGDIOBJ old = SelectObject(memory, staticbitmap);
    context.setpagedc(memory);
    board.dessingrifond(context, 0, 0xFF0000, 0xFF0000);
    SelectObject(memory, old);
  }
  // The working layer as a copy of the static one, the foreground, the highlights, the copy
  // to the window.
  void workingframe(HDC memory) {
    buildworklayer(window, windowdc);
    HGDIOBJ old = SelectObject(memory, workbitmap);
    context.setpagedc(memory);
    board.dessingrifin(context, 0, 0xFF0000, 0xFF0000);
    board.placegrid(0, context);
    highlighthex(markoldest, 0x00A5FF);
    highlighthex(markmiddle, 0x00FF00);
    highlighthex(marknewest, 0x0000FF);
    BitBlt(windowdc, 0, 0, layerwidth, layerheight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
  }
};

Scene& scene() {
  static Scene s;
  return s;
}

void BM_StaticLayer(benchmark::State& state) {
  Scene& s = scene();
  HDC memory = CreateCompatibleDC(s.windowdc);
  checklayersize(s.window, s.windowdc);
  for (auto _ : state) s.staticlayer(memory);
  DeleteDC(memory);
  state.counters["cells"] = s.board.ncells;
  state.counters["hexagons"] = s.board.nhex;  // the 60 defined ones and those around their shared corners
}
BENCHMARK(BM_StaticLayer)->Unit(benchmark::kMicrosecond);

void BM_WorkingFrame(benchmark::State& state) {
  Scene& s = scene();
  HDC memory = CreateCompatibleDC(s.windowdc);
  checklayersize(s.window, s.windowdc);
  s.staticlayer(memory);
  for (auto _ : state) s.workingframe(memory);
  DeleteDC(memory);
}
BENCHMARK(BM_WorkingFrame)->Unit(benchmark::kMicrosecond);

// The working painter alone, without the layer copies: digits, marks, dots, lines, arrows.
void BM_Foreground(benchmark::State& state) {
  Scene& s = scene();
  HDC memory = CreateCompatibleDC(s.windowdc);
  checklayersize(s.window, s.windowdc);
  buildworklayer(s.window, s.windowdc);
  HGDIOBJ old = SelectObject(memory, workbitmap);
  s.context.setpagedc(memory);
  for (auto _ : state) s.board.dessingrifin(s.context, 0, 0xFF0000, 0xFF0000);
  SelectObject(memory, old);
  DeleteDC(memory);
}
BENCHMARK(BM_Foreground)->Unit(benchmark::kMicrosecond);

void BM_FullFrame(benchmark::State& state) {
  Scene& s = scene();
  HDC memory = CreateCompatibleDC(s.windowdc);
  for (auto _ : state) {
    freebackgroundlayer();
    checklayersize(s.window, s.windowdc);
    s.staticlayer(memory);
    s.workingframe(memory);
  }
  DeleteDC(memory);
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
