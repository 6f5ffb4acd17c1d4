// The set computations a grid runs when it loads, on a figure of 60 hexagons.
#include <benchmark/benchmark.h>

#include <string>

#include "lattice/latticecell.h"
#include "lattice/latticevector.h"
#include "lattice/setcompute.h"
#include "lattice/symmetry.h"
#include "lib/stringlist.h"

namespace {

// Sixty hexagons tiling a 10 x 6 parallelogram, centres one hexagon apart (AB and BC steps).
void figure(StringList& centres) {
  // Emptied first because callers may pass a list that is already in use; the names are then
  // appended one by one.
  centres.clear();
  for (int row = 0; row < 6; row++) {
    for (int col = 0; col < 10; col++) {
      std::string path;
      // Column 2 of row 1 gives the path ABABBC, which getlongcellname turns into the name that is
      // stored.
      for (int i = 0; i < col; i++) path += "AB";
      for (int i = 0; i < row; i++) path += "BC";
      HeapString name;
      getlongcellname(name, path.c_str());
      centres.addtext(name.getcstr());
    }
  }
  // Sorts the names and drops duplicates, so the list no longer follows the row and column order
  // of the loops.
  centres.sortunique();
}

// Input for the benchmarks below, which construct it before their timed loop so that its cost is
// not measured. The constructor's order matters: the cells are collected from centres, and
// findhexes then works on those cells and on a second, separate list of the centres in full.
struct Shape {
  StringList centres, cells, full, partial;
  Shape() {
    buildtopotables();
    figure(centres);
    collecthexcells(cells, centres);
    figure(full);
    findhexes(full, partial, cells);
  }
};

void BM_CollectAndFindHexes(benchmark::State& state) {
  StringList centres, cells, full, partial;
  figure(centres);
  for (auto _ : state) {
    cells.clear();
    collecthexcells(cells, centres);
    // Refilled from centres in each pass, so that findhexes starts from the same input whatever it
    // did to full in the pass before. The refill is part of the measured time.
    full.clear();
    full.copyallfrom(centres);
    findhexes(full, partial, cells);
    benchmark::DoNotOptimize(partial.countitems());
  }
  // Read after the loop, so the counters show the sizes that the last pass left.
  state.counters["cells"] = cells.countitems();
  state.counters["partial"] = partial.countitems();
}
BENCHMARK(BM_CollectAndFindHexes)->Unit(benchmark::kMillisecond);

void BM_ListCellCorners(benchmark::State& state) {
  Shape s;
  StringList corners;
  for (auto _ : state) {
    listcellcorners(corners, s.cells);
    benchmark::DoNotOptimize(corners.countitems());
  }
  state.counters["corners"] = corners.countitems();
}
BENCHMARK(BM_ListCellCorners)->Unit(benchmark::kMillisecond);

void BM_CellNeighbourhoods(benchmark::State& state) {
  Shape s;
  StringList touching, mates;
  for (auto _ : state) {
    listcellneighbourhoods(touching, mates, s.cells, s.full);
    benchmark::DoNotOptimize(touching.countitems());
  }
}
BENCHMARK(BM_CellNeighbourhoods)->Unit(benchmark::kMillisecond);

void BM_SplitBorderCells(benchmark::State& state) {
  Shape s;
  StringList enclosed, exterior;
  for (auto _ : state) {
    splitbordercells(enclosed, exterior, s.cells, s.full);
    benchmark::DoNotOptimize(exterior.countitems());
  }
  state.counters["exterior"] = exterior.countitems();
}
BENCHMARK(BM_SplitBorderCells)->Unit(benchmark::kMillisecond);

void BM_ComputeGridLines(benchmark::State& state) {
  Shape s;
  StringList inner, outer;
  for (auto _ : state) {
    computegridlines(s.full, inner, outer);
    benchmark::DoNotOptimize(inner.countitems());
  }
  state.counters["inner"] = inner.countitems();
  state.counters["outer"] = outer.countitems();
}
BENCHMARK(BM_ComputeGridLines)->Unit(benchmark::kMillisecond);

void BM_CountFreeSides(benchmark::State& state) {
  Shape s;
  LatticeVector v;
  for (auto _ : state) benchmark::DoNotOptimize(v.countfreesides(s.full));
}
BENCHMARK(BM_CountFreeSides)->Unit(benchmark::kMicrosecond);

void BM_CanonicalCellName(benchmark::State& state) {
  HeapString out;
  for (auto _ : state) {
    getlongcellname(out, "XA9A3B2C:CB");
    benchmark::DoNotOptimize(out.getcstr());
  }
}
// No unit is set, so the time is reported in nanoseconds, the library's default.
BENCHMARK(BM_CanonicalCellName);

}  // namespace
