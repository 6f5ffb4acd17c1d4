// The program's cursors, drawn here as pictures, and the busy count that shows the wait cursor.
#include "draw/cursors.h"

#include <cstring>

#include "draw/appstate.h"
#include "platform/kernel.h"
#include "platform/user.h"

// Builds the mouse cursors from character pictures and decides which one shows. createcursors
// turns each picture into a pair of bit planes and then into a handle in cursorbykind; it has to
// run before updatecursor has anything to show. updatecursor asks cursorkind for the kind that
// fits the program state and sets its handle, with lastcursorkind sparing repeated calls.
// beginbusy and endbusy are meant to be paired and may nest, since busycount lets only the
// outermost pair change the cursor.
HCURSOR cursorbykind[cursorkinds] = {};
int16_t lastcursorkind = 999;
int16_t busycount = 0;

// ---- Pictures: B black, W white, dot transparent.
namespace {

// The pictures keep their rows as drawn.
// clang-format off
// The arrow of the digit cursors, at the top-left corner.
const char* const arrowpicture[22] = {
    "B..........",  // 0
    "BB.........",
    "BBB........",
    "BWBB.......",
    "BWWBB......",
    "BWWWBB.....",  // 5
    "BWWWWBB....",
    "BWWWWWBB...",
    "BWWWWWWBB..",
    "BWWWWWWWBB.",
    "BWWWWWBBBBB",  // 10
    "BWWWWWB....",
    "BWWBWWWB...",
    "BWBBWWWB...",
    "BBB.BWWWB..",
    "BB..BWWWB..",  // 15
    "B....BWWWB.",
    ".....BWWWB.",
    "......BWWWB",
    "......BWWBB",
    ".......BB..",  // 20
    ".......B...",
};

// The digits 1 to 6, at rows 11 to 20 and columns 15 to 21 of the digit cursors.
constexpr int digitrow = 11, digitcolumn = 15;
// Indexed by digit minus 1, so digit 4 is entry 3. The area starts at column 15, clear of the
// arrow, which ends at column 10.
const char* const digitpictures[6][10] = {
    {"....BB.", "..BBBB.", "....BB.", "....BB.", "....BB.",
     "....BB.", "....BB.", "....BB.", "....BB.", "....BB."},
    {"..BBBB.", ".BB..BB", ".BB..BB", ".....BB", "....BB.",
     "...BB..", "..BB...", ".BB....", ".BB....", ".BBBBBB"},
    {"..BBBB.", ".BB..BB", ".....BB", ".....BB", "...BBB.",
     ".....BB", ".....BB", ".....BB", ".BB..BB", "..BBBB."},
    {"....BB.", "...BBB.", "..BBBB.", "..BBBB.", ".BB.BB.",
     "BB..BB.", "BBBBBB.", "....BB.", "....BB.", "....BB."},
    {".BBBBBB", ".BB....", ".BB....", ".BB....", ".BBBBB.",
     ".BB..BB", ".....BB", ".....BB", ".BB..BB", "..BBBB."},
    {".BBBB..", "BB..BB.", "BB.....", "BB.....", "BBBBB..",
     "BBB.BB.", "BB..BB.", "BB..BB.", "BB..BB.", ".BBBB.."},
};

// The eraser: a hand-drawn X crossing below the centre.
const char* const crosspicture[32] = {
    "................................",  // 0
    "................................",  // 1
    "................................",  // 2
    "................................",  // 3
    "................................",  // 4
    "................................",  // 5
    "........................BB......",  // 6
    ".......................BB.......",  // 7
    ".......B..............BB........",  // 8
    "........BB..........BBBB........",  // 9
    ".........BBB.......BBBB.........",  // 10
    "..........BBBB....BBBB..........",  // 11
    "............BBBB.BBBB...........",  // 12
    ".............BBBBBBBB...........",  // 13
    "..............BBBBBB............",  // 14
    "...............BBBBB............",  // 15
    "..............BBBBBB............",  // 16
    "..............BBBBBBB...........",  // 17
    ".............BBBB.BBB...........",  // 18
    ".............BBB...BBB..........",  // 19
    "............BBB.....BB..........",  // 20
    "............BB.......BB.........",  // 21
    "...........BB.........BB........",  // 22
    "...........B...........B........",  // 23
    "..........BB............B.......",  // 24
    "..........B.....................",  // 25
    ".........B......................",  // 26
    "................................",  // 27
    "................................",  // 28
    "................................",  // 29
    "................................",  // 30
    "................................",  // 31
};

// An erased cell: a blob in the lower middle with thin rays.
const char* const burstpicture[32] = {
    "................................",  // 0
    "................................",  // 1
    ".......B...........B............",  // 2
    ".......B...........B.....B......",  // 3
    "........B..........B....B.......",  // 4
    "........B.........B.....B.......",  // 5
    ".........B........B....B........",  // 6
    ".........BB.......B....B........",  // 7
    "..B.......B.......B...B.........",  // 8
    "..B.......BB......B.............",  // 9
    "...B.......B.....B..............",  // 10
    "....B......B.....B.........BB...",  // 11
    ".......B....B....B.......BB.....",  // 12
    "........B...B........B..B.......",  // 13
    "........BB..........BB..........",  // 14
    ".........BB.......BBB...........",  // 15
    ".........BBBB....BBBB...........",  // 16
    "..........BBBB..BBBB............",  // 17
    "...BB.....BBBBBBBBBB.BBBBB......",  // 18
    ".....BB....BBBBBBBBBBBBB........",  // 19
    ".......BB..BBBBBBBBBBB..........",  // 20
    "............BBBBBBBB.......BBB..",  // 21
    ".....B.....BBBBBBBBBB...BBB.....",  // 22
    "...BB.....BBBBBBBBBBBB..........",  // 23
    "..B......BBBBBBBB.BBBBB.........",  // 24
    "........BBB..BBBB...BBBB........",  // 25
    ".......BB.....BB.......BB.......",  // 26
    "......B....B..BB..B.............",  // 27
    "..........B....B...B............",  // 28
    "..........B.........B...........",  // 29
    ".........B...........B..........",  // 30
    "................................",  // 31
};

// A hexagon to mark, with a six-armed star inside.
const char* const hexagonpicture[32] = {
    "................................",  // 0
    "................................",  // 1
    "................................",  // 2
    "................................",  // 3
    "................................",  // 4
    "..........BBBBBBBBBBBBB.........",  // 5
    ".........BBBBBBBBBBBBBBB........",  // 6
    ".........BB...........BB........",  // 7
    "........BBB...........BBB.......",  // 8
    "........BB.............BB.......",  // 9
    ".......BB...B.......B...BB......",  // 10
    ".......BB....B.....B....BB......",  // 11
    "......BB......B...B......BB.....",  // 12
    "......BB......B...B......BB.....",  // 13
    ".....BB........B.B........BB....",  // 14
    ".....BB...BBBBBBBBBBBBB...BB....",  // 15
    ".....BB........B.B........BB....",  // 16
    "......BB......B...B......BB.....",  // 17
    "......BB......B...B......BB.....",  // 18
    ".......BB....B.....B....BB......",  // 19
    ".......BB...B.......B...BB......",  // 20
    "........BB.............BB.......",  // 21
    "........BBB...........BBB.......",  // 22
    ".........BB...........BB........",  // 23
    ".........BBBBBBBBBBBBBBB........",  // 24
    "..........BBBBBBBBBBBBB.........",  // 25
    "................................",  // 26
    "................................",  // 27
    "................................",  // 28
    "................................",  // 29
    "................................",  // 30
    "................................",  // 31
};

// clang-format on

// Puts one picture character into the planes at (x, y).
void plot(CursorPlanes& planes, int x, int y, char ch) {
  // Pixels outside the 32 x 32 square are dropped before an index is formed; otherwise a picture
  // placed over the edge would write into a neighbouring row or past the 128 bytes.
  if (x < 0 || x >= 32 || y < 0 || y >= 32) return;
  // Column 18 gives 18 & 7 = 2 and so bit 0x20; in row 11 its byte is 11 * 4 + 18 / 8 = 46.
  uint8_t bit = uint8_t(0x80 >> (x & 7));
  int at = y * 4 + x / 8;
  // Black and white both clear the AND bit, which blanks the screen pixel; the XOR bit then
  // decides between the two colours. Any other character counts as transparent.
  if (ch == 'B' || ch == 'W')
    planes.andplane[at] &= uint8_t(~bit);
  else
    planes.andplane[at] |= bit;
  if (ch == 'W')
    planes.xorplane[at] |= bit;
  else
    planes.xorplane[at] &= uint8_t(~bit);
}

// Each row ends at its string terminator, so rows may differ in width, but rows must not exceed
// the length of the picture array. Dots are plotted too, so a later picture erases what it covers
// instead of blending with it.
void paint(CursorPlanes& planes, const char* const* picture, int rows, int left, int top) {
  for (int y = 0; y < rows; ++y)
    for (int x = 0; picture[y][x]; ++x) plot(planes, left + x, top + y, picture[y][x]);
}

}  // namespace

