// Tests of the settings and progress file: the exact bytes written, round trips, failed saves,
// and files with damaged, missing and out-of-range lines.
#include "app/settingsfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cellsize.h"
#include "app/messagetexts.h"
#include "app/stopwatches.h"
#include "app/winmain.h"
#include "appfixtures.h"
#include "lib/dates.h"
#include "lib/heapstring.h"
#include "lib/textfile.h"

namespace {

// Binary mode keeps each \r\n as two bytes, so comparisons see the exact line ends. A file that
// can't be opened gives an empty string, not an error.
std::string readbytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream replaces any old content and closes at the end of the statement, so the
// bytes are in the file before the next call reads it.
void writebytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Formats the build date with the same record and pattern as the cmpd line expects, so the byte
// comparison holds on whatever day the program is built.
std::string builddate() {
  DateRecord d;
  d.setbuilddate();
  HeapString out;
  d.format(out, "jj-mm-a4");
  return out.getcstr();
}

// Gives each test its own temporary directory and points settingspath at a file in it. The
// settings themselves are globals, so they are put back both before and after each test.
class SettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    headless::use();
    headless::reset();
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/zemu-settings-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    windowtitle.set("ZemuHexa-159");
    file = dir + "/ZemuHexa-159.TXT";
    settingspath.set(file.c_str());
    defaults();
  }
  void TearDown() override {
    defaults();
    currentgrid = 0;
    // Takes out a replacement byte writer even if a test ended early, so that the next test can
    // save again.
    settextbytewriter(nullptr);
    std::filesystem::remove_all(dir);
    headless::reset();
  }
  // Also called between a save and a load, so that what is checked afterwards must have come from
  // the file. currentgrid is left alone here: a load sets it, to 1 even when there is no file.
  static void defaults() {
    windowleft = windowtop = 60;
    savedcellsize = 40;
    appliedcellsize = 40;  // a missing file applies nothing, so the row sees what the game started with
    chro = 1;
    cviz = 0;
    english = 0;
    progresslist.clear();
    userlines.clear();
    for (Chronometer& c : stopwatches) c.reset();
  }
  std::string dir, file;
};

// Sets values that mostly differ from the defaults and compares the whole file with text put
// together by hand, so a changed key, order or line end fails.
TEST_F(SettingsTest, WritesTheKnownStateByteForByte) {
  // The stored number is not the variable's own: english = 1 is written as lng=2.
  english = 1;
  currentgrid = 2;
  savedcellsize = 50;
  windowtop = 80;
  windowleft = 100;
  // A state is cut into pieces of 60 letters, lettered from A. These 130 give 60 in gv1:A, 60 in
  // gv1:B and the last 10 in gv1:C.
  setgridprogress(1, std::string(130, 'G').c_str());
  setgridprogress(2, "ABCG");
  // Of all the stopwatches just this one has a time, and the expected text has the single line
  // tps2=75: a stopwatch at 0 writes no line.
  stopwatches[2].addseconds(75);
  userlines.addtext("USR=note");
  ASSERT_TRUE(savesettings());
  const std::string g60(60, 'G');
  const std::string expected = "***-ZemuHexa-159-***\r\n" + std::string(settingscommentline()) +
                               "\r\n"
                               "chro=1\r\n"
                               "cmpd=" +
                               builddate() +
                               "\r\n"
                               "cviz=0\r\n"
                               "gri=2\r\n"
                               "left=100\r\n"
                               "lng=2\r\n"
                               "tca=50\r\n"
                               "top=80\r\n"
                               "vcr=3\r\n"
                               "ver=3.6\r\n"
                               "gv1:A=" +
                               g60 +
                               "\r\n"
                               "gv1:B=" +
                               g60 +
                               "\r\n"
                               "gv1:C=GGGGGGGGGG\r\n"
                               "gv2:A=ABCG\r\n"
                               "tps2=75\r\n"
                               "USR=note\r\n";
  EXPECT_EQ(readbytes(file), expected);

  // Load and save again: the same bytes.
  defaults();
  // defaults() has just emptied the lists and set english to 0, so the equal bytes of the second
  // save show that nothing was lost in loading.
  loadsettings();
  EXPECT_EQ(currentgrid, 2);
  EXPECT_EQ(english, 1);
  EXPECT_EQ(stopwatches[2].getseconds(), 75);
  ASSERT_TRUE(savesettings());
  EXPECT_EQ(readbytes(file), expected);
}

