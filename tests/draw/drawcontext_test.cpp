// DrawContext geometry: defaults, millimetre conversions, sizes, centre and the origin stack.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "draw/drawcontext.h"

namespace {

TEST(DrawContextGeometry, FreshContextHasTheDefaults) {
  DrawContext c;
  EXPECT_EQ(c.dc, nullptr);
  EXPECT_EQ(c.dpix, 300);
  EXPECT_EQ(c.dpiy, 300);
  EXPECT_EQ(c.pagew + c.pageh + c.printw + c.printh + c.usablew + c.usableh, 0);
  EXPECT_EQ(c.pagewmm + c.pagehmm + c.printwmm + c.printhmm + c.usablewmm + c.usablehmm, 0);
  EXPECT_EQ(c.centrex + c.centrey + c.originx + c.originy, 0);
  EXPECT_EQ(c.pgzoom, 1.0f);
  EXPECT_STREQ(c.name.text, "");
  // 25.4 mm is one inch, so the default 300 dpi at zoom 1 gives 300 pixels.
  EXPECT_EQ(c.mmtopixx(25.4f), 300);
}

// A row serves both axes: its dpi is set for x and y, and both conversions must give px.
struct Conversion {
  const char* name;
  int16_t dpi;
  float zoom;
  float mm;
  int16_t px;
};

TEST(DrawContextGeometry, MillimetresBecomeTruncatedPixels) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // The formula is mm x dpi / 25.4 x zoom: 12 mm at 96 dpi is 45.35, cut to 45, and zoom 2 makes
  // it 90.7, cut to 90. 3000 mm at 300 dpi is 35433, which wraps to 35433 - 65536 = -30103. NaN,
  // infinity and 1e30 have no 32-bit integer value, and converting them directly would be
  // undefined, so they must give 0.
  const Conversion cases[] = {
      {"12 mm at 96 dpi", 96, 1.0f, 12.0f, 45},
      {"1 mm at 100 dpi truncates 3.94", 100, 1.0f, 1.0f, 3},
      {"negative truncates toward zero", 100, 1.0f, -1.0f, -3},
      {"zoom doubles", 96, 2.0f, 12.0f, 90},
      {"a wide result is cut to 16 bits", 300, 1.0f, 3000.0f, static_cast<int16_t>(35433)},
      {"NaN gives 0", 96, 1.0f, nan, 0},
      {"infinity gives 0", 96, 1.0f, inf, 0},
      {"beyond 32 bits gives 0", 300, 1.0f, 1e30f, 0},
      {"zero dpi gives 0", 0, 1.0f, 10.0f, 0},
      {"zero zoom gives 0", 96, 0.0f, 10.0f, 0},
      {"infinite zoom gives 0", 96, inf, 10.0f, 0},
  };
  for (const Conversion& k : cases) {
    DrawContext c;
    c.setdpi(k.dpi, k.dpi);
    c.setpgzoom(k.zoom);
    EXPECT_EQ(c.mmtopixx(k.mm), k.px) << k.name;
    EXPECT_EQ(c.mmtopixy(k.mm), k.px) << k.name;
  }
}

TEST(DrawContextGeometry, PixelsBecomeMillimetresAndNeverInfinity) {
  DrawContext c;
  // Unequal resolutions show a mixed-up axis: 100 pixels are 25.4 mm at 100 dpi and 50.8 mm at 50
  // dpi.
  c.setdpi(100, 50);
  EXPECT_FLOAT_EQ(c.pixtommx(100), 25.4f);
  EXPECT_FLOAT_EQ(c.pixtommy(100), 50.8f);
  c.setpgzoom(2.0f);
  EXPECT_FLOAT_EQ(c.pixtommx(100), 12.7f);
  // The flag is global and must go back to 0, or later conversions would ignore the zoom.
  printingflag = 1;  // printing leaves the zoom out
  EXPECT_FLOAT_EQ(c.pixtommx(100), 25.4f);
  printingflag = 0;
  // Zoom and resolution are divisors in this direction, so a zero in either must give 0 and not
  // infinity.
  c.setpgzoom(0.0f);
  EXPECT_EQ(c.pixtommx(100), 0.0f);
  c.setpgzoom(1.0f);
  c.setdpi(0, 0);
  EXPECT_EQ(c.pixtommy(100), 0.0f);
  EXPECT_EQ(c.pixtommposx(100), 0);
}

TEST(DrawContextGeometry, PrintAreaNeverExceedsThePage) {
  DrawContext c;
  c.setdpi(96, 96);
  c.setpagesize(640, 480);
  // The area is cut to the page, so the page size has to be set before it.
  c.setprintarea(1000, 800);
  EXPECT_EQ(c.printw, 640);
  EXPECT_EQ(c.printh, 480);
  EXPECT_EQ(c.usablew, 640);
  EXPECT_EQ(c.usableh, 480);
  EXPECT_EQ(c.pagewmm, 169);  // 640 x 25.4 / 96 = 169.33
  EXPECT_EQ(c.pagehmm, 127);
  EXPECT_EQ(c.usablehmm, 127);
  // Without a resolution the millimetre sizes keep their values.
  c.setdpi(0, 96);
  // 96 pixels at 96 dpi would be 25 mm, so 169 shows that the old width was kept.
  c.setpagesize(96, 96);
  EXPECT_EQ(c.pagewmm, 169);
}

