// Pictures of windows from the headless backend: shapes, controls' looks, PNG files.
#include <cstdio>
#include <fstream>

#include "tests/platform/user_testsupport.h"

using CaptureTest = HeadlessTest;

namespace {

// Pixels close to a colour (text is smoothed, so its ink is not one exact colour).
int countcolour(HWND top, const RECT& r, COLORREF c) {
  int w = 0, h = 0;
  // The call also sets w and h. The index is y * w + x with no range check, so the rectangle must
  // lie within the window.
  std::vector<uint32_t> p = headless::pixels(top, &w, &h);
  auto near = [](int a, int b) { return std::abs(a - b) <= 40; };
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      uint32_t v = p[size_t(y) * size_t(w) + size_t(x)];
      // The pixel holds red in its high bits, a COLORREF holds it in the lowest byte, so the
      // channels are compared one by one. For black, a pixel counts when each channel is 40 or
      // less.
      n += near(int(v >> 16) & 255, GetRValue(c)) && near(int(v >> 8) & 255, GetGValue(c)) &&
           near(int(v) & 255, GetBValue(c));
    }
  }
  return n;
}

// A child's rectangle in its top-level's window coordinates.
RECT inwindow(HWND top, HWND child) {
  RECT t, c;
  GetWindowRect(top, &t);
  GetWindowRect(child, &c);
  // Both rectangles are in screen coordinates, so subtracting the top-level's corner makes the
  // result independent of where the window stands.
  return RECT{c.left - t.left, c.top - t.top, c.right - t.left, c.bottom - t.top};
}

// Looks at the green channel alone, which is enough for grey and black ink. An empty rectangle
// gives 255.
int darkest(HWND top, const RECT& r) {
  int w = 0, h = 0;
  std::vector<uint32_t> p = headless::pixels(top, &w, &h);
  int low = 255;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) low = std::min(low, int(p[size_t(y) * size_t(w) + size_t(x)] >> 8) & 255);
  return low;
}

}  // namespace

TEST_F(CaptureTest, OutsideTheShapeIsNotPartOfThePicture) {
  HWND h = mainwindow(0, 0, 200, 150);
  // The window owns the region after this call, so the test does not delete it.
  SetWindowRgn(h, CreateRectRgn(0, 0, 100, 150), TRUE);
  headless::pump();
  EXPECT_EQ(headless::pixel(h, 50, 100), RGB(255, 255, 255));
  EXPECT_EQ(headless::pixel(h, 150, 100), CLR_INVALID);
  int w = 0, hh = 0;
  std::vector<uint32_t> p = headless::pixels(h, &w, &hh);
  EXPECT_EQ(w, 200);
  // The picture array has no invalid value: a pixel outside the shape reads as opaque black there,
  // while the single pixel call answers CLR_INVALID.
  EXPECT_EQ(p[size_t(100) * 200 + 150], 0xFF000000u);
}