TEST_F(SettingsTest, StopwatchesOffWriteNoTimesAndALongStateKeepsWhatCanBeRead) {
  chro = 0;
  // Stopwatch 1 holds 40 seconds, so the missing tps lines below come from chro = 0 and not from
  // an empty stopwatch.
  stopwatches[1].addseconds(40);
  // 1625 letters need 28 pieces, but the letters A to Z name only 26. The save stops after gv1:Z,
  // and the remaining 65 letters are dropped.
  setgridprogress(1, std::string(27 * 60 + 5, 'A').c_str());
  setgridprogress(3, "");  // an empty item writes nothing
  ASSERT_TRUE(savesettings());
  const std::string bytes = readbytes(file);
  EXPECT_EQ(bytes.find("tps"), std::string::npos);
  EXPECT_NE(bytes.find("gv1:Z="), std::string::npos);
  EXPECT_EQ(bytes.find("gv1:["), std::string::npos);  // a piece the reader would never read
  EXPECT_EQ(bytes.find("gv3"), std::string::npos);
  defaults();
  loadsettings();
  // 26 pieces of 60 letters come back, 1560 in all, joined into one item again.
  EXPECT_EQ(std::string(progresslist.getitem(1)), std::string(26 * 60, 'A'));
  EXPECT_EQ(stopwatches[1].getseconds(), 0);
  // defaults() had set chro to 1, so this 0 was read from the file.
  EXPECT_EQ(chro, 0);
}

// Has the signature of fputc and reports failure as fputc does, with EOF, for every byte.
int refusebytes(int, std::FILE*) { return EOF; }

TEST_F(SettingsTest, AFailedSaveKeepsTheOldFileAndTellsThePlayer) {
  // Recognisable old content: if the save touched the file before it knew that writing works, the
  // comparison below would fail.
  writebytes(file, "gri=3\r\n");
  settextbytewriter(refusebytes);  // a full disk
  currentgrid = 1;
  chronorunning = 1;
  // Starts as true, so that the check below also fails when no box opens and the responder is not
  // called.
  bool runningduringbox = true;
  // The responder is run in place of the player while the box is open, which is the moment to see
  // whether the stopwatches are stopped. IDOK is the answer given.
  headless::setresponder([&](const MessageBoxRecord&) {
    runningduringbox = chronorunning != 0;
    return IDOK;
  });
  EXPECT_FALSE(savesettings());
  settextbytewriter(nullptr);
  EXPECT_EQ(readbytes(file), "gri=3\r\n");
  ASSERT_EQ(headless::boxes().size(), 1u);
  // The player must be able to see which file could not be written, so its full path has to be in
  // the text.
  EXPECT_NE(headless::boxes()[0].text.find(file), std::string::npos);
  EXPECT_EQ(headless::boxes()[0].flags, UINT(MB_ICONHAND | MB_SYSTEMMODAL));
  EXPECT_FALSE(runningduringbox);
  // The box stops the stopwatches only for as long as it is open; the earlier state comes back
  // afterwards.
  EXPECT_EQ(chronorunning, 1);
  std::vector<std::string> left;
  // Lists the whole directory, so a half-written or temporary file left behind by the failed save
  // would show up beside the old one.
  for (const auto& e : std::filesystem::directory_iterator(dir)) left.push_back(e.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"ZemuHexa-159.TXT"});
  // Neither defaults() nor TearDown sets this global back, so the test does it itself.
  chronorunning = 0;
}

// One row: the file's text and all that a load should leave. A null lines means that no file
// exists, while an empty string writes a file of 0 bytes; the two are read differently.
struct ReadCase {
  const char* name;
  const char* lines;  // the file, "" for none
  // top stands before left here, and the last number is checked against both the saved and the
  // applied cell size.
  int grid, top, left, english, cviz, chro, cellsize;
  // A null entry means no item is expected if nothing follows it, and an empty item if a later
  // entry is set. {nullptr, "ABCG"} therefore expects two items, the first one empty.
  const char* progress[5];
  // Entry 0 belongs to grid 1. Empty braces in a row fill all five with 0.
  int seconds[5];
};

