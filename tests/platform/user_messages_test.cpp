// The queue and the loop: quit, send and post, paints and timers in their turn, keys.
#include "tests/platform/user_testsupport.h"

using MessagesTest = HeadlessTest;

// The quit is itself delivered as a message: GetMessage returns FALSE but still fills m, with the
// exit code 7 in wParam, so a loop that has just ended can read its exit code from the same MSG.
TEST_F(MessagesTest, GetMessageReturnsZeroOnQuitAfterThePostedMessages) {
  HWND h = mainwindow();
  PostMessageA(h, WM_USER, 1, 2);
  PostQuitMessage(7);
  MSG m;
  ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, UINT(WM_USER));
  EXPECT_EQ(m.hwnd, h);
  EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), FALSE);
  EXPECT_EQ(m.message, UINT(WM_QUIT));
  EXPECT_EQ(m.wParam, 7u);
}

// With no message, timer or quit to wait for, a real GetMessage would block. Here it returns FALSE
// and adds one to idlestops, which tells this ending apart from an ordinary quit.
TEST_F(MessagesTest, GetMessageWithNothingToComeEndsInsteadOfHanging) {
  MSG m;
  EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), FALSE);
  EXPECT_EQ(headless::idlestops(), 1);
}

TEST_F(MessagesTest, SendIsSynchronousAndReentrant) {
  HWND h = mainwindow();
  int depth = 0, deepest = 0;
  // The handler sends to its own window, so the calls nest: n goes 3, 2, 1, 0, the innermost
  // returns 100 and three callers add 1 each, giving 103. Depth reaches 4 only because each nested
  // send finishes before its caller goes on.
  recorder().on[WM_USER] = [&](HWND hwnd, WPARAM n, LPARAM) -> LRESULT {
    ++depth;
    deepest = std::max(deepest, depth);
    LRESULT r = n > 0 ? SendMessageA(hwnd, WM_USER, n - 1, 0) + 1 : 100;
    --depth;
    return r;
  };
  EXPECT_EQ(SendMessageA(h, WM_USER, 3, 0), 103);
  EXPECT_EQ(deepest, 4);
}

TEST_F(MessagesTest, PaintAndTimerComeOnlyWhenNothingElseWaits) {
  HWND h = mainwindow();
  SetTimer(h, 1, 100, nullptr);
  // The timer is already due and the window already invalid when WM_USER is posted last, so the
  // expected order shows priority and not order of arrival.
  headless::advance(100);
  InvalidateRect(h, nullptr, FALSE);
  PostMessageA(h, WM_USER, 0, 0);
  recorder().log.clear();
  headless::pump();
  EXPECT_EQ(recorder().messages(h, {WM_USER, WM_PAINT, WM_TIMER}), (std::vector<UINT>{WM_USER, WM_PAINT, WM_TIMER}));
}

TEST_F(MessagesTest, ShownWindowGetsItsFirstPaintEvenWhenEmpty) {
  // With no width or height there is no client area to invalidate, so the single WM_PAINT has to
  // come from the showing itself.
  HWND h = CreateWindowExA(0, "Recorded", "", WS_POPUP, 5, 5, 0, 0, nullptr, nullptr, nullptr, nullptr);
  headless::pump();
  EXPECT_EQ(recorder().count(h, WM_PAINT), 0);  // hidden: nothing
  ShowWindow(h, SW_SHOW);
  headless::pump();
  EXPECT_EQ(recorder().count(h, WM_PAINT), 1);
  headless::pump();
  EXPECT_EQ(recorder().count(h, WM_PAINT), 1);  // validated by the default paint
}

