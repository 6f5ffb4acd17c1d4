// The rules pages: where their lines and numbers go, their pictures loaded once and retried, the nine pages as PNG.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/rulespages.h"
#include "draw/appstate.h"
#include "draw/gdicalls.h"
#include "draw/loadedbitmap.h"
#include "draw/screens.h"
#include "platform/resources/resources.h"
#include "platform/testing.h"
#include "platform/winapi.h"

namespace {

using testing::ElementsAreArray;

// The back buffer on an 800 x 600 memory bitmap, no page loaded (the build embeds the pictures
// as resources 1 to 9).
class RulesPages : public testing::Test {
protected:
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  // Read when the fixture is constructed, before SetUp sets english to 1, so TearDown can put the
  // earlier language back.
  uint8_t savedenglish = english;
  void SetUp() override {
    // Pictures stay loaded from one display to the next, so they are released here to let each
    // test see a first load.
    for (LoadedBitmap& b : pagebitmaps) b.release();
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, 800, 600);
    // The bitmap that was selected before is kept, because TearDown must select it again before
    // ours can be deleted.
    old = SelectObject(dc, bitmap);
    backbuffer.setpagedc(dc);
    // The pages are laid out at 100 dpi all the same; a test below checks that 96 is in place
    // again afterwards.
    backbuffer.setdpi(96, 96);
    backbuffer.centrex = 400;
    backbuffer.centrey = 300;
    english = 1;
  }
  void TearDown() override {
    english = savedenglish;
    // The back buffer lets go of the device context first, so that it never holds one that has
    // been deleted.
    backbuffer.setpagedc(nullptr);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // The device points and texts that one page's drawing wrote, in order.
  struct Written {
    int x, y;
    std::string text;
  };
  std::vector<Written> write(int16_t page) {
    // The recorder must exist before the drawing, since it notes the calls made from then on.
    GdiRecorder record;
    drawhelppage(page);
    std::vector<Written> out;
    // The delimiter re is needed because the pattern itself contains a bracket followed by a
    // quote, which would end a plain raw string. The greedy text group runs to the last quote, so
    // quotes inside a text are kept.
    static const std::regex line(R"re(TextOutA\((-?\d+),(-?\d+),"(.*)"\))re");
    for (const std::string& call : record.only({"TextOutA"})) {
      std::smatch m;
      if (std::regex_match(call, m, line)) out.push_back({std::stoi(m[1]), std::stoi(m[2]), m[3]});
    }
    return out;
  }
  static std::vector<std::pair<int, int>> points(const std::vector<Written>& w) {
    std::vector<std::pair<int, int>> p;
    for (const Written& x : w) p.push_back({x.x, x.y});
    return p;
  }
};

TEST_F(RulesPages, LinesLandWhereTheLayoutPutsThemAtOneHundredDpi) {
  // Page 2: title, sign, caption, footer, heading, four bodies, two emphasis lines, heading,
  // four bodies, two emphasis lines, closing; then the number.
  std::vector<Written> w = write(2);
  // Pixel positions in the order of drawing, not from top to bottom: the title at y 64 comes
  // before its sign at y 49, and the footer before the first heading.
  std::vector<std::pair<int, int>> expected = {{400, 64},  {537, 49},  {184, 548}, {86, 575},  {361, 202},
                                               {400, 222}, {400, 241}, {400, 261}, {400, 281}, {400, 319},
                                               {400, 339}, {361, 378}, {400, 398}, {400, 418}, {400, 437},
                                               {400, 457}, {400, 496}, {400, 516}, {596, 555}, {774, 25}};
  EXPECT_THAT(points(w), ElementsAreArray(expected));
  // The body line at (0, -25) mm starts at the page's middle, 98 pixels down (-98.4 truncated).
  ASSERT_EQ(w.size(), expected.size());
  // Index 12 is the first body line under the second heading; its point above is (400, 398), which
  // is the centre 300 plus 98.
  EXPECT_EQ(w[12].text, "A triangle belongs to up to three hexagons.");
  EXPECT_EQ(w.back().text, "2");
  EXPECT_EQ(w[4].text, "The rule");
}

struct PageCase {
  const char* name;
  int16_t page;
  size_t written;  // lines, the sign's letter and the number
  std::pair<int, int> footer;
  // Whether the page writes its "Next page: >" line; pages 1, 5 and 9 do not.
  bool closing;
};
// GoogleTest finds this function through the namespace of PageCase and then names the case in a
// failure instead of dumping its bytes.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }
const std::vector<PageCase> pagecases = {
    {"page 1: two covers, the footer, the title and its sign", 1, 6, {86, 575}, false},
    {"page 2", 2, 20, {86, 575}, true},
    {"page 3", 3, 18, {86, 575}, true},
    {"page 4 ends on its caption and footer", 4, 17, {86, 575}, true},
    {"page 5 has no closing line", 5, 13, {86, 575}, false},
    {"page 6 has its footer further right", 6, 21, {125, 575}, true},
    {"page 7", 7, 21, {86, 575}, true},
    {"page 8", 8, 21, {86, 575}, true},
    {"page 9 has no closing line", 9, 20, {86, 575}, false},
};

class EveryPage : public RulesPages, public testing::WithParamInterface<PageCase> {};

TEST_P(EveryPage, HasItsLinesItsFooterAndItsNumber) {
  const PageCase& c = GetParam();
  std::vector<Written> w = write(c.page);
  // An assertion that ends the test, because back() on an empty list would be undefined.
  ASSERT_EQ(w.size(), c.written);
  EXPECT_EQ(w.back().x, 774);
  EXPECT_EQ(w.back().y, 25);
  EXPECT_EQ(w.back().text, std::to_string(c.page));
  bool footer = false, closing = false;
  for (const Written& line : w) {
    // rfind from position 0 tests only the beginning, so the footer may go on after these words. A
    // footer that is missing leaves the flag false and fails the test.
    if (line.text.rfind("Rules of the game", 0) == 0) footer = std::pair{line.x, line.y} == c.footer;
    if (line.text == "Next page: >") closing = line.x == 596;
  }
  EXPECT_TRUE(footer);
  EXPECT_EQ(closing, c.closing);
  EXPECT_EQ(lastrulespage, 9);
}

// Test names may hold only letters, digits and underscores, so the page number makes the name and
// the sentence in the case cannot.
INSTANTIATE_TEST_SUITE_P(Rules, EveryPage, testing::ValuesIn(pagecases),
                         [](const auto& info) { return "page" + std::to_string(info.param.page); });

TEST_F(RulesPages, PagesOutsideOneToNineDrawNothing) {
  for (int16_t page : {0, 10, -1}) EXPECT_TRUE(write(page).empty()) << page;
  // Set to a wrong value first: even a page that does not exist must bring the last page back to
  // 9.
  lastrulespage = 4;
  drawhelptexts(12);
  EXPECT_EQ(lastrulespage, 9);
}

TEST_F(RulesPages, APictureLoadsOnItsFirstDisplayAndStays) {
  EXPECT_EQ(pagebitmaps[0].owns, 0);
  drawhelppage(1);
  ASSERT_EQ(pagebitmaps[0].owns, 1);
  EXPECT_EQ(pagebitmaps[0].width, 2364);
  EXPECT_EQ(pagebitmaps[0].height, 1771);
  EXPECT_EQ(pagebitmaps[1].owns, 0) << "only the page shown loads";
  // The handle is kept to show that the second display reuses the loaded bitmap instead of loading
  // another.
  HBITMAP first = pagebitmaps[0].bitmap;
  drawhelppage(1);
  EXPECT_EQ(pagebitmaps[0].bitmap, first);
  // The picture fills the page: its pink band at the top, its pale cyan page below.
  EXPECT_EQ(platformtest::pixel(dc, 400, 5), 0xCBC0FFu);
  // Colours are written blue, green, red: 0xFFFFCC is full blue and green with red 0xCC, and the
  // pink 0xCBC0FF has full red.
  EXPECT_EQ(platformtest::pixel(dc, 790, 590), 0xFFFFCCu);
}

TEST_F(RulesPages, ADamagedPictureLeavesTheTextsAndIsTriedAgain) {
  ResourceBytes good;
  ASSERT_TRUE(findresource(3, good));
  // The pixels stop before the end of the bitmap.
  std::vector<unsigned char> damaged(good.data, good.data + good.size / 2);
  // Takes the place of the embedded picture 3 until the good bytes are registered again below.
  registerresource(3, damaged.data(), damaged.size());
  std::vector<Written> w = write(3);
  EXPECT_EQ(pagebitmaps[2].owns, 0);
  EXPECT_EQ(w.size(), 18u);
  EXPECT_EQ(w.back().text, "3");
  EXPECT_EQ(platformtest::pixel(dc, 790, 590), 0xFFFF00u) << "the page colour shows";
  // The checks before this are EXPECTs, so a failing one still lets the good picture come back,
  // for the retry here and for later tests.
  registerresource(3, good.data, good.size);
  drawhelppage(3);
  EXPECT_EQ(pagebitmaps[2].owns, 1);
  EXPECT_EQ(platformtest::pixel(dc, 790, 590), 0xDCDCDCu);
}

TEST_F(RulesPages, TheBackBufferKeepsItsResolutionAndTheTextsFollowTheLanguage) {
  english = 0;
  std::vector<Written> w = write(2);
  english = 1;
  ASSERT_EQ(w.size(), 20u);
  EXPECT_EQ(w[4].text, "La r\\xE8gle") << "the record writes the accent as an escape";
  EXPECT_EQ(backbuffer.dpix, 96);
  EXPECT_EQ(backbuffer.centrex, 400);
  EXPECT_EQ(currentcontext, &backbuffer);
}

TEST_F(RulesPages, PageOneWritesItsCoversInTheFaceOfThePageNumberShownBefore) {
  drawhelppage(2);
  // Made only after page 2 is drawn, so the first font in the record is the one page 1 creates for
  // its covers.
  GdiRecorder record;
  drawhelppage(1);
  std::vector<std::string> fonts = record.only({"CreateFontA"});
  ASSERT_FALSE(fonts.empty());
  EXPECT_NE(fonts.front().find("Helvetica"), std::string::npos) << fonts.front();
}

TEST_F(RulesPages, WritesTheNinePagesAsPictures) {
  // Beside the test program, in the build tree, wherever the tests run from.
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "rulespages";
  std::filesystem::create_directories(folder);
  for (int16_t page = 1; page <= 9; ++page) {
    english = page != 5;  // one page in French
    drawhelppage(page);
    const std::string path = (folder / ("page" + std::to_string(page) + ".png")).string();
    EXPECT_TRUE(platformtest::savepng(dc, path)) << path;
  }
  english = 1;
  std::printf("rules pages written to %s\n", folder.string().c_str());
}

TEST(RulesPictures, AreEightBitRunLengthBitmapsOfThePagesSizeToImageMagick) {
  // A result other than 0 means that the tool cannot be run; the test is then skipped, not failed.
  if (std::system("identify -version > /dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick's identify is not installed";
  const std::filesystem::path dir = testing::TempDir();
  std::string files;
  for (int page = 1; page <= 9; ++page) {
    ResourceBytes bytes;
    ASSERT_TRUE(findresource(page, bytes)) << page;
    const std::filesystem::path path = dir / ("rules-picture-" + std::to_string(page) + ".bmp");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before identify reads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data), std::streamsize(bytes.size));
    files += " " + path.string();
  }
  const std::filesystem::path report = dir / "rules-pictures.txt";
  // Prints one line for each file: width, height, compression, depth and class. Error output goes
  // into the same report, so a warning shows up as a line that does not match.
  const std::string command = "identify -ping -format '%w %h %C %z %r\\n'" + files + " > " + report.string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(report);
  std::string line;
  int pictures = 0;
  while (std::getline(in, line)) {
    // Only the beginning is compared, because identify may add the colour space after the class.
    EXPECT_EQ(line.rfind("2364 1771 RLE 8 PseudoClass", 0), 0u) << line;
    ++pictures;
  }
  // The loop checks just the lines it finds; the count makes sure that none of the nine is
  // missing.
  EXPECT_EQ(pictures, 9);
  for (int page = 1; page <= 9; ++page)
    std::filesystem::remove(dir / ("rules-picture-" + std::to_string(page) + ".bmp"));
  std::filesystem::remove(report);
}

}  // namespace