// Every row starts from the defaults: 60, 60, French, cviz off, chro on, 40 pixels.
const ReadCase readcases[] = {
    {"a missing file keeps every default and plays grid 1", nullptr, 1, 60, 60, 0, 0, 1, 40, {}, {}},
    {"an empty file reads as the first format with nothing in it", "", 1, 60, 60, 0, 0, 1, 40, {}, {}},
    {"a grid number above 5 falls back to grid 1",
     "ver=3.6\ngri=9\n",
     1,
     60,
     60,
     0,
     0,
     1,
     40,
     {"", "", "", "", ""},
     {}},
    {"a negative grid number falls back to grid 1",
     "ver=3.6\ngri=-3\n",
     1,
     60,
     60,
     0,
     0,
     1,
     40,
     {"", "", "", "", ""},
     {}},
    {"positions of 0 or below keep 60",
     "ver=3\ntop=0\nleft=-20\ngri=4\n",
     4,
     60,
     60,
     0,
     0,
     1,
     40,
     {"", "", "", "", ""},
     {}},
    {"positions off the screen keep 60",
     "ver=3\ntop=700\nleft=99999999999\n",
     1,
     60,
     60,
     0,
     0,
     1,
     40,
     {"", "", "", "", ""},
     {}},
    {"positions on the screen are taken",
     "ver=3\ntop=200\nleft=300\n",
     1,
     200,
     300,
     0,
     0,
     1,
     40,
     {"", "", "", "", ""},
     {}},
    {"only lng=2 means English", "ver=3\nlng=2\n", 1, 60, 60, 1, 0, 1, 40, {"", "", "", "", ""}, {}},
    {"lng=1 means French", "ver=3\nlng=1\n", 1, 60, 60, 0, 0, 1, 40, {"", "", "", "", ""}, {}},
    {"an empty chro means on, cviz=1 on", "ver=3\nchro=\ncviz=1\n", 1, 60, 60, 0, 1, 1, 40, {"", "", "", "", ""}, {}},
    {"chro=0 is off and so is a value whose low byte is 0",
     "ver=3\nchro=256\ncviz=\n",
     1,
     60,
     60,
     0,
     0,
     0,
     40,
     {"", "", "", "", ""},
     {}},
    {"a cell size of 45 snaps to 40", "ver=3\ntca=45\n", 1, 60, 60, 0, 0, 1, 40, {"", "", "", "", ""}, {}},
    {"a cell size of 66 snaps to 70", "ver=3\ntca=66\n", 1, 60, 60, 0, 0, 1, 70, {"", "", "", "", ""}, {}},
    {"a huge cell size saturates and snaps to 70",
     "ver=3\ntca=999999999999999\n",
     1,
     60,
     60,
     0,
     0,
     1,
     70,
     {"", "", "", "", ""},
     {}},
    {"a negative cell size keeps the size", "ver=3\ntca=-50\n", 1, 60, 60, 0, 0, 1, 40, {"", "", "", "", ""}, {}},
    {"negative, damaged and huge times count as 0; grids past 5 are ignored",
     "ver=3\ntps1=-5\ntps2=75\ntps3=x\ntps4=99999999999\ntps9=40\n",
     1,
     60,
     60,
     0,
     0,
     1,
     40,
     {"", "", "", "", ""},
     {0, 75, 0, 0, 0}},
    {"pieces stop at the first missing letter",
     "ver=3\ngv1:A=AB\ngv1:C=CD\ngv2:a=EF\ngv2:B=G\ngv6:A=H\n",
     1,
     60,
     60,
     0,
     0,
     1,
     40,
     {"AB", "EFG", "", "", ""},
     {}},
    {"the first format keeps one grid's state after its number",
     "ver=1\ngri=2,1230\n",
     2,
     60,
     60,
     0,
     0,
     1,
     40,
     {nullptr, "ABCG"},
     {}},
    {"the first format without a version line", "gri=2,1230\r\nnote=1", 2, 60, 60, 0, 0, 1, 40, {nullptr, "ABCG"}, {}},
    {"the first format with a grid number past 5 keeps nothing",
     "ver=1\ngri=30000,1230\n",
     1,
     60,
     60,
     0,
     0,
     1,
     40,
     {},
     {}},
    {"damaged lines are skipped",
     "ver=3\n=\n===\ngri\ngri==2\n\x01\xFF\n  top=90  \nleft = 90\n",
     1,
     90,
     60,
     0,
     0,
     1,
     40,
     {"", "", "", "", ""},
     {}},
};

