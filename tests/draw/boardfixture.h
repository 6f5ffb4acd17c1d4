// A fixture board to paint: board 0 with a small grid on a cyan surface, a 96-dpi context, the play scheme.
#pragma once

#include <initializer_list>
#include <string>

#include "draw/appstate.h"
#include "draw/board.h"
#include "draw/colours.h"
#include "draw/drawcontext.h"
#include "draw/gdiholders.h"
#include "draw/painters.h"
#include "tests/grid/gridfixtures.h"
#include "tests/platform/gdi_testsupport.h"

constexpr COLORREF cyan = 0xFFFF00, magenta = 0xFF00FF, paleyellow = 0x99FFFF, lightblue = 0xFF9999, orange = 0x00A5FF,
                   grey = 0xCCCCCC;

// Board 0 loaded with a definition at a cell size, its origin at the surface's centre.
struct PaintedBoard {
  MemorySurface surface;
  DrawContext context;
  Board& board = boards[0];
  DrawContext* savedcontext;

  PaintedBoard(std::initializer_list<const char*> definition, int16_t size, int width = 400, int height = 300)
      : surface(width, height, cyan), savedcontext(currentcontext) {
    colourstate1 = 1;
    colourstate2 = colourstate3 = 0;
    initcolours();
    setstatecolours();
    context.setdpi(96, 96);
    context.setpagesize(int16_t(width), int16_t(height));
    context.setprintarea(int16_t(width), int16_t(height));
    context.computecentre();
    context.setpagedc(surface.dc);
    currentcontext = &context;
    programmode = 5;
    savedcellsize = size;
    lastloadedkey.clear();
    board.resetdisplay();
    board.setgridname("fixture");
    for (const char* e : definition) board.deflines.addtext(e);
    board.setcellsize(0, size);
    board.refreshgrid();
    board.restoregame();
    board.ftbco();
    board.resetcandidates();
    board.setdisplaymode(7);
  }
  ~PaintedBoard() {
    // The shared holders give the surface its own objects back before it goes.
    penholder.release();
    brushholder.release();
    fontholder.release();
    currentcontext = savedcontext;
    lastloadedkey.clear();
    board.resetdisplay();
    board.setfromgrivecdef(board.deflines);
    board.tiles = board.letters = board.finepens = 0;
    sixesflag = 0;
    arrowright = arrowleft = arrowup = arrowdown = 0;
    hintoption = 0;
    programmode = 0;
    currentdigit = 1;
    savedcellsize = 40;
  }
  void place(int cell, int value, bool given) {
    board.cells[cell].value = int16_t(value);
    board.cells[cell].given = given ? 1 : 0;
  }
  void paint() {
    board.dessingrifond(context, 0, 0xFF0000, 0xFF0000);
    board.dessingrifin(context, 0, 0xFF0000, 0xFF0000);
  }
  // Device point of a board point: the board sits on the context's centre (page position 0).
  int dx(int x) const { return context.centrex + x; }
  int dy(int y) const { return context.centrey - y; }
  COLORREF at(int x, int y) const { return surface.at(x, y); }
  // Pixels of a colour inside a device box.
  int count(COLORREF colour, int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += at(x, y) == colour;
    return n;
  }
  template <typename Test>
  int countif(Test test, int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += test(at(x, y));
    return n;
  }
  // Pixels of a colour within r of a board point.
  int countnear(COLORREF colour, int x, int y, int r) const {
    return count(colour, dx(x) - r, dy(y) - r, dx(x) + r + 1, dy(y) + r + 1);
  }
};
