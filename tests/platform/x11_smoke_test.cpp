// The X11 backend for real: the demo on its own Xvfb is shaped, takes clicks, keys and a caption
// drag, and looks exactly like the headless backend's picture of the same state.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/x11/x11.h"
#include "platform/backend/x11/x11probe.h"
#include "tests/platform/user_testsupport.h"
#include "tests/support/spawnprogram.h"
#include "tests/support/waitfor.h"
#include "tools/windemo/scene.h"

namespace {

using Clock = std::chrono::steady_clock;

// A child process that is always stopped and reaped, whatever the test does.
struct Process {
  pid_t pid = -1;
  int out = -1;  // its standard output, when piped
  std::string pending;

  Process() = default;
  Process(const Process&) = delete;
  ~Process() { stop(); }

  bool start(const std::vector<std::string>& args, const std::string& display, bool pipeout, bool pipeerr = false) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int fds[2] = {-1, -1};
    if (pipeout) {
      if (pipe(fds) != 0) return false;
      posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
      if (pipeerr) posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
      posix_spawn_file_actions_addclose(&actions, fds[0]);
    } else {
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    // The child gets the test's display and its own default backend, whatever ours is.
    pid = spawnprogram(args, {"ZEMU_BACKEND=", "DISPLAY=" + display}, actions);
    posix_spawn_file_actions_destroy(&actions);
    if (pipeout) {
      close(fds[1]);
      out = fds[0];
    }
    return pid > 0;
  }

  // Waits at most ms for the process to end; its exit code, or -1 when it still runs.
  int waitexit(int ms) {
    auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (pid > 0) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (Clock::now() > end) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

  void stop() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      if (waitexit(2000) < 0 && pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
      pid = -1;
    }
    if (out >= 0) close(out);
    out = -1;
  }

  // Reads lines until one equals want (or, with prefix, starts with it); false after ms.
  bool waitline(const std::string& want, int ms, bool prefix = false) {
    auto end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      size_t nl;
      while ((nl = pending.find('\n')) != std::string::npos) {
        std::string line = pending.substr(0, nl);
        pending.erase(0, nl + 1);
        if (line == want || (prefix && line.compare(0, want.size(), want) == 0)) return true;
      }
      int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
      if (left <= 0 || out < 0) return false;
      pollfd p{out, POLLIN, 0};
      if (poll(&p, 1, left) <= 0) continue;
      char buffer[256];
      ssize_t n = read(out, buffer, sizeof buffer);
      if (n <= 0) return false;
      pending.append(buffer, size_t(n));
    }
  }
};

std::vector<bool> mask(const std::vector<RECT>& rects, int width, int height) {
  std::vector<bool> m(size_t(width) * size_t(height), false);
  for (const RECT& r : rects)
    for (int y = std::max<LONG>(0, r.top); y < std::min<LONG>(height, r.bottom); ++y)
      for (int x = std::max<LONG>(0, r.left); x < std::min<LONG>(width, r.right); ++x)
        m[size_t(y) * size_t(width) + size_t(x)] = true;
  return m;
}

