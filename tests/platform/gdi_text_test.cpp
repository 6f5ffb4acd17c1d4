// Fonts and text: metric-compatible faces, cell heights, alignment, background modes, Windows-1252.
#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/platform/gdi_testsupport.h"

namespace {

// Puts the arguments the tests vary first and fixes the rest. A positive height is the cell height
// and a negative one the em; escapement is in tenths of a degree, and width 0 keeps the natural
// proportions. The caller deletes the font after deselecting it.
HFONT font(int height, const char* face, int escapement = 0, int width = 0) {
  return CreateFontA(height, width, escapement, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face);
}

// What a face name draws, as pixels, so that two names can be compared.
std::vector<COLORREF> drawn(const char* face) {
  // The size, text and position are fixed, so two results differ only through the face. The pixels
  // are stored row by row.
  MemorySurface s(160, 40);
  HFONT f = font(-24, face);
  HGDIOBJ old = SelectObject(s.dc, f);
  TextOutA(s.dc, 2, 2, "Rag 0123", 8);
  // The font has to leave the device context before it is deleted, so the previous one goes back
  // first. The other tests follow the same order.
  SelectObject(s.dc, old);
  DeleteObject(f);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 160; ++x) pixels.push_back(s.at(x, y));
  return pixels;
}

TEST(GdiText, WindowsFaceNamesFindTheirMetricCompatibleFaces) {
  // Whatever else the machine prefers for these names (other font packages map Helvetica
  // elsewhere), they draw exactly as the Liberation faces do.
  const std::pair<const char*, const char*> faces[] = {{"Arial", "Liberation Sans"},
                                                       {"Helvetica", "Liberation Sans"},
                                                       {"Times New Roman", "Liberation Serif"},
                                                       {"times new roman", "Liberation Serif"}};
  for (auto [asked, expected] : faces) EXPECT_TRUE(drawn(asked) == drawn(expected)) << asked;
  // Without this, a fallback that drew every name with one font would pass the loop above.
  EXPECT_FALSE(drawn("Arial") == drawn("Liberation Serif"));
  // Metric compatibility shows through the calls: Arial's digits are 0.556 em wide.
  MemorySurface s(10, 10);
  // With an em of 100 pixels, ten digits of 0.556 em should measure 556.
  HFONT f = font(-100, "Arial");
  HGDIOBJ old = SelectObject(s.dc, f);
  SIZE size{};
  EXPECT_TRUE(GetTextExtentPoint32A(s.dc, "0123456789", 10, &size));
  EXPECT_NEAR(size.cx, 556, 5);
  SelectObject(s.dc, old);
  DeleteObject(f);
}

TEST(GdiText, HeightSelectsTheCellOrTheEm) {
  MemorySurface s(10, 10);
  struct Case {
    int height;
    int cell;
  };
  // Arial's cell is 1.117 em.
  for (Case c : {Case{22, 22}, Case{31, 31}, Case{-20, 22}, Case{-11, 12}, Case{-100, 112}}) {
    // Positive heights come back unchanged as the cell. Negative ones are scaled: 20 * 1.117 =
    // 22.3 gives 22, and 100 * 1.117 = 111.7 gives 112.
    HFONT f = font(c.height, "Arial");
    HGDIOBJ old = SelectObject(s.dc, f);
    TEXTMETRICA tm{};
    SIZE size{};
    EXPECT_TRUE(GetTextMetricsA(s.dc, &tm));
    EXPECT_TRUE(GetTextExtentPoint32A(s.dc, "A", 1, &size));
    EXPECT_EQ(tm.tmHeight, c.cell) << c.height;
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_EQ(size.cy, c.cell);
    SelectObject(s.dc, old);
    DeleteObject(f);
  }
}

TEST(GdiText, WidthNarrowsTheFont) {
  MemorySurface s(10, 10);
  HFONT wide = font(31, "Times New Roman");
  HFONT narrow = font(31, "Times New Roman", 0, 10);
  SIZE a{}, b{};
  HGDIOBJ old = SelectObject(s.dc, wide);
  GetTextExtentPoint32A(s.dc, "abcdefgh", 8, &a);
  // The returned handle is wide, which is not needed: old, saved at the first selection, is what
  // must go back before both fonts are deleted.
  SelectObject(s.dc, narrow);
  GetTextExtentPoint32A(s.dc, "abcdefgh", 8, &b);
  TEXTMETRICA tm{};
  GetTextMetricsA(s.dc, &tm);
  EXPECT_EQ(tm.tmAveCharWidth, 10);
  EXPECT_LT(b.cx, a.cx);
  EXPECT_EQ(b.cy, 31) << "the height stays";
  SelectObject(s.dc, old);
  DeleteObject(wide);
  DeleteObject(narrow);
}

