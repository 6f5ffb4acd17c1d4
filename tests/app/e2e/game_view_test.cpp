// The window as the player sees it: panning a grid larger than the screen, the cell size, the
// language, the pause, the rules pages, a solved grid, and a damaged settings file.
#include <fstream>

#include "app/palette.h"
#include "app/stopwatches.h"
#include "app/windowlayout.h"
#include "grid/builtingrids.h"
#include "tests/app/e2e/e2e_support.h"
#include "tools/gridmaker/puzzle.h"

namespace {

using namespace e2e;

// The centre is in client coordinates, rounded by integer division, ready for clickclient.
POINT boxcentre(const ArrowBox& b) { return POINT{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2}; }

RECT windowrectnow() {
  RECT r{};
  GetWindowRect(mainwindow, &r);
  return r;
}

// The screen is only 600 pixels high, so the grid cannot fit and the pan arrows come into play.
// The steps depend on their order: one step down, on to the bottom, a drag back from there, then a
// new cell size while the board is still panned.
TEST_F(GameTest, AGridTallerThanTheScreenPansByArrowsAndDragAndTheCellSizeChanges) {
  EXPECT_EXIT(
      {
        startrun(1024, 600);
        Player& p = player();
        p.settle();
        static float panbefore = 0;
        p.then([] {
          check(overflowy > 0, "the grid is taller than the screen");
          check(arrowdown && !arrowup, "at first only the lower arrow acts");
          // The count is tested first because back() on an empty list is undefined.
          check(boxeswith("") >= 1 && player().boxes.back().flags & MB_ICONINFORMATION, "the pan hint is shown");
          RECT r = windowrectnow();
          check(r.bottom - r.top == windowheight, "the window takes the layout's height");
          panbefore = pany;
          clickclient(boxcentre(arrowboxes[3]));
        });
        p.settle();
        static int hints = 0;
        p.then([] {
          // The pan is measured in cells, not pixels, so one step adds exactly 1 whatever the cell
          // size.
          check(pany == panbefore + 1, "the lower arrow pans down by one cell");
          check(arrowup, "the upper arrow acts once the board moved");
          // The number of boxes so far is the baseline: if it is unchanged after twenty more
          // steps, the hint did not come again.
          hints = int(player().boxes.size());
          // Twenty steps are more than the board can move, so the last ones press against the
          // lower limit. They call the pan directly instead of clicking the arrow.
          for (int i = 0; i < 20; ++i) steppan(5);
        });
        p.settle();
        p.then([] {
          // The overflow is in pixels and is divided by the cell size to give the limit in cells.
          // With cells of 40 pixels, an overflow of 100 gives a limit of 2.5, so the last step may
          // be shorter than a whole cell.
          check(pany == float(overflowy) / float(boards[0].cellpx), "the pan stops at the bottom");
          check(!arrowdown && arrowup, "at the bottom only the upper arrow acts");
          check(int(player().boxes.size()) == hints, "the pan hint shows once per run");
          // A drag from a hexagon corner: 3 cells up moves the board by 3 cells.
          const POINT from = hexclient(1);
          // The hexagon's point is in client coordinates, but the drag wants screen points.
          const POINT s = headless::clientpoint(mainwindow, from.x, from.y);
          headless::drag(s.x, s.y, s.x, s.y - 3 * boards[0].cellpx, 6);
          // The board stands at its lower limit here, so the drag can only be seen as a fall of
          // the pan.
          panbefore = pany;
        });
        p.settle();
        static int widthbefore = 0;
        p.then([] {
          check(pany < panbefore, "dragging the board up shows less of its lower part");
          widthbefore = int(windowrectnow().right - windowrectnow().left);
          // From the starting size of 40 three clicks give 50, 60 and 70. The fourth has to change
          // nothing.
          for (int i = 0; i < 4; ++i) clickcontrol(barbigger);
        });
        p.settle();
        p.then([] {
          check(savedcellsize == 70, "four + stop at 70");
          check(!IsWindowEnabled(barbigger), "+ is disabled at 70");
          check(int(windowrectnow().right - windowrectnow().left) > widthbefore, "the window grows with the cells");
          // The limit in cells depends on the cell size, so a pan that was valid before the change
          // may lie beyond the new one. The check wants it within the limit, not at a given place.
          check(pany <= float(overflowy) / 70.0f, "the pan is clamped again at the new size");
          clickcontrol(barsmaller);
        });
        p.settle();
        p.then([] {
          check(savedcellsize == 60, "- goes back by 10");
          headless::close(mainwindow);
        });
        runprogram();
        endrun();
      },
      testing::ExitedWithCode(0), "");
}

// One session goes through the interruptions in turn: a language change, a pause from the button,
// a pause from the title bar and a visit to the rules pages. The board must come out of the last
// one with a digit that was never saved.
TEST_F(GameTest, LanguagePauseAndTheRulesPagesKeepThePlayersGrid) {
  EXPECT_EXIT(
      {
        startrun();
        Player& p = player();
        p.settle();
        p.then([] { clickcontrol(barlanguage); });
        p.settle();
        p.then([] {
          check(english == 1, "FR/EN switches to English");
          check(player().boxes.back().text == "English", "the language notice says English");
          clickcontrol(barpause);
        });
        p.settle();
        static int seconds = 0;
        p.then([] {
          check(IsIconic(mainwindow), "the pause minimises the window after the Yes");
          // The stopwatches are indexed by grid number. The reading is taken after the pause has
          // begun, so if the watch were still running, the 5000 milliseconds that follow would
          // show as five more seconds.
          seconds = stopwatches[currentgrid].getseconds();
          headless::advance(5000);
        });
        p.settle();
        p.then([] {
          check(stopwatches[currentgrid].getseconds() == seconds, "the stopwatch stands while paused");
          headless::restore(mainwindow);
        });
        p.settle();
        p.then([] {
          check(!IsIconic(mainwindow) && !chronopaused, "restoring resumes the game");
          headless::minimise(mainwindow);  // by the title bar's box this time
        });
        p.settle();
        p.then([] {
          check(chronopaused == 1, "minimising by the title bar pauses the stopwatch");
          headless::restore(mainwindow);
        });
        p.settle();
        p.then([] {
          check(chronopaused == 0, "and restoring resumes it");
          int cell = 0, digit = 0;
          check(findplayable(0, cell, digit), "a playable cell");
          headless::typekey('0' + digit);
          // The cell is known only now, when later steps are already queued, so its click is put
          // at the front to run next. The key has been typed by then, which matters because the
          // click plays the selected digit. The cell is captured by value, as this step's locals
          // are gone when the click runs.
          player().steps.push_front([cell] { clickclient(cellclient(cell)); });
        });
        p.settle();
        p.then([] { clickcontrol(barsave); });  // saved with one digit
        p.settle();
        p.then([] {
          int cell = 0, digit = 0;
          // The search starts from 0 again and still gives a new cell, because the first one is
          // now filled. This digit is played after the save, so the file holds one digit and the
          // board two. Reloading the file on return would lose the second.
          check(findplayable(0, cell, digit), "a second playable cell");
          headless::typekey('0' + digit);
          player().steps.push_front([cell] { clickclient(cellclient(cell)); });
        });
        p.settle();
        p.then([] { clickcontrol(barrules); });
        p.settle();
        static std::string state;
        p.then([] {
          check(programmode == 6, "? opens the rules pages");
          check(!headless::hasshape(mainwindow), "the rules pages show an unshaped window");
          check(IsWindowVisible(barreturn) && !IsWindowVisible(barundo), "only the page buttons show");
          RECT r = windowrectnow();
          // The page has a frame of 6 pixels left, right and below and a strip of 32 above, so the
          // window is 812 by 638.
          check(r.right - r.left == 800 + 2 * 6 && r.bottom - r.top == 600 + 32 + 6, "an 800 x 600 page");
          // The counted area is the page inside that frame: from 6 to 6 + 800 across and from 32
          // to 32 + 600 down.
          check(countcolour(0x000000, 6, 32, 806, 632) > 1000, "the page's texts are drawn");
          HeapString s;
          boards[0].writegridstate(3, s);
          // The text is copied into a static string because the HeapString ends with this step.
          // The state is taken from the board while the rules pages are open, and compared after
          // the return.
          state = s.text;
          clickcontrol(barnextpage);
        });
        p.settle();
        p.then([] {
          check(rulespage == 2, "> turns the page");
          clickcontrol(barreturn);
        });
        p.settle();
        p.then([] {
          check(programmode == 5, "R returns to the grid");
          check(headless::hasshape(mainwindow), "the window is shaped again");
          HeapString s;
          boards[0].writegridstate(3, s);
          check(state == s.text, "the grid comes back as it was left, not as it was saved: " + state + " / " + s.text);
          int filled = 0;
          // Cells are numbered from 1 to ncells. Given cells are left out, so only what the player
          // filled is counted.
          for (int k = 1; k <= boards[0].ncells; ++k)
            filled += !boards[0].iscellgiven(k) && boards[0].cells[k].value > 0;
          check(filled == 2, "both played digits are there");
          headless::close(mainwindow);
        });
        runprogram();
        endrun();
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(GameTest, PlayingTheSolutionAnnouncesTheSolvedGridOnce) {
  EXPECT_EXIT(
      {
        startrun();
        Player& p = player();
        // While the announcement is open a paint arrives; it must not announce again.
        p.answer = [](const MessageBoxRecord& b) -> int {
          // The flag is static because the answer function is called again for the same box.
          // Without it the announcement would be repainted again and again and never be answered.
          static bool repainted = false;
          if (b.text.find("BRAVO") != std::string::npos && !repainted) {
            repainted = true;
            // Invalidating only marks the window for painting. The paint itself comes later, while
            // the box is still waiting.
            RedrawWindow(mainwindow, nullptr, nullptr, RDW_INVALIDATE);
            // Returning 0 gives no answer yet: the box stays open and asks again. The second time
            // the lines below answer it.
            return 0;
          }
          // The mask leaves only the bits that tell which buttons the box has. Yes to the
          // questions also accepts the save offer, which the check of the file after the run
          // relies on.
          return (b.flags & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
        };
        p.settle();
        static std::vector<int> solution;
        p.then([] {
          Board& b = boards[0];
          Puzzle puzzle = makepuzzle(b);
          std::vector<int> values(size_t(b.ncells), 0);
          // The solver's list counts from 0 and the board from 1, so cell 1 goes to entry 0. Empty
          // cells stay 0 for the solver to fill.
          for (int k = 1; k <= b.ncells; ++k) values[size_t(k - 1)] = b.cells[k].value;
          check(countsolutions(puzzle, values, 1, &solution) == 1, "the grid has a solution");
          for (int k = 1; k <= b.ncells; ++k) {
            if (!b.iscellempty(k)) continue;
            const int digit = solution[size_t(k - 1)];
            // Steps are pushed to the front, so they run in the reverse of the order written here:
            // the key pushed second comes before its click. With empty cells 3 and 7 the queue
            // becomes key 7, click 7, key 3, click 3.
            player().steps.push_front([k, digit] { clickclient(cellclient(k)); });
            player().steps.push_front([digit] { headless::typekey('0' + digit); });
          }
        });
        p.settle();
        p.settle();
        p.then([] {
          check(boards[0].isgridfull(), "every cell is filled");
          std::string texts;
          for (const MessageBoxRecord& b : player().boxes) texts += "[" + b.text + "]";
          // The list of all box texts goes into the message, so a failure shows which boxes did
          // appear.
          check(boxeswith("BRAVO") == 1, "the solved grid is announced once: " + texts);
          check(solved == 0, "the announcement is over");
          headless::close(mainwindow);
        });
        runprogram();
        check(readfile("ZemuHexa-159.TXT").find("gv1:A=") != std::string::npos, "the save offer saved grid 1");
        endrun();
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(GameTest, ADamagedSettingsFileStartsWithSoundValues) {
  // The file is written before the child process starts, in binary mode so that the line ends and
  // odd bytes stay as given. It mixes numbers out of range, a word in place of a number, an empty
  // value and raw bytes. The explicit length of 10 is needed to keep the two zero bytes, since a
  // plain C string would end at the first.
  std::ofstream("ZemuHexa-159.TXT", std::ios::binary)
      << "***-ZemuHexa-159-***\r\ngri=99\r\ntca=-5\r\ntop=-20\r\nleft=abc\r\nver=3.6\r\ngv1:A=\xFF\x01zz%%\r\n"
      << "tps1=-7\r\n"
      << std::string("\0\0\x80garbage", 10) << "\r\nlng=\r\n";
  EXPECT_EXIT(
      {
        startrun();
        Player& p = player();
        p.settle();
        p.then([] {
          // The file asks for grid 99. The check accepts whichever of the five grids is chosen
          // instead.
          check(currentgrid >= 1 && currentgrid <= 5, "the grid number is one of the buttons'");
          check(savedcellsize == 40, "the cell size keeps its start value");
          RECT r = windowrectnow();
          // One coordinate was negative and the other not a number; both must give way to the
          // default of 60.
          check(r.left == 60 && r.top == 60, "the window opens at the default place");
          check(IsWindowVisible(mainwindow) && headless::hasshape(mainwindow), "the grid shows");
          check(stopwatches[1].getseconds() >= 0, "no negative time");
          headless::close(mainwindow);
        });
        check(runprogram() == 0, "the program runs and ends normally");
        endrun();
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace

namespace {

// The close request is sent from inside the answer function, which is the moment when the save
// question is open. The program must refuse it with beeps and ask nothing, then accept a second
// close once no box is open.
TEST_F(GameTest, ACloseRequestWhileACommandsBoxIsOpenLeavesTheWindowAlone) {
  EXPECT_EXIT(
      {
        startrun();
        Player& p = player();
        p.settle();
        p.then([] {
          // Beeps made during the start are dropped, so that the later count covers only the
          // refused close.
          platformtest::beeps().clear();
          clickcontrol(barsave);
        });
        p.settle();
        p.then([] {
          check(IsWindow(mainwindow) && IsWindowVisible(mainwindow), "the window outlives the refused close");
          const auto& beeps = platformtest::beeps();
          // The size is tested before the entries are read. A record holds the frequency in hertz
          // and the length in milliseconds, and the order of the two beeps counts.
          check(beeps.size() == 2 && beeps[0] == platformtest::BeepRecord{800, 5} &&
                    beeps[1] == platformtest::BeepRecord{1200, 5},
                "the close is refused with the two short beeps");
          check(e2e::boxeswith("") == 2, "no quit question came while the save question was open");
          // This close comes with no box open, so it leads to the quit question and its Yes. The
          // step queued after it fails the test if the program is still running by then.
          headless::close(mainwindow);
        });
        p.then([] { check(false, "a close with no box open asks and ends the program"); });
        // The save question is answered No, the quit question Yes.
        p.answer = [](const MessageBoxRecord& b) -> int {
          static bool asked = false;
          if ((b.flags & MB_ICONMASK) == MB_ICONQUESTION && !asked) {
            // The desktop asks the window to close while the save question is open.
            asked = true;
            // The flag is set before this call, so the request goes out once. The 0 returned next
            // leaves the save question open, and when it asks again it falls through to the No
            // below.
            headless::close(mainwindow);
            return 0;
          }
          // The two yes/no boxes are told apart by icon: the one with the hand is the quit
          // question and gets Yes, others get No. Boxes without that choice get OK.
          return (b.flags & MB_TYPEMASK) == MB_YESNO ? ((b.flags & MB_ICONMASK) == MB_ICONHAND ? IDYES : IDNO) : IDOK;
        };
        check(runprogram() == 0, "the program ends with the confirmed close");
        endrun();
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
