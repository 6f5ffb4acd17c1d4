// The game's picture: a few digits, pencil marks and a marked hexagon played on grid 1 through
// the headless backend, saved as PNG. Usage: zemu_gameshot out.png
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>

#include "app/mainwindow.h"
#include "app/playinput.h"
#include "app/winmain.h"
#include "draw/board.h"
#include "draw/screens.h"
#include "platform/backend/headless/headless.h"
#include "platform/winapi.h"
#include "tests/support/headlessgame.h"

namespace {

// A click at the board point (x, y), y upwards from the board's origin.
void clickboard(int x, int y, headless::Button button = headless::left) {
  clickclient(POINT{backbuffer.originx + x, backbuffer.originy - y}, button);
}

// Plays the first digit each of the first empty cells takes.
void playsome(int count) {
  int cell = 0, digit = 0;
  for (; count > 0 && findplayable(cell, cell, digit); --count) {
    selectdigit(int16_t(digit));
    clickboard(boards[0].cells[cell].x, boards[0].cells[cell].y);
    headless::pump();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: zemu_gameshot out.png\n");
    return 2;
  }
  const std::filesystem::path out = std::filesystem::absolute(argv[1]);
  // A scratch folder: the game reads and writes its settings file in the current directory.
  char pattern[] = "/tmp/zemu-shot-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  std::filesystem::current_path(pattern);
  startheadlessgame(1280, 1024, std::filesystem::current_path());
  answernotoquestions();
  std::deque<std::function<void()>> steps = {
      [] { headless::advance(300); },
      [] { playsome(14); },
      [] {
        Board& b = boards[0];
        for (int k = b.ncells; k >= 1; --k) {
          if (b.iscellempty(k) && !b.iscellgiven(k)) {
            clickboard(b.cells[k].x, b.cells[k].y, headless::right);
            break;
          }
        }
      },
      [] { clickboard(boards[0].hextable[2].x, boards[0].hextable[2].y); },
      [] { selectdigit(3); },
      [] { headless::advance(300); },
  };
  bool saved = false;
  headless::setidle([&] {
    if (steps.empty()) {
      saved = headless::savepng(mainwindow, out.string());
      return false;
    }
    steps.front()();
    steps.pop_front();
    return true;
  });
  WinMain(GetModuleHandleA(nullptr), nullptr, GetCommandLineA(), SW_SHOWDEFAULT);
  std::filesystem::current_path("/");
  std::filesystem::remove_all(pattern);
  if (!saved) fprintf(stderr, "zemu_gameshot: %s could not be written\n", out.c_str());
  return saved ? 0 : 1;
}
