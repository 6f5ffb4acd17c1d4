// The pen, brush, font and bitmap holders: what they select, put back and delete, and the wait cursor.
#include <gmock/gmock.h>

#include "draw/gdicalls.h"
#include "draw/gdiholders.h"
#include "draw/waitcursor.h"
#include "platform/handles.h"
#include "platform/user.h"
#include "tests/draw/drawsupport.h"
#include "tests/platform/gdi_testsupport.h"

namespace {

using testing::ElementsAre;

// Drives the holders against small memory contexts and judges them by recorded GDI calls, live
// handle counts and pixels. A holder selects the object it is given, remembers what that
// displaced, and on replacement or at the end of its scope puts the displaced object back before
// deleting its own; the expected call lists therefore depend on order. Pens are made here through
// the gdi wrappers, so their creation is recorded too, and the holder that receives one deletes
// it. The wait cursor test works on a global count and kept cursor.
HPEN makepen(COLORREF c, int width = 1) {
  LOGBRUSH lb{BS_SOLID, c, 0};
  return gdi::ExtCreatePen(PS_GEOMETRIC | PS_SOLID, DWORD(width), &lb, 0, nullptr);
}

TEST(GdiHolders, NewHolderReleasedDeletesNothing) {
  GdiRecorder record;
  {
    PenHolder pen;
    BrushHolder brush;
    FontHolder font;
    BitmapHolder bitmap;
    // Each holder is released here and again by its destructor at the closing brace; with nothing
    // held, neither may reach GDI.
    pen.release();
    brush.release();
    font.release();
    bitmap.release();
  }
  EXPECT_TRUE(record.calls().empty());
}

TEST(GdiHolders, SecondPenDeletesTheFirstAndKeepsTheFirstDisplaced) {
  MemorySurface a(10, 10), b(10, 10);
  GdiRecorder record;
  {
    PenHolder holder;
    holder.setselectpen(a.dc, makepen(red));
    // The new pen is an argument, so it is created before the holder acts. Then the stock pen goes
    // back into the first context, which frees pen1 for deletion, and only after that is pen2
    // selected in the second.
    holder.setselectpen(b.dc, makepen(blue));
    EXPECT_EQ(holder.previous, GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(b.dc, OBJ_PEN), holder.pen);
  }
  EXPECT_THAT(record.calls(),
              ElementsAre("ExtCreatePen(65536,1,0x0000FF)=pen1", "SelectObject(pen1)=stock7",
                          "ExtCreatePen(65536,1,0xFF0000)=pen2", "SelectObject(stock7)=pen1", "DeleteObject(pen1)",
                          "SelectObject(pen2)=stock7", "SelectObject(stock7)=pen2", "DeleteObject(pen2)"));
  EXPECT_EQ(GetCurrentObject(a.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(b.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
}

TEST(GdiHolders, PuttingBackIntoADeletedContextIsHarmless) {
  GetStockObject(NULL_BRUSH);  // stock objects are made on first use: not in the count
  size_t brushes = handlecount(HandleKind::brush);
  BrushHolder holder;
  {
    MemorySurface frame(10, 10);
    holder.setselectbrush(frame.dc, CreateSolidBrush(green));
  }
  // The frame's memory context is gone: the put-back fails quietly, the brush still goes.
  holder.setbrush(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  // Back to the starting count: the green brush was deleted although its context no longer
  // existed.
  EXPECT_EQ(handlecount(HandleKind::brush), brushes);
  MemorySurface next(10, 10);
  // Moves the held stock brush to another context; the release below then puts the white brush
  // back there, not in the lost one.
  holder.select(next.dc);
  EXPECT_EQ(holder.previous, GetStockObject(WHITE_BRUSH));  // still the very first one
  holder.release();
  EXPECT_EQ(GetCurrentObject(next.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
}

// Escapement is in tenths of a degree. The offset is half the height, 22 / 2 = 11, and is
// stretched by 1.2 to 13 for the slanted rows. At 45 degrees, 13 x 0.707 gives 9 on each axis.
TEST(GdiHolders, MakeFontSetsTheTextOffset) {
  struct Row {
    const char* name;
    int16_t height, escapement, dx, dy;
  };
  const Row rows[] = {
      {"upright: half the height", 22, 0, 0, 11},
      {"45 degrees: 13 (11 x 1.2) turned", 22, 450, -9, 9},
      {"90 degrees: no stretch, turned exactly", 22, 900, -11, 0},
      {"negative escapement: stretched, not turned", 22, -450, 0, 13},
  };
  for (const Row& r : rows) {
    FontHolder holder;
    holder.makefont(r.height, 7, r.escapement, 0, 200, "Arial");
    EXPECT_EQ(holder.dx, r.dx) << r.name;
    EXPECT_EQ(holder.dy, r.dy) << r.name;
  }
  FontHolder plain;
  plain.makefont(22, 7, 0, 0, 200, "Arial");
  // A font made directly has no offset: the dy of 11 left by makefont returns to 0.
  plain.createfont(10, 3, 450, 1, 700, "Arial");
  EXPECT_EQ(plain.dy, 0);
}

TEST(GdiHolders, TextOutUsesTheHolderColoursAndOffset) {
  MemorySurface s(120, 60);
  GdiRecorder record;
  FontHolder holder;
  holder.makefont(22, 0, 0, 0, 400, "Arial");
  holder.selectfont(s.dc);
  holder.textout(5, 6, "ab");  // opaque after construction
  holder.settextcolour(red);
  holder.setcentred(1);
  // The offset applies to this call and not to textout: y = 30 becomes 30 - 11 = 19, while textout
  // above draws at (5, 6) unchanged. Alignment 6 is TA_CENTER, set by setcentred and once more
  // here.
  holder.textoutcentred(60, 30, "\xE8");
  holder.setcentred(0);
  holder.setopaquecolours(blue, green);
  // Null text makes no call at all, so the opaque colours just set never reach the record.
  holder.textout(1, 2, nullptr);
  EXPECT_THAT(record.only({"SetBkMode", "SetBkColor", "SetTextColor", "SetTextAlign", "TextOutA"}),
              ElementsAre("SetBkMode(2)", "SetBkColor(0xFFFFFF)", "SetTextColor(0x000000)", "TextOutA(5,6,\"ab\")",
                          "SetTextAlign(6)", "SetTextAlign(6)", "SetBkMode(1)", "SetTextColor(0x0000FF)",
                          "TextOutA(60,19,\"\\xE8\")", "SetTextAlign(0)"));
  EXPECT_EQ(holder.centred, 0);
  EXPECT_EQ(holder.opaque, 1);
  // The centred glyph lies around (60, 30): red ink on both sides of x = 60.
  RECT ink = s.inkbox();
  EXPECT_LT(ink.left, 60);
  EXPECT_GT(ink.right, 60);
  EXPECT_LT(ink.top, 30);
  EXPECT_GT(ink.bottom, 30);
}

TEST(GdiHolders, BitmapHolderSizesAndCopies) {
  MemorySurface target(20, 20);
  BitmapHolder holder;
  holder.setbitmap(filledbitmap(4, 3, red));
  holder.getsize();
  EXPECT_EQ(holder.width, 4);
  EXPECT_EQ(holder.height, 3);
  EXPECT_EQ(holder.sized, 1);
  // The 4 x 3 bitmap covers x 10 to 13 and y 10 to 12, so (13, 12) is its last pixel and (14, 12)
  // lies just outside.
  EXPECT_TRUE(holder.drawat(target.dc, 10, 10, 4, 3, 0, 0));
  EXPECT_EQ(target.at(10, 10), red);
  EXPECT_EQ(target.at(13, 12), red);
  EXPECT_EQ(target.at(14, 12), white);
  EXPECT_TRUE(holder.stretchdraw(target.dc, 0, 0, 8, 6, 0, 0, 4, 3));
  EXPECT_EQ(target.at(7, 5), red);
  // This is the mode a new context starts with, so stretchdraw may not leave another one behind.
  EXPECT_EQ(GetStretchBltMode(target.dc), BLACKONWHITE);
  holder.setbitmap(nullptr);
  EXPECT_EQ(holder.sized, 0);
}

TEST(WaitCursor, CountsNestedWaitsAndRestoresAtTheLast) {
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  SetCursor(arrow);
  beginwaitcursor();
  EXPECT_EQ(keptcursor, arrow);
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
  // beginwaitcursor shows the cursor without counting, so the first pushwait returns 1. It must
  // not keep the wait cursor in place of the arrow, or the last popwait would restore the wrong
  // one.
  EXPECT_EQ(pushwait(), 1);
  EXPECT_EQ(pushwait(), 2);
  popwait();
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
  popwait();
  EXPECT_EQ(GetCursor(), arrow);
  popwait();  // below zero: nothing
  EXPECT_EQ(waitcount, 0);
  beginwaitcursor();
  restorecursor();
  EXPECT_EQ(GetCursor(), arrow);
}

}  // namespace
