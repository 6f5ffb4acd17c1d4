// Board: a Grid with its display part (name, definition, cell size, level, page positions), the 16 boards.
//
// The display part says how a grid is loaded and shown: refreshgrid rebuilds the grid from
// deflines only when the grid name differs from the last one parsed anywhere in the program
// (one key for all boards), otherwise it only re-applies threshold, rotation and cell size.
// Page positions are millimetres from the drawing context's centre, y up. The painters of
// the board (dessingrifond, dessingrifin and their helpers) live in draw/painters.cpp.
#pragma once

#include <cstdint>

#include "grid/grid.h"
#include "lib/heapstring.h"
#include "lib/keyvaluelist.h"
#include "lib/shortrect.h"
#include "lib/stringlist.h"
#include "platform/wintypes.h"

class DrawContext;

class Board : public Grid {
public:
  HeapString gridname;
  DrawContext* context = nullptr;  // last attached, not owned
  StringList sparelist1;
  KeyValueList sparekeys1;
  int16_t slotindexa = 0;
  int16_t slotindexb = 0;
  int16_t slotindex = 0;  // the board's number, passed on by the painters
  HeapString sparetext1;
  StringList sparelist2;
  HeapString sparetext2;
  KeyValueList sparekeys2;
  KeyValueList aliases;
  StringList deflines;         // grid-definition elements refreshgrid builds the grid from
  float pos1x = 0, pos1y = 0;  // page position 1: where placegrid puts the lattice origin
  float pos2x = 0, pos2y = 0;
  float pos3x = 0, pos3y = 0;
  int16_t cellsizemm = 0;  // 0 when the size was given in pixels
  int16_t cellpx = 15;
  float unitmm = 0;
  int16_t unitpx = 0;
  int16_t digitheight = 10;  // trunc(cellpx x 0.55)
  int16_t threshold = 100;
  int16_t rotation = 0;
  int16_t displaymode = 7;  // 7 triangles, 8 link graph, 9 circles, 10 small hexagons
  uint8_t tiles = 0;
  uint8_t letters = 0;
  uint8_t spareflag = 0;
  uint8_t finepens = 0;

  Board();
  ~Board();

  // ---- Display part.
  // Empties the texts and lists; slot indexes 0, page positions 0, cell size 15 px,
  // threshold 100, rotation 0, display mode 7. Leaves context, slotindexa, unitmm, unitpx
  // and the four bytes.
  void resetdisplay();
  void setgridname(const char* name);
  void attachcontext(int16_t slot, DrawContext* drawcontext);
  void setslotindex(int16_t index);
  void setcellsize(int16_t mm, int16_t pixels);
  void refreshgrid();
  void setlevel(int level);
  // The level number; out receives the level text of the code (10..15).
  int getleveltext(HeapString& out, int code, int textflag);
  // Mode 7 lays the pencil-mark slots out for triangles, 9 for circles; others are only stored.
  void setdisplaymode(int16_t mode);
  int isdisplaymode(int16_t mode) const { return displaymode == mode ? 1 : 0; }
  int isdisplaymodein(int16_t a, int16_t b) const { return displaymode == a || displaymode == b ? 1 : 0; }
  // The context's origin at page position 1 (position 2 when the flag is set and no
  // position-1 option is).
  void placegrid(int16_t flag, DrawContext& drawcontext);
  // The board's extent in whole millimetres into boardbounds (top is the lower edge, y up).
  void computegridboxmm(DrawContext& drawcontext);

  // ---- Board painters (draw/painters.cpp).
  // The static layer: enclosed outside cells, every cell filled and outlined.
  void dessingrifond(DrawContext& drawcontext, int16_t flag, COLORREF linkcolour, COLORREF secondcolour);
  // The working layer: digits, pencil marks or the link overlay, hexagon dots, grid lines, pan arrows.
  void dessingrifin(DrawContext& drawcontext, int16_t flag, COLORREF firstcolour, COLORREF outlinecolour);
  // The cell's pencil marks on the current drawing context.
  void drawpencilmarks(int cell);
  // Each named cell's triangle with a 2-px pen of the pen colour and a solid brush.
  void fillnamedtriangles(const StringList& cellnames, COLORREF pencolour, COLORREF fillcolour);
  // Inner lines 1 px, outer lines of the width, in display mode 7 only.
  void drawoutlines(int16_t slot, int16_t flag, int16_t width, COLORREF colour);
  // "P:letters": a line from point P to P followed by the letters.
  void drawsegment(const char* segment);

  // ---- Not called by the game.
  void copyfrom(Board& other);
  void setposition1(float x, float y);
  void setpositions(float x1, float y1, float x2, float y2, float x3, float y3);
  // Position 1 from device pixels of the current drawing context.
  void setposition1frompixels(int16_t x, int16_t y);
  // New heap text "x1,y1,x2,y2,x3,y3," with "%f" numbers; the caller frees it.
  char* positionstext() const;
  void parsepositions(const char* text);
  void placeatposition3(DrawContext& drawcontext);
  void setrotation(int16_t degrees);
  void setcellsizemm(int16_t ignored, int16_t mm);
  // Moves threshold one step along 75..120 ('+' up, '-' down, else stays); returns it.
  int difficultystep(char direction);
  int setthresholdnow(int16_t value);
  void takeexportlines();
  void findalias();
};

inline constexpr int boardcount = 16;
// Board 0 is played and painted; board 1 is current on the rules pages.
extern Board boards[boardcount];
extern Board* currentboard;
extern int16_t currentboardindex;
// Grid name + "," of the last definition refreshgrid parsed, on any board.
extern HeapString lastloadedkey;
// Extent of the board in whole millimetres, written by computegridboxmm.
extern ShortRect boardbounds;
// Snap position 1 to the page's edges (pagesnap1) or middle (pagesnap2); never set by the game.
extern uint8_t pagesnap1, pagesnap2;
// Force placegrid to position 1; never set by the game.
extern uint8_t position1option1, position1option2;

void setcurrentgrid(Board& board, int16_t index);
// Makes board index current (out of 0..15 does nothing).
void selectgrid(int16_t index);
// "//#:  x=#, y=#" texts for each point, dropped.
void tracepointlist(const POINT* points, int count);
// Default grid of kind 1 on that board (out of 0..15 does nothing).
void startdefaultboard(int16_t board);
