// Mouse input: WM_SETCURSOR first, shapes, buttons and statics, focus, and the frame drawn by the layer.
#include "tests/platform/user_testsupport.h"

using InputTest = HeadlessTest;

TEST_F(InputTest, SetCursorGoesBeforeEveryMouseMessageWithClientPoints) {
  HWND h = mainwindow(100, 100);
  // Creating and showing the window logs messages of its own, which would disturb the exact
  // sequence.
  recorder().log.clear();
  clickat(h, 10, 20);
  // One click makes three mouse messages, a move, a press and a release, and a WM_SETCURSOR comes
  // before each.
  std::vector<UINT> expected{WM_SETCURSOR, WM_MOUSEMOVE, WM_SETCURSOR, WM_LBUTTONDOWN, WM_SETCURSOR, WM_LBUTTONUP};
  EXPECT_EQ(recorder().messages(h, {WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}), expected);
  const Logged* set = recorder().last(h, WM_SETCURSOR);
  // WM_SETCURSOR holds the hit-test code in the low word and the mouse message it announces in the
  // high word.
  EXPECT_EQ(LOWORD(set->lparam), HTCLIENT);
  EXPECT_EQ(HIWORD(set->lparam), WM_LBUTTONUP);
  const Logged* up = recorder().last(h, WM_LBUTTONUP);
  // Client coordinates, the same as those given to clickat, although the window stands at (100,
  // 100) on the screen.
  EXPECT_EQ(GET_X_LPARAM(up->lparam), 10);
  EXPECT_EQ(GET_Y_LPARAM(up->lparam), 20);
}

TEST_F(InputTest, CursorPositionDuringSetCursorIsThatOfItsMessage) {
  HWND h = mainwindow(100, 100);
  std::vector<POINT> seen;
  recorder().on[WM_SETCURSOR] = [&](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(hwnd, &p);
    seen.push_back(p);
    return TRUE;
  };
  POINT a = at(h, 5, 6), b = at(h, 50, 60);
  // Both moves are queued before pump delivers either. The first handler call must still see (5,
  // 6), the position belonging to its message, and not the latest one, (50, 60).
  headless::mousemove(a.x, a.y);
  headless::mousemove(b.x, b.y);
  headless::pump();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].x, 5);
  EXPECT_EQ(seen[1].y, 60);
}

TEST_F(InputTest, ChildDefaultHandlingPassesSetCursorToItsParent) {
  HWND h = mainwindow();
  HWND c = child(h, "Recorded", "", 5, 10, 10, 50, 50);
  // Handlers are kept by message and not by window, so this one answers for the child as well as
  // for the parent.
  recorder().on[WM_SETCURSOR] = [](HWND, WPARAM, LPARAM) -> LRESULT { return TRUE; };
  recorder().log.clear();
  POINT p = at(c, 3, 3);
  headless::mousemove(p.x, p.y);
  headless::pump();
  // The child's own override answers here; without it the parent would be asked.
  EXPECT_EQ(recorder().count(c, WM_SETCURSOR), 1);
  recorder().on.erase(WM_SETCURSOR);
  recorder().on[WM_SETCURSOR] = [c](HWND hwnd, WPARAM, LPARAM lp) -> LRESULT {
    // The child falls back to the default handling, which asks the parent; the parent's TRUE ends
    // the search.
    return hwnd == c ? DefWindowProcA(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), lp) : TRUE;
  };
  recorder().log.clear();
  headless::mousemove(p.x + 1, p.y);
  headless::pump();
  const Logged* parent = recorder().last(h, WM_SETCURSOR);
  ASSERT_NE(parent, nullptr);
  // The parent is told which window the pointer is over, so wparam is the child and not the parent
  // itself.
  EXPECT_EQ(reinterpret_cast<HWND>(parent->wparam), c);
  EXPECT_EQ(recorder().count(c, WM_MOUSEMOVE), 1);
}

