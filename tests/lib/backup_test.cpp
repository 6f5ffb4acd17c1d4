// Tests of the backup rotation, the file checksum, the date stamp and the wipe list.
#include "lib/backup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "lib/dates.h"
#include "tests/lib/tempdirtest.h"

namespace fs = std::filesystem;

namespace {

// Runs the backup code on real files in the fixture's directory, so what counts is the files left
// on disk. A BackupFile needs a source path and a pattern before it rotates; the copy number takes
// the place of # in the pattern, and 1 is the newest copy. Changing source, pattern or number of
// generations clears the rotated flag that holds back rotateonce. The remaining tests cover the
// checksum, the date line kept in a list and the list of files to be destroyed.
class BackupTest : public TempDirTest {
protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // The tests compare stamps with clockdate and clocktime, so the clock is read before each one.
    readclock();
  }
};

TEST_F(BackupTest, Checksum) {
  struct {
    std::string bytes;
    int sum;
  } cases[] = {{"AB", 131}, {"", 0}, {"\xFF\x01", 256}, {std::string(4000000, '\xFF'), 120000000}};
  for (const auto& c : cases) {
    put("f", c.bytes);
    // Bytes are added as unsigned values modulo 900000000: 4000000 * 255 = 1020000000 leaves
    // 120000000.
    EXPECT_EQ(filechecksum(path("f").c_str()), c.sum) << c.bytes.size();
  }
  put("f", std::string(4000000, '\xFF') + std::string(4000000, '\xFF') + std::string(600000, '\xFF'));
  // The full sum, 2193000000, is larger than an int can hold, so the running sum has to be reduced
  // or kept in a wider type. The LL does the same for the expected value.
  EXPECT_EQ(filechecksum(path("f").c_str()), (8600000LL * 255) % 900000000);
  EXPECT_EQ(filechecksum(path("missing").c_str()), 0);
}

TEST_F(BackupTest, DateStamp) {
  HeapString stamp;
  makedatestamp(stamp);
  EXPECT_TRUE(std::regex_match(stamp.getcstr(), std::regex("A,DATE=[0-9]{8}-[0-9]{6}"))) << stamp.getcstr();
  // The prefix A,DATE= is seven characters long, so the date starts at index 7.
  EXPECT_EQ(std::string(stamp.getcstr()).substr(7, 8), clockdate);

  StringList list;
  setdatestampline(list);
  ASSERT_EQ(list.countitems(), 1);
  list.setitem(1, "  a,date=old");
  list.addtext("other");
  // An existing date line is recognised despite leading blanks and lower case, and is replaced
  // where it stands, so the count stays at 2.
  setdatestampline(list);
  ASSERT_EQ(list.countitems(), 2);
  EXPECT_EQ(std::string(list.getitem(1)).rfind("A,DATE=", 0), 0u);
  EXPECT_STREQ(list.getitem(2), "other");
  StringList later;
  later.addtext("first");
  later.addtext("A,DATE=x");
  setdatestampline(later);
  EXPECT_STREQ(later.getitem(1), "first");
  EXPECT_NE(std::string(later.getitem(2)), "A,DATE=x");
  StringList none;
  none.addtext("x");
  // Without a date line one is inserted at the front, which moves x to item 2.
  setdatestampline(none);
  EXPECT_EQ(none.countitems(), 2);
  EXPECT_STREQ(none.getitem(2), "x");
}

TEST_F(BackupTest, RotationMovesEveryCopyUpOneGeneration) {
  BackupFile backup(3);
  backup.setsource(path("f.txt").c_str());
  backup.setpatternfrom(path("f.txt").c_str());
  HeapString pattern;
  backup.formatpath(pattern, "URFX");
  EXPECT_EQ(std::string(pattern.getcstr()), path("PB-f-x#.txt"));
  for (const char* version : {"v1", "v2", "v3", "v4"}) {
    put("f.txt", version);
    // Older copies move up before the new one is written. After four rounds with three
    // generations, v1 has dropped off the end.
    backup.rotate();
  }
  EXPECT_EQ(get("PB-f-x1.txt"), "v4");
  EXPECT_EQ(get("PB-f-x2.txt"), "v3");
  EXPECT_EQ(get("PB-f-x3.txt"), "v2");
  EXPECT_FALSE(exists("PB-f-x4.txt"));
  EXPECT_EQ(backup.rotated, 1);
}

