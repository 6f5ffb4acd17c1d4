// Tests of the splash popup: its placement on the screen and over its owner, showing, painting.
#include "app/splash.h"

#include <gtest/gtest.h>

#include "appfixtures.h"
#include "lib/startup.h"

namespace {

// All the tests share the one global splash object, so SetUp brings it back to a known size, place
// and colour, with a hidden window without an owner.
class SplashTest : public ::testing::Test {
protected:
  void SetUp() override {
    headless::use();
    headless::reset();  // a 1024 x 768 screen
    startlibrary("ZemuHexa-159");
    splash.reset();
    splash.setsizecolour(splashwidth, splashheight, 0xFF9999);
    splash.centreonscreen();  // before the window: only stored
    splash.create(nullptr);
  }
  void TearDown() override {
    splash.reset();
    // Clears the handle in the shared object, so that the next test starts without this test's
    // window.
    splash.window = nullptr;
    headless::reset();
  }
  static RECT rect() {
    RECT r{};
    GetWindowRect(splash.window, &r);
    return r;
  }
};

TEST_F(SplashTest, CentredOnTheScreenAndMovedBesideTheSavedWindow) {
  ASSERT_NE(splash.window, nullptr);
  // (1024 - 400) / 2 = 312 across. Down, the exact middle is (768 - 150) / 2 = 309, and the splash
  // sits 20 pixels above it, at 289.
  EXPECT_EQ(splash.x, 312);
  EXPECT_EQ(splash.y, 289);
  EXPECT_FALSE(IsWindowVisible(splash.window));
  splash.moveto(60 + 180, 60 + 180);
  splash.show(true);
  EXPECT_TRUE(IsWindowVisible(splash.window));
  const RECT r = rect();
  EXPECT_EQ(r.left, 240);
  EXPECT_EQ(r.top, 240);
  EXPECT_EQ(r.right - r.left, 400);
  EXPECT_EQ(r.bottom - r.top, 150);
}

TEST_F(SplashTest, HiddenOverItsOwnerNeverPastTheScreenCorner) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "SplashOwner";
  RegisterClassA(&wc);
  // The owner's centre is (50, 50), so a 400 x 150 splash over it would begin at -150 and -45.
  // Both are raised to 0.
  HWND owner = CreateWindowExA(0, "SplashOwner", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  splash.setowner(owner);
  splash.show(true);
  // Passing false hides the popup but still works out and stores the position.
  splash.showonowner(false);
  EXPECT_FALSE(IsWindowVisible(splash.window));
  EXPECT_EQ(splash.x, 0);
  EXPECT_EQ(splash.y, 0);
  // The owner's centre is now (600, 500), which leaves room for half the splash, 200 by 75, and
  // the 20 pixels upward.
  MoveWindow(owner, 300, 300, 600, 400, FALSE);
  splash.showonowner(true);
  EXPECT_TRUE(IsWindowVisible(splash.window));
  EXPECT_EQ(splash.x, 600 - 200);
  EXPECT_EQ(splash.y, 500 - 20 - 75);
}

TEST_F(SplashTest, ShownTwiceStaysShownAndPaintsItsColourAndTitle) {
  splash.show(true);
  splash.show(true);
  EXPECT_TRUE(splash.visible);
  // Painting is done by messages, so they have to be handled before a pixel is read.
  headless::pump();
  // A point near the lower left corner, well away from the title.
  EXPECT_EQ(headless::pixel(splash.window, 5, 140), 0xFF9999u);
  // The title is drawn in black near the top middle.
  bool dark = false;
  // Looks for one black pixel in the title's area and stops at the first, so the test does not
  // depend on the exact shape of the letters.
  for (int x = 100; x < 300 && !dark; ++x)
    for (int y = 30; y < 75 && !dark; ++y) dark = headless::pixel(splash.window, x, y) == 0;
  EXPECT_TRUE(dark);
  splash.show(false);
  EXPECT_FALSE(IsWindowVisible(splash.window));
}

}  // namespace