TEST(GdiText, WidthIsTheAverageOfTheLowerCaseLetters) {
  // Windows scales a font to the weighted mean of a..z and the space: 0.441 em for Arial,
  // 0.401 em for Times New Roman. Asking for that width keeps the natural proportions.
  struct Case {
    const char* face;
    int height, width;
    const char* text;
    int extent;
  };
  MemorySurface s(10, 10);
  // Asking for 44 where the natural average is 44.1 scales 556 to about 554, and 88 doubles that
  // to 1108. For the single digit the em is 22 / 1.117 = 19.7 and its natural average 8.7, so
  // width 11 stretches the 5 from 10.9 to about 13.9.
  for (Case c : {Case{"Arial", -100, 44, "0123456789", 554}, Case{"Times New Roman", -100, 40, "0123456789", 499},
                 Case{"Arial", 22, 11, "5", 14}, Case{"Arial", -100, 88, "0123456789", 1108}}) {
    HFONT f = font(c.height, c.face, 0, c.width);
    HGDIOBJ old = SelectObject(s.dc, f);
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32A(s.dc, c.text, int(strlen(c.text)), &size));
    // The tolerance grows with the text: 1 pixel for an extent of 14, 6 for 554 and 12 for 1108.
    EXPECT_NEAR(size.cx, c.extent, 1 + c.extent / 100) << c.face << " " << c.width;
    SelectObject(s.dc, old);
    DeleteObject(f);
  }
}

TEST(GdiText, AFontMadePerDigitDrawsLikeTheFirstOneAfterItIsGone) {
  // The painters make and delete a font for every digit; later fonts must not depend on the first.
  auto draw = [](const char* face, int escapement) {
    MemorySurface s(60, 60);
    HFONT f = font(22, face, escapement, 11);
    HGDIOBJ old = SelectObject(s.dc, f);
    SetBkMode(s.dc, TRANSPARENT);
    TextOutA(s.dc, 20, 20, "5", 1);
    SelectObject(s.dc, old);
    DeleteObject(f);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) pixels.push_back(s.at(x, y));
    return pixels;
  };
  for (int escapement : {0, 450}) {
    const auto first = draw("Arial", escapement);
    // Creates 70 fonts with heights 10 to 79 and deletes each at once, between the first drawing
    // and its repeat.
    for (int i = 0; i < 70; ++i) DeleteObject(font(10 + i, "Arial"));  // other fonts come and go
    // The different case is deliberate: the face must be found whatever the case, and the pixels
    // must match exactly. The next line shows that the comparison can tell faces apart.
    EXPECT_EQ(draw("arial", escapement), first) << escapement;
    EXPECT_NE(draw("Times New Roman", escapement), first) << escapement;
  }
  HFONT f = font(22, "arial", 0, 11);
  LOGFONTA log{};
  EXPECT_EQ(GetObjectA(f, sizeof log, &log), int(sizeof log));
  // Matching ignores case, but the name read back keeps the spelling it was created with, even
  // after "Arial" fonts of the same size.
  EXPECT_STREQ(log.lfFaceName, "arial") << "each font keeps what it was made with";
  DeleteObject(f);
}

TEST(GdiText, CentredTextSitsOnItsPointWithItsCellOpaque) {
  MemorySurface s(200, 60);
  HFONT f = font(22, "Arial");
  HGDIOBJ old = SelectObject(s.dc, f);
  SIZE size{};
  GetTextExtentPoint32A(s.dc, "88", 2, &size);
  SetTextAlign(s.dc, TA_CENTER | TA_TOP);
  SetBkColor(s.dc, green);
  SetTextColor(s.dc, blue);
  EXPECT_TRUE(TextOutA(s.dc, 100, 10, "88", 2));
  // Integer division puts the odd pixel on the right: a width of 25 would give left 88 and right
  // 113.
  const int left = 100 - size.cx / 2;
  // The background mode is still OPAQUE, so the green cell counts as ink and the box is the whole
  // cell, not just the digits.
  RECT box = s.inkbox();
  EXPECT_EQ(box.left, left);
  EXPECT_EQ(box.right, left + size.cx);
  EXPECT_EQ(box.top, 10);
  EXPECT_EQ(box.bottom, 10 + size.cy);
  EXPECT_EQ(s.at(left, 10), green);
  EXPECT_EQ(s.at(left + size.cx - 1, 10 + size.cy - 1), green);
  int inked = 0;
  for (int y = 10; y < 10 + size.cy; ++y)
    for (int x = left; x < left + size.cx; ++x)
      if (s.at(x, y) != green) ++inked;
  EXPECT_GT(inked, 40) << "the digits are drawn over the background";
  SelectObject(s.dc, old);
  DeleteObject(f);
}

