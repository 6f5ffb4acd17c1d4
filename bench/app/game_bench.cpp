// The game as a player meets it: the start up to the first painted frame, the memory it then
// holds, and one click that places a digit up to the frame copied to the window.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/mainwindow.h"
#include "app/playinput.h"
#include "app/winmain.h"
#include "draw/board.h"
#include "draw/screens.h"
#include "platform/backend/headless/headless.h"
#include "platform/winapi.h"
#include "tests/app/e2e/program.h"
#include "tests/support/headlessgame.h"

namespace {

// A fresh empty folder as the current directory: no settings file, nothing left behind.
struct Scratch {
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::path dir;
  Scratch() {
    char pattern[] = "/tmp/zemu-bench-XXXXXX";
    dir = mkdtemp(pattern);
    std::filesystem::current_path(dir);
  }
  ~Scratch() {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
  }
};

// The real program on the headless backend: with nobody at the controls it starts, paints its
// first frame and ends, so its run from spawn to exit is the time to its first frame.
void StartToFirstFrame(benchmark::State& state) {
  Scratch scratch;
  long maxrsskb = 0;
  for (auto _ : state) {
    Program game;
    rusage usage{};
    if (!game.start({ZEMU_GAME}, {"ZEMU_BACKEND=headless"}) || game.wait(&usage) != 0) {
      state.SkipWithError("the game did not start and end normally");
      break;
    }
    if (usage.ru_maxrss > maxrsskb) maxrsskb = usage.ru_maxrss;
  }
  state.counters["resident_MB"] = double(maxrsskb) / 1024.0;
}
BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// One left click on an empty cell with a digit it takes, until the new frame is on the window.
void ClickPlacesADigit(benchmark::State& state) {
  Scratch scratch;
  startheadlessgame(1280, 1024, std::filesystem::current_path());
  answernotoquestions();
  bool done = false;
  headless::setidle([&] {
    if (done) return false;
    done = true;
    headless::advance(300);
    headless::pump();
    Board& board = boards[0];
    int next = 0;
    // The next empty cell that takes a digit, its digit made the current one; false when none is left.
    auto prepare = [&](int& cell) {
      int digit = 0;
      if (!findplayable(next, cell, digit)) return false;
      selectdigit(int16_t(digit));
      next = cell;
      return true;
    };
    int cell = 0;
    for (auto _ : state) {
      if (!prepare(cell)) {
        state.PauseTiming();
        board.clearentries();
        next = 0;
        prepare(cell);
        headless::pump();
        state.ResumeTiming();
      }
      const GridCell& c = board.cells[cell];
      const POINT s = headless::clientpoint(mainwindow, backbuffer.originx + c.x, backbuffer.originy - c.y);
      const int presents = headless::presents();
      headless::click(s.x, s.y);
      headless::pump();
      if (board.cells[cell].value == 0 || headless::presents() == presents) {
        state.SkipWithError("the click placed no digit or painted no frame");
        break;
      }
    }
    return false;
  });
  WinMain(GetModuleHandleA(nullptr), nullptr, GetCommandLineA(), SW_SHOWDEFAULT);
}
// WinMain runs once per process: one run with a fixed number of clicks.
BENCHMARK(ClickPlacesADigit)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
