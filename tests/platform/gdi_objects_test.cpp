// Device contexts and objects: defaults, selection, deletion, bitmaps and copies.
#include "platform/gdi/gdiinternal.h"
#include "platform/handles.h"
#include "tests/platform/gdi_testsupport.h"

namespace {

// Exercises device contexts and the objects selected into them: their defaults, the handle that
// each selection gives back, and deletion that waits while an object is still in use. Handle
// counts taken before and after show that nothing is left behind. Further tests draw through a DC
// laid over a cairo surface and check block copies, with and without scaling, against single
// pixels worked out from a source of four coloured quadrants. Most tests build on a memory surface
// and put back or delete what they selected.
TEST(GdiObjects, NewDcHoldsTheDefaults) {
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetBkColor(dc), white);
  EXPECT_EQ(GetTextColor(dc), black);
  EXPECT_EQ(GetTextAlign(dc), UINT(TA_LEFT | TA_TOP));
  EXPECT_EQ(GetPolyFillMode(dc), ALTERNATE);
  EXPECT_EQ(GetStretchBltMode(dc), BLACKONWHITE);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  BITMAP bm{};
  EXPECT_EQ(GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmHeight, 1);
  EXPECT_TRUE(DeleteDC(dc));
}

TEST(GdiObjects, SelectObjectReturnsWhatItDisplaced) {
  MemorySurface s(10, 10);
  HPEN pen = CreatePen(PS_SOLID, 1, red);
  HBRUSH brush = CreateSolidBrush(green);
  HFONT font = CreateFontA(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  HBITMAP other = CreateCompatibleBitmap(s.dc, 4, 4);
  EXPECT_EQ(SelectObject(s.dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(s.dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(s.dc, font), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(SelectObject(s.dc, other), s.bitmap);
  // The second round returns the objects made above and at the same time frees them from the DC,
  // so that the deletions at the end take effect at once.
  EXPECT_EQ(SelectObject(s.dc, GetStockObject(WHITE_PEN)), pen);
  EXPECT_EQ(SelectObject(s.dc, GetStockObject(NULL_BRUSH)), brush);
  EXPECT_EQ(SelectObject(s.dc, GetStockObject(DEFAULT_GUI_FONT)), font);
  EXPECT_EQ(SelectObject(s.dc, s.bitmap), other);
  for (HGDIOBJ o : {HGDIOBJ(pen), HGDIOBJ(brush), HGDIOBJ(font), HGDIOBJ(other)}) EXPECT_TRUE(DeleteObject(o));
}

// Stock objects are made on first use; make them before counting handles.
void makestockobjects() { DeleteDC(CreateCompatibleDC(nullptr)); }

TEST(GdiObjects, DeletingASelectedObjectWaitsUntilItIsDeselected) {
  makestockobjects();
  // Counted after the stock pens exist and before the test makes its own, so the count must be the
  // same again at the end.
  size_t pens = handlecount(HandleKind::pen);
  MemorySurface s(10, 10);
  HPEN pen = CreatePen(PS_SOLID, 1, red);
  HGDIOBJ old = SelectObject(s.dc, pen);
  // Reports success although the pen lives on until it is deselected.
  EXPECT_TRUE(DeleteObject(pen));
  MoveToEx(s.dc, 0, 5, nullptr);
  LineTo(s.dc, 10, 5);
  EXPECT_EQ(s.at(3, 5), red) << "the pen still draws while selected";
  EXPECT_EQ(SelectObject(s.dc, old), HGDIOBJ(pen));
  EXPECT_EQ(GetObjectType(pen), 0u) << "gone once deselected";
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(handlecount(HandleKind::pen), pens);
}

TEST(GdiObjects, DeletingADcReleasesObjectsDeletedWhileSelected) {
  makestockobjects();
  size_t brushes = handlecount(HandleKind::brush), bitmaps = handlecount(HandleKind::bitmap);
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH brush = CreateSolidBrush(red);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
  SelectObject(dc, brush);
  SelectObject(dc, bitmap);
  DeleteObject(brush);
  DeleteObject(bitmap);
  // The DC still holds the brush, so the handle keeps its type after DeleteObject.
  EXPECT_EQ(GetObjectType(brush), DWORD(OBJ_BRUSH));
  // Nothing was selected back, so deleting the DC is what lets go of both objects and completes
  // their deletion.
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(GetObjectType(brush), 0u);
  EXPECT_EQ(GetObjectType(bitmap), 0u);
  EXPECT_EQ(handlecount(HandleKind::brush), brushes);
  EXPECT_EQ(handlecount(HandleKind::bitmap), bitmaps);
}

TEST(GdiObjects, StockObjectsSurviveDeletion) {
  for (int index :
       {WHITE_BRUSH, LTGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, BLACK_PEN, NULL_PEN, SYSTEM_FONT, DEFAULT_GUI_FONT}) {
    HGDIOBJ stock = GetStockObject(index);
    ASSERT_NE(stock, nullptr) << index;
    // Deleting a stock object succeeds without effect, so a caller need not know whether a brush
    // or pen is its own.
    EXPECT_TRUE(DeleteObject(stock));
    EXPECT_EQ(GetStockObject(index), stock);
    EXPECT_NE(GetObjectType(stock), 0u) << index;
  }
  LOGBRUSH lb{};
  ASSERT_EQ(GetObjectA(GetStockObject(LTGRAY_BRUSH), sizeof lb, &lb), int(sizeof lb));
  EXPECT_EQ(lb.lbColor, 0xC0C0C0u);
  EXPECT_EQ(GetStockObject(9), nullptr) << "no stock object of that index";
}

TEST(GdiObjects, ABitmapLivesInOneDcAtATime) {
  MemorySurface s(4, 4);
  HDC other = CreateCompatibleDC(nullptr);
  // The bitmap is already selected in the DC of s, and the refusal is a null result.
  EXPECT_EQ(SelectObject(other, s.bitmap), nullptr);
  EXPECT_TRUE(DeleteDC(other));
}

TEST(GdiObjects, GetObjectGivesTheBitmapSize) {
  MemorySurface s(4, 4);
  HBITMAP b = CreateCompatibleBitmap(s.dc, 123, 45);
  BITMAP bm{};
  // Without a buffer the call returns the size that a buffer would need.
  EXPECT_EQ(GetObjectA(b, 0, nullptr), int(sizeof bm));
  EXPECT_EQ(GetObjectA(b, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 123);
  EXPECT_EQ(bm.bmHeight, 45);
  DeleteObject(b);
}

TEST(GdiObjects, DeviceCapsComeFromTheScreen) {
  MemorySurface s(4, 4);
  // The screen record is shared by reference, so it is copied here and put back at the end;
  // otherwise later tests would see 1280 x 1024.
  GdiScreen saved = gdi_screen();
  gdi_screen().width = 1280;
  gdi_screen().height = 1024;
  EXPECT_EQ(GetDeviceCaps(s.dc, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(s.dc, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(s.dc, HORZRES), 1280);
  EXPECT_EQ(GetDeviceCaps(s.dc, VERTRES), 1024);
  gdi_screen() = saved;
}

TEST(GdiObjects, SurfaceDcDrawsWithItsOriginAndClip) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 50, 50);
  cairo_rectangle_int_t box{10, 10, 20, 20};
  cairo_region_t* clip = cairo_region_create_rectangle(&box);
  // Device coordinates are surface coordinates minus 5. The clip covers surface pixels 10 to 29,
  // which are device pixels 5 to 24, so 24 is painted and 25 is not.
  HDC dc = gdi_createsurfacedc(surface, 5, 5, clip);
  // The DC is still used after this, so it must not depend on the caller's reference to the
  // region.
  cairo_region_destroy(clip);
  RECT all{-100, -100, 100, 100};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(platformtest::pixel(dc, 5, 5), white) << "device (5, 5) is surface (10, 10)";
  // The new surface starts as zeros, so a pixel that was never painted reads as black.
  EXPECT_EQ(platformtest::pixel(dc, 4, 5), black) << "outside the clip nothing is drawn";
  EXPECT_EQ(platformtest::pixel(dc, 24, 24), white);
  EXPECT_EQ(platformtest::pixel(dc, 25, 24), black);
  EXPECT_FALSE(DeleteDC(dc)) << "a window's DC is not a memory DC";
  // A window's surface replaced under its DC: the DC follows with its objects.
  HBRUSH brush = CreateSolidBrush(red);
  SelectObject(dc, brush);
  cairo_surface_t* bigger = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 80, 80);
  EXPECT_TRUE(gdi_retargetsurfacedc(dc, bigger, 0, 0, nullptr));
  // This rectangle lies outside the old 50 x 50 surface and the old clip, so red at (65, 65) shows
  // that both were replaced and that the brush was kept.
  Rectangle(dc, 60, 60, 70, 70);
  EXPECT_EQ(platformtest::pixel(dc, 65, 65), red);
  EXPECT_EQ(platformtest::surfacewidth(dc), 80);
  // The DC goes before the brush it holds and the surface it draws on; the test releases the
  // surfaces itself.
  gdi_destroysurfacedc(dc);
  DeleteObject(brush);
  cairo_surface_destroy(bigger);
  cairo_surface_destroy(surface);
}

struct BlitSurfaces {
  MemorySurface source{40, 30};
  BlitSurfaces() {
    // Four quadrants: red, green / blue, black.
    auto fill = [&](int l, int t, int r, int b, COLORREF c) {
      // The right and bottom edges are exclusive, so the quadrants meet at column 20 and row 15
      // without overlapping.
      RECT rc{l, t, r, b};
      HBRUSH brush = CreateSolidBrush(c);
      FillRect(source.dc, &rc, brush);
      DeleteObject(brush);
    };
    fill(0, 0, 20, 15, red);
    fill(20, 0, 40, 15, green);
    fill(0, 15, 20, 30, blue);
    fill(20, 15, 40, 30, black);
  }
};

TEST(GdiCopies, BitBltCopiesTheBlockAndClipsIt) {
  BlitSurfaces b;
  MemorySurface dest(30, 30);
  // Destination x is source x minus 5 and the rows coincide, so the colour edges at source (20,
  // 15) appear at (15, 15). The requested 40 x 30 block is larger than what is left of either
  // surface and has to be cut.
  EXPECT_TRUE(BitBlt(dest.dc, 10, 10, 40, 30, b.source.dc, 15, 10, SRCCOPY));
  const std::vector<PixelFact> facts = {{9, 10, white},  {10, 10, red},   {14, 10, red},
                                        {15, 10, green}, {10, 14, red},   {10, 15, blue},
                                        {15, 15, black}, {29, 29, black}, {10, 9, white}};
  for (const PixelFact& f : facts) EXPECT_EQ(dest.at(f.x, f.y), f.colour) << describe(f);
}

TEST(GdiCopies, BitBltWithinOneSurfaceReadsBeforeWriting) {
  BlitSurfaces b;
  // Source and destination overlap. Copying left to right in place would overwrite column 20 with
  // red before it is read for column 25, which has to turn green.
  EXPECT_TRUE(BitBlt(b.source.dc, 5, 0, 35, 30, b.source.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(b.source.at(24, 0), red);
  EXPECT_EQ(b.source.at(25, 0), green);
  EXPECT_EQ(b.source.at(4, 20), blue);
}

TEST(GdiCopies, BitBltRasterOperationsWithoutSource) {
  MemorySurface dest(10, 10);
  // PATCOPY paints with the selected brush, so this grey is what it must leave behind.
  SelectObject(dest.dc, GetStockObject(GRAY_BRUSH));
  EXPECT_TRUE(BitBlt(dest.dc, 0, 0, 5, 10, nullptr, 0, 0, BLACKNESS));
  EXPECT_TRUE(BitBlt(dest.dc, 5, 0, 5, 5, nullptr, 0, 0, PATCOPY));
  EXPECT_EQ(dest.at(0, 0), black);
  EXPECT_EQ(dest.at(7, 2), 0x808080u);
  EXPECT_EQ(dest.at(7, 7), white);
  EXPECT_FALSE(BitBlt(dest.dc, 0, 0, 5, 5, nullptr, 0, 0, SRCCOPY)) << "a copy needs its source";
}

TEST(GdiCopies, StretchBltFillsAnEightHundredBySixHundredPage) {
  BlitSurfaces b;
  MemorySurface page(800, 600);
  SetStretchBltMode(page.dc, BLACKONWHITE);
  // The factor is 20 both ways, so the quadrant edges move from column 20 to 400 and from row 15
  // to 300.
  EXPECT_TRUE(StretchBlt(page.dc, 0, 0, 800, 600, b.source.dc, 0, 0, 40, 30, SRCCOPY));
  const std::vector<PixelFact> facts = {{0, 0, red},       {399, 299, red},  {400, 0, green},   {799, 299, green},
                                        {0, 300, blue},    {399, 599, blue}, {400, 300, black}, {799, 599, black},
                                        {419, 319, black}, {380, 280, red}};
  for (const PixelFact& f : facts) EXPECT_EQ(page.at(f.x, f.y), f.colour) << describe(f);
}

TEST(GdiCopies, ShrinkingMergesLeftOutPixelsByTheStretchMode) {
  // 30 x 30 shrunk to 10 x 10: each kept pixel stands for a 3 x 3 block. A one-pixel black
  // line at column 9 falls between the samples that COLORONCOLOR keeps; a block with a red
  // column beside green ones shows the merge of colour values.
  MemorySurface source(30, 30);
  auto fill = [&](int l, int t, int r, int b, COLORREF c) {
    RECT rc{l, t, r, b};
    HBRUSH brush = CreateSolidBrush(c);
    FillRect(source.dc, &rc, brush);
    DeleteObject(brush);
  };
  fill(9, 0, 10, 30, black);
  fill(15, 15, 16, 18, red);
  fill(16, 15, 18, 18, green);
  struct Case {
    // x shifts the destination rectangle. With -2, its first two columns fall off the surface and
    // the rest must look the same, only shifted.
    int mode, x;
    COLORREF line, block;
  };
  for (Case c : {Case{BLACKONWHITE, 0, black, black}, Case{BLACKONWHITE, -2, black, black},
                 Case{WHITEONBLACK, 0, white, 0x00FFFF}, Case{COLORONCOLOR, 0, white, green}}) {
    MemorySurface dest(10, 10, blue);
    SetStretchBltMode(dest.dc, c.mode);
    EXPECT_TRUE(StretchBlt(dest.dc, c.x, 0, 10, 10, source.dc, 0, 0, 30, 30, SRCCOPY));
    // Source columns 9 to 11 fall into destination column 3. AND keeps the black line and OR loses
    // it in white.
    EXPECT_EQ(dest.at(3 + c.x, 4), c.line) << c.mode << " " << c.x;
    // Source columns 15 to 17 fall into destination column 5: red, green, green. AND gives black,
    // OR gives 0x00FFFF, and COLORONCOLOR gives green because it does not sample column 15.
    EXPECT_EQ(dest.at(5 + c.x, 5), c.block) << c.mode << " " << c.x;
    EXPECT_EQ(dest.at(7 + c.x, 1), white) << c.mode << " " << c.x;
    // Shifted by -2, the copy ends at column 7, so column 9 keeps the blue background.
    EXPECT_EQ(dest.at(9, 9), c.x == 0 ? white : blue) << "what the copy does not reach stays";
  }
}

TEST(GdiCopies, StretchBltMirrorsWithANegativeWidth) {
  BlitSurfaces b;
  MemorySurface dest(80, 60);
  // The rectangle starts at 80 and extends to the left, covering columns 0 to 79, so the green
  // right half of the source comes first.
  EXPECT_TRUE(StretchBlt(dest.dc, 80, 0, -80, 60, b.source.dc, 0, 0, 40, 30, SRCCOPY));
  EXPECT_EQ(dest.at(0, 0), green);
  EXPECT_EQ(dest.at(79, 0), red);
}

TEST(GdiCopies, SavesASurfaceAsPng) {
  BlitSurfaces b;
  std::string path = testing::TempDir() + "gdi-blit.png";
  EXPECT_TRUE(platformtest::savepng(b.source.dc, path));
  // Reading the file back shows that a real picture of the full size was written.
  cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
  EXPECT_EQ(cairo_image_surface_get_width(back), 40);
  EXPECT_EQ(cairo_image_surface_get_height(back), 30);
  cairo_surface_destroy(back);
  EXPECT_TRUE(platformtest::savebitmappng(b.source.bitmap, path));
  EXPECT_EQ(platformtest::bitmappixel(b.source.bitmap, 39, 29), black);
  // The bitmap is 40 wide, so column 39 is the last valid one and 40 gives CLR_INVALID.
  EXPECT_EQ(platformtest::bitmappixel(b.source.bitmap, 40, 29), CLR_INVALID);
  remove(path.c_str());
}

}  // namespace
