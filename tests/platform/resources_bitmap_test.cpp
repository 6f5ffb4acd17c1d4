// Bitmaps embedded in the executable: decoding run-length encoded, 8-bit and 24-bit BMPs, refusing damaged ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/resources/bmpencode.h"
#include "platform/resources/resources.h"
#include "platform/testing.h"

namespace {

using Bytes = std::vector<unsigned char>;

// COLORREF holds red in its low byte, so 0x0000FF is red and 0xFF0000 is blue. As pixel indices, 1
// is red, 2 green, 3 blue, 4 white and 0 black.
const std::vector<COLORREF> palette = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};

// 6 x 3, bottom row first: runs, an absolute run, a delta and the end marks.
const Bytes rle = {
    3, 1, 3, 2, 0, 0,              // bottom row: red red red green green green
    0, 3, 3, 4, 3, 0, 2, 2, 0, 0,  // middle: absolute blue white blue (padded), then a run of two green
    0, 2, 2, 0, 2, 4, 0, 1,        // top: skip two pixels, two white, end of bitmap
};

// The tests need nothing from this value except that it is not null: the same id asked for with a
// null instance loads nothing.
HINSTANCE instance() { return reinterpret_cast<HINSTANCE>(0x400000); }

// Fixture that registers bytes under an id, loads them back as a bitmap and clears up afterwards.
// Tests must take their ids from 901 to 989, the range TearDown unregisters; 900 belongs to the
// build and stays registered.
class Resources : public testing::Test {
protected:
  // Growing the outer vector moves the inner ones, and their heap buffers stay where they are, so
  // pointers registered earlier remain valid after further calls to add.
  std::vector<Bytes> kept;  // registered bytes must outlive their registration
  // Stores the bytes first and registers the stored copy; the parameter itself is gone when the
  // call returns.
  void add(int id, Bytes bytes) {
    kept.push_back(std::move(bytes));
    registerresource(id, kept.back().data(), kept.back().size());
  }
  // Runs before the fixture's members are destroyed, so no id still points into kept when its
  // buffers are freed. Ids that a test never added are unregistered too.
  void TearDown() override {
    for (int id = 901; id < 990; ++id) unregisterresource(id);
  }
  // Passes the id in place of a name, with no wanted size and no flags. A bitmap that loads
  // belongs to the caller, who ends it with DeleteObject.
  static HBITMAP load(int id) {
    return static_cast<HBITMAP>(LoadImageA(instance(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
  }
};

TEST_F(Resources, RunLengthEncodedBitmapLoadsWithItsSizeAndPixels) {
  add(901, bmpfilebytes(6, 3, 8, 1, palette, rle));
  HBITMAP b = load(901);
  ASSERT_NE(b, nullptr);
  BITMAP bm{};
  GetObjectA(b, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 6);
  EXPECT_EQ(bm.bmHeight, 3);
  // Listed top row first, while the encoded rows start at the bottom: the first line of rle is
  // expected[2]. The middle row encodes just five pixels, three absolute and two green, so its
  // sixth stays colour 0.
  const COLORREF expected[3][6] = {
      {0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000},  // skipped pixels take colour 0
      {0xFF0000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x00FF00, 0x000000},
      {0x0000FF, 0x0000FF, 0x0000FF, 0x00FF00, 0x00FF00, 0x00FF00},
  };
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(platformtest::bitmappixel(b, x, y), expected[y][x]) << x << "," << y;
  DeleteObject(b);
}

TEST_F(Resources, PlainEightAndTwentyFourBitBitmapsLoad) {
  // 3 x 2: rows padded to four bytes, bottom row first.
  add(902, bmpfilebytes(3, 2, 8, 0, palette, {1, 2, 3, 0, 4, 0, 1, 0}));
  // Pixels are stored blue, green, red. Two of them take 6 bytes, padded to 8, so the bottom row
  // reads red, green and the top row blue, white.
  add(903, bmpfilebytes(2, 2, 24, 0, {}, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0}));
  HBITMAP eight = load(902), rgb = load(903);
  ASSERT_NE(eight, nullptr);
  ASSERT_NE(rgb, nullptr);
  // The first row in the file appears at the largest y: indices 1, 2, 3 lie at y = 1, and 4, 0, 1
  // at y = 0. The fourth byte of each row is padding and no pixel.
  EXPECT_EQ(platformtest::bitmappixel(eight, 0, 1), 0x0000FFu);
  EXPECT_EQ(platformtest::bitmappixel(eight, 2, 1), 0xFF0000u);
  EXPECT_EQ(platformtest::bitmappixel(eight, 0, 0), 0xFFFFFFu);
  EXPECT_EQ(platformtest::bitmappixel(eight, 2, 0), 0x0000FFu);
  EXPECT_EQ(platformtest::bitmappixel(rgb, 0, 1), 0x0000FFu);
  EXPECT_EQ(platformtest::bitmappixel(rgb, 1, 1), 0x00FF00u);
  EXPECT_EQ(platformtest::bitmappixel(rgb, 0, 0), 0xFF0000u);
  EXPECT_EQ(platformtest::bitmappixel(rgb, 1, 0), 0xFFFFFFu);
  DeleteObject(eight);
  DeleteObject(rgb);
}

TEST_F(Resources, DamagedBitmapsAreRefused) {
  struct Damage {
    const char* what;
    Bytes bytes;
  };
  // A whole, valid file; the cut case below keeps its first 60 bytes.
  Bytes header = bmpfilebytes(6, 3, 8, 1, palette, rle);
  // Run lengths add up along a row: 4 and then 3 make 7 in a width of 6, though either run would
  // fit alone. Three end-of-line marks lead to row 3, and the rows are 0 to 2, so the pixel after
  // them has no place. The plain 60 x 30 image needs 1800 bytes and gets the 24 of rle.
  const std::vector<Damage> damages = {
      {"a run past the right edge", bmpfilebytes(6, 3, 8, 1, palette, {7, 1, 0, 1})},
      {"runs past the right edge in pieces", bmpfilebytes(6, 3, 8, 1, palette, {4, 1, 3, 1, 0, 1})},
      {"an absolute run past the right edge", bmpfilebytes(6, 3, 8, 1, palette, {0, 7, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1})},
      {"rows beyond the top", bmpfilebytes(6, 3, 8, 1, palette, {0, 0, 0, 0, 0, 0, 1, 1, 0, 1})},
      {"a delta past the right edge", bmpfilebytes(6, 3, 8, 1, palette, {0, 2, 7, 0, 0, 1})},
      {"a delta beyond the top", bmpfilebytes(6, 3, 8, 1, palette, {0, 2, 0, 4, 0, 1})},
      {"an absolute run cut short", bmpfilebytes(6, 3, 8, 1, palette, {0, 5, 1, 1})},
      {"no end-of-bitmap mark", bmpfilebytes(6, 3, 8, 1, palette, {6, 1, 0, 0})},
      {"a cut file", Bytes(header.begin(), header.begin() + 60)},
      {"a zero width", bmpfilebytes(0, 3, 8, 1, palette, rle)},
      {"a top-down run-length image", bmpfilebytes(6, -3, 8, 1, palette, rle)},
      {"an unknown compression", bmpfilebytes(6, 3, 8, 3, palette, rle)},
      {"four bits per pixel", bmpfilebytes(6, 3, 4, 0, palette, rle)},
      {"more than 256 colours", bmpfilebytes(6, 3, 8, 1, std::vector<COLORREF>(257), rle)},
      {"pixels missing from a plain image", bmpfilebytes(60, 30, 8, 0, palette, rle)},
      {"not a bitmap at all", Bytes{'h', 'e', 'l', 'l', 'o'}},
  };
  // Sixteen cases take the ids 910 to 925, inside the range TearDown clears.
  int id = 910;
  for (const Damage& d : damages) {
    add(id, d.bytes);
    EXPECT_EQ(load(id), nullptr) << d.what;
    ++id;
  }
}

TEST_F(Resources, MissingIdsAndMissingInstancesLoadNothing) {
  add(901, bmpfilebytes(6, 3, 8, 1, palette, rle));
  // 989 lies in the fixture's range but was never added. The next two calls use the registered id,
  // and fail because of the null instance and the wrong image type.
  EXPECT_EQ(load(989), nullptr);
  EXPECT_EQ(LoadImageA(nullptr, MAKEINTRESOURCEA(901), IMAGE_BITMAP, 0, 0, 0), nullptr);
  EXPECT_EQ(LoadImageA(instance(), MAKEINTRESOURCEA(901), IMAGE_ICON, 0, 0, 0), nullptr);
}

TEST_F(Resources, BitmapFileLoadsFromDisk) {
  Bytes bytes = bmpfilebytes(6, 3, 8, 1, palette, rle);
  std::string path = testing::TempDir() + "resources-rle.bmp";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadImageA opens it. Binary mode keeps bytes that look like line ends unchanged.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // With LR_LOADFROMFILE the name is a path, so here a null instance is no obstacle.
  HANDLE b = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(platformtest::bitmappixel(static_cast<HBITMAP>(b), 0, 2), 0x0000FFu);
  DeleteObject(b);
  remove(path.c_str());
}

TEST_F(Resources, FilesEmbeddedByTheBuildAreRegisteredBeforeMain) {
  // The test executable embeds cmake/Resources.cmake as resource 900.
  ResourceBytes embedded;
  ASSERT_TRUE(findresource(900, embedded));
  // Cutting the path of this source at its last "/tests/platform/" leaves the top directory, from
  // which the embedded file is read again for comparison.
  const std::string top = std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/tests/platform/"));
  std::ifstream in(top + "/cmake/Resources.cmake", std::ios::binary);
  std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(embedded.data), embedded.size), file);
  EXPECT_EQ(load(900), nullptr) << "a text is no bitmap";
}

}  // namespace