TEST_F(BackupTest, RotateOnceUntilTheSourceChanges) {
  BackupFile backup;
  EXPECT_EQ(backup.generations, 5);
  backup.setsource(path("f.txt").c_str());
  backup.setpattern(path("copy#.txt").c_str());
  put("f.txt", "one");
  EXPECT_EQ(backup.rotateonce(), 1);
  put("f.txt", "two");
  // The flag decides, not the content: the file has changed, yet no second copy is made.
  EXPECT_EQ(backup.rotateonce(), 0);
  EXPECT_EQ(get("copy1.txt"), "one");
  EXPECT_FALSE(exists("copy2.txt"));
  BackupFile bare(1);  // a pattern without extension names its copies without a final '.'
  bare.setsource(path("f.txt").c_str());
  bare.setpattern(path("bare#").c_str());
  bare.rotate();
  EXPECT_EQ(get("bare1"), "two");
  EXPECT_FALSE(exists("bare1."));
  // Setting the source again, even to the same path, allows one more rotation.
  backup.setsource(path("f.txt").c_str());
  EXPECT_EQ(backup.rotateonce(), 1);
  EXPECT_EQ(get("copy1.txt"), "two");
  EXPECT_EQ(get("copy2.txt"), "one");
  backup.setgenerations(2);
  EXPECT_EQ(backup.rotated, 0);
  backup.rotate();
  backup.setpattern(path("copy#.txt").c_str());
  EXPECT_EQ(backup.rotated, 0);
}

TEST_F(BackupTest, DatedCopies) {
  // clockdate without the two digits of the century.
  const std::string yymmdd = std::string(clockdate).substr(2);
  struct {
    int16_t mode;
    // Mode 1 replaces the last digit of the day by 0, so day 17 is written as 10 and the copies of
    // ten days share one name. Mode 2 keeps only year and month, one name a month.
    std::string name;
  } cases[] = {{1, "bk-d" + yymmdd.substr(0, 5) + "0.txt"}, {2, "bk-d" + yymmdd.substr(0, 4) + ".txt"}};
  for (const auto& c : cases) {
    BackupFile backup(0);  // no numbered copy, only the dated one
    backup.setsource(path("f.txt").c_str());
    backup.setpattern(path("bk-#.txt").c_str());
    backup.setdatedmode(c.mode);
    put("f.txt", "dated");
    backup.rotate();
    EXPECT_EQ(get(c.name), "dated") << c.mode;
    EXPECT_FALSE(exists("bk-1.txt"));
  }
  BackupFile plain(0);
  plain.setsource(path("f.txt").c_str());
  plain.setpattern(path("pl-#.txt").c_str());
  plain.rotate();
  // Only the source and the two dated copies are there: no generations and no dated mode means no
  // copy at all.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

TEST_F(BackupTest, HeaderCopyStampsTheNewestCopy) {
  BackupFile backup(2);
  // The # in the source name must survive in the header line; only the one in the pattern is a
  // place for the number.
  backup.setsource(path("my#file.txt").c_str());
  backup.setpattern(path("h#.txt").c_str());
  backup.setheadercopy();
  put("my#file.txt", "line one\r\n\r\nline two\r\n");
  put("h1.txt", "older");
  backup.rotate();
  const std::string header = std::string("//:SAUVEG-(POUB)-(my#file.txt)-le-") + clockdate + "-" + clocktime;
  // The copy starts with the header line and ends with one line end more than the source.
  EXPECT_EQ(get("h1.txt"), header + "\r\nline one\r\n\r\nline two\r\n\r\n");
  EXPECT_EQ(get("h2.txt"), "older");
  EXPECT_TRUE(exists("Ptempo.TXT"));
}

TEST_F(BackupTest, MissingSourceLeavesCopiesAsTheyAre) {
  BackupFile backup(2);
  backup.setsource(path("missing.txt").c_str());
  backup.setpattern(path("m#.txt").c_str());
  put("m1.txt", "kept");
  backup.rotate();
  // The existing copy is still passed on to generation 2, but with nothing to copy, generation 1
  // keeps its content too.
  EXPECT_EQ(get("m2.txt"), "kept");
  EXPECT_EQ(get("m1.txt"), "kept");
  // Clears the source and the name but keeps the number of generations.
  backup.reset();
  EXPECT_EQ(backup.generations, 2);
  EXPECT_STREQ(backup.source.getcstr(), "");
  EXPECT_STREQ(backup.name.getcstr(), "");
}

TEST_F(BackupTest, WipeListDestroysOnlyWhenAsked) {
  put("a", "secret");
  put("b", "secret");
  {
    WipeList list;
    EXPECT_NE(list.addpath(path("a").c_str()), 0);
    // A path already in the list is refused with 0.
    EXPECT_EQ(list.addpath(path("a").c_str()), 0);
    EXPECT_NE(list.addpath(path("b").c_str()), 0);
  }
  // The first list has gone out of scope by now, and that alone must not delete the files.
  EXPECT_TRUE(exists("a"));
  EXPECT_TRUE(exists("b"));
  WipeList list;
  list.addpath(path("a").c_str());
  list.addpath(path("b").c_str());
  list.wipeall();
  // wipeall also empties the list, so it can be filled again below.
  EXPECT_EQ(list.countitems(), 0);
  EXPECT_FALSE(exists("a"));
  EXPECT_FALSE(exists("b"));
  put("c", "x");
  list.addpath(path("c").c_str());
  list.wipeeach();
  EXPECT_FALSE(exists("c"));
}

}  // namespace
