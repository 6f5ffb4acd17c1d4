// A player's session: first start, a grid from its button, digits by click and key, pencil
// marks, marked hexagons, undo and redo, a moved window, save, close, and the next start.
#include <fstream>

#include "tests/app/e2e/e2e_support.h"

namespace {

using namespace e2e;

// The board area of the window picture: right of the bar column.
int boardcolour(uint32_t rgb) { return countcolour(rgb, 80 + 6, 32, 100000, 100000); }

// Colours are written 0xRRGGBB. The checks count pixels of exactly these values inside the board
// area, so a pixel blended with its neighbour does not count.
constexpr uint32_t cellyellow = 0xFFFF99, placedmagenta = 0xFF00FF, markred = 0xFF0000;

// The cells and digits are picked from the live board while the test plays, so a later step must
// find them here. Cells are numbered from 1, and 0 means none chosen yet. The third cell has no
// digit because it only takes pencil marks.
struct Plan {
  int cell1 = 0, digit1 = 0, cell2 = 0, digit2 = 0, cell3 = 0;
};

TEST_F(GameTest, APlayerSessionIsSavedAndComesBackAtTheNextStart) {
  // EXPECT_EXIT runs the block in a child process and wants it to exit with 0. The steps given to
  // then are queued and run inside runprogram. What they share is static, since the captureless
  // lambdas cannot reach the block's locals.
  EXPECT_EXIT(
      {
        startrun();
        Player& p = player();
        p.settle();
        p.then([] {
          check(IsWindowVisible(mainwindow), "the main window shows after the first paint");
          check(headless::hasshape(mainwindow), "the window is shaped to the grid");
          check(programmode == 5 && currentgrid == 1, "a fresh start plays grid 1");
          check(boardcolour(cellyellow) > 500, "the cells are drawn in pale yellow");
          check(!IsWindowVisible(splash.window), "the splash is gone after the first paint");
          // The buttons count from 0 and the grids from 1, so index 1 is the button of grid 2.
          clickcontrol(bargrid[1]);
        });
        p.settle();
        static Plan plan;
        static int magentabefore = 0;
        p.then([] {
          check(currentgrid == 2, "Gr2 loads grid 2 after the Yes");
          check(boxeswith("2 ?") == 1, "the load question names grid 2");
          // The first argument is the cell found before, or 0 at the start. Later calls pass the
          // previous cell to get a further one.
          check(findplayable(0, plan.cell1, plan.digit1), "grid 2 has a playable cell");
          // The magenta count is taken once grid 2 is drawn and before the digit is played.
          // Magenta that is already on the board then cannot pass for the new digit.
          magentabefore = boardcolour(placedmagenta);
          clickclient(palettepoint(plan.digit1));
        });
        p.settle();
        p.then([] {
          check(currentdigit == plan.digit1, "the palette selects its digit");
          clickclient(cellclient(plan.cell1));
        });
        p.settle();
        p.then([] {
          check(boards[0].cells[plan.cell1].value == plan.digit1, "a click plays the digit");
          check(boardcolour(placedmagenta) > magentabefore, "the placed digit shows in magenta");
          check(findplayable(plan.cell1, plan.cell2, plan.digit2), "a second playable cell");
          // Adding the digit to '0' gives the character of its key: 4 becomes '4'. The key only
          // selects the digit, and the click in a later step plays it.
          headless::typekey('0' + plan.digit2);
        });
        p.settle();
        p.then([] {
          check(currentdigit == plan.digit2, "a digit key selects its digit");
          clickclient(cellclient(plan.cell2));
        });
        p.settle();
        p.then([] {
          check(boards[0].cells[plan.cell2].value == plan.digit2, "the key's digit is played by a click");
          int digit = 0;
          check(findplayable(plan.cell2, plan.cell3, digit), "a third empty cell");
          clickclient(cellclient(plan.cell3), headless::right);
        });
        p.settle();
        static int redbefore = 0;
        p.then([] {
          // The marks are one bit for each of six digits: 1 + 2 + 4 + 8 + 16 + 32 = 63 when all
          // are set.
          check(boards[0].cells[plan.cell3].marks == 63, "the right button fills all six pencil marks");
          redbefore = boardcolour(markred);
          clickclient(hexclient(1));
        });
        p.settle();
        p.then([] {
          check(marknewest > 0, "a click on a hexagon centre marks it");
          check(boardcolour(markred) > redbefore, "the newest marked hexagon is outlined in red");
          clickcontrol(barundo);
        });
        p.settle();
        p.then([] {
          // One undo reaches back to the second digit, although the pencil marks and the hexagon
          // mark were made after it. The second start finds the pencil marks still at 63.
          check(boards[0].cells[plan.cell2].value == 0, "undo empties the last played cell");
          check(IsWindowEnabled(barredo), "redo is enabled after an undo");
          clickcontrol(barredo);
        });
        p.settle();
        p.then([] {
          check(boards[0].cells[plan.cell2].value == plan.digit2, "redo plays it again");
          // The time is in milliseconds of the simulated clock, so the test does not wait for it.
          // It gives the saved time its lower bound of 7.
          headless::advance(7000);  // seven seconds of play
        });
        p.settle();
        p.then([] {
          // The caption shows only in the strip beside the system menu.
          RECT r{};
          GetWindowRect(mainwindow, &r);
          // The drag takes screen points. It moves the pointer by 40 across and 30 down, so a
          // window that opened at 60, 60 ends at 100, 90.
          headless::drag(r.left + 100, r.top + 16, r.left + 140, r.top + 46);
        });
        p.settle();
        p.then([] {
          check(windowleft == 100 && windowtop == 90,
                "the moved window's position is kept: " + std::to_string(windowleft) + "," + std::to_string(windowtop));
          clickcontrol(barsave);
        });
        p.settle();
        p.then([] {
          // The second start runs in another process, which can learn the chosen cells only from a
          // file. The stream is a temporary, so the file is closed at the end of this statement,
          // before the close request goes out.
          std::ofstream("plan.txt") << plan.cell1 << ' ' << plan.digit1 << ' ' << plan.cell2 << ' ' << plan.digit2
                                    << ' ' << plan.cell3;
          headless::close(mainwindow);
        });
        check(runprogram() == 0, "the program ends with 0 after the confirmed close");
        const std::string file = readfile("ZemuHexa-159.TXT");
        check(hasline(file, "gri=2"), "the file keeps the grid");
        check(hasline(file, "left=100") && hasline(file, "top=90"), "the file keeps the window position");
        check(file.find("\r\ngv2:A=") != std::string::npos, "the file keeps grid 2's progress");
        check(file.find("\r\ntps2=") != std::string::npos, "the file keeps grid 2's time");
        endrun();
      },
      testing::ExitedWithCode(0), "");

  const std::string file = settings();
  // This must stop the test when the key is absent: the next line adds 5 to the position found,
  // and adding 5 to npos would wrap round to 4 and read the wrong text.
  ASSERT_NE(file.find("tps2="), std::string::npos) << file;
  // The 5 skips the length of "tps2=", and atoi stops at the first character that is not a digit.
  // The bound is a minimum because the clock may count more than the advance.
  EXPECT_GE(atoi(file.c_str() + file.find("tps2=") + 5), 7) << "at least the seven seconds played";

  // A new child process starts with the program's globals at their initial values. Whatever this
  // run finds of the first one must have come back from disk.
  EXPECT_EXIT(
      {
        startrun();
        Plan plan;
        std::ifstream("plan.txt") >> plan.cell1 >> plan.digit1 >> plan.cell2 >> plan.digit2 >> plan.cell3;
        Player& p = player();
        p.settle();
        static int seconds = 0;
        p.then([plan] {
          check(currentgrid == 2, "the next start plays the saved grid");
          check(boards[0].cells[plan.cell1].value == plan.digit1, "the clicked digit is back");
          check(boards[0].cells[plan.cell2].value == plan.digit2, "the keyed digit is back");
          check(boards[0].cells[plan.cell3].marks == 63, "the pencil marks are back");
          RECT r{};
          GetWindowRect(mainwindow, &r);
          check(r.left == 100 && r.top == 90, "the window opens where it was moved");
          // The first run's time is known only to be at least 7, so the expected number is read
          // from the settings file, before this run is asked to close.
          seconds = atoi(readfile("ZemuHexa-159.TXT").c_str() + readfile("ZemuHexa-159.TXT").find("tps2=") + 5);
          check(windowtext(barstopwatchlabel).find(std::to_string(seconds)) != std::string::npos,
                "the stopwatch shows the saved seconds: " + windowtext(barstopwatchlabel));
          headless::close(mainwindow);
        });
        runprogram();
        endrun();
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
