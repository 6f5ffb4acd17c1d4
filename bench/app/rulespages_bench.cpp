// The rules pages: a page shown the first time (its picture decoded) and again, and the memory
// the program holds once all nine pictures are loaded.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "app/rulespages.h"
#include "draw/loadedbitmap.h"
#include "draw/screens.h"
#include "platform/backend/headless/headless.h"
#include "platform/winapi.h"

namespace {

// VmRSS of this process in MB.
double residentmb() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmRSS:", 6) == 0) std::sscanf(line + 6, "%ld", &kb);
  std::fclose(f);
  return double(kb) / 1024.0;
}

// The back buffer on an 800 x 600 memory bitmap, as the window's paint gives it in mode 6.
struct PageTarget {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  PageTarget() {
    headless::use();
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, 800, 600);
    old = SelectObject(dc, bitmap);
    backbuffer.setpagedc(dc);
    backbuffer.setdpi(96, 96);
  }
  ~PageTarget() {
    backbuffer.setpagedc(nullptr);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

void RulesPageFirstDisplay(benchmark::State& state) {
  PageTarget target;
  int16_t page = 1;
  for (auto _ : state) {
    state.PauseTiming();
    pagebitmaps[page - 1].release();
    state.ResumeTiming();
    drawhelppage(page);
    if (!pagebitmaps[page - 1].owns) {
      state.SkipWithError("the picture did not load");
      break;
    }
    page = int16_t(page % 9 + 1);
  }
}
BENCHMARK(RulesPageFirstDisplay)->Unit(benchmark::kMillisecond);

void RulesPageSecondDisplay(benchmark::State& state) {
  PageTarget target;
  for (int16_t page = 1; page <= 9; ++page) drawhelppage(page);
  int16_t page = 1;
  for (auto _ : state) {
    drawhelppage(page);
    page = int16_t(page % 9 + 1);
  }
}
BENCHMARK(RulesPageSecondDisplay)->Unit(benchmark::kMillisecond);

// All nine pages shown, from none loaded: the resident memory then, and what the pictures take.
void RulesPagesNineShownMemory(benchmark::State& state) {
  PageTarget target;
  double before = 0, after = 0;
  for (auto _ : state) {
    for (LoadedBitmap& b : pagebitmaps) b.release();
    before = residentmb();
    for (int16_t page = 1; page <= 9; ++page) drawhelppage(page);
    after = residentmb();
  }
  state.counters["resident_MB"] = after;
  state.counters["pictures_MB"] = after - before;
}
BENCHMARK(RulesPagesNineShownMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
