// The window layer's costs: one mouse message from the queue to a window procedure, and a full
// repaint and presentation of an 800 x 600 window (headless, and on X when DISPLAY is set).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/backend/headless/headless.h"
#include "platform/backend/x11/x11.h"
#include "platform/winapi.h"

namespace {

long received = 0;

LRESULT CALLBACK countproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_MOUSEMOVE) ++received;
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH b = CreateSolidBrush(RGB(200, 220, 240));
    FillRect(dc, &r, b);
    DeleteObject(b);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

// Works on any backend (headless::pump would bring the headless one back).
void pumpall() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

HWND window800x600() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = countproc;
  wc.lpszClassName = "Bench";
  RegisterClassA(&wc);
  HWND h = CreateWindowExA(0, "Bench", "Bench", WS_CAPTION | WS_SYSMENU, 10, 10, 800 + 12, 600 + 38, nullptr, nullptr,
                           nullptr, nullptr);
  ShowWindow(h, SW_SHOW);
  pumpall();
  return h;
}

void BM_MouseMessageToProcedure(benchmark::State& state) {
  headless::use();
  HWND h = window800x600();
  POINT p = headless::clientpoint(h, 100, 100);
  received = 0;
  MSG m;
  int x = 0;
  for (auto _ : state) {
    headless::mousemove(p.x + (x++ & 63), p.y);
    PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);
    DispatchMessageA(&m);
  }
  if (received != long(state.iterations())) state.SkipWithError("a mouse message was lost");
  headless::reset();
}
BENCHMARK(BM_MouseMessageToProcedure);

void repaintloop(benchmark::State& state, HWND h) {
  for (auto _ : state) {
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE);
    pumpall();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Repaint800x600Headless(benchmark::State& state) {
  headless::use();
  HWND h = window800x600();
  repaintloop(state, h);
  headless::reset();
}
BENCHMARK(BM_Repaint800x600Headless)->Unit(benchmark::kMicrosecond);

// The same repaint shown on the X display: the difference is the cost of presenting.
void BM_RepaintAndPresent800x600X11(benchmark::State& state) {
  if (!getenv("DISPLAY")) {
    state.SkipWithError("DISPLAY is not set");
    return;
  }
  // Opened once and kept: an X server resets when its last client leaves and refuses for a while.
  static bool open = usex11();
  if (!open) {
    state.SkipWithError("the X display cannot be opened");
    return;
  }
  HWND h = window800x600();
  repaintloop(state, h);
  DestroyWindow(h);
}
BENCHMARK(BM_RepaintAndPresent800x600X11)->Unit(benchmark::kMicrosecond);

}  // namespace
