// Reading a damaged settings file of 200,000 short lines.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "lib/stringlist.h"

namespace {

// Writes a temporary file of 200,000 lines of 17 bytes each, CR LF included, then times loading it
// into a new StringList and destroying that list.
void BM_LoadTwoHundredThousandLines(benchmark::State& state) {
  char path[] = "/tmp/zemu-bench-lines-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    state.SkipWithError("no temporary file");
    return;
  }
  // The stream takes over the descriptor, so fclose closes both.
  std::FILE* file = fdopen(fd, "wb");
  for (int i = 0; i < 200000; ++i) std::fprintf(file, "key%06d=value\r\n", i);
  std::fclose(file);
  for (auto _ : state) {
    StringList list;
    list.loadtextfile(path);
    benchmark::DoNotOptimize(list.head);
  }
  unlink(path);
}
BENCHMARK(BM_LoadTwoHundredThousandLines)->Unit(benchmark::kMillisecond);

}  // namespace
