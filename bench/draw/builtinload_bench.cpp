// Loading each built-in grid through the store onto a board: descramble, import, level, tables, candidates.
#include <benchmark/benchmark.h>

#include "draw/board.h"
#include "draw/builtinload.h"
#include "grid/builtingrids.h"
#include "grid/digitsets.h"
#include "lattice/setcompute.h"

namespace {

void tablesonce() {
  static const bool done = [] {
    inittopomodule();
    initdigittables();
    initsettables();
    return true;
  }();
  (void)done;
}

void BM_LoadBuiltinGrid(benchmark::State& state) {
  tablesonce();
  const BuiltinGrid& g = builtingrids[state.range(0)];
  state.SetLabel(g.name);
  for (auto _ : state) {
    lastloadedkey.clear();  // import every time, as a load of another grid would
    loadbuiltingrid(0, g.name);
    benchmark::DoNotOptimize(boards[0].cells);
  }
  state.counters["cells"] = boards[0].ncells;
}
BENCHMARK(BM_LoadBuiltinGrid)->DenseRange(0, builtingridcount - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
