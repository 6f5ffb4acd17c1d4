// The mouse on the board: marked hexagons, press and release points, drags and pencil marks.
#include <fstream>

#include "app/playinput.h"
#include "app/windowlayout.h"
#include "tests/app/e2e/e2e_support.h"

namespace {

using namespace e2e;

// Plays the whole game with a simulated mouse and checks what a press, a move and a release do to
// marks, cells, palette and view. A test only queues steps; runprogram then starts the game, which
// takes one step each time it waits for input, until the last step closes the window. A settle
// between an action and its check lets the program handle the action first. Failed checks are
// counted in the child process, and endrun turns the count into the exit code the test expects.
// These colours are 0x00RRGGBB, not the COLORREF order.
constexpr uint32_t red = 0xFF0000, green = 0x00FF00, orange = 0xFFA500;

// Counts from x 86 and y 32 on, which keeps the bar's column out, as its widest controls end at x
// 80. The large upper limits are cut to the picture's size.
int boardcolour(uint32_t rgb) { return countcolour(rgb, 80 + 6, 32, 100000, 100000); }

// Takes both points in client coordinates of the main window. The pointer travels while the button
// is down, so the program sees a press at one point and a release at the other.
void pressrelease(POINT from, POINT to, headless::Button button = headless::left) {
  const POINT a = headless::clientpoint(mainwindow, from.x, from.y);
  const POINT b = headless::clientpoint(mainwindow, to.x, to.y);
  headless::mousemove(a.x, a.y);
  headless::mousedown(a.x, a.y, button);
  headless::mousemove(b.x, b.y);
  headless::mouseup(b.x, b.y, button);
}

TEST_F(GameTest, MarkedHexagonsRotateThroughThreeColoursAndASecondClickClearsThem) {
  EXPECT_EXIT(
      {
        startrun(1280, 1024);
        Player& p = player();
        p.settle();
        static int16_t vertex[4];
        for (int k = 0; k < 4; ++k) {
          // The loop only queues; the step runs long after it has ended, so k is captured by
          // value.
          p.then([k] { clickclient(hexclient(k + 1)); });
          p.settle();
          p.then([k] { vertex[k] = marknewest; });
        }
        p.then([] {
          check(vertex[0] > 0 && vertex[1] != vertex[0] && vertex[2] != vertex[1], "each click marks its hexagon");
          // After clicks A, B, C, D the three marks hold D, C and B, and A is gone.
          check(marknewest == vertex[3] && markmiddle == vertex[2] && markoldest == vertex[1],
                "the fourth mark drops the first: D red, C green, B orange");
          check(boardcolour(red) > 0 && boardcolour(green) > 0 && boardcolour(orange) > 0, "three colours show");
          clickclient(hexclient(4));
        });
        p.settle();
        p.then([] {
          check(marknewest == 0 && markmiddle == 0 && markoldest == 0, "clicking the newest again clears all");
          check(boardcolour(green) == 0 && boardcolour(orange) == 0, "no mark shows any more");
          headless::close(mainwindow);
        });
        runprogram();
        endrun();
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(GameTest, ThePressPointPicksTheCellAndTheReleasePointThePaletteDigit) {
  EXPECT_EXIT(
      {
        startrun(1280, 1024);
        Player& p = player();
        p.settle();
        static int cell = 0;
        static int digit = 0;
        p.then([] {
          check(findplayable(0, cell, digit), "a playable cell");
          // Makes the digit current before the press, so that a played cell must receive exactly
          // this value.
          selectdigitfrom('K', int16_t(digit));
          // Pressed on the cell, released on the bar column beside the buttons: the pressed cell is played.
          pressrelease(cellclient(cell), (POINT{35, 480}));
        });
        p.settle();
        p.then([] {
          check(boards[0].cells[cell].value == digit, "the press point decides the cell");
          const int16_t other = int16_t(digit == 6 ? 5 : 6);
          // Pressed in the palette, released on another digit of it: the release decides.
          pressrelease(palettepoint(digit), palettepoint(other));
        });
        p.settle();
        p.then([] {
          check(currentdigit == (digit == 6 ? 5 : 6), "the release point decides the palette digit");
          headless::close(mainwindow);
        });
        runprogram();
        endrun();
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(GameTest, FromAHexagonCornerAFarReleaseDragsANearOneMarksAndBetweenNothingHappens) {
  EXPECT_EXIT(
      {
        startrun(1024, 600);  // the grid passes the screen, so it can be dragged
        Player& p = player();
        p.settle();
        p.then([] {
          steppan(5);  // room to drag both ways
          steppan(5);
        });
        p.settle();
        static float pan = 0;
        p.then([] {
          pan = pany;
          const POINT h = hexclient(1);
          pressrelease(h, (POINT{h.x, h.y + 15}));  // 15 board pixels: neither
        });
        p.settle();
        p.then([] {
          check(pany == pan && marknewest == 0, "between 6 and 24 pixels nothing happens");
          const POINT h = hexclient(1);
          // 3 across and 2 down make 5 by addition; the straight line would be only about 3.6.
          pressrelease(h, (POINT{h.x + 3, h.y + 2}));  // 5: a click
        });
        p.settle();
        p.then([] {
          check(marknewest > 0 && pany == pan, "within 5 pixels the hexagon is marked");
          const POINT h = hexclient(1);
          // The point is worked out anew in each step because hexclient follows the origin of the
          // drawn picture. pany counts cells, so two cells down lower it by 2.
          pressrelease(h, (POINT{h.x, h.y + 2 * boards[0].cellpx}));  // two cells down
        });
        p.settle();
        p.then([] {
          check(pany == pan - 2, "25 pixels or more drag the board by the cells moved");
          headless::close(mainwindow);
        });
        runprogram();
        endrun();
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(GameTest, WithCvizTheRightButtonTogglesTheMarkUnderThePointer) {
  // Written before the child starts, into the temporary directory it will run in. The unnamed
  // stream closes at the end of the statement, so the file is complete by then; binary mode keeps
  // the line ends as \r\n.
  std::ofstream("ZemuHexa-159.TXT", std::ios::binary) << "***-ZemuHexa-159-***\r\ncviz=1\r\ngri=1\r\nver=3.6\r\n";
  EXPECT_EXIT(
      {
        startrun(1280, 1024);
        Player& p = player();
        p.settle();
        static int cell = 0;
        p.then([] {
          int digit = 0;
          check(cviz == 1, "the file turns cviz on");
          check(findplayable(0, cell, digit), "an empty cell");
          clickclient(cellclient(cell), headless::right);
        });
        p.settle();
        p.then([] {
          const int marks = boards[0].cells[cell].marks;
          // Subtracting 1 and masking removes the lowest set bit: 4 & 3 is 0, but 6 & 5 is 4, so
          // two marks fail. Zero would pass that test too, hence the first half.
          check(marks != 0 && (marks & (marks - 1)) == 0, "one mark, the one under the pointer");
          clickclient(cellclient(cell), headless::right);
        });
        p.settle();
        p.then([] {
          check(boards[0].cells[cell].marks == 0, "a second right click takes it away");
          headless::close(mainwindow);
        });
        runprogram();
        endrun();
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
