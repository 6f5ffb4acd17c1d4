// The tip popup's tools and texts, and the digit palette's geometry and hit test.
#include <gtest/gtest.h>

#include <string>

#include "app/palette.h"
#include "app/tooltips.h"
#include "draw/appstate.h"
#include "platform/backend/headless/headless.h"
#include "platform/testing.h"
#include "platform/winapi.h"

namespace {

// A window procedure with no behaviour of its own, so the host adds nothing to what the tips do.
LRESULT CALLBACK plainproc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

// The host's corner is at (100, 50) on the screen. The tests pass pointer positions relative to
// the host and expect popup positions on the screen, so these offsets appear in the sums below.
class Tips : public ::testing::Test {
protected:
  void SetUp() override {
    headless::use();
    WNDCLASSA wc{};
    wc.lpfnWndProc = plainproc;
    wc.lpszClassName = "TipHost";
    ASSERT_TRUE(RegisterClassA(&wc));
    host = CreateWindowExA(0, "TipHost", "host", WS_POPUP | WS_VISIBLE, 100, 50, 300, 300, nullptr, nullptr, nullptr,
                           nullptr);
    // Done before any test moves the pointer, since the popup windows are made from this class.
    tips.registerclass(GetModuleHandleA(nullptr));
    paletteradius = 0;  // no palette under the tools
    palettelaidout = 0;
  }
  void TearDown() override { headless::reset(); }
  // Fetches a tip by its id and copies it to a std::string before the HeapString goes away. An id
  // without a text gives an empty string.
  std::string text(int16_t id) {
    HeapString out;
    tips.gettiptext(out, id);
    return out.text;
  }
  TooltipManager tips;
  HWND host = nullptr;
};

TEST_F(Tips, TextsAreKeptWithTwoBlanksOnEachSideAndReplacedById) {
  tips.settext(8, "Undo");
  EXPECT_EQ(text(8), "  Undo  ");
  // The number is joined directly to the end of the text, and the blanks are put around the
  // result.
  tips.settextnumber(31, "Select grid #", 2);
  EXPECT_EQ(text(31), "  Select grid #2  ");
  tips.settext(8, "Redo");
  EXPECT_EQ(text(8), "  Redo  ");
  tips.cleartexts();
  EXPECT_EQ(text(8), "");
}

TEST_F(Tips, TheFirstRectangleAddedWinsAndAToolWithoutTextShowsNothing) {
  // The order after the id is left, right, top, bottom: tool 8 covers x 10 to 50 and y 10 to 30.
  // Tool 9 overlaps it from x 40 to 50.
  tips.addtoolrect(8, 10, 50, 10, 30);
  tips.addtoolrect(9, 40, 80, 10, 30);
  tips.addtoolrect(12, 0, 5, 0, 5);
  tips.settext(8, "Undo");
  tips.settext(9, "Redo");
  EXPECT_EQ(tips.onmousemove(host, 45, 20), 8) << "inside both: the first one";
  EXPECT_TRUE(tips.visible);
  EXPECT_EQ(tips.onmousemove(host, 50, 30), 8) << "bounds are included";
  // Tool 12 has a rectangle but was given no text. Moving onto it returns 0 like empty ground and
  // also hides the popup that was open.
  EXPECT_EQ(tips.onmousemove(host, 5, 5), 0) << "a tool without text shows nothing";
  EXPECT_FALSE(tips.visible);
  EXPECT_EQ(tips.onmousemove(host, 200, 200), 0);
}

TEST_F(Tips, APopupStaysWhereItAppearedUntilTheToolChanges) {
  // The offset is added to the pointer's place: 100 + 20 + 25 = 145 across and 50 + 20 + 0 = 70
  // down.
  tips.setoffset(25, 0);
  tips.addtoolrect(8, 10, 50, 10, 30);
  tips.addtoolrect(9, 60, 90, 10, 30);
  tips.settext(8, "Undo");
  tips.settext(9, "Redo");
  tips.onmousemove(host, 20, 20);
  RECT r;
  GetWindowRect(tips.popup, &r);
  EXPECT_EQ(r.left, 100 + 20 + 25);
  EXPECT_EQ(r.top, 50 + 20);
  EXPECT_TRUE(IsWindowVisible(tips.popup));
  // The pointer is still over tool 8. A popup that followed it would now be at 100 + 40 + 25 =
  // 165.
  tips.onmousemove(host, 40, 25);
  GetWindowRect(tips.popup, &r);
  EXPECT_EQ(r.left, 145) << "moving within one button leaves the popup";
  tips.onmousemove(host, 70, 15);
  GetWindowRect(tips.popup, &r);
  EXPECT_EQ(r.left, 100 + 70 + 25) << "a new tool shows at the new pointer";
  char shown[64];
  // The popup's text is held by a static control inside it, so this reads what the player sees
  // after the change of tool.
  GetWindowTextA(tips.statichandle, shown, sizeof shown);
  EXPECT_STREQ(shown, "  Redo  ");
  tips.hide();
  EXPECT_FALSE(IsWindowVisible(tips.popup));
}

TEST_F(Tips, TheEleventhRectangleGrowsTheArrayAndKeepsTheFirstTen) {
  // Each id also serves as the left and right edge, which makes every rectangle different.
  for (int i = 1; i <= 10; ++i) tips.addtoolrect(int16_t(i), int16_t(i), int16_t(i), 0, 0);
  EXPECT_EQ(tips.capacity, 10);
  tips.addtoolrect(11, 11, 11, 0, 0);
  // The array starts with room for 10 and gains 10 more when the eleventh arrives.
  EXPECT_EQ(tips.capacity, 20);
  EXPECT_EQ(tips.count, 11);
  // The entries count from 1, so the last is rects[11]. Checking them all shows that the move to
  // the larger array kept both content and order.
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(tips.rects[i].id, i);
}

// The palette laid out at its place in the bar: top 290, centre (55, 320).
class Palette : public ::testing::Test {
protected:
  // The geometry is kept in globals, so zeros here make each test start as if nothing had been
  // laid out.
  void SetUp() override {
    palettelaidout = 0;
    paletteradius = 0;
    palettetop = 0;
    palettehalfheight = 0;
  }
  // The palette is laid out twice because the vertical centre depends on the top: with top 290 and
  // half height 30 it becomes 320.
  void layout() {
    layoutpalette();  // as the bar does, before the top is known
    palettetop = 290;
    layoutpalette();  // as the first paint does
  }
};

// The same point gives 6 once the palette is laid out; before that there are no centroids to
// compare with.
TEST_F(Palette, HitsBeforeAnyLayoutFindNothing) { EXPECT_EQ(hitpalette(55, 320), 0); }

TEST_F(Palette, TrianglesShowTheirDigitsClockwiseFromTheUpperRight) {
  // The triangles are numbered the other way round from the digits: 0 is the upper right with
  // digit 1, 1 the top with digit 6, and so on to 5, the lower right with digit 2.
  const int16_t digits[6] = {1, 6, 5, 4, 3, 2};
  for (int16_t k = 0; k < 6; ++k) EXPECT_EQ(palettedigit(k), digits[k]) << "triangle " << k;
  // A triangle number outside 0 to 5 gives 0, the value that also means no digit in a hit test.
  EXPECT_EQ(palettedigit(6), 0);
  EXPECT_EQ(palettedigit(-1), 0);
}

TEST_F(Palette, HitsGoToTheNearestCentroidUnlessAnOuterPointIsNearer) {
  // Hits are measured from the laid-out points, so this has to come before the cases. The centre,
  // 17 pixels from both the top and the bottom digit, goes to the top one.
  layout();
  EXPECT_EQ(palettecentrey, 320);
  EXPECT_EQ(palettehalfheight, 30);
  struct Case {
    const char* sentence;
    int16_t x, y, digit;
  } cases[] = {
      {"the centre goes to the upper of two equal centroids", 55, 320, 6},
      {"the upper right triangle", 55 + 15, 320 - 8, 1},
      {"the lower right triangle", 55 + 15, 320 + 8, 2},
      {"the bottom triangle", 55, 320 + 17, 3},
      {"the upper left triangle", 55 - 15, 320 - 8, 5},
      {"4 pixels below the top outer point is nearer to it", 55, 320 - 30, 0},
      {"the right corner is nearer to the outer points", 55 + 30, 320, 0},
      {"far from everything", 200, 320, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(hitpalette(c.x, c.y), c.digit) << c.sentence;
}

TEST_F(Palette, TheCurrentDigitIsDrawnInMagentaAndTheOthersInBlack) {
  headless::use();
  layout();
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 110, 400);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 110, 400};
  // White paint first, so that pixels the palette does not draw are not counted as black below.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // currentdigit is shared with other code, so it is put back directly after drawing, before any
  // check.
  const int16_t saved = currentdigit;
  currentdigit = 3;
  drawpalette(dc);
  currentdigit = saved;
  // Counts the pixels of exactly one colour. The right and lower bounds are not included, so the
  // two label areas do not overlap.
  auto count = [&](int x0, int y0, int x1, int y1, COLORREF colour) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += platformtest::pixel(dc, x, y) == colour;
    return n;
  };
  // Label of triangle 4 (digit 3) around (55, 312 + 17), of triangle 1 (digit 6) around (55, 312 - 17).
  EXPECT_GT(count(48, 325, 62, 345, 0xFF00FF), 2) << "digit 3 at the bottom in magenta";
  EXPECT_EQ(count(48, 290, 62, 312, 0xFF00FF), 0) << "digit 6 at the top not in magenta";
  EXPECT_GT(count(48, 290, 62, 312, 0x000000), 2) << "digit 6 in black";
  EXPECT_GT(count(44, 292, 46, 297, 0x999999), 0) << "the grey outline along the top edge (y 294)";
  // A bitmap can't be deleted while it is selected into a device context, so the old one goes back
  // first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  headless::reset();
}

}  // namespace
