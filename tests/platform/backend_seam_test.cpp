// The backend seam: a driver installed takes over a clean window layer without help from its caller.
#include "platform/backend/driver.h"
#include "tests/platform/user_testsupport.h"

namespace {

using BackendSeam = HeadlessTest;

TEST_F(BackendSeam, InstallingADriverDestroysTheWindowsTimersAndMessagesOfTheOldOne) {
  HWND h = mainwindow();
  HWND b = child(h, "button", "B", 1, 10, 10, 50, 20);
  SetTimer(h, 1, 100, nullptr);
  PostMessageA(h, WM_USER, 0, 0);
  installdriver(newheadlessdriver());
  EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(IsWindow(b));
  EXPECT_EQ(recorder().count(h, WM_DESTROY), 1);
  EXPECT_TRUE(headless::toplevels().empty());
  headless::advance(500);
  EXPECT_EQ(headless::pump(), 0) << "no timer and no message survive";
  // The program's classes go too; windows made afterwards live on the new driver.
  EXPECT_EQ(CreateWindowExA(0, "Recorded", "x", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
  headless::use();
}

}  // namespace
