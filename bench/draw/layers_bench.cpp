// The cost of the off-screen layers in one frame: the working layer made from the static one, and the copy to the
// window.
#include <benchmark/benchmark.h>

#include "draw/drawcontext.h"
#include "draw/layers.h"
#include "draw/screens.h"
#include "draw/windowgeometry.h"
#include "platform/backend/headless/headless.h"
#include "platform/user.h"

namespace {

LRESULT CALLBACK benchproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

struct Window {
  HWND hwnd;
  HDC dc;
  explicit Window(int w, int h) {
    headless::use();
    WNDCLASSA wc{};
    wc.lpfnWndProc = benchproc;
    wc.lpszClassName = "LayerBench";
    RegisterClassA(&wc);
    hwnd = CreateWindowExA(0, "LayerBench", "b", WS_POPUP, 0, 0, w, h, nullptr, nullptr, nullptr, nullptr);
    dc = GetDC(hwnd);
    getclientsize(hwnd);
  }
  ~Window() {
    freebackgroundlayer();
    ReleaseDC(hwnd, dc);
    DestroyWindow(hwnd);
  }
};

// What every paint does with the layers: a new working layer, then its copy to the window.
void BM_LayerFrame(benchmark::State& state) {
  Window window(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  screensready = 0;
  setupscreens(window.dc);
  checklayersize(window.hwnd, window.dc);
  buildstaticlayer(window.hwnd, window.dc);
  for (auto _ : state) {
    setupscreens(window.dc);
    usescreenbuffer();
    buildworklayer(window.hwnd, window.dc);
    HDC memory = CreateCompatibleDC(window.dc);
    SelectObject(memory, workbitmap);
    backbuffer.setpagedc(memory);
    BitBlt(window.dc, 0, 0, layerwidth, layerheight, memory, 0, 0, SRCCOPY);
    backbuffer.setpagedc(window.dc);
    DeleteDC(memory);
  }
  backbuffer.setpagedc(nullptr);
  screencontext.setpagedc(nullptr);
  copycontext.setpagedc(nullptr);
}
BENCHMARK(BM_LayerFrame)->Args({640, 480})->Args({1000, 800})->Unit(benchmark::kMicrosecond);

}  // namespace
