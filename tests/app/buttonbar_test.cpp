// The side bar: where its controls go, which are enabled or shown, its tips and its lock.
#include <gtest/gtest.h>

#include <string>

#include "app/buttonbar.h"
#include "app/palette.h"
#include "app/tooltips.h"
#include "app/winmain.h"
#include "draw/appstate.h"
#include "grid/builtingrids.h"
#include "grid/undolist.h"
#include "platform/backend/headless/headless.h"
#include "platform/winapi.h"

namespace {

// Builds the real side bar on a host window of the headless backend and reads back what came of
// it: the rectangles of its controls, whether they are enabled or shown, and the tips tied to
// them. The bar takes its input from program globals, so a test sets those first and then calls
// createbar; after a later change it calls updatebar or settiptexts before looking again. The
// globals outlive a test, which is why the fixture saves several of them and puts them back.
LRESULT CALLBACK hostproc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

class Bar : public ::testing::Test {
protected:
  void SetUp() override {
    headless::reset();
    WNDCLASSA wc{};
    wc.lpfnWndProc = hostproc;
    wc.lpszClassName = "BarHost";
    ASSERT_TRUE(RegisterClassA(&wc));
    // The host sits at the screen's origin and has no frame, so the screen coordinates that
    // GetWindowRect gives are also the host's client coordinates. The position tables below depend
    // on that.
    mainwindow = CreateWindowExA(0, "BarHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, 820, 620, nullptr, nullptr, nullptr,
                                 nullptr);
    tooltips.reset();
    palettelaidout = 0;
    // Cleared so that the palettetop of 290 expected below can only come from the test's own
    // createbar.
    palettetop = 0;
    palettehalfheight = 0;
    // Filled by position: the order here must stay that of the fields of the saved struct, or
    // values go back into the wrong globals.
    saved = {chro, started, programmode, rulespage, savedcellsize, english};
    barallowed = 1;
    started = 1;
    chro = 1;
    programmode = 5;
    rulespage = 1;
    savedcellsize = 40;
    undolist.clear();
    findbuiltingrid("X");  // the store fixes the number of grid buttons
  }
  void TearDown() override {
    chro = saved.chro;
    started = saved.started;
    programmode = saved.mode;
    rulespage = saved.page;
    savedcellsize = saved.size;
    english = saved.english;
    barallowed = 0;
    mainwindow = nullptr;
    headless::reset();
  }
  static RECT rect(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return r;
  }
  // Raises the change flag first, so that updatebar works the states out again even when the test
  // changed only a global such as the cell size.
  void refresh() {
    barchanged = 1;
    updatebar();
  }
  struct {
    uint8_t chro, started;
    int16_t mode, page, size;
    uint8_t english;
  } saved{};
};

TEST_F(Bar, TheStandardColumnEndsAt485WithTheRecordedPanelPositions) {
  createbar(nullptr, SW_SHOWMINIMIZED);
  EXPECT_EQ(barbottom, 485);
  EXPECT_EQ(barversiony, 10);
  EXPECT_EQ(barfirstgridy, 40);
  EXPECT_EQ(barlevely, 150);
  EXPECT_EQ(bardigity, 282);
  EXPECT_EQ(palettetop, 290);
  // Grid buttons follow each other every 20 pixels: Gr1 at 40, so Gr5 at 40 + 4 * 20 = 120. The -
  // button is 15 wide from x 40, so + starts at 55.
  struct Case {
    const char* sentence;
    HWND control;
    LONG x, y, w, h;
  } cases[] = {
      {"FR/EN on the first row", barlanguage, 30, 20, 50, 20},
      {"Gr1 under it", bargrid[0], 40, 40, 30, 20},
      {"Gr5 fifth", bargrid[4], 40, 120, 30, 20},
      {"- left of +", barsmaller, 40, 160, 15, 20},
      {"+", barbigger, 55, 160, 15, 20},
      {"the hovered-cell label", barhoverlabel, 30, 230, 50, 15},
      {"undo", barundo, 40, 250, 15, 20},
      {"the eraser under the palette", barerase, 40, 350, 30, 20},
      {"the stopwatch label", barstopwatchlabel, 30, 375, 50, 15},
      {"F", barfixed, 45, 395, 20, 20},
      {"X apart", barexit, 45, 465, 20, 20},
      {"R of the rules pages", barreturn, 30, 490, 30, 30},
      {"next page far right", barnextpage, 730, 530, 30, 30},
  };
  for (const Case& c : cases) {
    // Stops the test at a missing control, since its rectangle would stay all zero and the four
    // checks below would only add noise.
    ASSERT_NE(c.control, nullptr) << c.sentence;
    const RECT r = rect(c.control);
    EXPECT_EQ(r.left, c.x) << c.sentence;
    EXPECT_EQ(r.top, c.y) << c.sentence;
    EXPECT_EQ(r.right - r.left, c.w) << c.sentence;
    EXPECT_EQ(r.bottom - r.top, c.h) << c.sentence;
  }
  EXPECT_TRUE(IsWindowVisible(barundo)) << "children take a plain show, whatever the start-up command";
  EXPECT_FALSE(IsWindowVisible(barreturn)) << "the rules-page buttons stay hidden";
  settiptexts();
  // The point (60, 170) lies inside +, which spans x 55 to 70 and y 160 to 180, and past the right
  // edge of -.
  EXPECT_EQ(tooltips.onmousemove(mainwindow, 60, 170), 10) << "each button adds its tool rectangle";
}

TEST_F(Bar, WithoutTheStopwatchTheLowerRowsMoveUp15) {
  // Must come before createbar, which decides the rows as it makes them. The label's 15 pixels go:
  // F moves from 395 to 380 and the bottom from 485 to 470.
  chro = 0;
  createbar(nullptr, SW_SHOW);
  EXPECT_EQ(barstopwatchlabel, nullptr);
  EXPECT_EQ(rect(barfixed).top, 380);
  EXPECT_EQ(barbottom, 470);
}

TEST_F(Bar, WithASingleGridButtonNoGridButtonIsMadeAndTheRowsMoveUp100) {
  // Replaces the count that SetUp's lookup fixed, and has to do so before createbar. Five rows of
  // 20 pixels disappear: - moves from 160 to 60 and the bottom from 485 to 385.
  gridslotcount = 1;
  createbar(nullptr, SW_SHOW);
  findbuiltingrid("X");
  EXPECT_EQ(bargrid[0], nullptr);
  EXPECT_EQ(rect(barsmaller).top, 60);
  EXPECT_EQ(barbottom, 385);
}

TEST_F(Bar, NothingIsMadeWhileTheBarIsNotAllowed) {
  barallowed = 0;
  EXPECT_EQ(createbarbutton(8, "<", 0, 0, 10, 10), nullptr);
  EXPECT_EQ(tooltips.count, 0);
}

TEST_F(Bar, EnableStatesFollowTheModeTheCellSizeAndTheUndoList) {
  createbar(nullptr, SW_SHOW);
  // Sizes 40 and 70 are the ends of the range, where one of the two size buttons goes off. The
  // rules-page rows use 50, between the ends, so only the mode can be what disables both.
  struct Case {
    const char* sentence;
    int16_t mode, size;
    HWND control;
    bool enabled;
  } cases[] = {
      {"+ at 40 while playing", 5, 40, barbigger, true},
      {"- at 40", 5, 40, barsmaller, false},
      {"+ at 70", 5, 70, barbigger, false},
      {"- at 70", 5, 70, barsmaller, true},
      {"+ in the rules pages", 6, 50, barbigger, false},
      {"- in the rules pages", 6, 50, barsmaller, false},
      {"S while playing", 5, 40, barsave, true},
      {"S with no grid", 1, 40, barsave, false},
      {"grid buttons with no grid", 1, 40, bargrid[2], true},
      {"grid buttons in the rules pages", 6, 40, bargrid[2], false},
      {"? always", 6, 40, barrules, true},
      {"X always", 6, 40, barexit, true},
      {"undo with an empty list", 5, 40, barundo, false},
  };
  for (const Case& c : cases) {
    programmode = c.mode;
    savedcellsize = c.size;
    refresh();
    EXPECT_EQ(IsWindowEnabled(c.control) != 0, c.enabled) << c.sentence;
  }
}

TEST_F(Bar, TheRulesPagesShowOnlyThePageButtonsThatLeadSomewhere) {
  createbar(nullptr, SW_SHOW);
  programmode = 6;
  // Pages 1 and 9 are the ends, each lacking one direction; page 5 stands for those between.
  struct Case {
    int16_t page;
    bool previous, next;
  } cases[] = {{1, false, true}, {5, true, true}, {9, true, false}};
  for (const Case& c : cases) {
    rulespage = c.page;
    updatebar();  // a page change alone is noticed
    EXPECT_EQ(IsWindowVisible(barpreviouspage) != 0, c.previous) << "page " << c.page;
    EXPECT_EQ(IsWindowVisible(barnextpage) != 0, c.next) << "page " << c.page;
    EXPECT_TRUE(IsWindowVisible(barreturn)) << "page " << c.page;
  }
  programmode = 5;
  updatebar();
  EXPECT_FALSE(IsWindowVisible(barreturn));
}

TEST_F(Bar, TipsComeInTheCurrentLanguageAndOnlyThePageTipsInTheRulesPages) {
  english = 0;
  settiptexts();
  HeapString tip;
  // Tip numbers run against the grid numbers: 34 is grid 1 and 30 is grid 5. Digits run upwards
  // from palettetipbase, so digit 3 is 13 + 3 = 16.
  tooltips.gettiptext(tip, 34);
  EXPECT_STREQ(tip.text, "  S\xE9lec. grille 1  ");
  tooltips.gettiptext(tip, 30);
  EXPECT_STREQ(tip.text, "  S\xE9lec. grille 5  ") << "Gr5 loads grid 5";
  tooltips.gettiptext(tip, 16);
  EXPECT_STREQ(tip.text, "  S\xE9lec. chiffre 3  ");
  EXPECT_EQ(palettetipbase, 13);
  english = 1;
  settiptexts();
  tooltips.gettiptext(tip, 8);
  EXPECT_STREQ(tip.text, "  Undo  ");
  programmode = 6;
  settiptexts();
  tooltips.gettiptext(tip, 8);
  EXPECT_STREQ(tip.text, "");
  tooltips.gettiptext(tip, 23);
  EXPECT_STREQ(tip.text, "  Return to the grid  ");
}

TEST_F(Bar, TheCommandLockNeverGoesBelowZero) {
  commandlock = 0;
  // Two begins against three ends: the count goes 1, 2, 1, 0, and the surplus end must leave it at
  // 0, not -1.
  begincommand();
  begincommand();
  EXPECT_EQ(commandlock, 2);
  endcommand();
  endcommand();
  endcommand();
  EXPECT_EQ(commandlock, 0);
}

}  // namespace
