// Play input: digit selection from keys, palette and givens, and playing a cell of board 0.
#include "app/playinput.h"

#include "app/modes.h"
#include "draw/appstate.h"
#include "draw/board.h"
#include "draw/cursors.h"
#include "grid/undolist.h"
#include "lib/arith.h"
#include "platform/kernel.h"
#include "platform/user.h"

// Turns key states and chosen digits into the current digit, and plays that digit on the selected
// cell. Selections from keys, palette and givens meet in selectdigitfrom, which updates the sixes
// count and the cursor. playcell reads currentdigit and selectedcell, changes board 0 and records
// placed and erased digits for undo.
uint8_t sixescount = 0;

void selectdigit(int16_t digit) {
  currentdigit = digit;
  askredraw();
  countsixes(digit);
  updatecursor(0);
}

void selectdigitfrom(char source, int16_t digit) {
  if (digit < 0 || digit > 6) return;
  const int16_t old = currentdigit;
  currentdigit = digit;
  if (source == fromgiven || source == frompalette) {
    selectdigit(digit);
  } else if (source == fromkeyboard) {
    countsixes(digit);
    updatecursor(0);
    // The redraw is skipped for an unchanged digit because a held key selects the same digit at
    // every poll.
    if (digit != old) askredraw();
  }
}

void countsixes(int16_t digit) {
  const uint8_t old = sixesflag;
  if (digit == 6) {
    // The count stops at 6, so further sixes keep the flag set; any other digit clears both.
    sixescount = static_cast<uint8_t>(minof(sixescount + 1, 6));
    if (sixescount == 6) sixesflag = 1;
  } else {
    sixescount = 0;
    sixesflag = 0;
  }
  if (sixesflag != old) askredraw();
}

namespace {

// A key counts while it is down or when it went down since the last query.
bool keycounts(int vk) { return GetAsyncKeyState(vk) != 0; }

void refuse() {
  Beep(800, 5);
  Beep(1200, 5);
}

void erased() {
  // Beep returns only when its tone ends, so the erasing cursor stays for about 240 ms.
  erasing = 1;
  updatecursor(0);
  Beep(250, 80);
  Beep(200, 80);
  Beep(150, 80);
  erasing = 0;
  updatecursor(0);
}

}  // namespace

void pollkeys() {
  for (int16_t d = 0; d <= 6; ++d)
    if (keycounts('0' + d)) {
      selectdigitfrom(fromkeyboard, d);
      break;
    }
  for (int16_t d = 0; d <= 6; ++d)
    if (keycounts(VK_NUMPAD0 + d)) {
      selectdigitfrom(fromkeyboard, d);
      break;
    }
  // TAB steps on from a digit chosen just above: 6 goes to 7 and wraps to 1, and the eraser 0 goes
  // to 1.
  if (keycounts(VK_TAB)) selectdigitfrom(fromkeyboard, static_cast<int16_t>(wraprange(currentdigit + 1, 1, 6)));
}

void playcell() {
  Board& board = boards[0];
  const int c = selectedcell;
  const int d = currentdigit;
  if (!board.validcell(c)) return;
  if (board.iscellempty(c)) {
    if (d >= 1 && d <= 6 && board.iscandidate(c, d)) {
      board.setcellvalue(c, d);
      recordmove(1, d, c);
      if (board.isgridfull()) {
        solved = 1;
        askredraw();
      }
    } else if (d == 0 && board.hasmarks()) {
      board.clearmarks(c);
      Beep(200, 50);
      askredraw();
    } else {
      refuse();
    }
    return;
  }
  const int v = board.getcellvalue(c);
  // Givens are tested before the erase branch, so neither the eraser nor a matching digit can
  // remove one.
  if (board.iscellgiven(c)) {
    currentdigit = static_cast<int16_t>(v);
    if (v >= 1 && v <= 6) selectdigitfrom(fromgiven, static_cast<int16_t>(v));
  } else if (v == d || d == 0) {
    board.setcellvalue(c, 0);
    // The move keeps v, read before the cell was cleared, so that undo knows the erased digit.
    recordmove(2, v, c);
    erased();
  } else {
    refuse();
  }
}