TEST_F(InputTest, ClicksOutsideTheRegionReachNothing) {
  HWND below = mainwindow(0, 0, 400, 400);
  HWND shaped = mainwindow(100, 100, 200, 200);
  // Region coordinates start at the window's corner: 0 to 100 covers 100 to 200 on the screen.
  // After a successful call the system owns the region, so the test does not delete it.
  SetWindowRgn(shaped, CreateRectRgn(0, 0, 100, 100), TRUE);
  recorder().log.clear();
  headless::click(150, 150);  // inside the shape
  headless::click(250, 250);  // inside the rectangle, outside the shape: the window below
  headless::click(700, 700);  // nothing of ours
  headless::pump();
  EXPECT_EQ(recorder().count(shaped, WM_LBUTTONDOWN), 1);
  EXPECT_EQ(recorder().count(below, WM_LBUTTONDOWN), 1);
  // Two clicks of three messages each, each after its WM_SETCURSOR; the third click reached nothing.
  EXPECT_EQ(recorder().messages(nullptr, {WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}).size(), 12u);
  // An empty region leaves no point of the window to hit, so even the click that worked before
  // misses.
  SetWindowRgn(shaped, CreateRectRgn(0, 0, 0, 0), TRUE);
  recorder().log.clear();
  headless::click(150, 150);
  headless::pump();
  EXPECT_EQ(recorder().count(shaped, WM_LBUTTONDOWN), 0);
}

TEST_F(InputTest, ButtonClickReachesParentAsCommandAndTakesFocus) {
  HWND h = mainwindow();
  HWND b = child(h, "button", "Go", 42, 20, 20, 60, 24, WS_BORDER);
  headless::pump();
  recorder().log.clear();
  clickat(b, 10, 10);
  const Logged* cmd = recorder().last(h, WM_COMMAND);
  ASSERT_NE(cmd, nullptr);
  // The low word is the control's id, the high word the notification; lparam carries the button's
  // handle.
  EXPECT_EQ(cmd->wparam, MAKEWPARAM(42, BN_CLICKED));
  EXPECT_EQ(reinterpret_cast<HWND>(cmd->lparam), b);
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(recorder().count(h, WM_LBUTTONDOWN), 0);
}

TEST_F(InputTest, ButtonTakesNoClickWhenDisabledHiddenOrReleasedOutside) {
  HWND h = mainwindow();
  HWND b = child(h, "button", "Go", 42, 20, 20, 60, 24);
  struct Case {
    const char* what;
    std::function<void()> prepare;
    int parentdowns;  // the parent gets the press instead
  };
  const Case cases[] = {
      {"disabled", [&] { EnableWindow(b, FALSE); }, 1},
      {"hidden", [&] { ShowWindow(b, SW_HIDE); }, 1},
  };
  // Every turn first enables and shows the button, undoing the case before it.
  for (const Case& c : cases) {
    EnableWindow(b, TRUE);
    ShowWindow(b, SW_SHOW);
    c.prepare();
    headless::pump();
    recorder().log.clear();
    // Parent point (30, 30) is (10, 10) in the button, so the press would land on it if it could
    // take it.
    POINT p = at(h, 30, 30);
    headless::click(p.x, p.y);
    headless::pump();
    EXPECT_EQ(recorder().count(h, WM_COMMAND), 0) << c.what;
    EXPECT_EQ(recorder().count(h, WM_LBUTTONDOWN), c.parentdowns) << c.what;
  }
  EnableWindow(b, TRUE);
  ShowWindow(b, SW_SHOW);
  recorder().log.clear();
  // Press inside, release outside: the pointer leaves the button at the parent's (200, 100) before
  // the button goes up, so no command follows.
  POINT in = at(b, 5, 5), out = at(h, 200, 100);
  headless::mousedown(in.x, in.y);
  headless::mousemove(out.x, out.y);
  headless::mouseup(out.x, out.y);
  headless::pump();
  EXPECT_EQ(recorder().count(h, WM_COMMAND), 0);
  EXPECT_EQ(recorder().count(h, WM_LBUTTONUP), 0);  // the button kept the pointer until release
}

