// DrawContext text, millimetre shapes and composite figures: the GDI calls they make and their pixels.
#include <gmock/gmock.h>

#include <functional>

#include "draw/drawcontext.h"
#include "draw/gdicalls.h"
#include "draw/gdiholders.h"
#include "tests/draw/drawsupport.h"
#include "tests/platform/gdi_testsupport.h"

namespace {

using testing::ElementsAre;

// A 800 x 600 page at 100 dpi with the origin at (400, 300), as the rules pages set it.
struct Page {
  // Declared before the context, so it is destroyed after it and the device context stays valid as
  // long as c exists.
  MemorySurface surface{800, 600};
  DrawContext c;
  // Tests that work in round numbers pass 254 dpi. With the origin set here, a point (x, y) in
  // pixels lands on device (400 + x, 300 - y).
  Page(int16_t dpi = 100) {
    c.setpagedc(surface.dc);
    c.setdpi(dpi, dpi);
    c.setpagesize(800, 600);
    c.setprintarea(800, 600);
    c.computecentre();
    c.originx = 400;
    c.originy = 300;
  }
  ~Page() {
    // The holders are shared by all tests and may still have objects selected into this surface.
    // This body runs before the members are destroyed, so the surface gets its own objects back in
    // time.
    fontholder.release();
    penholder.release();
    brushholder.release();
  }
};

TEST(DrawContextText, TextInMillimetresLandsOnTheDevicePoint) {
  Page page;
  fontholder.createfont(20, 0, 0, 0, 400, "Arial");
  fontholder.selectfont(page.surface.dc);
  GdiRecorder record;
  // 95 mm is 374 pixels and 70 mm is 275, both cut, which gives 400 + 374 = 774 and 300 - 275 =
  // 25.
  page.c.drawtextmm(95, 70, "x", 0);
  // This one takes pixels from the origin, and its last argument selects centring, the alignment
  // 6.
  page.c.drawtext(-10, 0, "ab", 1);
  // Device coordinates go through as they are, without the origin.
  page.c.drawtextdevice(5, 6, "c", 0);
  EXPECT_THAT(record.only({"SetTextAlign", "TextOutA"}),
              ElementsAre("SetTextAlign(0)", "TextOutA(774,25,\"x\")", "SetTextAlign(6)", "TextOutA(390,300,\"ab\")",
                          "SetTextAlign(0)", "TextOutA(5,6,\"c\")"));
}

TEST(DrawContextText, CentredTextHangsFromThePoint) {
  Page page;
  fontholder.makefont(22, 0, 0, 0, 400, "Arial");
  fontholder.selectfont(page.surface.dc);
  fontholder.settextcolour(red);
  GdiRecorder record;
  page.c.drawtext(0, 0, "8", 1);
  EXPECT_THAT(record.only({"TextOutA"}), ElementsAre("TextOutA(400,300,\"8\")"));
  // The point is the top centre of the text, so the ink must stay within the 22 rows below 300 and
  // lie on both sides of column 400.
  RECT ink = page.surface.inkbox();
  EXPECT_GE(ink.top, 300);
  EXPECT_LT(ink.bottom, 300 + 22);
  EXPECT_LT(ink.left, 400);
  EXPECT_GT(ink.right, 400);
}

TEST(DrawContextText, RegisteredSignAndCircledMark) {
  Page page;
  GdiRecorder record;
  page.c.drawregisteredsign(68.7f, 0.5f, 4);
  // 10 mm is 39 pixels, so the mark is centred on 439,300 and its ellipse reaches 7 pixels to each
  // side.
  page.c.drawcircledmark(10, 0, 4);
  // 8 mm at 100 dpi is 31 px; the sign sits at 68 mm (267 px) and 0 mm.
  EXPECT_THAT(record.only({"CreateFontA", "TextOutA", "Ellipse"}),
              ElementsAre("CreateFontA(31,10,0,0,0,0,\"Times New Roman\")=font1", "TextOutA(667,300,\"\\xAE\")",
                          "Ellipse(432,293,446,307)", "CreateFontA(15,5,0,0,0,0,\"Times New Roman\")=font2",
                          "TextOutA(439,300,\"R\")"));
  // Each time the font that the context held before comes back.
  EXPECT_EQ(GetCurrentObject(page.surface.dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
}

// One figure and the exact shape calls it must make, in order, on a page at 254 dpi.
struct CallCase {
  const char* name;
  std::function<void(DrawContext&)> draw;
  std::vector<std::string> calls;
};
ZEMU_CASE_PRINTS_ITS_NAME(CallCase)

class FigureCalls : public testing::TestWithParam<CallCase> {};

// 254 dpi: one millimetre is ten pixels.
TEST_P(FigureCalls, MakeTheseShapeCalls) {
  Page page(254);
  // Recording starts after the page is set up, so the list holds calls of the figure alone.
  GdiRecorder record;
  GetParam().draw(page.c);
  // Pen and brush calls are filtered out, so a case fixes the geometry and not the colours.
  EXPECT_EQ(record.only({"MoveToEx", "LineTo", "Polygon", "Polyline", "Ellipse", "RoundRect", "Rectangle"}),
            GetParam().calls);
}

// Expected points follow from the origin 400,300 and ten pixels per millimetre: (1, 1) becomes
// 410,290. Rectangles take full sizes, so a width of 4 spans 380 to 420. The hexagon of 3.2 mm has
// corners 32 pixels from its centre, and its upper and lower edges lie 32 x 0.866 = 27.7 away,
// rounded to 28.
INSTANTIATE_TEST_SUITE_P(
    DrawContext, FigureCalls,
    testing::Values(
        CallCase{"line in millimetres",
                 [](DrawContext& c) { c.drawlinemm(1, 1, 2, -1); },
                 {"MoveToEx(410,290)", "LineTo(420,310)"}},
        CallCase{"ellipse and circle in millimetres",
                 [](DrawContext& c) {
                   // The sizes are half axes: 2 and 1 mm reach 20 and 10 pixels to each side of
                   // the centre.
                   c.drawellipsemm(0, 0, 2, 1);
                   c.drawcirclemm(1, 0, 0.5f);
                 },
                 {"Ellipse(380,290,420,310)", "Ellipse(405,295,415,305)"}},
        CallCase{"round rectangle in millimetres",
                 [](DrawContext& c) { c.drawroundrectmm(0, 0, 4, 2, 1); },
                 {"RoundRect(380,290,420,310,10,10)"}},
        CallCase{"rotated rectangle in millimetres",
                 [](DrawContext& c) { c.drawrotatedrectmm(0, 0, 0, 2, 1); },
                 {"Polygon(390,305 410,305 410,295 390,295 390,305)"}},
        CallCase{"rotated segment in millimetres",
                 [](DrawContext& c) { c.drawrotatedsegmentmm(0, 0, 180, 3, 0); },
                 {"Polygon(400,300 370,300)"}},
        CallCase{"hexagon in millimetres",
                 [](DrawContext& c) { c.drawhexmm(0, 0, 0, 3.2f); },
                 {"Polygon(432,300 416,272 384,272 368,300 384,328 416,328 432,300)"}},
        CallCase{"line grid in millimetres",
                 [](DrawContext& c) { c.drawlinegridmm(0, 0, 1, 1, 1, 2, 0); },
                 {"MoveToEx(400,300)", "LineTo(400,280)", "MoveToEx(410,300)", "LineTo(410,280)", "MoveToEx(400,300)",
                  "LineTo(410,300)", "MoveToEx(400,280)", "LineTo(410,280)"}},
        CallCase{"arrow whose head is too wide takes twice the head length",
                 [](DrawContext& c) { c.drawarrow(1, 0, 0, 0, 40, 4, 10, 100); },
                 {"Polygon(420,300 410,310 410,302 380,302 380,298 410,298 410,290 420,300)"}},
        CallCase{"arrow with two heads",
                 [](DrawContext& c) { c.drawarrow(2, 0, 0, 0, 40, 4, 10, 8); },
                 {"Polygon(420,300 410,304 410,302 390,302 390,304 380,300 390,296 390,298 410,298 410,296 420,300)"}},
        CallCase{"arrow in millimetres",
                 [](DrawContext& c) { c.drawarrowmm(1, 0, 0, 90, 4, 0.4f, 1, 0.8f); },
                 {"Polygon(400,280 404,290 402,290 402,320 398,320 398,290 396,290 400,280)"}},
        CallCase{"row trapezoid hangs below its point",
                 [](DrawContext& c) { c.drawrowtrapezoid(0, 0, 20, 5, 3, 10); },
                 {"Polyline(390,300 410,300 425,330 375,330 390,300)", "MoveToEx(385,310)", "LineTo(415,310)",
                  "MoveToEx(380,320)", "LineTo(420,320)"}},
        CallCase{"row trapezoid in millimetres",
                 [](DrawContext& c) { c.drawrowtrapezoidmm(0, 0, 2, 0.5f, 1, 1); },
                 {"Polyline(390,300 410,300 415,310 385,310 390,300)"}},
        CallCase{"bar code over the long side, centred on the point",
                 [](DrawContext& c) {
                   // A resolution that does not divide evenly, to show how the bars are rounded.
                   c.setdpi(100, 100);
                   // The digits are bar widths in units, six in all. 60 mm is 236 pixels, so a
                   // unit is 236 / 6 = 39, and the bars take 6 x 39 = 234, starting at 400 - 117 =
                   // 283. In the upright case that follows, 60 pixels make three units of 20 from
                   // 330 upwards, and the x counts as a bar of zero length.
                   c.drawbarcodemm(0, 0, 60, 10, "2112");
                 },
                 {"Rectangle(283,281,361,319)", "Rectangle(361,281,400,319)", "Rectangle(400,281,439,319)",
                  "Rectangle(439,281,517,319)"}},
        CallCase{"upright bar code from the bottom up",
                 [](DrawContext& c) { c.drawbarcodemm(0, 0, 2, 6, "1x2"); },
                 {"Rectangle(390,310,410,330)", "Rectangle(390,310,410,310)", "Rectangle(390,270,410,310)"}},
        CallCase{"bar code without digits is a plain rectangle",
                 [](DrawContext& c) { c.drawbarcodemm(0, 0, 4, 2, "abc"); },
                 {"Polygon(380,310 420,310 420,290 380,290 380,310)"}},
        CallCase{"rectangle frame around the middle of the rectangle",
                 [](DrawContext& c) {
                   ShortRect r;
                   // The middle is (1, 0) and both spans are 4 mm, so the frame falls exactly on
                   // the corners: 390 to 430 and 280 to 320.
                   r.setcorners(-1, -2, 3, 2);
                   c.drawrectframemm(r);
                 },
                 {"Polygon(390,320 430,320 430,280 390,280 390,320)"}},
        CallCase{"rectangle frame of an odd span centred on a whole millimetre",
                 [](DrawContext& c) {
                   ShortRect r;
                   // The middle (2.5, -1.5) is cut to (2, -1), device 420,310. Half spans of 25
                   // and 15 pixels then give 395 to 445 and 295 to 325, half a millimetre off the
                   // corners.
                   r.setcorners(0, -3, 5, 0);
                   c.drawrectframemm(r);
                 },
                 {"Polygon(395,325 445,325 445,295 395,295 395,325)"}},
        CallCase{"page frame of an A4 page",
                 [](DrawContext& c) {
                   // 210 x 297 mm is 826 x 1169 pixels here. Halves of 413 and 584 around 400,300
                   // give -13 to 813 and -284 to 884, beyond the surface on all sides.
                   c.setdpi(100, 100);
                   c.drawpageframe(0);
                 },
                 {"Rectangle(-13,-284,813,884)"}}),
    CaseName());

TEST(DrawContextFigures, BarCodeColoursAlternateFromBlack) {
  Page page;
  GdiRecorder record;
  // The bars span 283 to 361, 361 to 400, 400 to 439 and 439 to 517. The pixels read below lie in
  // the first three, with 282 just left of the first.
  page.c.drawbarcodemm(0, 0, 60, 10, "2112");
  EXPECT_THAT(record.only({"CreateSolidBrush"}),
              ElementsAre("CreateSolidBrush(0x000000)=brush1", "CreateSolidBrush(0xFFFFFF)=brush2",
                          "CreateSolidBrush(0x000000)=brush3", "CreateSolidBrush(0xFFFFFF)=brush4"));
  EXPECT_EQ(page.surface.at(300, 300), black);
  EXPECT_EQ(page.surface.at(380, 300), white);
  EXPECT_EQ(page.surface.at(420, 300), black);
  EXPECT_EQ(page.surface.at(283, 300), black);
  EXPECT_EQ(page.surface.at(282, 300), white);
}

TEST(DrawContextFigures, PageFrameWithMarksPutsThePenAndBrushBack) {
  Page page;
  // The marks follow the print area: half of 100 mm is 196 pixels, so its right edge is looked for
  // at 400 + 196.
  page.c.printwmm = 100;
  page.c.printhmm = 50;
  page.c.drawpageframe(1);
  EXPECT_EQ(page.surface.at(400, 300), red);  // the cross
  EXPECT_EQ(page.surface.at(400 + 196, 300), red);
  // A point clear of both the cross and the edge of the print area, so the page colour shows.
  EXPECT_EQ(page.surface.at(450, 350), 0x00FFFFu);  // yellow page
  EXPECT_EQ(page.c.pagewmm, 210);
  // A fresh device context holds these stock objects, so finding them again shows that nothing of
  // the frame stayed selected.
  EXPECT_EQ(GetCurrentObject(page.surface.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(page.surface.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  pageformat = 5;
  // Started after the first frame, so its rectangles are not in the list.
  GdiRecorder record;
  page.c.drawpageframe(0);
  EXPECT_THAT(record.only({"Rectangle"}), ElementsAre("Rectangle(194,8,606,592)"));
  // The format is global, and the A4 case above relies on the value 0.
  pageformat = 0;
}

TEST(DrawContextFigures, DiscBitmapAndLogotype) {
  Page page(254);
  GdiRecorder record;
  page.c.drawdiscmm(0, 0, 2, blue, green);
  // The flag is shared, so the disc must not leave it set for later drawing.
  EXPECT_EQ(keepcolours, 0);
  EXPECT_THAT(record.only({"ExtCreatePen", "CreateSolidBrush", "Ellipse"}),
              ElementsAre("ExtCreatePen(65536,12,0xFF0000)=pen1", "CreateSolidBrush(0x00FF00)=brush1",
                          "Ellipse(380,280,420,320)"));
  EXPECT_EQ(page.surface.at(400, 300), green);

  BitmapHolder holder;
  holder.setbitmap(filledbitmap(2, 2, red));
  // With the origin at the lower left corner, 50 mm up is device row 600 - 500 = 100.
  page.c.originx = 0;
  page.c.originy = 600;
  page.c.drawbitmapmm(1, 50, 3, 2, holder);  // top-left at device (10, 100), 30 x 20
  EXPECT_EQ(page.surface.at(10, 100), red);
  // The 2 x 2 bitmap is stretched over columns 10 to 39 and rows 100 to 119. This is its last
  // pixel, and the two checks after it read just past each edge.
  EXPECT_EQ(page.surface.at(39, 119), red);
  EXPECT_EQ(page.surface.at(40, 119), white);
  EXPECT_EQ(page.surface.at(39, 120), white);

  MemorySurface band(200, 100);
  DrawContext logo;
  logo.setpagedc(band.dc);
  logo.originx = 0;
  logo.originy = 100;
  logo.setpen(1, black);
  // The sign is 40 high around y = 50, which is device row 100 - 50 = 50, so the ink runs from 30
  // to about 70. The bottom may be one more, depending on how the outline is drawn.
  logo.drawlogotype(10, 50, 0, 40);
  RECT ink = band.inkbox();
  EXPECT_EQ(ink.left, 10);
  EXPECT_EQ(ink.top, 30);
  EXPECT_GE(ink.bottom, 70);
  EXPECT_LE(ink.bottom, 71);
  // The band is destroyed before the page, whose destructor would release the pen too late, so the
  // pen has to leave the band's context here.
  penholder.release();
}

}  // namespace
