// 8-bit bitmaps: the RLE8 encoder against the decoder and ImageMagick, copies read straight from the indices, shared
// images.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "platform/resources/bmp.h"
#include "platform/resources/bmpencode.h"
#include "platform/resources/resources.h"
#include "platform/user.h"
#include "tests/platform/gdi_testsupport.h"

namespace {

// Encodes small index pictures as RLE8 bitmaps and follows them through the decoders, the resource
// loader and the copy functions. The copy tests select a loaded 8-bit bitmap as source and compare
// pixels of a white destination with listed facts. The encoding tests skip the loader: they decode
// the bytes directly, and where the tool is installed they also ask ImageMagick what it reads. The
// last test leaves the encoder aside and checks that system images are handed out as shared
// handles.
constexpr COLORREF magenta = 0xFF00FF;
// The position is the index used in the pictures: 0 black, 1 white, 2 red, 3 blue.
const std::vector<uint32_t> colours = {black, white, red, blue};

// Not null, because LoadImageA with a null instance asks for the system's own images, as the
// shared image test does.
HINSTANCE instance() { return reinterpret_cast<HINSTANCE>(0x400000); }

// An image of w x h indices given by f(x, y), encoded, registered as resource id and loaded.
struct LoadedIndexed {
  // The resource is registered by address and size, so the bytes are kept as a member and stay
  // valid for as long as the object lives.
  std::vector<unsigned char> file;
  HBITMAP bitmap = nullptr;
  // Fills the indices row by row from the top, so pixel (x, y) is at y * w + x, the layout the
  // encoder takes. A failed load leaves bitmap null, which the tests check before they use it.
  LoadedIndexed(int id, int w, int h, const std::function<uint8_t(int, int)>& f) {
    std::vector<uint8_t> indices(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) indices[size_t(y) * size_t(w) + size_t(x)] = f(x, y);
    file = encodebmprle8(w, h, indices, colours);
    registerresource(id, file.data(), file.size());
    bitmap = static_cast<HBITMAP>(LoadImageA(instance(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
    // Frees the id at once, so that each copy case can register 961 again. The bitmap has to work
    // without its registration from here on.
    unregisterresource(id);
  }
  // The users select the bitmap out of their DC before this runs, since a selected object would
  // only be marked for deletion.
  ~LoadedIndexed() { DeleteObject(bitmap); }
};

// 4 x 2: top row black white red blue, bottom row white white blue blue.
uint8_t small(int x, int y) { return y == 0 ? uint8_t(x) : uint8_t(x < 2 ? 1 : 3); }

// A case that depends on a stretch mode sets it on the destination inside its own copy function;
// the others run with the mode of a new DC, BLACKONWHITE.
struct CopyCase {
  const char* name;
  std::function<void(HDC dest, HDC source)> copy;
  // Destination pixels, among them some just outside the copied block that must keep the white
  // background. When four source pixels are stretched over x = -2 to 5, each is two wide: black is
  // cut off, white lands on 0 and 1, red on 2 and 3, blue on 4 and 5.
  std::vector<PixelFact> facts;
};
ZEMU_CASE_PRINTS_ITS_NAME(CopyCase)

const std::vector<CopyCase> copycases = {
    {"BitBlt copies pixel for pixel",
     [](HDC d, HDC s) { BitBlt(d, 1, 1, 4, 2, s, 0, 0, SRCCOPY); },
     {{1, 1, black},
      {2, 1, white},
      {3, 1, red},
      {4, 1, blue},
      {1, 2, white},
      {4, 2, blue},
      {5, 1, white},
      {0, 1, white}}},
    {"BitBlt of a part from a source offset",
     [](HDC d, HDC s) { BitBlt(d, 0, 0, 2, 2, s, 2, 0, SRCCOPY); },
     {{0, 0, red}, {1, 0, blue}, {0, 1, blue}, {2, 0, white}}},
    {"BitBlt NOTSRCCOPY inverts",
     [](HDC d, HDC s) { BitBlt(d, 0, 0, 4, 1, s, 0, 0, NOTSRCCOPY); },
     {{0, 0, white}, {1, 0, black}, {2, 0, 0xFFFF00}}},
    {"doubling repeats each pixel",
     [](HDC d, HDC s) { StretchBlt(d, 0, 0, 8, 4, s, 0, 0, 4, 2, SRCCOPY); },
     {{0, 0, black}, {1, 1, black}, {2, 0, white}, {5, 0, red}, {6, 3, blue}, {0, 2, white}, {8, 0, white}}},
    {"halving under BLACKONWHITE keeps what the AND of a block leaves",
     [](HDC d, HDC s) { StretchBlt(d, 0, 0, 2, 1, s, 0, 0, 4, 2, SRCCOPY); },
     {{0, 0, black}, {1, 0, black}}},
    {"halving under WHITEONBLACK keeps what the OR of a block gives",
     [](HDC d, HDC s) {
       // The left block is black, white, white, white, and its OR is white. The right block is
       // red, blue, blue, blue, and red OR blue is magenta. The AND of the same right block is
       // black, as the case before expects.
       SetStretchBltMode(d, WHITEONBLACK);
       StretchBlt(d, 0, 0, 2, 1, s, 0, 0, 4, 2, SRCCOPY);
     },
     {{0, 0, white}, {1, 0, magenta}}},
    {"halving under HALFTONE averages a block",
     [](HDC d, HDC s) {
       // Three white pixels of four give 765 / 4 = 191 = 0xBF in each channel. The right block has
       // one red and three blue pixels: red is 255 / 4 = 63 = 0x3F and blue 0xBF, both rounded
       // down, which makes 0xBF003F.
       SetStretchBltMode(d, HALFTONE);
       StretchBlt(d, 0, 0, 2, 1, s, 0, 0, 4, 2, SRCCOPY);
     },
     {{0, 0, 0xBFBFBF}, {1, 0, 0xBF003F}}},
    {"halving under COLORONCOLOR takes the first pixel of a block",
     [](HDC d, HDC s) {
       SetStretchBltMode(d, COLORONCOLOR);
       StretchBlt(d, 0, 0, 2, 1, s, 0, 0, 4, 2, SRCCOPY);
     },
     {{0, 0, black}, {1, 0, red}}},
    {"a negative width mirrors",
     [](HDC d, HDC s) { StretchBlt(d, 4, 0, -4, 2, s, 0, 0, 4, 2, SRCCOPY); },
     {{0, 0, blue}, {1, 0, red}, {2, 0, white}, {3, 0, black}, {0, 1, blue}, {3, 1, white}, {4, 0, white}}},
    {"a destination partly off the surface is cut",
     [](HDC d, HDC s) { StretchBlt(d, -2, 0, 8, 2, s, 0, 0, 4, 2, SRCCOPY); },
     {{0, 0, white}, {1, 0, white}, {2, 0, red}, {5, 0, blue}, {6, 0, white}}},
    {"a source rectangle reaching past the bitmap copies what exists",
     [](HDC d, HDC s) { StretchBlt(d, 0, 0, 4, 1, s, 2, 0, 4, 1, SRCCOPY); },
     {{0, 0, red}, {1, 0, blue}, {2, 0, white}, {3, 0, white}}},
};

class IndexedCopies : public testing::TestWithParam<CopyCase> {};

TEST_P(IndexedCopies, PixelFacts) {
  LoadedIndexed source(961, 4, 2, small);
  ASSERT_NE(source.bitmap, nullptr);
  HDC sdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(sdc, source.bitmap);
  MemorySurface s(10, 10);
  GetParam().copy(s.dc, sdc);
  for (const PixelFact& f : GetParam().facts) EXPECT_EQ(s.at(f.x, f.y), f.colour) << describe(f);
  // Deselect first, then delete the DC; the bitmap itself goes last, when source leaves the scope.
  SelectObject(sdc, old);
  DeleteDC(sdc);
}

INSTANTIATE_TEST_SUITE_P(Gdi, IndexedCopies, testing::ValuesIn(copycases), CaseName());

TEST(Indexed, EightBitImagesStayEightBitAndNothingDrawsIntoThem) {
  LoadedIndexed b(962, 5, 2, small);
  ASSERT_NE(b.bitmap, nullptr);
  BITMAP bm{};
  ASSERT_EQ(GetObjectA(b.bitmap, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 5);
  EXPECT_EQ(bm.bmHeight, 2);
  EXPECT_EQ(bm.bmBitsPixel, 8);
  // A row is five bytes of indices, rounded up to an even number.
  EXPECT_EQ(bm.bmWidthBytes, 6);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, b.bitmap);
  ASSERT_NE(old, nullptr);
  // With the default black pen, an outline two rows high would turn (1, 0) black. That pixel is
  // white in the picture, so it is the one that shows whether anything was drawn.
  Rectangle(dc, 0, 0, 5, 2);
  EXPECT_EQ(platformtest::bitmappixel(b.bitmap, 1, 0), white);
  EXPECT_EQ(platformtest::bitmappixel(b.bitmap, 0, 0), black);
  SelectObject(dc, old);
  DeleteDC(dc);
}

// Images whose rows mix long runs, runs past 255, stretches of every parity and single pixels.
struct EncodeCase {
  const char* name;
  int width, height;
  // A plain function pointer accepts only lambdas without captures, so a picture depends on x and
  // y alone.
  uint8_t (*index)(int x, int y);
};
ZEMU_CASE_PRINTS_ITS_NAME(EncodeCase)

const std::vector<EncodeCase> encodecases = {
    {"one pixel", 1, 1, [](int, int) { return uint8_t(3); }},
    {"a run longer than 255", 700, 2, [](int x, int) { return uint8_t(x < 600 ? 1 : 2); }},
    {"no two neighbours alike", 513, 3, [](int x, int y) { return uint8_t((x * 7 + y) % 251); }},
    {"pairs between runs", 40, 4, [](int x, int y) { return uint8_t((x / 2 + y) % 3 + (x % 9 == 0 ? 200 : 0)); }},
    {"odd and even stretches", 31, 5, [](int x, int y) { return uint8_t(x < y + 3 ? x : 9); }},
    {"every index", 256, 256, [](int x, int y) { return uint8_t(x ^ y); }},
};

class Encoding : public testing::TestWithParam<EncodeCase> {};

TEST_P(Encoding, DecodesBackPixelForPixel) {
  const EncodeCase& c = GetParam();
  std::vector<uint8_t> indices(size_t(c.width) * size_t(c.height));
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) indices[size_t(y) * size_t(c.width) + size_t(x)] = c.index(x, y);
  std::vector<uint32_t> palette;
  // The three channels differ, so a swapped order shows: entry 1 is 0x010203, with red 3, green 2
  // and blue 1. The mask cuts the products that outgrow 24 bits, such as that of 255.
  for (uint32_t k = 0; k < 256; ++k) palette.push_back(k * 0x010203u & 0xFFFFFFu);
  std::vector<unsigned char> file = encodebmprle8(c.width, c.height, indices, palette);
  IndexedImage image;
  ASSERT_TRUE(decodebmpindexed(file.data(), file.size(), image));
  EXPECT_EQ(image.width, c.width);
  EXPECT_EQ(image.height, c.height);
  EXPECT_EQ(image.indices, indices);
  for (int k = 0; k < 256; ++k) {
    const uint32_t p = image.palette[k];  // 0xFFRRGGBB
    // Swaps red and blue to get back to a COLORREF: 0xFF030201 becomes 0x010203, and the top byte
    // is dropped.
    EXPECT_EQ(((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF), palette[size_t(k)]) << k;
  }
  // The wide decoder agrees with the narrow one.
  cairo_surface_t* wide = decodebmp(file.data(), file.size());
  ASSERT_NE(wide, nullptr);
  const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(wide));
  // Only the top left pixel is compared, without its top byte.
  EXPECT_EQ(row[0] & 0xFFFFFFu, image.palette[indices[0]] & 0xFFFFFFu);
  cairo_surface_destroy(wide);
}

INSTANTIATE_TEST_SUITE_P(Bmp, Encoding, testing::ValuesIn(encodecases), CaseName());

TEST(Encoding, SizesThatDoNotMatchGiveNothing) {
  // A 3 x 2 picture needs six indices and gets five.
  EXPECT_TRUE(encodebmprle8(3, 2, std::vector<uint8_t>(5), colours).empty());
  // The empty list does match 0 x 2, so it is the zero width that has to be refused.
  EXPECT_TRUE(encodebmprle8(0, 2, {}, colours).empty());
}

TEST(Encoding, ImageMagickReadsAnEightBitRunLengthBitmapOfTheSize) {
  if (std::system("identify -version > /dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick's identify is not installed";
  std::vector<uint8_t> indices(size_t(300) * 200);
  // Runs of 37 pixels do not divide a row of 300, so they cross row ends and the encoder has to
  // split them there. All four indices occur, which the colour count below depends on.
  for (size_t k = 0; k < indices.size(); ++k) indices[k] = uint8_t((k / 37) % 4);
  std::vector<unsigned char> file = encodebmprle8(300, 200, indices, colours);
  const std::string path = testing::TempDir() + "indexed-rle8.bmp", report = path + ".txt";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // identify opens it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  const std::string command = "identify -verbose " + path + " > " + report + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(report);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* fact : {"Geometry: 300x200", "Type: Palette", "Compression: RLE", "Colors: 4"})
    EXPECT_NE(text.find(fact), std::string::npos) << fact << " in\n" << text;
  std::remove(path.c_str());
  std::remove(report.c_str());
}

TEST(SharedImages, CursorsIconsAndBitmapsComeFromTheSystemOnce) {
  HANDLE cursor = LoadImageA(nullptr, IDC_ARROW, IMAGE_CURSOR, 0, 0, LR_SHARED);
  EXPECT_NE(cursor, nullptr);
  // Equal handles, not merely equal pictures, show that both functions give out the same object.
  EXPECT_EQ(cursor, reinterpret_cast<HANDLE>(LoadCursorA(nullptr, IDC_ARROW)));
  HANDLE icon = LoadImageA(nullptr, IDI_QUESTION, IMAGE_ICON, 0, 0, LR_SHARED);
  EXPECT_NE(icon, nullptr);
  EXPECT_EQ(icon, reinterpret_cast<HANDLE>(LoadIconA(nullptr, IDI_QUESTION)));
  auto check = static_cast<HBITMAP>(LoadImageA(nullptr, OBM_CHECK, IMAGE_BITMAP, 0, 0, LR_SHARED));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(LoadImageA(nullptr, OBM_CHECK, IMAGE_BITMAP, 0, 0, LR_SHARED), check);
  BITMAP bm{};
  GetObjectA(check, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 16);
  EXPECT_EQ(bm.bmHeight, 16);
  EXPECT_EQ(platformtest::bitmappixel(check, 0, 0), 0xC0C0C0u);
  // A shared bitmap outlives a caller that deletes it.
  DeleteObject(check);
  EXPECT_EQ(platformtest::bitmappixel(check, 0, 0), 0xC0C0C0u);
  for (LPCSTR id : {OBM_LFARROW, OBM_RGARROW, OBM_UPARROW, OBM_DNARROW, OBM_CLOSE})
    EXPECT_NE(LoadImageA(nullptr, id, IMAGE_BITMAP, 0, 0, LR_SHARED), nullptr);
  // An unknown system id gives null and not some default image.
  EXPECT_EQ(LoadImageA(nullptr, MAKEINTRESOURCEA(32755), IMAGE_BITMAP, 0, 0, LR_SHARED), nullptr);
  EXPECT_EQ(LoadImageA(nullptr, MAKEINTRESOURCEA(7), IMAGE_CURSOR, 0, 0, LR_SHARED), nullptr);
}

}  // namespace