TEST(GdiText, TransparentTextLeavesTheBackgroundAndIsCentredAroundItsPoint) {
  MemorySurface s(200, 60);
  HFONT f = font(30, "Arial");
  HGDIOBJ old = SelectObject(s.dc, f);
  SetBkMode(s.dc, TRANSPARENT);
  SetTextAlign(s.dc, TA_CENTER);
  SetTextColor(s.dc, black);
  // The string reads the same from both sides, so the middle of its ink should match the middle of
  // its cell. Only glyph pixels count in transparent mode, hence the tolerance.
  TextOutA(s.dc, 100, 5, "HIH", 3);
  RECT box = s.inkbox();
  EXPECT_NEAR((box.left + box.right) / 2.0, 100, 1.5);
  EXPECT_GE(box.top, 5);
  EXPECT_EQ(s.at(100, 2), white);
  SelectObject(s.dc, old);
  DeleteObject(f);
}

TEST(GdiText, AlignmentsMoveTheTextAroundItsPoint) {
  // One font serves every surface in the loop, so each pass deselects it and it is deleted after
  // the last.
  HFONT f = font(20, "Arial");
  struct Case {
    UINT align;
    bool leftofpoint, abovepoint;
  };
  for (Case c : {Case{TA_LEFT | TA_TOP, false, false}, Case{TA_RIGHT | TA_TOP, true, false},
                 Case{TA_LEFT | TA_BOTTOM, false, true}, Case{TA_LEFT | TA_BASELINE, false, true}}) {
    MemorySurface s(200, 100);
    HGDIOBJ old = SelectObject(s.dc, f);
    SetBkMode(s.dc, TRANSPARENT);
    SetTextAlign(s.dc, c.align);
    // Neither letter goes below the baseline, so baseline alignment, like bottom alignment, puts
    // the ink above y = 50.
    TextOutA(s.dc, 100, 50, "Hx", 2);
    RECT box = s.inkbox();
    // Each comparison must equal its flag, so text on the wrong side fails either way. The limits
    // allow one pixel of spill across the point.
    EXPECT_EQ(box.right <= 101, c.leftofpoint) << c.align;
    EXPECT_EQ(box.left >= 99, !c.leftofpoint) << c.align;
    EXPECT_EQ(box.bottom <= 51, c.abovepoint) << c.align;
    EXPECT_EQ(box.top >= 50, !c.abovepoint) << c.align;
    SelectObject(s.dc, old);
  }
  DeleteObject(f);
}

TEST(GdiText, Windows1252BytesBecomeTheirCharacters) {
  // "\xE8" is e grave and "\xAE" the registered sign; "\x80" is the euro sign.
  MemorySurface s(10, 10);
  HFONT f = font(40, "Times New Roman");
  HGDIOBJ old = SelectObject(s.dc, f);
  SIZE e{}, egrave{}, euro{}, reg{};
  GetTextExtentPoint32A(s.dc, "e", 1, &e);
  GetTextExtentPoint32A(s.dc, "\xE8", 1, &egrave);
  GetTextExtentPoint32A(s.dc, "\x80", 1, &euro);
  GetTextExtentPoint32A(s.dc, "\xAE", 1, &reg);
  EXPECT_EQ(egrave.cx, e.cx) << "an accented letter is as wide as its letter";
  EXPECT_GT(euro.cx, 0);
  EXPECT_GT(reg.cx, e.cx);
  MemorySurface page(100, 60);
  // The same font is now selected in a second device context, and later in a third. All three get
  // old back before the font is deleted.
  SelectObject(page.dc, f);
  SetBkMode(page.dc, TRANSPARENT);
  TextOutA(page.dc, 10, 5, "\xE8", 1);
  RECT box = page.inkbox();
  MemorySurface plain(100, 60);
  SelectObject(plain.dc, f);
  SetBkMode(plain.dc, TRANSPARENT);
  TextOutA(plain.dc, 10, 5, "e", 1);
  // Both letters are drawn at the same place in the same font, so a smaller top can come only from
  // the accent.
  EXPECT_LT(box.top, plain.inkbox().top) << "the grave accent rises above the e";
  SelectObject(page.dc, old);
  SelectObject(plain.dc, old);
  SelectObject(s.dc, old);
  DeleteObject(f);
}