TEST_F(SettingsTest, ReadsDamagedMissingAndOutOfRangeLines) {
  for (const ReadCase& c : readcases) {
    // Adds the row's sentence to each failure message, since all rows run through the same checks.
    SCOPED_TRACE(c.name);
    defaults();
    // Removes the file of the row before; otherwise a row with null lines would read its
    // neighbour's settings.
    std::filesystem::remove(file);
    if (c.lines) writebytes(file, c.lines);
    loadsettings();
    EXPECT_EQ(currentgrid, c.grid);
    // In the row of damaged lines, blanks around the whole of "  top=90  " do no harm and give 90,
    // but the blank before the sign in "left = 90" spoils the key, so left keeps 60.
    EXPECT_EQ(windowtop, c.top);
    EXPECT_EQ(windowleft, c.left);
    EXPECT_EQ(english, c.english);
    EXPECT_EQ(cviz, c.cviz);
    // The value is cut to its low byte: 256 is 0x100, whose low byte is 0, so it reads as off.
    EXPECT_EQ(chro, c.chro);
    EXPECT_EQ(savedcellsize, c.cellsize);
    EXPECT_EQ(appliedcellsize, c.cellsize);
    int items = 0;
    // Finds the last entry that is set. Five empty strings give 5, since a file with ver=3 makes
    // an item for every grid; all nulls give 0, an empty list.
    for (int n = 0; n < 5; ++n)
      if (c.progress[n]) items = n + 1;
    EXPECT_EQ(progresslist.countitems(), items);
    // In the first format 1230 becomes ABCG: the digits 1 to 3 turn into A to C and 0 into G. In
    // the later one a gap ends the state, so gv1:C without gv1:B is left out, while gv2:a and
    // gv2:B join to EFG because the letter's case does not count.
    for (int n = 1; n <= items; ++n)
      EXPECT_STREQ(progresslist.getitem(n), c.progress[n - 1] ? c.progress[n - 1] : "") << n;
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(stopwatches[n].getseconds(), c.seconds[n - 1]) << n;
  }
}

TEST_F(SettingsTest, PlayerLinesSurviveAndOthersAreDropped) {
  // Two of the five lines are the player's. The key usr is accepted in either case and with blanks
  // around it, but it must be the whole key, so usrx does not pass.
  writebytes(file, "ver=3\r\nUSR=note\r\nnote=1\r\n  usr = spaced\r\nusrx=no\r\n");
  loadsettings();
  ASSERT_EQ(userlines.countitems(), 2);
  // The list has its own order: the line that begins with blanks comes first although it is second
  // in the file. The text is kept as written, blanks included.
  EXPECT_STREQ(userlines.getitem(1), "  usr = spaced");
  EXPECT_STREQ(userlines.getitem(2), "USR=note");
  ASSERT_TRUE(savesettings());
  const std::string bytes = readbytes(file);
  // With the line ends on both sides the search accepts only a whole line, not a part of a longer
  // one.
  EXPECT_NE(bytes.find("\r\nUSR=note\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("note=1"), std::string::npos);
  EXPECT_EQ(bytes.find("usrx"), std::string::npos);
}

TEST(SnapCellSize, NearestSizeTiesGoToTheSmaller) {
  // 45, 55 and 65 lie midway and go down, while 66 is 4 away from 70 and 6 from 60 and goes up.
  // Values outside the range end at 40 or 70, however large.
  const int rows[][2] = {{45, 40}, {66, 70}, {55, 50}, {65, 60}, {1, 40}, {40, 40}, {70, 70}, {2000000000, 70}};
  for (const auto& r : rows) EXPECT_EQ(snapcellsize(r[0]), r[1]) << r[0];
}

// Runs without the fixture, so it empties the shared list itself before and after.
TEST(GridProgress, GrowsTheListToTheGridNumber) {
  progresslist.clear();
  // On an empty list this also creates items 1 and 2, both empty, so that the item number stays
  // equal to the grid number. Grid 0 has no item, and the count stays at 3.
  setgridprogress(3, "K");
  setgridprogress(0, "ignored");
  EXPECT_EQ(progresslist.countitems(), 3);
  HeapString out;
  getgridprogress(out, 3);
  EXPECT_STREQ(out.getcstr(), "K");
  // out still holds K from the call before: a grid number past the end must empty it, not leave it
  // as it was.
  getgridprogress(out, 7);
  EXPECT_STREQ(out.getcstr(), "");
  progresslist.clear();
}

}  // namespace