TEST_F(CaptureTest, ButtonCaptionGreysWhenDisabledAndBorderIsDrawn) {
  HWND h = mainwindow(0, 0, 300, 200);
  HWND b = child(h, "button", "WWWW", 1, 20, 20, 80, 30, WS_BORDER);
  headless::pump();
  RECT r = inwindow(h, b);
  // Three pixels come off each side, so the black border cannot be counted as caption ink or taken
  // for the darkest pixel.
  RECT inner{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
  EXPECT_GT(countcolour(h, inner, GetSysColor(COLOR_BTNTEXT)), 20);
  EXPECT_LT(darkest(h, inner), 40);
  EXPECT_EQ(headless::pixel(h, r.left, r.top + 10), RGB(0, 0, 0));  // WS_BORDER
  EnableWindow(b, FALSE);
  headless::pump();
  EXPECT_GT(countcolour(h, inner, GetSysColor(COLOR_GRAYTEXT)), 20);
  // The count of grey alone would not show that the black caption is gone; no pixel as dark as 100
  // may remain.
  EXPECT_GT(darkest(h, inner), 100);
}

TEST_F(CaptureTest, StaticRepaintsItsNewText) {
  HWND h = mainwindow(0, 0, 300, 200);
  HWND s = child(h, "static", "", 1, 20, 20, 120, 20, SS_CENTER);
  SendMessageA(s, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
  headless::pump();
  RECT r = inwindow(h, s);
  // The empty label has no dark pixel, so whatever is counted after the text changes must come
  // from the new text.
  EXPECT_EQ(countcolour(h, r, 0), 0);
  SetWindowTextA(s, "Hello");
  headless::pump();
  EXPECT_GT(countcolour(h, r, 0), 10);
}

TEST_F(CaptureTest, SavesAWindowAsPng) {
  HWND h = mainwindow(0, 0, 120, 90);
  std::string path = "capture_test.png";
  ASSERT_TRUE(headless::savepng(h, path));
  std::ifstream in(path, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  // A PNG file begins with the byte 0x89 and the letters follow it, hence the step of one.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  std::remove(path.c_str());
  EXPECT_FALSE(headless::savepng(nullptr, path));
}

TEST_F(CaptureTest, ButtonLooksPressedWhileHeld) {
  HWND h = mainwindow(0, 0, 300, 200);
  HWND b = child(h, "button", "Go", 1, 20, 20, 80, 30, WS_BORDER);
  headless::pump();
  RECT r = inwindow(h, b);
  // The border takes the outermost pixel, so the light or dark edge that shows the button's state
  // is looked for one pixel further in.
  EXPECT_EQ(headless::pixel(h, r.left + 1, r.top + 1), GetSysColor(COLOR_BTNHIGHLIGHT));
  // The button is 80 by 30, so (40, 15) is its middle.
  POINT p = at(b, 40, 15);
  headless::mousedown(p.x, p.y);
  headless::pump();
  EXPECT_EQ(headless::pixel(h, r.left + 1, r.top + 1), GetSysColor(COLOR_BTNSHADOW));
  headless::mouseup(p.x, p.y);
  headless::pump();
  EXPECT_EQ(headless::pixel(h, r.left + 1, r.top + 1), GetSysColor(COLOR_BTNHIGHLIGHT));
  // Holding and releasing the mouse also moved the focus to the button, which the next check needs
  // to show that no focus mark appears.
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(headless::pixel(h, r.left + 4, r.top + 4), GetSysColor(COLOR_BTNFACE)) << "no focus mark outside boxes";
}

namespace {

// Copies the rectangle row by row, so two crops are equal just when their sizes and pixels match,
// wherever the controls stand in the window.
std::vector<uint32_t> crop(HWND top, const RECT& r) {
  int w = 0, h = 0;
  std::vector<uint32_t> p = headless::pixels(top, &w, &h), out;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) out.push_back(p[size_t(y) * size_t(w) + size_t(x)]);
  return out;
}

}  // namespace

TEST_F(CaptureTest, ButtonsWithoutAFontWriteInTheBoldSystemFontAndControlsGivenAFontUseIt) {
  HWND h = mainwindow(0, 0, 400, 300);
  auto font = [](HWND c, int stock) {
    SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(stock)), TRUE);
  };
  // The controls share one text and one size, so their pictures can differ only by how they are
  // drawn. This button and the first label are never sent WM_SETFONT and show the default.
  HWND plain = child(h, "button", "Wg", 1, 10, 10, 80, 30);
  HWND system = child(h, "button", "Wg", 2, 10, 50, 80, 30);
  HWND gui = child(h, "button", "Wg", 3, 10, 90, 80, 30);
  HWND label = child(h, "static", "Wg", 4, 110, 10, 80, 30);
  HWND guilabel = child(h, "static", "Wg", 5, 110, 50, 80, 30);
  HWND boldlabel = child(h, "static", "Wg", 6, 110, 90, 80, 30);
  font(system, SYSTEM_FONT);
  font(gui, DEFAULT_GUI_FONT);
  font(guilabel, DEFAULT_GUI_FONT);
  font(boldlabel, SYSTEM_FONT);
  headless::pump();
  auto picture = [&](HWND c) { return crop(h, inwindow(h, c)); };
  // Comparing inside EXPECT_TRUE keeps a failure to its message; EXPECT_EQ would print from
  // vectors of 2400 pixels.
  EXPECT_TRUE(picture(plain) == picture(system)) << "a button without a font writes in the system font";
  EXPECT_FALSE(picture(gui) == picture(system)) << "a button given a font uses it";
  EXPECT_GT(countcolour(h, inwindow(h, plain), 0), countcolour(h, inwindow(h, gui), 0)) << "the system font is bold";
  EXPECT_TRUE(picture(label) == picture(guilabel)) << "labels keep the GUI font";
  EXPECT_FALSE(picture(boldlabel) == picture(guilabel)) << "a label given a font uses it";
}

TEST_F(CaptureTest, SystemColourBrushesFillWithTheirColour) {
  // COLOR_INFOBK + 1 is 25, a gap in the system colour numbers, and 63 lies beyond their end. Both
  // must be refused.
  struct Case {
    int index;
    COLORREF expected;  // CLR_INVALID: nothing is filled
  } cases[] = {{COLOR_BTNFACE, GetSysColor(COLOR_BTNFACE)},
               {COLOR_HIGHLIGHT, GetSysColor(COLOR_HIGHLIGHT)},
               {COLOR_INFOBK, GetSysColor(COLOR_INFOBK)},
               {COLOR_INFOBK + 1, CLR_INVALID},
               {63, CLR_INVALID}};
  for (const Case& c : cases) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 20, 20);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Right and bottom edges are exclusive: the rectangle covers 2 to 9 and the region below 12 to
    // 17, so pixel 11 lies in neither and must stay white.
    RECT all{0, 0, 20, 20}, part{2, 2, 10, 10};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Windows accepts a system colour index plus one in place of a brush handle; the one added
    // keeps index 0 apart from a null brush.
    HBRUSH brush = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(c.index + 1));
    EXPECT_EQ(FillRect(dc, &part, brush), c.expected == CLR_INVALID ? 0 : 1) << c.index;
    HRGN region = CreateRectRgn(12, 12, 18, 18);
    EXPECT_EQ(FillRgn(dc, region, brush), c.expected == CLR_INVALID ? FALSE : TRUE) << c.index;
    // A refused brush must leave the white from the first fill untouched.
    COLORREF filled = c.expected == CLR_INVALID ? RGB(255, 255, 255) : c.expected;
    EXPECT_EQ(platformtest::pixel(dc, 5, 5), filled) << c.index;
    EXPECT_EQ(platformtest::pixel(dc, 15, 15), filled) << c.index;
    EXPECT_EQ(platformtest::pixel(dc, 11, 11), RGB(255, 255, 255)) << c.index;
    DeleteObject(region);
    // The bitmap is taken out of the device context before it is deleted, and the context goes
    // last.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
}
