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
  recorder().on[WM_MOVING] = [&](HWND hwnd, WPARAM, LPARAM lp) -> LRESULT {
    moving = *reinterpret_cast<RECT*>(lp);
    GetWindowRect(hwnd, &during);  // what the game records
    return TRUE;
  };
  recorder().log.clear();
  headless::movedbyothers(h, 250, 180);
  headless::pump();
  EXPECT_EQ(recorder().messages(h, {WM_MOVING, WM_MOVE}), (std::vector<UINT>{WM_MOVING, WM_MOVE}));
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