TEST(DrawContextGeometry, CentreAndBottomBasedDevice) {
  DrawContext c;
  c.setpagesize(1000, 1000);
  // The centre is half the print area, not half the page: 801 / 2 is cut to 400.
  c.setprintarea(801, 800);
  c.computecentre();
  EXPECT_EQ(c.centrex, 400);
  EXPECT_EQ(c.centrey, 400);
  // The name alone moves the centre, without another computecentre: 1000 - 400 = 600, measured
  // from the other end of the page.
  c.setdevicename("My PDFCreator printer");
  EXPECT_EQ(c.bound, 1);
  EXPECT_EQ(c.bottombased, 1);
  EXPECT_EQ(c.centrey, 600);
  DrawContext d;
  d.setdevicename("ecran");
  EXPECT_EQ(d.bottombased, 0);
  EXPECT_STREQ(d.name.text, "ecran");
}

TEST(DrawContextGeometry, DotsBecomePixelsRounded) {
  DrawContext c;
  // Dots count at 600 per inch and the horizontal resolution decides: 10 x 96 / 600 = 1.6 rounds
  // to 2, where cutting would give 1.
  c.setdpi(96, 300);
  EXPECT_EQ(c.dotstopix(10), 2);
  c.setdpi(600, 96);
  EXPECT_EQ(c.dotstopix(10), 10);
}

TEST(DrawContextGeometry, OriginStackSavesAndRestores) {
  DrawContext c;
  c.originx = -5;
  c.originy = 12;
  c.pushorigin();
  EXPECT_STREQ(c.originstack.text, "-5,12,");
  c.originx = 7;
  c.originy = 8;
  // The newest pair goes in front, so poporigin takes its two numbers from the start of the text.
  c.pushorigin();
  EXPECT_STREQ(c.originstack.text, "7,8,-5,12,");
  c.poporigin();
  c.poporigin();
  EXPECT_EQ(c.originx, -5);
  EXPECT_EQ(c.originy, 12);
  EXPECT_STREQ(c.originstack.text, "");
  // Popping an empty stack sets the origin to 0,0 instead of keeping the last one.
  c.poporigin();
  EXPECT_EQ(c.originx, 0);
  EXPECT_EQ(c.originy, 0);
}

TEST(DrawContextGeometry, OriginInMillimetresFromTheCentre) {
  DrawContext c;
  c.setdpi(100, 100);
  c.centrex = 400;
  c.centrey = 300;
  // 10 mm is 39.37 pixels, cut to 39. It is added to 400 but taken from 300, because y runs
  // upwards in millimetres. On the way back 39 pixels are 9.9 mm, cut to 9, so a round trip can
  // lose a millimetre.
  c.setoriginmm(10.0f, 10.0f);
  EXPECT_EQ(c.originx, 439);
  EXPECT_EQ(c.originy, 261);
  EXPECT_EQ(c.pixtommposx(439), 9);
  EXPECT_EQ(c.pixtommposy(261), 9);
}

TEST(DrawContextGeometry, CopyKeepsTheOwnOrigin) {
  DrawContext a, b;
  a.setdpi(96, 96);
  a.setpagesize(640, 480);
  a.setprintarea(640, 480);
  a.computecentre();
  a.setdevicename("ecran");
  a.setpgzoom(1.5f);
  // Values that differ from those of a, so an origin overwritten by the copy would show.
  b.originx = 3;
  b.originy = 4;
  b.copyfrom(a);
  EXPECT_EQ(b.dpix, 96);
  EXPECT_EQ(b.pagew, 640);
  EXPECT_EQ(b.usableh, 480);
  EXPECT_EQ(b.usablehmm, 127);
  EXPECT_EQ(b.centrex, 320);
  EXPECT_EQ(b.pgzoom, 1.5f);
  EXPECT_STREQ(b.name.text, "ecran");
  EXPECT_EQ(b.originx, 3);
  EXPECT_EQ(b.originy, 4);
}

TEST(DrawContextGeometry, NamesAndDescriptions) {
  DrawContext c;
  // One buffer serves all the calls, so each result is checked before the next call.
  HeapString out;
  c.setdevicename("ecran");
  c.setpgzoom(1.0f);
  EXPECT_STREQ(c.describe(out), "(ecran:1.000000)");
  EXPECT_STREQ(c.getname(out), "ecran");
  EXPECT_STREQ(pageformatname(out, 2), "A4HZ");
  EXPECT_STREQ(pageformatname(out, 5), "??");
  // 100 mm at 300 dpi is 1181.1, cut to 1181, and the centre is half of that, cut to 590.
  c.setutilemm(100, 50, 1);
  EXPECT_EQ(c.usablew, 1181);  // 300 dpi
  EXPECT_EQ(c.centrex, 590);
  EXPECT_EQ(tracemarker(1), "DEBUT");
  EXPECT_EQ(tracemarkertext(2, "a", "b"), "ab");
}

}  // namespace
