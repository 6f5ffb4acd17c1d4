// What the desktop does to the program's windows: moves by others, minimising without a window
// manager, and what the desktop is told of each window.
#include "tests/platform/user_testsupport.h"

namespace {

using DesktopTest = HeadlessTest;

TEST_F(DesktopTest, AMoveBySomeoneElseSendsMovingWithTheNewRectangleThenMove) {
  HWND h = mainwindow(100, 100, 300, 200);
  HWND b = child(h, "button", "B", 7, 10, 10, 60, 24);
  headless::pump();
  RECT moving{}, during{};
  // lp points to the proposed rectangle. Reading the window's own rectangle inside the handler
  // shows whether the position was updated before the message went out.
  recorder().on[WM_MOVING] = [&](HWND hwnd, WPARAM, LPARAM lp) -> LRESULT {
    moving = *reinterpret_cast<RECT*>(lp);
    GetWindowRect(hwnd, &during);  // what the game records
    return TRUE;
  };
  // Drops what creating the windows logged, so the sequence below comes from the move alone.
  recorder().log.clear();
  headless::movedbyothers(h, 250, 180);
  headless::pump();
  EXPECT_EQ(recorder().messages(h, {WM_MOVING, WM_MOVE}), (std::vector<UINT>{WM_MOVING, WM_MOVE}));
  // The size is kept: 250 + 300 = 550 and 180 + 200 = 380.
  EXPECT_EQ(moving, (RECT{250, 180, 550, 380}));
  EXPECT_EQ(during, (RECT{250, 180, 550, 380})) << "the window is already where it really is";
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r, (RECT{250, 180, 550, 380}));
  clickat(b, 5, 5);  // clicks find the window at its new place
  EXPECT_EQ(recorder().count(h, WM_COMMAND), 1);

  recorder().log.clear();
  headless::movedbyothers(h, 250, 180);  // where it is already: no news
  headless::pump();
  EXPECT_EQ(recorder().count(h, WM_MOVING), 0);
}

}  // namespace

namespace {

// The shown top-levels other than the given ones.
std::vector<HWND> others(std::initializer_list<HWND> known) {
  // Keeps the order of toplevels(), which the tests below rely on when they index the strips.
  std::vector<HWND> out;
  for (HWND t : headless::toplevels())
    if (std::find(known.begin(), known.end(), t) == known.end()) out.push_back(t);
  return out;
}

}  // namespace

TEST_F(DesktopTest, WithoutAWindowManagerAMinimisedWindowStaysReachableAsAStripThatRestoresOnAClick) {
  // Set before the window is minimised: with a window manager present no strip would appear.
  headless::setwindowmanager(false);
  HWND h = mainwindow(100, 100, 300, 200);
  POINT minbox = headless::framepoint(h, HTMINBUTTON);
  headless::click(minbox.x, minbox.y);
  headless::pump();
  ASSERT_TRUE(IsIconic(h));
  // Whatever top-level is shown besides the window itself must be its strip.
  std::vector<HWND> strips = others({h});
  ASSERT_EQ(strips.size(), 1u);
  HWND strip = strips[0];
  RECT r;
  GetWindowRect(strip, &r);
  // The strip keeps 2 pixels clear of the bottom and left screen edges.
  EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN) - 2) << "at the bottom of the screen";
  EXPECT_EQ(r.left, 2);
  char title[16] = {};
  GetWindowTextA(strip, title, sizeof title);
  EXPECT_STREQ(title, "Main");
  EXPECT_EQ(headless::pixel(strip, 60, (r.bottom - r.top) / 2 - 6), GetSysColor(COLOR_ACTIVECAPTION)) << "a caption";
  EXPECT_EQ(GetFocus(), nullptr) << "the strip takes no keyboard";

  // Cleared after minimising, so the messages checked below belong to the restore.
  recorder().log.clear();
  // The middle of the strip, from the screen rectangle read earlier; the strip is destroyed by
  // this click.
  headless::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  headless::pump();
  EXPECT_FALSE(IsIconic(h));
  EXPECT_FALSE(IsWindow(strip));
  EXPECT_EQ(recorder().messages(h, {WM_SYSCOMMAND, WM_SIZE, WM_PAINT}),
            (std::vector<UINT>{WM_SYSCOMMAND, WM_SIZE, WM_PAINT}));
  EXPECT_EQ(recorder().last(h, WM_SYSCOMMAND)->wparam, WPARAM(SC_RESTORE));
  EXPECT_EQ(recorder().last(h, WM_SIZE)->wparam, WPARAM(SIZE_RESTORED));
  // WM_SIZE carries the client size: the frame takes 12 of the width and 38 of the height, leaving
  // 288 x 162.
  EXPECT_EQ(recorder().last(h, WM_SIZE)->lparam, MAKELPARAM(300 - 12, 200 - 38));
  EXPECT_EQ(headless::toplevels(), std::vector<HWND>{h});
}

