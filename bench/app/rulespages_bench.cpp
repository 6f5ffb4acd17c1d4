// The rules pages: a page shown the first time (its picture decoded) and again, and the memory
// the program holds once all nine pictures are loaded, here and in the whole game.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/buttonbar.h"
#include "app/rulespages.h"
#include "app/winmain.h"
#include "draw/appstate.h"
#include "draw/loadedbitmap.h"
#include "draw/screens.h"
#include "platform/backend/headless/headless.h"
#include "platform/winapi.h"
#include "tests/support/headlessgame.h"
#include "tests/support/spawnprogram.h"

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

// The game in a process of its own (WinMain runs once per process): the child opens the rules
// pages, turns through all nine and writes its resident memory to the file named by the variable.
constexpr const char* childvariable = "ZEMU_RULES_GAME_CHILD";

void RulesPagesGameChild(benchmark::State& state) {
  const std::string report = std::getenv(childvariable);
  for (auto _ : state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zemu-rules-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    startheadlessgame(1280, 1024, dir);
    answernotoquestions();
    int step = 0;
    headless::setidle([&] {
      headless::advance(300);
      headless::pump();
      if (step == 0) {
        clickcontrol(barrules);
      } else if (step <= 8) {
        clickcontrol(barnextpage);
      } else {
        int loaded = 0;
        for (const LoadedBitmap& b : pagebitmaps) loaded += b.owns;
        if (FILE* f = std::fopen(report.c_str(), "w")) {
          std::fprintf(f, "%f %d\n", residentmb(), loaded);
          std::fclose(f);
        }
        return false;
      }
      ++step;
      return true;
    });
    WinMain(GetModuleHandleA(nullptr), nullptr, GetCommandLineA(), SW_SHOWDEFAULT);
    std::filesystem::current_path(dir.parent_path());
    std::filesystem::remove_all(dir);
  }
}

[[maybe_unused]] const bool childregistered =
    std::getenv(childvariable) &&
    benchmark::RegisterBenchmark("RulesPagesGameChild", RulesPagesGameChild)->Iterations(1);

void RulesPagesNineShownInTheGame(benchmark::State& state) {
  const std::string report =
      (std::filesystem::temp_directory_path() / ("zemu-rules-rss-" + std::to_string(getpid()))).string();
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  double resident = 0;
  int loaded = 0;
  for (auto _ : state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const pid_t pid = spawnprogram({self, "--benchmark_filter=RulesPagesGameChild"},
                                   {"ZEMU_BACKEND=headless", std::string(childvariable) + "=" + report}, actions);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game did not run");
      break;
    }
    FILE* f = std::fopen(report.c_str(), "r");
    if (!f || std::fscanf(f, "%lf %d", &resident, &loaded) != 2) {
      if (f) std::fclose(f);
      state.SkipWithError("the game wrote no report");
      break;
    }
    std::fclose(f);
    std::remove(report.c_str());
  }
  if (loaded != 9) state.SkipWithError("not every page showed its picture");
  state.counters["resident_MB"] = resident;
  state.counters["pictures_loaded"] = loaded;
}
BENCHMARK(RulesPagesNineShownInTheGame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