class X11Smoke : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The demo's boxes answer to the English letters; it inherits this process's environment.
    const char* all = getenv("LC_ALL");
    savedlocale = all ? std::optional<std::string>(all) : std::nullopt;
    setenv("LC_ALL", "C", 1);
    ASSERT_TRUE(onpath("Xvfb")) << "Xvfb is needed (scripts/apt-packages.txt)";
    ASSERT_TRUE(onpath("xdotool")) << "xdotool is needed (scripts/apt-packages.txt)";
    for (int n = 40 + getpid() % 50, tries = 0; tries < 20 && display.empty(); ++n, ++tries) {
      std::string num = std::to_string(n);
      struct stat st;
      if (stat(("/tmp/.X11-unix/X" + num).c_str(), &st) == 0 || stat(("/tmp/.X" + num + "-lock").c_str(), &st) == 0)
        continue;
      std::string name = ":" + num;
      if (!xvfb.start({"Xvfb", name, "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"}, "", false))
        continue;
      if (eventually(10000, [&] { return xvfb.waitexit(0) < 0 && x11probe::displayready(name); })) {
        display = name;
      } else {
        xvfb.stop();
      }
    }
    ASSERT_FALSE(display.empty()) << "no Xvfb display could be started";
  }
  void TearDown() override {
    demo.stop();
    xvfb.stop();
    if (savedlocale) {
      setenv("LC_ALL", savedlocale->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
    HeadlessTest::TearDown();
  }

  void xdotool(const std::vector<std::string>& args) {
    Process p;
    std::vector<std::string> all{"xdotool"};
    all.insert(all.end(), args.begin(), args.end());
    ASSERT_TRUE(p.start(all, display, false));
    EXPECT_EQ(p.waitexit(5000), 0) << args[0];
  }

  // Compares the demo's X window with the headless picture, inside the shape; retries while the
  // display catches up. Returns the number of differing pixels.
  int difference(unsigned long window, HWND reference) {
    int w = 0, h = 0, xw = 0, xh = 0;
    std::vector<uint32_t> want = headless::pixels(reference, &w, &h);
    int bad = -1;
    eventually(3000, [&] {
      std::vector<uint32_t> got;
      if (!x11probe::capture(display, window, &got, &xw, &xh) || xw != w || xh != h) return false;
      bad = 0;
      for (size_t i = 0; i < want.size(); ++i) bad += !(want[i] & 0xFF000000u) && want[i] != got[i];
      return bad == 0;
    });
    return bad;
  }

  Process xvfb, demo;
  std::string display;
  std::optional<std::string> savedlocale;
};

TEST_F(X11Smoke, DemoIsShapedAnswersClicksKeysAndDragsAndLooksLikeHeadless) {
  ASSERT_TRUE(demo.start({ZEMU_WINDEMO}, display, true));
  ASSERT_TRUE(demo.waitline("painted", 15000)) << "the demo did not paint";
  unsigned long window = 0;
  ASSERT_TRUE(eventually(5000, [&] { return (window = x11probe::findwindow(display, windemo::title)) != 0; }));
  RECT where;
  ASSERT_TRUE(x11probe::geometry(display, window, &where));
  EXPECT_EQ(where.left, windemo::left);
  EXPECT_EQ(where.top, windemo::top);

  // The same scene on the headless backend, in this process.
  HWND reference = windemo::create(nullptr);
  ASSERT_NE(reference, nullptr);
  headless::pump();

  std::vector<RECT> bounding, input;
  ASSERT_TRUE(x11probe::shape(display, window, &bounding, &input));
  std::vector<bool> expected = mask(headless::shape(reference), windemo::width, windemo::height);
  EXPECT_EQ(mask(bounding, windemo::width, windemo::height), expected);
  EXPECT_EQ(mask(input, windemo::width, windemo::height), expected);
  EXPECT_EQ(difference(window, reference), 0) << "first picture";

  // A click outside the shape reaches nothing; one on a button arrives.
  xdotool({"mousemove", std::to_string(windemo::left + 3), std::to_string(windemo::top + windemo::height - 3), "click",
           "1"});
  POINT hello = windemo::buttoncentre(windemo::hello);
  xdotool({"mousemove", std::to_string(hello.x), std::to_string(hello.y), "click", "1"});
  ASSERT_TRUE(demo.waitline("command 101", 5000));
  headless::click(hello.x, hello.y);
  headless::pump();
  EXPECT_EQ(difference(window, reference), 0) << "after the click";

  // The command hid and showed the popup at once and raised the main window: the popup stays
  // shown (its own unmap is no iconify) and above the main window.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  RECT tip{windemo::left + windemo::width + 10, windemo::top + 40, windemo::left + windemo::width + 160,
           windemo::top + 64};
  std::vector<unsigned long> order = x11probe::stacking(display);
  auto mainat = std::find(order.begin(), order.end(), window);
  auto tipat = std::find_if(order.begin(), order.end(), [&](unsigned long id) {
    RECT r;
    return x11probe::geometry(display, id, &r) && r == tip;
  });
  ASSERT_NE(mainat, order.end());
  ASSERT_NE(tipat, order.end()) << "the popup is gone";
  EXPECT_GT(tipat - order.begin(), mainat - order.begin()) << "the popup fell below the main window";

  // A key held while the keyboard leaves the program counts as released: its release goes elsewhere.
  xdotool({"keydown", "Tab"});
  ASSERT_TRUE(demo.waitline("tab down", 5000));
  ASSERT_TRUE(x11probe::focusnowhere(display));
  xdotool({"keyup", "Tab"});
  EXPECT_TRUE(demo.waitline("tab up", 5000));

  // The question box takes the keyboard.
  POINT ask = windemo::buttoncentre(windemo::ask);
  xdotool({"mousemove", std::to_string(ask.x), std::to_string(ask.y), "click", "1"});
  ASSERT_TRUE(demo.waitline("command 102", 5000));
  ASSERT_TRUE(eventually(5000, [&] { return x11probe::findwindow(display, windemo::question) != 0; }));
  xdotool({"key", "y"});
  ASSERT_TRUE(demo.waitline("answer 6", 5000));

  // Dragging the caption moves the window.
  POINT grip{windemo::left + 120, windemo::top + 16};
  xdotool({"mousemove", std::to_string(grip.x), std::to_string(grip.y), "mousedown", "1", "mousemove",
           std::to_string(grip.x + 20), std::to_string(grip.y + 10), "mousemove", std::to_string(grip.x + 50),
           std::to_string(grip.y + 30), "mouseup", "1"});
  EXPECT_TRUE(eventually(5000,
                         [&] {
                           return x11probe::geometry(display, window, &where) && where.left == windemo::left + 50 &&
                                  where.top == windemo::top + 30;
                         }))
      << where.left << ", " << where.top;

  POINT quit = windemo::buttoncentre(windemo::quit);
  quit.x += where.left - windemo::left;
  quit.y += where.top - windemo::top;
  xdotool({"mousemove", std::to_string(quit.x), std::to_string(quit.y), "click", "1"});
  EXPECT_EQ(demo.waitexit(5000), 0);
}

