// Importing a definition of 7,500 to 60,000 cells, each with a given.
#include <benchmark/benchmark.h>

#include <string>

#include "grid/grid.h"
#include "lattice/setcompute.h"

namespace {

// Builds the definition once, outside the timed loop, and then times creating a Grid, loading the
// definition into it and destroying it.
void BM_ImportCells(benchmark::State& state) {
  inittopomodule();
  StringList def;
  // Each path adds two entries, so an argument of 7500 gives 37 x 100 x 2 = 7400 of them.
  for (int i = 0; i < state.range(0) / 200; ++i)
    for (int j = 0; j < 100; ++j) {
      const std::string path = std::string(size_t(i), 'A') + std::string(size_t(j), 'B');
      def.addtext((path + "WPK%80").c_str());
      def.addtext((path + "VQK%80").c_str());
    }
  for (auto _ : state) {
    Grid g;
    g.setfromgrivecdef(def);
    benchmark::DoNotOptimize(g.givens.head);
  }
}
BENCHMARK(BM_ImportCells)->Arg(7500)->Arg(30000)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace
