// Loading a 60-hexagon grid and one play click.
#include <benchmark/benchmark.h>

#include <string>

#include "grid/digitsets.h"
#include "grid/grid.h"
#include "grid/undolist.h"
#include "lattice/latticevector.h"
#include "lattice/setcompute.h"

namespace {
// Ten by six hexagons, touching corner to corner, with a given in every hexagon.
void sixtyhexagons(StringList& def) {
  inittopomodule();
  HeapString name;
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 6; ++j) {
      std::string path = std::string(size_t(2 * i), 'A') + std::string(size_t(2 * j), 'B');
      def.addtext(("X" + path).c_str());
      def.addtext((path + "WPK%" + std::to_string(80 + 5 * ((i + j) % 5))).c_str());
    }
  }
}

// What the grid loader does: import, cell array, neighbour tables, level, candidates.
void loadgrid(Grid& g, StringList& def) {
  g.setfromgrivecdef(def);
  g.ensurecells();
  g.ftbco();
  g.setlevel(3);
  g.resetcandidates();
}

void BM_LoadSixtyHexagons(benchmark::State& state) {
  StringList def;
  sixtyhexagons(def);
  Grid g;
  for (auto _ : state) {
    loadgrid(g, def);
    benchmark::DoNotOptimize(g.cells);
  }
  state.counters["hexagons"] = g.nhex;
  state.counters["cells"] = g.ncells;
}
BENCHMARK(BM_LoadSixtyHexagons)->Unit(benchmark::kMillisecond);

// What the first paint adds: vertices, hexagon table, positions, givens, grid lines, border cells.
void BM_FirstUpdateSixtyHexagons(benchmark::State& state) {
  StringList def;
  sixtyhexagons(def);
  Grid g;
  for (auto _ : state) {
    state.PauseTiming();
    loadgrid(g, def);
    state.ResumeTiming();
    g.restoregame();
    g.ensurebordercells();
  }
}
BENCHMARK(BM_FirstUpdateSixtyHexagons)->Unit(benchmark::kMillisecond);

// The click path of the main window: pick, candidates, test, place, record, solved test.
void BM_PlayClick(benchmark::State& state) {
  StringList def;
  sixtyhexagons(def);
  Grid g;
  loadgrid(g, def);
  g.restoregame();
  undolist.clear();
  for (int k = 1; k <= 300; ++k) recordmove(1, k % 6 + 1, k);  // a long game behind
  int cell = 1;
  while (g.iscellfilled(cell)) ++cell;
  int x = g.getcellx(cell), y = g.getcelly(cell);
  int digit = 1;
  while (!g.iscandidate(cell, digit)) ++digit;
  for (auto _ : state) {
    for (int step = 0; step < 2; ++step) {  // place, then erase: the list stays short
      int c = g.findcellat(x, y);
      g.resetcandidates();
      if (g.iscellempty(c) && g.iscandidate(c, digit)) {
        g.setcellvalue(c, digit);
        recordmove(1, digit, c);
      } else if (g.getcellvalue(c) == digit) {
        g.setcellvalue(c, 0);
        recordmove(2, digit, c);
      }
      benchmark::DoNotOptimize(g.isgridfull());
    }
  }
  state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_PlayClick)->Unit(benchmark::kMicrosecond);
}  // namespace