TEST_F(InputTest, StaticsLetTheMouseThroughToTheirParent) {
  HWND h = mainwindow();
  child(h, "static", "label", 3, 10, 10, 80, 20, SS_CENTER);
  recorder().log.clear();
  // (20, 15) lies within the label, which covers 10 to 90 across and 10 to 30 down.
  clickat(h, 20, 15);
  EXPECT_EQ(recorder().count(h, WM_LBUTTONDOWN), 1);
}

TEST_F(InputTest, PopupsNeverTakeTheFocus) {
  HWND h = mainwindow();
  HWND popup =
      CreateWindowExA(0, "Recorded", "", WS_POPUP | WS_BORDER, 600, 100, 80, 30, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(popup, SW_SHOW);
  headless::pump();
  EXPECT_EQ(GetFocus(), h);
  // Inside the popup, which spans 600 to 680 and 100 to 130. It receives the press, yet the focus
  // stays with the main window.
  headless::click(620, 110);
  headless::pump();
  EXPECT_EQ(recorder().count(popup, WM_LBUTTONDOWN), 1);
  EXPECT_EQ(GetFocus(), h);
  // Asking for it outright is refused as well: null comes back and the focus does not change.
  EXPECT_EQ(SetFocus(popup), nullptr);
  EXPECT_EQ(GetFocus(), h);
  // And they stay above ordinary windows.
  SetWindowPos(h, HWND_TOP, 550, 50, 300, 200, 0);
  // The list runs from the lowest window to the topmost. The main window was just raised over the
  // popup's area and still lies beneath it.
  EXPECT_EQ(headless::toplevels().back(), popup);
}

TEST_F(InputTest, TheFrameClosesInThreeWays) {
  struct Case {
    const char* what;
    std::function<void(HWND)> act;
  };
  const Case cases[] = {
      {"close box",
       [](HWND h) {
         POINT p = headless::framepoint(h, HTCLOSE);
         headless::click(p.x, p.y);
       }},
      {"window manager", [](HWND h) { headless::close(h); }},
      {"Alt+F4",
       [](HWND) {
         headless::key(VK_MENU, true);
         headless::typekey(VK_F4);
         headless::key(VK_MENU, false);
       }},
  };
  for (const Case& c : cases) {
    HWND h = mainwindow();
    // Answering without the default handling keeps the window open, so the message can be counted
    // and the window checked afterwards.
    recorder().on[WM_CLOSE] = [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; };  // refuse: stay open
    recorder().log.clear();
    c.act(h);
    headless::pump();
    EXPECT_EQ(recorder().count(h, WM_CLOSE), 1) << c.what;
    EXPECT_TRUE(IsWindow(h)) << c.what;
    // Removed before the window is destroyed, so each way of closing starts with a new window and
    // a fresh handler.
    recorder().on.erase(WM_CLOSE);
    DestroyWindow(h);
  }
}

TEST_F(InputTest, MinimiseFromTheWindowManagerToo) {
  HWND h = mainwindow();
  headless::minimise(h);
  headless::pump();
  EXPECT_TRUE(IsIconic(h));
  EXPECT_EQ(recorder().last(h, WM_SIZE)->wparam, WPARAM(SIZE_MINIMIZED));
  // A minimised window gives up the focus, and no other window takes it here.
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(InputTest, MinimiseAndRestore) {
  HWND h = mainwindow();
  POINT p = headless::framepoint(h, HTMINBUTTON);
  headless::click(p.x, p.y);
  headless::pump();
  EXPECT_TRUE(IsIconic(h));
  const Logged* size = recorder().last(h, WM_SIZE);
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->wparam, WPARAM(SIZE_MINIMIZED));
  // Clicks where the minimise box was; the window must neither react nor come back.
  headless::click(p.x, p.y);  // an iconic window takes no clicks
  headless::pump();
  // Cleared so that the WM_SIZE and the single WM_PAINT counted below come from the restore.
  recorder().log.clear();
  headless::restore(h);
  headless::pump();
  EXPECT_FALSE(IsIconic(h));
  EXPECT_EQ(recorder().last(h, WM_SIZE)->wparam, WPARAM(SIZE_RESTORED));
  EXPECT_EQ(recorder().count(h, WM_PAINT), 1);
  ShowWindow(h, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(h));
  ShowWindow(h, SW_RESTORE);
  EXPECT_FALSE(IsIconic(h));
}

TEST_F(InputTest, CaptionDragMovesWithMovingFirst) {
  HWND h = mainwindow(100, 100, 300, 200);
  std::vector<RECT> proposed;
  recorder().on[WM_MOVING] = [&](HWND hwnd, WPARAM, LPARAM lp) -> LRESULT {
    auto* r = reinterpret_cast<RECT*>(lp);
    RECT now;
    // At this moment the window still stands where the previous step left it, while r already
    // holds the next place.
    GetWindowRect(hwnd, &now);
    proposed.push_back(*r);
    EXPECT_NE(now.left, r->left);  // asked before the move
    if (r->top < 110) {
      // Moving top and bottom by the same amount keeps the height: a proposed top of 95 becomes
      // 110 and the bottom goes down by 15.
      r->bottom += 110 - r->top;
      r->top = 110;  // the procedure may hold the window back
    }
    return TRUE;
  };
  POINT p = headless::framepoint(h, HTCAPTION);
  // Four steps of 10 to the right and 5 up, so the first proposal is (110, 95). At the end left is
  // 140, but top is held at 110.
  headless::drag(p.x, p.y, p.x + 40, p.y - 20, 4);
  headless::pump();
  ASSERT_EQ(proposed.size(), 4u);
  EXPECT_EQ(proposed[0].left, 110);
  EXPECT_EQ(proposed[0].top, 95);
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 140);
  EXPECT_EQ(r.top, 110);
  EXPECT_EQ(r.right - r.left, 300);
}

