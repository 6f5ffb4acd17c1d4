// Cursors and icons: shared stock objects, created cursors, the class cursor of WM_SETCURSOR.
#include <cstring>

#include "platform/handles.h"
#include "tests/platform/user_testsupport.h"

using CursorsTest = HeadlessTest;

TEST_F(CursorsTest, StockCursorsAndIconsAreSharedAndSurviveDestroy) {
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
  EXPECT_NE(LoadCursorA(nullptr, IDC_WAIT), arrow);
  // No stock cursor has the number 7, and without an instance a name finds nothing either.
  EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(7)), nullptr);
  EXPECT_EQ(LoadCursorA(nullptr, "named"), nullptr);
  // Destroying a stock cursor reports success yet leaves it usable, as the next two lines show.
  EXPECT_TRUE(DestroyCursor(arrow));
  EXPECT_EQ(SetCursor(arrow), nullptr);
  EXPECT_EQ(GetCursor(), arrow);
  HICON app = LoadIconA(nullptr, IDI_APPLICATION);
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(LoadIconA(nullptr, IDI_APPLICATION), app);
  EXPECT_NE(LoadIconA(nullptr, IDI_QUESTION), app);
}

TEST_F(CursorsTest, CreatedCursorsSetReturnThePreviousAndDieHarmlessly) {
  // One bit per pixel: 32 rows of 4 bytes make 128.
  uint8_t andplane[128], xorplane[128] = {};
  memset(andplane, 0xFF, sizeof andplane);
  // AND bit 1 with XOR bit 0 leaves the screen as it is; clearing the top bit of the first byte
  // makes that one pixel black.
  andplane[0] = 0x7F;  // the top-left pixel black
  HCURSOR a = CreateCursor(nullptr, 1, 1, 32, 32, andplane, xorplane);
  HCURSOR b = CreateCursor(nullptr, 16, 16, 32, 32, andplane, xorplane);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(CreateCursor(nullptr, 0, 0, 32, 32, nullptr, xorplane), nullptr);
  SetCursor(a);
  EXPECT_EQ(SetCursor(b), a);
  EXPECT_TRUE(DestroyCursor(b));
  EXPECT_EQ(GetCursor(), nullptr);  // the shown cursor went with it
  EXPECT_FALSE(DestroyCursor(b));
  EXPECT_EQ(SetCursor(b), nullptr);  // a dead cursor sets nothing
  EXPECT_TRUE(DestroyCursor(a));
  EXPECT_EQ(handlekind(handlevalue(a)), HandleKind::none);
}

TEST_F(CursorsTest, DefaultSetCursorShowsTheClassCursorInTheClientArea) {
  HWND h = mainwindow(100, 100);
  // Starts from no cursor, so the arrow found below must come from handling the mouse move.
  SetCursor(nullptr);
  POINT p = at(h, 10, 10);
  headless::mousemove(p.x, p.y);
  headless::pump();
  EXPECT_EQ(headless::cursor(), LoadCursorA(nullptr, IDC_ARROW));
  HCURSOR own = LoadCursorA(nullptr, IDC_WAIT);
  recorder().on[WM_SETCURSOR] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    SetCursor(own);
    return TRUE;
  };
  // One pixel further, so that this is a real move and WM_SETCURSOR is sent again, now to the
  // handler.
  headless::mousemove(p.x + 1, p.y);
  headless::pump();
  EXPECT_EQ(headless::cursor(), own);
}