// What the desktop sees of the demo on a bare X server: its process and kind, moves made by
// another client, minimising without a window manager, and the close box of a Yes/No box.
TEST_F(X11Smoke, TheDesktopFindsMovesAndRestoresTheDemoAndItsYesNoBoxCannotBeClosed) {
  ASSERT_TRUE(demo.start({ZEMU_WINDEMO}, display, true));
  ASSERT_TRUE(demo.waitline("painted", 15000)) << "the demo did not paint";
  unsigned long window = 0;
  ASSERT_TRUE(eventually(5000, [&] { return (window = x11probe::findwindow(display, windemo::title)) != 0; }));
  HWND reference = windemo::create(nullptr);
  ASSERT_NE(reference, nullptr);
  headless::pump();

  // Desktop tools find the window by the program's process.
  Process search;
  ASSERT_TRUE(search.start({"xdotool", "search", "--pid", std::to_string(demo.pid)}, display, true));
  EXPECT_TRUE(search.waitline(std::to_string(window), 5000)) << "xdotool search --pid";
  EXPECT_EQ(x11probe::numbers(display, window, "_NET_WM_PID"), std::vector<long>{long(demo.pid)});
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  EXPECT_EQ(x11probe::text(display, window, "WM_CLIENT_MACHINE"), host);
  EXPECT_EQ(x11probe::atoms(display, window, "_NET_WM_WINDOW_TYPE"),
            std::vector<std::string>{"_NET_WM_WINDOW_TYPE_NORMAL"});
  std::vector<long> icon = x11probe::numbers(display, window, "_NET_WM_ICON");
  ASSERT_EQ(icon.size(), 2u + 32u * 32u);
  EXPECT_EQ(icon[0], 32);
  EXPECT_EQ(icon[1], 32);
  int iconsize = 0;
  std::vector<uint32_t> want = headless::desktopicon(reference, &iconsize);
  EXPECT_TRUE(
      std::equal(want.begin(), want.end(), icon.begin() + 2, [](uint32_t a, long b) { return a == uint32_t(b); }));
  RECT tip{windemo::left + windemo::width + 10, windemo::top + 40, windemo::left + windemo::width + 160,
           windemo::top + 64};
  unsigned long tipwindow = 0;
  for (unsigned long id : x11probe::stacking(display)) {
    RECT r;
    if (x11probe::geometry(display, id, &r) && r == tip) tipwindow = id;
  }
  ASSERT_NE(tipwindow, 0u);
  EXPECT_EQ(x11probe::atoms(display, tipwindow, "_NET_WM_WINDOW_TYPE"),
            std::vector<std::string>{"_NET_WM_WINDOW_TYPE_TOOLTIP"});

  // Another client moves the window, as a window manager would: the program hears of it and
  // knows where the window is (its clicks land).
  const int left = 300, top = 200, dx = left - windemo::left, dy = top - windemo::top;
  xdotool({"windowmove", std::to_string(window), std::to_string(left), std::to_string(top)});
  EXPECT_TRUE(demo.waitline("moving " + std::to_string(left) + " " + std::to_string(top), 5000));
  POINT hello = windemo::buttoncentre(windemo::hello);
  xdotool({"mousemove", std::to_string(hello.x + dx), std::to_string(hello.y + dy), "click", "1"});
  EXPECT_TRUE(demo.waitline("command 101", 5000));

  // No window manager runs: the minimised window becomes a strip at the bottom, and a click on
  // the strip brings it back.
  POINT minbox = headless::framepoint(reference, HTMINBUTTON);
  xdotool({"mousemove", std::to_string(minbox.x + dx), std::to_string(minbox.y + dy), "click", "1"});
  ASSERT_TRUE(demo.waitline("minimised", 5000));
  EXPECT_TRUE(eventually(3000, [&] { return !x11probe::viewable(display, window); }));
  unsigned long strip = 0;
  ASSERT_TRUE(eventually(3000, [&] { return (strip = x11probe::findwindow(display, windemo::title)) != 0; }));
  RECT at;
  ASSERT_TRUE(x11probe::geometry(display, strip, &at));
  EXPECT_EQ(at.bottom, 768 - 2) << "at the bottom of the screen";
  xdotool(
      {"mousemove", std::to_string((at.left + at.right) / 2), std::to_string((at.top + at.bottom) / 2), "click", "1"});
  ASSERT_TRUE(demo.waitline("restored", 5000));
  EXPECT_TRUE(demo.waitline("painted", 5000));
  EXPECT_TRUE(eventually(3000, [&] { return x11probe::viewable(display, window); }));
  RECT where;
  EXPECT_TRUE(x11probe::geometry(display, window, &where) && where.left == left && where.top == top);

  // The Yes/No box: its close box is disabled and closes nothing; it looks as on the headless backend.
  POINT closebox{};
  RECT boxrect{};
  std::vector<uint32_t> boxpicture;
  int boxw = 0, boxh = 0;
  headless::setresponder([&](const MessageBoxRecord& r) {
    closebox = headless::framepoint(r.box, HTCLOSE);
    GetWindowRect(r.box, &boxrect);
    boxpicture = headless::pixels(r.box, &boxw, &boxh);
    return IDYES;
  });
  MessageBoxA(nullptr, "Do you like hexagons?", windemo::question, MB_YESNO | MB_ICONQUESTION);
  POINT ask = windemo::buttoncentre(windemo::ask);
  xdotool({"mousemove", std::to_string(ask.x + dx), std::to_string(ask.y + dy), "click", "1"});
  ASSERT_TRUE(demo.waitline("command 102", 5000));
  unsigned long box = 0;
  ASSERT_TRUE(eventually(5000, [&] { return (box = x11probe::findwindow(display, windemo::question)) != 0; }));
  RECT xbox;
  ASSERT_TRUE(x11probe::geometry(display, box, &xbox));
  EXPECT_EQ(xbox, boxrect);
  int mismatch = -1;
  eventually(3000, [&] {
    std::vector<uint32_t> got;
    int w = 0, h = 0;
    if (!x11probe::capture(display, box, &got, &w, &h) || w != boxw || h != boxh) return false;
    mismatch = 0;
    for (size_t i = 0; i < got.size(); ++i) mismatch += got[i] != boxpicture[i];
    return mismatch == 0;
  });
  EXPECT_EQ(mismatch, 0) << "the box looks as on the headless backend";
  xdotool({"mousemove", std::to_string(closebox.x), std::to_string(closebox.y), "click", "1"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(x11probe::viewable(display, box)) << "the close box closed a Yes/No box";
  xdotool({"key", "y"});
  EXPECT_TRUE(demo.waitline("answer 6", 5000));

  POINT quit = windemo::buttoncentre(windemo::quit);
  xdotool({"mousemove", std::to_string(quit.x + dx), std::to_string(quit.y + dy), "click", "1"});
  EXPECT_EQ(demo.waitexit(5000), 0);
}

// Cursors outlive a change of backend; each backend only ever sees cursors it made itself (the
// sanitizer build catches one handed the other's).
TEST_F(X11Smoke, CursorsFollowAChangeOfBackend) {
  uint8_t andplane[128], xorplane[128] = {};
  memset(andplane, 0xF0, sizeof andplane);
  HCURSOR made = CreateCursor(nullptr, 1, 1, 32, 32, andplane, xorplane);
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  SetCursor(arrow);
  SetCursor(made);
  const char* old = getenv("DISPLAY");
  std::string saved = old ? old : "";
  setenv("DISPLAY", display.c_str(), 1);
  bool opened = usex11();
  if (old) {
    setenv("DISPLAY", saved.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
  ASSERT_TRUE(opened);
  EXPECT_EQ(SetCursor(made), nullptr);
  EXPECT_EQ(SetCursor(arrow), made);
  headless::use();
  EXPECT_EQ(SetCursor(made), nullptr);
  EXPECT_TRUE(DestroyCursor(made));
}

// Keysyms by value (Latin-1 keysyms are their codes): unshifted and shifted symbol of a key.
TEST(X11Backend, KeysymsBecomeTheVirtualKeysTheGamePolls) {
  struct Row {
    unsigned long unshifted, shifted;
    int vk;
  } rows[] = {
      {'1', '!', '1'},   // digit row of a US keyboard
      {'&', '1', '1'},   // the same key on a French keyboard: the digit needs shift
      {0xE9, '2', '2'},  // eacute over 2
      {'q', 'Q', 'Q'},
      {0xFF9E, 0xFFB0, VK_NUMPAD0},  // keypad 0, Num Lock off or on
      {0xFF9C, 0xFFB1, VK_NUMPAD1},
      {0xFF09, 0xFE20, VK_TAB},
      {0xFF0D, 0, VK_RETURN},
      {0xFF1B, 0, VK_ESCAPE},
      {'!', '8', '8'},
      {'-', '_', 0},
  };
  for (const Row& r : rows) EXPECT_EQ(x11virtualkey(r.unshifted, r.shifted), r.vk) << std::hex << r.unshifted;
}

TEST(X11Backend, WithoutADisplayTheProgramSaysSoAndFails) {
  Process demo;
  ASSERT_TRUE(demo.start({ZEMU_WINDEMO}, "", true, true));
  EXPECT_TRUE(demo.waitline("This program needs an X display", 10000, true));
  int code = demo.waitexit(10000);
  EXPECT_GT(code, 0);
  EXPECT_LT(code, 128);  // an orderly exit, not a crash
}

}  // namespace