TEST(GdiText, EscapementTurnsTheText) {
  MemorySurface s(200, 200);
  // 900 tenths of a degree is a quarter turn counter-clockwise, so the text climbs from (100,
  // 150).
  HFONT f = font(20, "Arial", 900);
  HGDIOBJ old = SelectObject(s.dc, f);
  SetBkMode(s.dc, TRANSPARENT);
  TextOutA(s.dc, 100, 150, "HHHHHH", 6);
  RECT box = s.inkbox();
  EXPECT_GT(box.bottom - box.top, 2 * (box.right - box.left)) << "upward text is tall and narrow";
  // Bottom is one past the last inked row, so 151 still means that no ink lies below the starting
  // point.
  EXPECT_LE(box.bottom, 151);
  SelectObject(s.dc, old);
  DeleteObject(f);
}

TEST(GdiText, DefaultGuiFontWritesSmallText) {
  MemorySurface s(10, 10);
  // A stock font belongs to the system, so there is nothing to delete here.
  SelectObject(s.dc, GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICA tm{};
  EXPECT_TRUE(GetTextMetricsA(s.dc, &tm));
  EXPECT_GE(tm.tmHeight, 12);
  EXPECT_LE(tm.tmHeight, 14);
}

}  // namespace

namespace {

TEST(GdiText, AHugeFontIsDrawnClippedWithoutRunningAway) {
  MemorySurface s(40, 40);
  for (int height : {5000, 15000}) {
    HFONT f = font(height, "Arial");
    HGDIOBJ old = SelectObject(s.dc, f);
    SetBkColor(s.dc, green);
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32A(s.dc, "O", 1, &size));
    EXPECT_EQ(size.cy, height);
    // Half the extent is subtracted on each axis, so the middle of the cell lands on (20, 20) and
    // most of the glyph lies far outside the surface.
    EXPECT_TRUE(TextOutA(s.dc, 20 - size.cx / 2, 20 - height / 2, "O", 1)) << height;
    // The middle of an O is a hole, so green there shows that the opaque cell was painted even at
    // this size.
    EXPECT_EQ(s.at(20, 20), green) << "the middle of the cell, inside the O";
    SelectObject(s.dc, old);
    DeleteObject(f);
  }
}

// The current position once went unchecked into the glyph sums and the advance.
TEST(GdiText, TheCurrentPositionIsBoundedLikeAnyCoordinate) {
  MemorySurface s(40, 40);
  HFONT f = font(-12, "Arial");
  HGDIOBJ old = SelectObject(s.dc, f);
  // From here on TextOutA starts at the current position and, when it succeeds, moves that
  // position past the text.
  SetTextAlign(s.dc, TA_UPDATECP);
  POINT at{};
  MoveToEx(s.dc, INT32_MAX - 2, 10, nullptr);
  EXPECT_FALSE(TextOutA(s.dc, 0, 0, "x", 1)) << "a far position is refused";
  ASSERT_TRUE(GetCurrentPositionEx(s.dc, &at));
  // A refused call must leave the position where it was.
  EXPECT_EQ(at.x, INT32_MAX - 2);
  const int edge = 1 << 27;
  // Ten pixels remain before the edge, far fewer than a thousand letters need, so the end position
  // has to be cut to exactly 1 << 27.
  MoveToEx(s.dc, edge - 10, 10, nullptr);
  const std::string text(1000, 'W');
  EXPECT_TRUE(TextOutA(s.dc, 0, 0, text.c_str(), int(text.size())));
  ASSERT_TRUE(GetCurrentPositionEx(s.dc, &at));
  EXPECT_EQ(at.x, edge) << "the advance stops at the edge of the range";
  // The position now lies on the edge itself, which still counts as in range. The x and y given
  // here would be refused if they were used.
  EXPECT_TRUE(TextOutA(s.dc, INT32_MAX, INT32_MAX, "x", 1)) << "x and y are not used";
  MoveToEx(s.dc, 2, 2, nullptr);
  EXPECT_TRUE(TextOutA(s.dc, INT32_MAX, INT32_MAX, "WW", 2));
  ASSERT_TRUE(GetCurrentPositionEx(s.dc, &at));
  EXPECT_GT(at.x, 2);
  // Two letters starting at x = 2 should end within the surface, which shows that ordinary
  // advances are not cut.
  EXPECT_LT(at.x, 40);
  SelectObject(s.dc, old);
  DeleteObject(f);
}

}  // namespace