// ---- Planes and handles.

bool buildcursorplanes(int kind, CursorPlanes& planes) {
  // Starts fully transparent, because the arrow and digit pictures cover only part of the square
  // and the rest is never plotted.
  std::memset(planes.andplane, 0xFF, sizeof planes.andplane);
  std::memset(planes.xorplane, 0, sizeof planes.xorplane);
  if (kind >= 1 && kind <= 6) {
    paint(planes, arrowpicture, 22, 0, 0);
    paint(planes, digitpictures[kind - 1], 10, digitcolumn, digitrow);
  } else if (kind == cursorcross) {
    paint(planes, crosspicture, 32, 0, 0);
  } else if (kind == cursorhexagon) {
    paint(planes, hexagonpicture, 32, 0, 0);
  } else if (kind == cursorburst) {
    paint(planes, burstpicture, 32, 0, 0);
  } else {
    // The system kinds 7 and 8 end here as well as numbers outside the table; the planes are left
    // fully transparent.
    return false;
  }
  return true;
}

POINT cursorhotspot(int kind) {
  // One pixel in from the arrow's tip at the top-left corner.
  if (kind >= 1 && kind <= 6) return POINT{1, 1};
  // This point lies within the blob, which sits below the middle of the picture.
  if (kind == cursorburst) return POINT{15, 22};
  if (kind == cursorcross || kind == cursorhexagon) return POINT{16, 16};
  return POINT{0, 0};
}

