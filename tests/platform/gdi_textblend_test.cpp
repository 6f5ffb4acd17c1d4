// Text blended into the pixels of a one-box clip, many at once, matches the pixel-by-pixel blend of other clips.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "platform/gdi.h"
#include "platform/gdi/gdiinternal.h"

namespace {

// Fills two equal surfaces with the same noise, writes the same text into both, one with no clip
// and one with a clip of several boxes, then compares them pixel by pixel. Each pair of font and
// colour starts from fresh noise, so a difference belongs to that pair alone. The device contexts
// are destroyed and the surfaces flushed before their pixels are read.
constexpr int surfacew = 320, surfaceh = 120;

// Noise over every channel value, so that each coverage meets many backgrounds.
void fillnoise(cairo_surface_t* s, unsigned seed) {
  std::mt19937 random(seed);
  // Cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards,
  // or it may go on using stale contents.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < surfaceh; ++y) {
    // The stride counts bytes, so the row is found on the byte pointer before the cast to 32-bit
    // pixels.
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(cairo_image_surface_get_stride(s)));
    for (int x = 0; x < surfacew; ++x) row[x] = uint32_t(random());
  }
  cairo_surface_mark_dirty(s);
}

TEST(TextBlend, OneBoxClipBlendsAsOtherClipsDo) {
  cairo_surface_t* wide = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, surfacew, surfaceh);
  cairo_surface_t* single = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, surfacew, surfaceh);
  // All but the corner pixel: several boxes, so each pixel is blended on its own.
  cairo_rectangle_int_t all{0, 0, surfacew, surfaceh}, corner{0, 0, 1, 1};
  cairo_region_t* allbutcorner = cairo_region_create_rectangle(&all);
  cairo_region_subtract_rectangle(allbutcorner, &corner);
  // Row 0 keeps x 1 to 319 and rows 1 to 119 keep their full width, which takes two rectangles.
  // With a single one both surfaces could take the same path and the comparison would prove
  // nothing.
  ASSERT_GT(cairo_region_num_rectangles(allbutcorner), 1);
  struct Font {
    int height, width, weight, italic;
    const char* face;
  };
  const Font fonts[] = {{22, 11, 200, 0, "Arial"},
                        {-30, 0, 700, 1, "Times New Roman"},
                        {10, 5, 200, 0, "Arial"},
                        {48, 0, 400, 0, "Courier New"}};
  const COLORREF colours[] = {0x000000, 0xFF0000, 0x8040C0, 0xFFFFFF};
  for (size_t i = 0; i < std::size(fonts); ++i) {
    for (size_t c = 0; c < std::size(colours); ++c) {
      // Both surfaces need the same seed. As c stays below 10 no two pairs share one: font 2 with
      // colour 3 gives 23.
      fillnoise(wide, unsigned(i * 10 + c));
      fillnoise(single, unsigned(i * 10 + c));
      HDC a = gdi_createsurfacedc(wide, 0, 0, nullptr);
      HDC b = gdi_createsurfacedc(single, 0, 0, allbutcorner);
      const Font& f = fonts[i];
      HFONT font = CreateFontA(f.height, f.width, 0, 0, f.weight, DWORD(f.italic), 0, 0, 0, 0, 0, 0, 0, f.face);
      const char* text = "0123456 Wg@%& \xE9\xC5";
      for (HDC dc : {a, b}) {
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, colours[c]);
        SetTextAlign(dc, TA_LEFT | TA_TOP);
        TextOutA(dc, 3, 2, text, int(strlen(text)));
        SetTextAlign(dc, TA_CENTER | TA_TOP);
        TextOutA(dc, surfacew / 2 + 1, surfaceh / 2 + 3, "123456", 6);
        // The old font goes back before DeleteObject, since a font must not be deleted while a
        // device context holds it.
        SelectObject(dc, old);
      }
      DeleteObject(font);
      gdi_destroysurfacedc(a);
      gdi_destroysurfacedc(b);
      cairo_surface_flush(wide);
      cairo_surface_flush(single);
      const int stride = cairo_image_surface_get_stride(wide);
      int differing = 0;
      for (int y = 0; y < surfaceh; ++y) {
        auto* p = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(wide) + size_t(y) * size_t(stride));
        auto* q = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(single) + size_t(y) * size_t(stride));
        for (int x = 0; x < surfacew; ++x)
          if (p[x] != q[x] && differing++ == 0)
            ADD_FAILURE() << f.face << " " << f.height << ", colour " << std::hex << colours[c] << ": (" << std::dec
                          << x << ", " << y << ") " << std::hex << p[x] << " against " << q[x];
      }
      EXPECT_EQ(differing, 0);
    }
  }
  cairo_region_destroy(allbutcorner);
  cairo_surface_destroy(wide);
  cairo_surface_destroy(single);
}

}  // namespace