TEST_F(DesktopTest, StripsLineUpAndGoWithTheirWindows) {
  headless::setwindowmanager(false);
  HWND a = mainwindow(100, 100, 300, 200), b = mainwindow(150, 150, 300, 200);
  ShowWindow(a, SW_MINIMIZE);
  ShowWindow(b, SW_MINIMIZE);
  std::vector<HWND> strips = others({a, b});
  ASSERT_EQ(strips.size(), 2u);
  RECT ra, rb;
  GetWindowRect(strips[0], &ra);
  GetWindowRect(strips[1], &rb);
  // The second strip starts 2 pixels after the end of the first, at the same height.
  EXPECT_EQ(rb.left, ra.right + 2) << "side by side";
  EXPECT_EQ(rb.top, ra.top);
  // A new title reaches the strip that already exists, which also proves that strips[0] belongs to
  // a.
  SetWindowTextA(a, "Renamed");
  char title[16] = {};
  GetWindowTextA(strips[0], title, sizeof title);
  EXPECT_STREQ(title, "Renamed");
  // Hiding destroys the strip of a and leaves the one of b in place.
  ShowWindow(a, SW_HIDE);  // a hidden window has no strip, and gets it back when shown minimised
  EXPECT_FALSE(IsWindow(strips[0]));
  EXPECT_EQ(others({a, b}), std::vector<HWND>{strips[1]});
  ShowWindow(a, SW_SHOWNA);
  EXPECT_TRUE(IsIconic(a));
  std::vector<HWND> now = others({a, b});
  ASSERT_EQ(now.size(), 2u);
  // The strip of a is a new window and its place in the list is not assumed: it is the one that is
  // not b's.
  HWND again = now[0] == strips[1] ? now[1] : now[0];
  GetWindowTextA(again, title, sizeof title);
  EXPECT_STREQ(title, "Renamed");
  // Destroying a minimised window and restoring one both take the strip away.
  DestroyWindow(a);
  EXPECT_FALSE(IsWindow(again));
  ShowWindow(b, SW_RESTORE);
  EXPECT_FALSE(IsWindow(strips[1]));
  EXPECT_EQ(headless::toplevels(), std::vector<HWND>{b});
}

TEST_F(DesktopTest, WithAWindowManagerNoStripIsShown) {
  HWND h = mainwindow();
  ShowWindow(h, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(h));
  // Not even the minimised window is listed, so toplevels() holds shown windows only.
  EXPECT_TRUE(headless::toplevels().empty());
}

TEST_F(DesktopTest, EachTopLevelTellsTheDesktopWhatItIsFor) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = recordproc;
  wc.lpszClassName = "Popup";
  ASSERT_TRUE(RegisterClassA(&wc));
  HWND main = mainwindow();
  // As the game makes its splash and its tip.
  HWND splash = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "Popup", "", WS_POPUP | WS_DISABLED | WS_BORDER, 0, 0,
                                400, 150, nullptr, nullptr, nullptr, nullptr);
  HWND tip = CreateWindowExA(0, "Popup", "", WS_POPUP | WS_DISABLED, 0, 0, 80, 20, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(headless::desktoptype(main), "normal");
  EXPECT_EQ(headless::desktoptype(splash), "splash");
  EXPECT_EQ(headless::desktoptype(tip), "tooltip");
  // A child window gets an empty type, whatever its class.
  EXPECT_EQ(headless::desktoptype(child(main, "button", "b", 1, 0, 0, 10, 10)), "")
      << "children are no desktop windows";
  // The box exists only while MessageBoxA runs, so the responder reads its type and then answers
  // IDOK to end the call.
  std::string box;
  headless::setresponder([&](const MessageBoxRecord& r) {
    box = headless::desktoptype(r.box);
    return IDOK;
  });
  MessageBoxA(nullptr, "t", "c", MB_OK);
  EXPECT_EQ(box, "dialog");
  std::string menu;
  // The menu keeps control until it closes, so its type is read from the idle callback while it is
  // open. The first call notes the type and types Escape; later calls find menu filled and return
  // false.
  headless::setidle([&] {
    if (!menu.empty()) return false;
    // The menu is the topmost window, which is the last in the list.
    menu = headless::desktoptype(headless::toplevels().back());
    headless::typekey(VK_ESCAPE);
    return true;
  });
  POINT icon = headless::framepoint(main, HTSYSMENU);
  headless::click(icon.x, icon.y);
  headless::pump();
  EXPECT_EQ(menu, "menu");
}

TEST_F(DesktopTest, TheDesktopIconIsTheClassIconAsTheCaptionDrawsIt) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = recordproc;
  wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  wc.lpszClassName = "WithIcon";
  ASSERT_TRUE(RegisterClassExA(&wc));
  HWND h =
      CreateWindowExA(0, "WithIcon", "w", WS_CAPTION | WS_SYSMENU, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  int size = 0;
  std::vector<uint32_t> icon = headless::desktopicon(h, &size);
  ASSERT_EQ(size, 32);
  ASSERT_EQ(icon.size(), 32u * 32u);
  // Pixels lie row by row from the top, 32 to a row. The high byte is opacity, and red comes
  // before blue, unlike in a COLORREF: navy is 0xFF000080.
  auto at = [&](int x, int y) { return icon[size_t(y) * 32 + size_t(x)]; };
  EXPECT_EQ(at(0, 0), 0x00000000u) << "transparent around the drawing";
  EXPECT_EQ(at(1, 16), 0xFF000000u) << "the window's black edge";
  EXPECT_EQ(at(16, 5), 0xFF000080u) << "its navy title";
  EXPECT_EQ(at(16, 20), 0xFFFFFFFFu) << "its white body";

  // The large icon of the class wins; captioned windows without one show the application's.
  wc.hIcon = LoadIconA(nullptr, IDI_QUESTION);
  // The small icon is the application's, so a result equal to the first icon would mean that the
  // small one had been taken.
  wc.hIconSm = LoadIconA(nullptr, IDI_APPLICATION);
  wc.lpszClassName = "Question";
  ASSERT_TRUE(RegisterClassExA(&wc));
  HWND q = CreateWindowExA(0, "Question", "q", WS_CAPTION, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(headless::desktopicon(q, &size) == icon);
  HWND plain = CreateWindowExA(0, "Recorded", "p", WS_CAPTION, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(headless::desktopicon(plain, &size) == icon);
  // Without a caption there is no icon at all: an empty vector and size 0.
  HWND popup = CreateWindowExA(0, "Recorded", "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(headless::desktopicon(popup, &size).empty());
  EXPECT_EQ(size, 0);
}