// A notice shown before a long task (a splash) must reach the screen before the loop runs again.
TEST_F(MessagesTest, UpdateWindowPaintsAndPresentsAtOnce) {
  HWND h = CreateWindowExA(0, "Recorded", "", WS_POPUP | WS_BORDER, 5, 5, 40, 20, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(h, SW_SHOW);
  // Read after ShowWindow and with no pump in between, so the one extra present can only come from
  // UpdateWindow.
  int before = headless::presents();
  UpdateWindow(h);
  EXPECT_EQ(recorder().count(h, WM_PAINT), 1);
  EXPECT_EQ(headless::presents(), before + 1);
}

TEST_F(MessagesTest, BeginPaintErasesFirstOnlyWhenAsked) {
  HWND h = mainwindow();
  struct Case {
    std::function<void()> invalidate;
    int erases;
  };
  // One call that asks for the erase is enough for the background to go; RDW_INVALIDATE alone
  // leaves it, just as FALSE does. The window was painted by mainwindow, so each case starts with
  // nothing left to paint.
  const Case cases[] = {{[&] { InvalidateRect(h, nullptr, TRUE); }, 1},
                        {[&] { InvalidateRect(h, nullptr, FALSE); }, 0},
                        {[&] { RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE); }, 0},
                        {[&] { RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE); }, 1}};
  for (const Case& c : cases) {
    recorder().log.clear();
    c.invalidate();
    headless::pump();
    EXPECT_EQ(recorder().count(h, WM_PAINT), 1);
    EXPECT_EQ(recorder().count(h, WM_ERASEBKGND), c.erases);
    if (c.erases) {
      // The paint is logged before the erase because the default handling of WM_PAINT sends
      // WM_ERASEBKGND from inside itself.
      EXPECT_EQ(recorder().messages(h, {WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    }
  }
}

TEST_F(MessagesTest, PaintedPixelsLandInTheClientArea) {
  HWND h = mainwindow(0, 0, 100, 80);
  recorder().on[WM_PAINT] = [](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH b = CreateSolidBrush(RGB(255, 0, 0));
    RECT r{0, 0, 10, 10};
    FillRect(dc, &r, b);
    DeleteObject(b);
    EndPaint(hwnd, &ps);
    return 0;
  };
  InvalidateRect(h, nullptr, TRUE);
  headless::pump();
  // Pixels are read in window coordinates and the client area starts at (6, 32). The 10 by 10
  // square therefore covers (6, 32) to (15, 41), and (16, 42) is the first point past its corner.
  EXPECT_EQ(headless::pixel(h, 6, 32), RGB(255, 0, 0));
  EXPECT_EQ(headless::pixel(h, 15, 41), RGB(255, 0, 0));
  EXPECT_EQ(headless::pixel(h, 16, 42), RGB(255, 255, 255));  // the class brush erased the rest
  EXPECT_EQ(headless::pixel(h, 10, 5), GetSysColor(COLOR_ACTIVECAPTION));
}

TEST_F(MessagesTest, TimersFollowTheFakeClockCoalescedAndKillable) {
  HWND h = mainwindow();
  EXPECT_EQ(SetTimer(h, 1, 200, nullptr), 1u);
  struct Step {
    uint32_t advance;
    int total;
  };
  // The timer is first due at 200: 199 brings nothing and 1 more brings a tick. Adding 0 does not
  // repeat it, 1000 spans five periods but yields one tick, and the next again needs a full 200.
  const Step steps[] = {{199, 0}, {1, 1}, {0, 1}, {1000, 2}, {199, 2}, {1, 3}};
  for (const Step& s : steps) {
    headless::advance(s.advance);
    headless::pump();
    EXPECT_EQ(recorder().count(h, WM_TIMER), s.total) << "after +" << s.advance;
  }
  EXPECT_EQ(recorder().last(h, WM_TIMER)->wparam, 1u);
  EXPECT_TRUE(KillTimer(h, 1));
  EXPECT_FALSE(KillTimer(h, 1));
  EXPECT_FALSE(KillTimer(h, 99));
  headless::advance(1000);
  headless::pump();
  EXPECT_EQ(recorder().count(h, WM_TIMER), 3);
}

TEST_F(MessagesTest, AsyncKeyStateSeesKeysTypedIntoTheProgram) {
  mainwindow();
  EXPECT_EQ(GetAsyncKeyState('3'), 0);
  headless::key('3', true);
  headless::pump();
  // The high bit means down and the low bit pressed since the last query; asking clears the low
  // bit, hence 0x8001 and then 0x8000. The cast is needed because the signed result is negative
  // while the key is down.
  EXPECT_EQ(uint16_t(GetAsyncKeyState('3')), 0x8001);  // down, pressed since last asked
  EXPECT_EQ(uint16_t(GetAsyncKeyState('3')), 0x8000);
  headless::key('3', false);
  headless::pump();
  EXPECT_EQ(GetAsyncKeyState('3'), 0);
  headless::typekey(VK_TAB);
  headless::pump();
  EXPECT_EQ(GetAsyncKeyState(VK_TAB), 1);  // pressed and released between two questions
  EXPECT_EQ(GetAsyncKeyState(VK_TAB), 0);
}

TEST_F(MessagesTest, KeysGoToTheFocusAndTranslateToCharacters) {
  HWND h = mainwindow();
  EXPECT_EQ(GetFocus(), h);
  headless::typekey('A');
  headless::pump();
  EXPECT_EQ(recorder().messages(h, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
            (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
  // The key code is that of the capital letter, but without shift it translates to a small one.
  EXPECT_EQ(recorder().last(h, WM_CHAR)->wparam, WPARAM('a'));
}

TEST_F(MessagesTest, APaintThatResizesItsWindowKeepsWhatItDrew) {
  HWND h = mainwindow(0, 0, 100, 80);
  bool first = true;
  recorder().on[WM_PAINT] = [&](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // Only the first paint resizes, or the paints would go on causing each other. The DC was
    // obtained at the old size, and what is drawn through it after the resize must still reach the
    // window.
    if (first) {
      first = false;
      SetWindowPos(hwnd, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW);
      HBRUSH b = CreateSolidBrush(RGB(255, 0, 0));
      RECT r{0, 0, 50, 40};
      FillRect(dc, &r, b);
      DeleteObject(b);
    }
    EndPaint(hwnd, &ps);
    return 0;
  };
  recorder().log.clear();
  InvalidateRect(h, nullptr, FALSE);
  headless::pump();
  // This is client point (20, 20), inside the red 50 by 40 rectangle. It has to stay red after the
  // second paint, so that paint may erase only the newly uncovered part.
  EXPECT_EQ(headless::pixel(h, 6 + 20, 32 + 20), RGB(255, 0, 0));
  EXPECT_EQ(recorder().count(h, WM_PAINT), 2);  // and what the new size uncovered is painted
  EXPECT_EQ(headless::pixel(h, 250, 150), RGB(255, 255, 255));
}