TEST_F(InputTest, SystemMenuOffersMinimiseAndClose) {
  HWND h = mainwindow(100, 100, 300, 200);
  // Refuses to close, so that the same window serves for all three menus.
  recorder().on[WM_CLOSE] = [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; };
  POINT icon = headless::framepoint(h, HTSYSMENU);
  // The menu runs its own loop: what the user does next comes when it waits.
  std::vector<std::function<void()>> script;
  size_t next = 0;
  // Runs one step of the script whenever the loop has nothing to do, and returns false once the
  // steps are used up.
  headless::setidle([&] {
    if (next >= script.size()) return false;
    // The index moves on before the step runs, so a step that leads back here would start the next
    // one and not itself.
    script[next++]();
    return true;
  });
  RECT m{};
  script = {[&] {
    ASSERT_EQ(headless::toplevels().size(), 2u);
    GetWindowRect(headless::toplevels().back(), &m);
    // Skips 1 pixel of border and a first item 22 high, then goes 10 into the second item.
    headless::click(m.left + 20, m.top + 1 + 22 + 10);  // the second item: Close
  }};
  headless::click(icon.x, icon.y);
  headless::pump();
  EXPECT_EQ(m.top, icon.y + 10);  // just below the icon
  EXPECT_EQ(recorder().count(h, WM_CLOSE), 1);
  EXPECT_EQ(headless::toplevels().size(), 1u);
  // m still holds the rectangle of the first menu. The window has not moved, so a new menu opens
  // at the same place and the points stay good.
  script = {[&] { headless::typekey(VK_ESCAPE); }, [&] { headless::click(m.left + 20, m.top + 10); }};
  // A new script needs the index back at 0; otherwise its steps would count as already done.
  next = 0;
  headless::click(icon.x, icon.y);
  headless::pump();
  EXPECT_EQ(headless::toplevels().size(), 1u);
  EXPECT_FALSE(IsIconic(h));  // Escape closed the menu before the click on Minimise
  // Without Escape the same point, 10 pixels into the first item, does minimise the window.
  script = {[&] { headless::click(m.left + 20, m.top + 10); }};
  next = 0;
  headless::click(icon.x, icon.y);
  headless::pump();
  EXPECT_TRUE(IsIconic(h));
}
