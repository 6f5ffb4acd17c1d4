// Running the whole game on the headless backend as a player would, in a process of its own.
//
// A run starts WinMain in a forked child (EXPECT_EXIT), so that every run begins with the
// program's globals as a fresh start has them. The player's actions are steps taken whenever
// the program waits for input; message boxes are answered by a policy and recorded. Checks
// inside a run print what failed and make the child end with code 1.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/buttonbar.h"
#include "app/mainwindow.h"
#include "app/palette.h"
#include "app/splash.h"
#include "app/winmain.h"
#include "draw/appstate.h"
#include "draw/board.h"
#include "draw/screens.h"
#include "platform/backend/headless/headless.h"
#include "platform/testing.h"
#include "platform/winapi.h"
#include "tests/support/headlessgame.h"

namespace e2e {

inline int& failures() {
  static int n = 0;
  return n;
}

inline void check(bool fact, const std::string& sentence) {
  if (!fact) {
    fprintf(stderr, "FAILED: %s\n", sentence.c_str());
    ++failures();
  }
}

// The player's side of one run of the program.
struct Player {
  std::deque<std::function<void()>> steps;
  std::vector<MessageBoxRecord> boxes;
  // The answer to a box: IDYES / IDOK unless a step says otherwise.
  std::function<int(const MessageBoxRecord&)> answer = [](const MessageBoxRecord& b) {
    const UINT kind = b.flags & MB_TYPEMASK;
    return kind == MB_YESNO ? IDYES : IDOK;
  };
  void then(std::function<void()> step) { steps.push_back(std::move(step)); }
  // Waits for the program to settle (paints, timers) before the next step.
  void settle(uint32_t ms = 250) {
    then([ms] { headless::advance(ms); });
  }
};

inline Player& player() {
  static Player p;
  return p;
}

// Runs the program until the steps are done (or it quits); returns WinMain's result.
inline int runprogram() {
  Player& p = player();
  headless::setresponder([&p](const MessageBoxRecord& b) {
    // A box that is let wait is asked again: record each box once.
    if (p.boxes.empty() || p.boxes.back().box != b.box) p.boxes.push_back(b);
    return p.answer(b);
  });
  headless::setidle([&p] {
    if (p.steps.empty()) return false;
    auto step = std::move(p.steps.front());
    p.steps.pop_front();
    step();
    return true;
  });
  return WinMain(GetModuleHandleA(nullptr), nullptr, GetCommandLineA(), SW_SHOWDEFAULT);
}

// Sets up a run: the headless screen, the fake clock, the program's own name in the current
// directory (so that it needs no relaunch).
inline void startrun(int screenwidth = 1024, int screenheight = 768) {
  startheadlessgame(screenwidth, screenheight, std::filesystem::current_path());
}

inline void endrun() {
  fflush(stderr);
  _exit(failures() == 0 ? 0 : 1);
}

// ---- What the player sees and does

inline POINT cellclient(int cell) {
  const GridCell& c = boards[0].cells[cell];
  return POINT{backbuffer.originx + c.x, backbuffer.originy - c.y};
}

inline POINT hexclient(int hex) {
  const HexRecord& h = boards[0].hextable[hex];
  return POINT{backbuffer.originx + h.x, backbuffer.originy - h.y};
}

// Pixels of the main window's picture (0x00RRGGBB) of that colour inside the box of window
// coordinates.
inline int countcolour(uint32_t rgb, int x0 = 0, int y0 = 0, int x1 = 100000, int y1 = 100000) {
  int w = 0, h = 0;
  std::vector<uint32_t> px = headless::pixels(mainwindow, &w, &h);
  int n = 0;
  for (int y = y0 < 0 ? 0 : y0; y < h && y < y1; ++y)
    for (int x = x0 < 0 ? 0 : x0; x < w && x < x1; ++x) n += px[size_t(y) * size_t(w) + size_t(x)] == rgb;
  return n;
}

inline POINT palettepoint(int digit) {
  for (int16_t k = 0; k < 6; ++k) {
    if (palettedigit(k) == digit) return palettecentres[k];
  }
  return POINT{0, 0};
}

inline std::string windowtext(HWND h) {
  char text[256] = "";
  GetWindowTextA(h, text, sizeof text);
  return text;
}

inline std::string readfile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline bool hasline(const std::string& file, const std::string& line) {
  return file.find(line + "\r\n") != std::string::npos;
}

inline int boxeswith(const std::string& words) {
  int n = 0;
  for (const MessageBoxRecord& b : player().boxes) n += b.text.find(words) != std::string::npos;
  return n;
}

}  // namespace e2e

// A temporary current directory for the runs of one test.
class GameTest : public ::testing::Test {
protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "fast");
    char pattern[] = "/tmp/zemu-game-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
  }
  std::string settings() const { return e2e::readfile((dir / "ZemuHexa-159.TXT").string()); }
  std::filesystem::path dir, previous;
};
