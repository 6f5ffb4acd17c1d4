// The real program on its own Xvfb: a grid loaded from its button and a digit played with
// xdotool, and the window's picture compared with the headless picture of the same play.
#include <cstring>

#include "draw/regionholder.h"
#include "platform/backend/x11/x11probe.h"
#include "tests/app/e2e/e2e_support.h"
#include "tests/app/e2e/program.h"
#include "tests/support/waitfor.h"

namespace {

using namespace e2e;

// What the headless run saw: the window picture and the client points the player clicked.
struct Reference {
  // The window's picture size, the offset of the client area inside the window, and the window's
  // corner on the screen.
  int width = 0, height = 0, dx = 0, dy = 0, left = 0, top = 0;
  // The first three are client points to click. The two stopwatch corners are measured from the
  // window's corner instead, because they mask pixels of the whole window picture.
  POINT gridbutton{}, palette{}, cell{}, stopwatch0{}, stopwatch1{};
  std::vector<uint32_t> pixels;
};

// The play runs in a child process, so its result reaches the test through a file: the numbers as
// text on one line, then the raw pixels. loadreference must read the fields in the same order.
void savereference(const Reference& r, const char* path) {
  std::ofstream out(path, std::ios::binary);
  out << r.width << ' ' << r.height << ' ' << r.dx << ' ' << r.dy << ' ' << r.left << ' ' << r.top << ' ';
  for (const POINT& p : {r.gridbutton, r.palette, r.cell, r.stopwatch0, r.stopwatch1}) out << p.x << ' ' << p.y << ' ';
  out << '\n';
  out.write(reinterpret_cast<const char*>(r.pixels.data()), std::streamsize(r.pixels.size() * sizeof(uint32_t)));
}

bool loadreference(Reference& r, const char* path) {
  std::ifstream in(path, std::ios::binary);
  in >> r.width >> r.height >> r.dx >> r.dy >> r.left >> r.top;
  for (POINT* p : {&r.gridbutton, &r.palette, &r.cell, &r.stopwatch0, &r.stopwatch1}) in >> p->x >> p->y;
  // Skips the rest of the text line, so that the raw read begins exactly at the first pixel byte.
  in.ignore(1 << 20, '\n');
  r.pixels.resize(size_t(r.width) * size_t(r.height));
  in.read(reinterpret_cast<char*>(r.pixels.data()), std::streamsize(r.pixels.size() * sizeof(uint32_t)));
  // A short or missing file leaves the stream failed, and a zero width is refused as well.
  return bool(in) && r.width > 0;
}

POINT clientcentre(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  // GetWindowRect gives screen coordinates, while the recorded points have to be relative to the
  // client area.
  ScreenToClient(mainwindow, &p);
  return p;
}

// The play on the headless backend, on a screen of the Xvfb's size.
void playheadless() {
  // The size must equal the one given to Xvfb, since the window's position and picture are
  // compared.
  startrun(1280, 1024);
  Player& p = player();
  static Reference r;
  p.settle();
  p.then([] {
    r.gridbutton = clientcentre(bargrid[1]);
    clickcontrol(bargrid[1]);
  });
  p.settle();
  static int cell = 0, digit = 0;
  p.then([] {
    check(currentgrid == 2, "grid 2 is loaded");
    check(findplayable(0, cell, digit), "grid 2 has a playable cell");
    // The point is stored and then clicked itself, so both runs click the same places.
    r.palette = palettepoint(digit);
    clickclient(r.palette);
  });
  p.settle();
  p.then([] {
    r.cell = cellclient(cell);
    clickclient(r.cell);
  });
  p.settle();
  p.then([] {
    check(boards[0].cells[cell].value == digit, "the digit is played");
    r.pixels = headless::pixels(mainwindow, &r.width, &r.height);
    r.dx = windowregion.dx;
    r.dy = windowregion.dy;
    RECT w{};
    GetWindowRect(mainwindow, &w);
    r.left = w.left;
    r.top = w.top;
    RECT label{};
    GetWindowRect(barstopwatchlabel, &label);
    // Subtracting the window's corner turns screen coordinates into positions in the captured
    // picture.
    r.stopwatch0 = POINT{label.left - w.left, label.top - w.top};
    r.stopwatch1 = POINT{label.right - w.left, label.bottom - w.top};
    savereference(r, "reference.bin");
    headless::close(mainwindow);
  });
  runprogram();
  endrun();
}

TEST_F(GameTest, TheRealProgramOnXvfbPlaysLikeTheHeadlessOne) {
  ASSERT_TRUE(onpath("Xvfb")) << "Xvfb is needed (scripts/apt-packages.txt)";
  ASSERT_TRUE(onpath("xdotool")) << "xdotool is needed (scripts/apt-packages.txt)";

  EXPECT_EXIT(playheadless(), testing::ExitedWithCode(0), "");
  Reference want;
  ASSERT_TRUE(loadreference(want, "reference.bin"));

  Program xvfb, game;
  std::string display;
  // The first display number comes from the process id, so that tests running side by side seldom
  // want the same one. Process 1234 starts at 60 + 4 = 64 and tries up to 83.
  for (int n = 60 + getpid() % 30, tries = 0; tries < 20 && display.empty(); ++n, ++tries) {
    const std::string name = ":" + std::to_string(n);
    if (!xvfb.start({"Xvfb", name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"})) continue;
    // A started server is not yet ready for clients, so the test waits up to five seconds. If it
    // does not answer, it is stopped and the next number is tried.
    if (eventually(5000, [&] { return x11probe::displayready(name); })) {
      display = name;
    } else {
      xvfb.stop();
    }
  }
  ASSERT_FALSE(display.empty()) << "no Xvfb display could be started";
  auto xdotool = [&](const std::vector<std::string>& args) {
    Program p;
    std::vector<std::string> all{"xdotool"};
    all.insert(all.end(), args.begin(), args.end());
    return p.start(all, {"DISPLAY=" + display, "ZEMU_BACKEND="}) && p.wait() == 0;
  };
  auto clickat = [&](POINT client) {
    // A client point becomes a screen point by adding the window's corner and the client offset.
    // With a corner at 60 and an offset of 6, client x 100 is screen x 166.
    const int x = want.left + want.dx + client.x, y = want.top + want.dy + client.y;
    return xdotool({"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.2", "click", "1"});
  };

  ASSERT_TRUE(game.start({ZEMU_GAME}, {"DISPLAY=" + display, "ZEMU_BACKEND="}));
  unsigned long window = 0;
  ASSERT_TRUE(eventually(15000, [&] { return (window = x11probe::findwindow(display, "ZemuHexa-159")) != 0; }))
      << "the game's window did not appear";
  RECT where{};
  ASSERT_TRUE(x11probe::geometry(display, window, &where));
  EXPECT_EQ(where.left, want.left);
  EXPECT_EQ(where.top, want.top);

  // The number of windows before the click is the baseline: the load question shows itself as an
  // additional window.
  const size_t alone = x11probe::stacking(display).size();
  ASSERT_TRUE(clickat(want.gridbutton));
  ASSERT_TRUE(eventually(5000, [&] { return x11probe::stacking(display).size() > alone; })) << "no load question";
  ASSERT_TRUE(xdotool({"key", "Return"}));
  ASSERT_TRUE(eventually(5000, [&] { return x11probe::stacking(display).size() <= alone + 1; }));
  ASSERT_TRUE(clickat(want.palette));
  ASSERT_TRUE(clickat(want.cell));

  // Inside the shape every pixel matches, but for the stopwatch, which runs on the real clock.
  int bad = -1, width = 0, height = 0;
  std::vector<uint32_t> got;
  // The program paints in its own time, so the picture is captured again until it matches or five
  // seconds pass. The last count stays in bad, and -1 means that no picture of the right size was
  // ever captured.
  eventually(5000, [&] {
    // The sizes must agree before the loop, because one index is used for both pictures.
    if (!x11probe::capture(display, window, &got, &width, &height) || width != want.width || height != want.height)
      return false;
    bad = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const size_t i = size_t(y) * size_t(width) + size_t(x);
        const bool label =
            x >= want.stopwatch0.x && x < want.stopwatch1.x && y >= want.stopwatch0.y && y < want.stopwatch1.y;
        // Reference pixels with a nonzero top byte lie outside the window's shape and are skipped.
        bad += !(want.pixels[i] & 0xFF000000u) && !label && want.pixels[i] != got[i];
      }
    }
    return bad == 0;
  });
  EXPECT_EQ(bad, 0) << "pixels of the X window that differ from the headless picture";
  if (bad != 0 && getenv("ZEMU_KEEP_PICTURES")) {
    for (auto [name, pixels] :
         {std::pair{"/tmp/zemu-x11.ppm", &got}, std::pair{"/tmp/zemu-headless.ppm", &want.pixels}}) {
      std::ofstream out(name, std::ios::binary);
      out << "P6\n" << want.width << ' ' << want.height << "\n255\n";
      // Writes red, green and blue as one byte each and drops the top byte: 0xFFFF99 becomes FF FF
      // 99.
      for (uint32_t v : *pixels) out << char(v >> 16) << char(v >> 8) << char(v);
    }
  }
  // The game is stopped before the server, so it does not lose its display while it is still
  // running.
  game.stop();
  xvfb.stop();
}

}  // namespace
