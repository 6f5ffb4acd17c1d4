// Tests of the numbered message texts: ids, arguments, line structure and both languages.
#include "app/messagetexts.h"

#include <gtest/gtest.h>

#include <string>

#include "draw/appstate.h"
#include "draw/board.h"
#include "lib/descramble.h"

namespace {

// Checks the texts that maketext builds from an id and up to two arguments, in the language chosen
// by the global english. This helper sets english for one call and puts it back to 0, so one test
// can compare both languages. Some tests pin a whole text, others only its line count or a
// fragment. The pencil mark page also depends on the current board, so its test switches boards
// and back.
std::string text(int id, bool inenglish, const char* a = "", const char* b = "") {
  english = inenglish ? 1 : 0;
  HeapString out;
  maketext(out, id, a, b);
  english = 0;
  return out.getcstr();
}

// Counts newlines plus one: an empty text is one line, and a blank line counts too.
int lines(const std::string& s) {
  int n = 1;
  for (char c : s) n += c == '\n';
  return n;
}

TEST(MessageTexts, IdsOutsideTheRangeAreEmpty) {
  // 1 and 16 are the direct neighbours of the ids that have a text, 2 to 15.
  for (int id : {-1, 0, 1, 16, 99}) {
    EXPECT_EQ(text(id, true), "") << id;
    EXPECT_EQ(text(id, false), "") << id;
  }
}

struct Exact {
  const char* name;
  int id;
  bool inenglish;
  const char* a;
  const char* b;
  const char* expected;
};

// The French texts are split after \xB0 because a hex escape takes in every hex digit that
// follows, here the 4.
const Exact exacts[] = {
    {"the reload question in English names the grid twice", 5, true, "3", "",
     "Grid #3 is already in use.\n\nReload grid #3 ?"},
    {"the load question in English", 4, true, "2", "", "Load Grid #2 ?"},
    {"the grid page in English", 7, true, "1918-2", "96", "Grid: 1918-2\n96 cells."},
    {"the grid page in French ends with the cells line", 7, false, "1604-9", "96", "Grille 1604-9\n96 cases."},
    {"the return to the fixed numbers in French is plain", 10, false, "", "", "Retour valeurs fixes?"},
    {"the reload question in French", 5, false, "4", "",
     "La grille n\xB0"
     "4 est d\xE9j\xE0 en cours.\n\nRecharger la grille n\xB0"
     "4 ?"},
};

TEST(MessageTexts, ExactTexts) {
  for (const Exact& c : exacts) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text(c.id, c.inenglish, c.a, c.b), c.expected);
  }
}

TEST(MessageTexts, SolvedNoticeCarriesTheGridNumber) {
  for (bool en : {true, false}) {
    const std::string s = text(6, en, "3");
    // The number replaces the whole marker zukv, even when it is shorter, so none of the marker
    // may remain.
    EXPECT_EQ(s.find("zukv"), std::string::npos);
    EXPECT_NE(s.find("3"), std::string::npos);
    // The ending is two newlines and 13 characters, 15 in all; on a shorter text substr would
    // throw.
    EXPECT_EQ(s.substr(s.size() - 15), "\n\n*** BRAVO ***");
  }
  // A number longer than the marker is not put in: the text never grows there.
  EXPECT_NE(text(6, true, "123456").find("zukv"), std::string::npos);
}

TEST(MessageTexts, LineStructureOfEachLanguage) {
  // The counts are those of lines(): id 3 has 2 lines in English and 5 in French.
  const struct {
    int id;
    int english, french;
  } rows[] = {{2, 2, 2}, {3, 2, 5}, {8, 1, 1}, {9, 1, 1}, {11, 1, 1}, {12, 1, 1}, {13, 4, 4}, {14, 2, 3}, {15, 3, 3}};
  for (const auto& r : rows) {
    const std::string en = text(r.id, true), fr = text(r.id, false);
    EXPECT_EQ(lines(en), r.english) << r.id;
    EXPECT_EQ(lines(fr), r.french) << r.id;
    EXPECT_NE(en, fr) << r.id;
    EXPECT_GT(en.size(), 10u) << r.id;
  }
}

TEST(MessageTexts, StoredNamesAreScrambledAndReadable) {
  EXPECT_STREQ(windowtitleprefix(), "ZemuHexa-");
  EXPECT_EQ(settingscommentline()[0], ';');
  HeapString out;
  english = 1;
  makesavefailedtext(out, "ZemuHexa-159.TXT");
  english = 0;
  EXPECT_NE(std::string(out.getcstr()).find("\n\nZemuHexa-159.TXT"), std::string::npos);
}

}  // namespace

namespace {

TEST(MessageTexts, ThePencilMarkPageFollowsTheCurrentBoardsDisplayMode) {
  const std::string plain = text(3, true), plainfr = text(3, false);
  boards[1].setdisplaymode(9);  // the current board shows circles, board 0 does not
  selectgrid(1);
  const std::string circles = text(3, true), circlesfr = text(3, false);
  selectgrid(0);
  // Board 1 still has mode 9 here, so getting the plain text back shows that the selected board
  // decides.
  const std::string back = text(3, true);
  boards[1].setdisplaymode(7);
  EXPECT_NE(circles, plain);
  EXPECT_EQ(lines(circlesfr), 4);  // the second and third French lines become one
  EXPECT_EQ(lines(plainfr), 5);
  EXPECT_EQ(back, plain);
}

}  // namespace
