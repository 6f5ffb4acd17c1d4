// Loaded bitmaps: resources found or missing, the whole-bitmap stretch, files and shared images.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "draw/loadedbitmap.h"
#include "platform/resources/bmpencode.h"
#include "platform/resources/resources.h"
#include "platform/testing.h"
#include "platform/winapi.h"

namespace {

// Exercises the life of a loaded image: taking it from a resource, a file or the system, replacing
// it, and copying it to a device context. The fixture encodes two RLE8 bitmaps in memory and
// registers them under ids 971 and 972 around each test. Their left half is red and their right
// half blue, so one pixel read back tells which part of the source was drawn. A COLORREF keeps red
// in its low byte, hence 0x0000FF for red.
constexpr COLORREF red = 0x0000FF, blue = 0xFF0000, white = 0xFFFFFF;

// w x h: the left half red, the right half blue.
std::vector<unsigned char> halves(int w, int h) {
  std::vector<uint8_t> indices(size_t(w) * size_t(h));
  // k % w is the column. With w = 8, columns 0 to 3 take palette entry 1 (red) and columns 4 to 7
  // entry 2 (blue); entry 0, white, is not used by the picture.
  for (size_t k = 0; k < indices.size(); ++k) indices[k] = int(k % size_t(w)) < w / 2 ? 1 : 2;
  return encodebmprle8(w, h, indices, {white, red, blue});
}

HINSTANCE instance() { return GetModuleHandleA(nullptr); }

class LoadedBitmaps : public testing::Test {
protected:
  // Members, not locals of SetUp: registration receives only a pointer and a size, and the bytes
  // stay alive until TearDown has unregistered them.
  std::vector<unsigned char> big = halves(2364, 1771), small = halves(8, 4);
  void SetUp() override {
    registerresource(971, big.data(), big.size());
    registerresource(972, small.data(), small.size());
  }
  void TearDown() override {
    unregisterresource(971);
    unregisterresource(972);
  }
};

TEST_F(LoadedBitmaps, AResourceLoadsWithItsSizeAndAMissingOneLeavesNothing) {
  LoadedBitmap b;
  EXPECT_EQ(b.width, 0);
  EXPECT_EQ(b.owns, 0);
  ASSERT_EQ(b.loadbitmapresource(971, instance()), 1);
  EXPECT_EQ(b.owns, 1);
  EXPECT_EQ(b.width, 2364);
  EXPECT_EQ(b.height, 1771);
  // Keep the raw handle, because the failing load below resets b.bitmap and the deletion could not
  // be checked otherwise.
  HBITMAP earlier = b.bitmap;
  EXPECT_EQ(b.loadbitmapresource(979, instance()), 0);
  EXPECT_EQ(b.owns, 0);
  EXPECT_EQ(b.bitmap, nullptr);
  EXPECT_EQ(b.width, 0);
  EXPECT_EQ(b.height, 0);
  BITMAP bm{};
  EXPECT_EQ(GetObjectA(earlier, sizeof bm, &bm), 0) << "the earlier bitmap was deleted";
}

TEST_F(LoadedBitmaps, StretchWithoutSourceSizeTakesTheWholeBitmap) {
  LoadedBitmap b;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP target = CreateCompatibleBitmap(dc, 20, 10);
  HGDIOBJ old = SelectObject(dc, target);
  RECT all{0, 0, 20, 10};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(b.stretchdrawbitmap(dc, 0, 0, 16, 8, 0, 0, 0, 0), 0) << "no bitmap, no copy";
  EXPECT_EQ(platformtest::pixel(dc, 0, 0), white);
  ASSERT_EQ(b.loadbitmapresource(972, instance()), 1);
  // A source size of 0 x 0 stands for the whole 8 x 4 image, here doubled: source columns 0 to 3
  // land on 0 to 7, columns 4 to 7 on 8 to 15. Pixels (16, 0) and (0, 8) lie just outside and stay
  // white.
  EXPECT_EQ(b.stretchdrawbitmap(dc, 0, 0, 16, 8, 0, 0, 0, 0), 1);
  EXPECT_EQ(platformtest::pixel(dc, 0, 0), red);
  EXPECT_EQ(platformtest::pixel(dc, 7, 7), red);
  EXPECT_EQ(platformtest::pixel(dc, 8, 0), blue);
  EXPECT_EQ(platformtest::pixel(dc, 15, 7), blue);
  EXPECT_EQ(platformtest::pixel(dc, 16, 0), white);
  EXPECT_EQ(platformtest::pixel(dc, 0, 8), white);
  // A part of it: the blue half's first column over the whole destination.
  EXPECT_EQ(b.stretchdrawbitmap(dc, 0, 0, 4, 4, 4, 0, 1, 4), 1);
  EXPECT_EQ(platformtest::pixel(dc, 0, 0), blue);
  // drawbitmapat copies at the bitmap's own size.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // Drawn at (2, 1), the 8 x 4 image covers x 2 to 9 and y 1 to 4, so (9, 4) is its last pixel.
  EXPECT_EQ(drawbitmapat(b.bitmap, dc, 2, 1, 0, 0, 0, 0), 1);
  EXPECT_EQ(platformtest::pixel(dc, 2, 1), red);
  EXPECT_EQ(platformtest::pixel(dc, 9, 4), blue);
  EXPECT_EQ(platformtest::pixel(dc, 10, 1), white);
  EXPECT_EQ(drawbitmapat(nullptr, dc, 0, 0, 0, 0, 0, 0), 0);
  // GDI does not delete a bitmap while it is selected, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);
}

TEST_F(LoadedBitmaps, FilesAndSharedImagesLoad) {
  LoadedBitmap b;
  const std::string path = testing::TempDir() + "loadedbitmap.bmp";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(small.data()), std::streamsize(small.size()));
  EXPECT_EQ(b.loadbitmapfile(path.c_str()), 1);
  EXPECT_EQ(b.width, 8);
  EXPECT_EQ(b.height, 4);
  std::remove(path.c_str());
  EXPECT_EQ(b.loadbitmapfile(path.c_str()), 0);
  EXPECT_EQ(b.width, 0);
  EXPECT_EQ(b.loadsharedimage('B', 32760), 1);  // the check mark
  EXPECT_EQ(b.width, 16);
  EXPECT_EQ(b.loadsharedimage('C', 32512), 1);  // the arrow cursor: held, but no bitmap size
  EXPECT_EQ(b.width, 0);
  EXPECT_EQ(b.loadsharedimage('I', 32514), 1);
  EXPECT_EQ(b.loadsharedimage('I', 5), 0);
  EXPECT_EQ(b.owns, 0);
  // A shared bitmap survives the release of one holder.
  LoadedBitmap other;
  other.loadsharedimage('B', 32760);
  other.release();
  EXPECT_EQ(b.loadsharedimage('B', 32760), 1);
  EXPECT_EQ(platformtest::bitmappixel(b.bitmap, 0, 0), 0xC0C0C0u);
}

}  // namespace