namespace {

// Run-length encodes 8-bit rows (bottom row first in the file): runs of at most 255.
Bytes encoderle8(const std::vector<std::vector<BYTE>>& rowsbottomup) {
  Bytes out;
  for (const auto& row : rowsbottomup) {
    for (size_t x = 0; x < row.size();) {
      // Counts equal pixels from x on and stops at 255, the largest count a byte holds: 300 equal
      // pixels become runs of 255 and 45.
      size_t n = 1;
      while (x + n < row.size() && n < 255 && row[x + n] == row[x]) ++n;
      out.push_back(BYTE(n));
      out.push_back(row[x]);
      x += n;
    }
    out.push_back(0);
    out.push_back(0);
  }
  // Needs at least one row, since back() of an empty vector is undefined.
  out.back() = 1;  // the last end of line becomes the end of the bitmap
  return out;
}

TEST_F(Resources, RulesPageSizedRunLengthBitmapLoads) {
  const int w = 2364, h = 1771;
  // Bands of colour 1 to 4 changing every 300 columns, shifted by the row.
  std::vector<std::vector<BYTE>> rows(h, std::vector<BYTE>(w));
  // Gives 1 to 4, never 0: (299, 0) gives 1, (300, 0) gives 2, and (1000, 1234) gives 1 + 7 % 4 =
  // 4. The same function fills the rows and supplies the expected colours.
  auto index = [](int x, int y) { return BYTE(1 + ((x + y) / 300) % 4); };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rows[size_t(h - 1 - y)][size_t(x)] = index(x, y);
  add(950, bmpfilebytes(w, h, 8, 1, palette, encoderle8(rows)));
  HBITMAP b = load(950);
  ASSERT_NE(b, nullptr);
  BITMAP bm{};
  GetObjectA(b, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, w);
  EXPECT_EQ(bm.bmHeight, h);
  // Looks at the four corners, both sides of the first colour change and one inner point; a row
  // decoded with a wrong length or order would shift the bands.
  for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {299, 0}, {300, 0}, {1000, 1234}})
    EXPECT_EQ(platformtest::bitmappixel(b, x, y), palette[index(x, y)]) << x << "," << y;
  DeleteObject(b);
}

}  // namespace