void createcursors() {
  // System cursors are shared and belong to Windows, which is why destroycursors passes over these
  // two entries.
  cursorbykind[cursorarrow] = LoadCursorA(nullptr, IDC_ARROW);
  cursorbykind[cursorwait] = LoadCursorA(nullptr, IDC_WAIT);
  HINSTANCE instance = GetModuleHandleA(nullptr);
  for (int kind = 0; kind < cursorkinds; ++kind) {
    CursorPlanes planes;
    // Skipping the kinds without a picture keeps the two system handles stored above.
    if (!buildcursorplanes(kind, planes)) continue;
    POINT hot = cursorhotspot(kind);
    // A failed creation leaves null in the table, which destroycursors skips.
    cursorbykind[kind] = CreateCursor(instance, hot.x, hot.y, 32, 32, planes.andplane, planes.xorplane);
  }
}

void destroycursors() {
  for (int kind = 0; kind < cursorkinds; ++kind) {
    if (kind == cursorarrow || kind == cursorwait || !cursorbykind[kind]) continue;
    DestroyCursor(cursorbykind[kind]);
    // Clearing the handle keeps a second call from destroying the same cursor twice and lets
    // createcursors fill the table again.
    cursorbykind[kind] = nullptr;
  }
}

// ---- Cursor choice and busy state.

int cursorkind() {
  // The order of these tests is the priority: a busy count hides every other state, and the rules
  // pages come before hover and erasing.
  if (busycount > 0) return cursorwait;
  if (programmode == 6) return cursorarrow;
  if (hoverhex) return cursorhexagon;
  if (erasing) return cursorburst;
  // The digit serves directly as the kind, so kinds 0 to 6 must keep matching the digit values.
  return currentdigit;
}

void updatecursor(uint8_t force) {
  int kind = cursorkind();
  // Forcing skips this comparison, for when the kind is the same but the cursor has to be set
  // again.
  if (!force && kind == lastcursorkind) return;
  // Stored before the range check, so a kind outside the table is remembered too and is not tried
  // again until the kind changes or the call is forced.
  lastcursorkind = int16_t(kind);
  // A kind outside the table leaves the cursor on screen as it is.
  if (kind >= 0 && kind < cursorkinds) SetCursor(cursorbykind[kind]);
}

void beginbusy() {
  // Raised before the update because cursorkind reads the count. Going from 0 to 1 shows the wait
  // cursor; going from 1 to 2 changes nothing.
  busycount = int16_t(busycount + 1);
  if (busycount == 1) updatecursor(0);
}

void endbusy() {
  busycount = int16_t(busycount - 1);
  if (busycount == 0) updatecursor(0);
  // An extra call at 0 reaches -1, skips the update above and is put back to 0. Without this, the
  // next beginbusy would only climb to 0 and the wait cursor would not appear.
  if (busycount < 0) busycount = 0;
}
