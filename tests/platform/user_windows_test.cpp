// Windows: creation and its messages, destruction, handles, geometry, placing and shapes.
#include "platform/handles.h"
#include "tests/platform/user_testsupport.h"

using WindowsTest = HeadlessTest;

TEST_F(WindowsTest, CreateSendsCreateInsideTheCallWithTheNewHandle) {
  HWND seen = nullptr;
  LPCSTR title = nullptr;
  // The call has not returned yet, so the handle can only be learnt from the message itself; it
  // must already be valid here.
  recorder().on[WM_CREATE] = [&](HWND h, WPARAM, LPARAM lp) -> LRESULT {
    seen = h;
    title = reinterpret_cast<CREATESTRUCTA*>(lp)->lpszName;
    EXPECT_TRUE(IsWindow(h));
    return 0;
  };
  HWND h = CreateWindowExA(0, "Recorded", "Title", WS_CAPTION, 10, 20, 200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(seen, h);
  EXPECT_STREQ(title, "Title");
  EXPECT_FALSE(IsWindowVisible(h));
  EXPECT_EQ(recorder().count(h, WM_CREATE), 1);
}

TEST_F(WindowsTest, CreateAnsweringMinusOneAbortsAndDestroys) {
  // The caller gets null, so the handler is the only source of the handle, which is needed to
  // check that the window was destroyed and told so.
  HWND seen = nullptr;
  recorder().on[WM_CREATE] = [&](HWND h, WPARAM, LPARAM) -> LRESULT {
    seen = h;
    return -1;
  };
  EXPECT_EQ(CreateWindowExA(0, "Recorded", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
  ASSERT_NE(seen, nullptr);
  EXPECT_FALSE(IsWindow(seen));
  EXPECT_EQ(recorder().count(seen, WM_DESTROY), 1);
}

TEST_F(WindowsTest, CreateFailsForUnknownClassAndChildWithoutParent) {
  EXPECT_EQ(CreateWindowExA(0, "Nobody", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateWindowExA(0, "Recorded", "", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
  WNDCLASSA again{};
  again.lpfnWndProc = recordproc;
  // The fixture has already registered "Recorded", so this is a duplicate and registering returns
  // 0.
  again.lpszClassName = "RECORDED";  // names compare ignoring case
  EXPECT_EQ(RegisterClassA(&again), 0);
}

TEST_F(WindowsTest, DestroySendsDestroyToParentThenChildrenAndKillsHandles) {
  HWND top = mainwindow();
  HWND a = child(top, "Recorded", "", 1, 0, 0, 10, 10);
  HWND b = child(a, "Recorded", "", 2, 0, 0, 5, 5);
  SetTimer(top, 1, 100, nullptr);
  recorder().log.clear();
  EXPECT_TRUE(DestroyWindow(top));
  // Only the destroy messages are picked out, in the order they came: the window, its child, then
  // the grandchild. A handler can therefore still find its children when its own message arrives.
  std::vector<HWND> order;
  for (const Logged& l : recorder().log)
    if (l.message == WM_DESTROY) order.push_back(l.hwnd);
  EXPECT_EQ(order, (std::vector<HWND>{top, a, b}));
  for (HWND h : {top, a, b}) EXPECT_FALSE(IsWindow(h));
  // Counts live window handles, so a window left behind unseen would show up here.
  EXPECT_EQ(handlecount(HandleKind::window), 0u);
  EXPECT_FALSE(KillTimer(top, 1));  // went with its window
}

TEST_F(WindowsTest, DeadAndWrongKindHandlesFailHarmlessly) {
  HWND dead = mainwindow();
  DestroyWindow(dead);
  // A live handle of another kind, so looking only at whether it exists is not enough; the kind
  // has to be compared too.
  HWND wrong = reinterpret_cast<HWND>(CreateSolidBrush(0));
  for (HWND h : {dead, wrong, static_cast<HWND>(nullptr)}) {
    // Filled beforehand so that the checks at the end of the loop can tell a failed call from one
    // that wrote to its output anyway.
    RECT r{1, 2, 3, 4};
    POINT p{5, 6};
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(ShowWindow(h, SW_SHOW));
    EXPECT_FALSE(SetWindowTextA(h, "x"));
    EXPECT_FALSE(GetWindowRect(h, &r));
    EXPECT_FALSE(ClientToScreen(h, &p));
    EXPECT_FALSE(SetWindowPos(h, nullptr, 0, 0, 1, 1, 0));
    EXPECT_FALSE(DestroyWindow(h));
    EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 0);
    EXPECT_FALSE(InvalidateRect(h, nullptr, TRUE));
    // Null is left out because GetDC takes it to mean the whole screen, which is a valid request.
    if (h) {
      EXPECT_EQ(GetDC(h), nullptr);
    }
    EXPECT_EQ(SetWindowRgn(h, nullptr, TRUE), 0);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(p.x, 5);
  }
  DeleteObject(reinterpret_cast<HBRUSH>(wrong));
}

TEST_F(WindowsTest, GeometryFollowsTheFrameMetrics) {
  struct Case {
    int dx, dy;
    DWORD style;
    int left, top;  // client origin inside the window rectangle
  };
  // With a frame of 4 and 20, a captioned window of 200 by 150 has a client area of 192 by 126.
  // The popups ignore the frame: a plain border takes one pixel on each side, and no border takes
  // nothing.
  const Case cases[] = {{6, 32, WS_CAPTION, 6, 32},
                        {4, 20, WS_CAPTION | WS_SYSMENU, 4, 20},
                        {6, 32, WS_POPUP | WS_BORDER, 1, 1},
                        {6, 32, WS_POPUP, 0, 0}};
  for (const Case& c : cases) {
    headless::setframe(c.dx, c.dy);
    HWND h = CreateWindowExA(0, "Recorded", "", c.style, 50, 60, 200, 150, nullptr, nullptr, nullptr, nullptr);
    RECT w, cl;
    POINT origin{0, 0};
    ASSERT_TRUE(GetWindowRect(h, &w));
    ASSERT_TRUE(GetClientRect(h, &cl));
    ClientToScreen(h, &origin);
    EXPECT_EQ(w.left, 50);
    EXPECT_EQ(w.bottom, 210);
    EXPECT_EQ(origin.x - w.left, c.left);
    EXPECT_EQ(origin.y - w.top, c.top);
    // WS_CAPTION consists of two bits, one of them WS_BORDER, so the whole mask is compared; a
    // plain test for non-zero would count the bordered popup as captioned.
    int right = (c.style & WS_CAPTION) == WS_CAPTION ? c.dx : c.left;
    EXPECT_EQ(cl.right, 200 - c.left - right);
    EXPECT_EQ(cl.bottom, 150 - c.top - right);
    POINT back = origin;
    ScreenToClient(h, &back);
    EXPECT_EQ(back.x, 0);
    EXPECT_EQ(back.y, 0);
    DestroyWindow(h);
  }
}

TEST_F(WindowsTest, ChildRectanglesAreInTheParentsClientArea) {
  HWND top = mainwindow(100, 100);
  HWND c = child(top, "button", "OK", 7, 30, 40, 50, 20, WS_BORDER);
  RECT r, cl;
  GetWindowRect(c, &r);
  GetClientRect(c, &cl);
  // Screen position of the parent, plus its frame, plus the position in its client area: 136
  // across and 172 down.
  EXPECT_EQ(r.left, 100 + 6 + 30);
  EXPECT_EQ(r.top, 100 + 32 + 40);
  EXPECT_EQ(r.right - r.left, 50);
  EXPECT_EQ(cl.right, 48);  // WS_BORDER: one pixel all round
  EXPECT_EQ(GetDlgItem(top, 7), c);
  EXPECT_EQ(GetDlgCtrlID(c), 7);
  EXPECT_EQ(GetParent(c), top);
}

TEST_F(WindowsTest, SetWindowPosHoldsAtOnceAndShowsOrHides) {
  HWND h = CreateWindowExA(0, "Recorded", "", WS_CAPTION, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(SetWindowPos(h, HWND_TOP, 40, 50, 320, 240, SWP_SHOWWINDOW));
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right, 360);
  EXPECT_EQ(r.bottom, 290);
  EXPECT_TRUE(IsWindowVisible(h));
  const Logged* size = recorder().last(h, WM_SIZE);
  ASSERT_NE(size, nullptr);
  // WM_SIZE reports the client area, so the 320 lose a frame of 6 on both sides and 308 remain.
  EXPECT_EQ(LOWORD(size->lparam), 320 - 12);
  // The zeros are ignored because of the no-move and no-size flags; the window is hidden but keeps
  // its place, as the last check shows.
  SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW);
  EXPECT_FALSE(IsWindowVisible(h));
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 40);
}

TEST_F(WindowsTest, WindowOwnsItsRegionAndFreesTheOneItReplaces) {
  HWND h = mainwindow();
  HRGN first = CreateRectRgn(0, 0, 50, 50);
  HRGN second = CreateEllipticRgn(0, 0, 40, 40);
  // From here the window owns the region, so the test must not delete it. The handle is kept only
  // to see when it dies.
  EXPECT_EQ(SetWindowRgn(h, first, TRUE), 1);
  EXPECT_EQ(headless::shape(h), (std::vector<RECT>{{0, 0, 50, 50}}));
  // GetWindowRgn copies into a region that must already exist, so an empty one is made for it.
  // This copy stays with the test and has to be deleted.
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(h, copy), SIMPLEREGION);
  RECT box;
  GetRgnBox(copy, &box);
  EXPECT_EQ(box, (RECT{0, 0, 50, 50}));
  DeleteObject(copy);
  EXPECT_EQ(SetWindowRgn(h, second, TRUE), 1);
  EXPECT_EQ(handlekind(handlevalue(first)), HandleKind::none);
  EXPECT_EQ(handlekind(handlevalue(second)), HandleKind::region);
  // A null region takes the shape away and frees the one that was set.
  EXPECT_EQ(SetWindowRgn(h, nullptr, TRUE), 1);
  EXPECT_EQ(handlekind(handlevalue(second)), HandleKind::none);
  EXPECT_FALSE(headless::hasshape(h));
  // The last way to lose a region: destroying the window frees it as well.
  HRGN last = CreateRectRgn(0, 0, 1, 1);
  SetWindowRgn(h, last, FALSE);
  DestroyWindow(h);
  EXPECT_EQ(handlekind(handlevalue(last)), HandleKind::none);
}

TEST_F(WindowsTest, TextsAreStoredAndCopiedSafely) {
  HWND h = mainwindow();
  EXPECT_TRUE(SetWindowTextA(h, "Caf\xE9 au lait"));
  // Five bytes hold four characters and the closing zero, so the text is cut after the accented
  // letter, which is one byte here. The returned count leaves out the zero, and the stored text
  // keeps its full 12.
  char small[5];
  EXPECT_EQ(GetWindowTextA(h, small, sizeof small), 4);
  EXPECT_STREQ(small, "Caf\xE9");
  EXPECT_EQ(GetWindowTextLengthA(h), 12);
}

TEST_F(WindowsTest, ScreenMetricsComeFromTheBackend) {
  // Set after the fixture is up, so the metrics have to be asked of the backend at each call and
  // not remembered from the start.
  headless::setscreen(1280, 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
}
