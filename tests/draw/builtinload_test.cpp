// Loading built-in grids onto the boards: what reaches the board, what an unknown name leaves alone.
#include <gtest/gtest.h>

#include "draw/board.h"
#include "draw/builtinload.h"
#include "grid/builtingrids.h"

namespace {

// Cells whose given is shown, and whether every empty cell's candidates exclude its touching digits.
int showngivens(const Board& b) {
  int n = 0;
  for (int c = 1; c <= b.ncells; ++c) n += b.cells[c].given;
  return n;
}

bool candidatesfollowvalues(const Board& b) {
  for (int c = 1; c <= b.ncells; ++c) {
    if (b.cells[c].value > 0) {
      if (b.cells[c].candidates != (1 << (b.cells[c].value - 1))) return false;
      continue;
    }
    for (int s = 0; s < 12; ++s) {
      const int t = b.getcellneighbour(c, s);
      if (t > 0 && b.cells[t].value > 0 && (b.cells[c].candidates & (1 << (b.cells[t].value - 1)))) return false;
    }
  }
  return true;
}

}  // namespace

TEST(BuiltinLoad, AGridReachesTheBoardWithItsLevelCellsAndCandidates) {
  Board& b = boards[2];
  loadbuiltingrid(2, "1251-1");
  EXPECT_STREQ(b.gridname.text, "1251-1");
  EXPECT_EQ(b.ncells, 36);
  EXPECT_EQ(b.nhex, 6);
  EXPECT_EQ(b.chosenlevel, 2);
  EXPECT_EQ(b.effectivelevel, 5);  // a ring of six: every hexagon has free sides
  EXPECT_TRUE(b.hascells && b.hasbco);
  EXPECT_EQ(loadeddisplaymode, 7);
  EXPECT_EQ(editionnumber, 159);
  EXPECT_EQ(gridslotcount, 5);
  EXPECT_EQ(builtingridlines.countitems(), 0);

  // The givens are shown when the grid next brings itself up to date.
  b.restoregame();
  b.resetcandidates();
  EXPECT_GT(showngivens(b), 0);
  EXPECT_TRUE(candidatesfollowvalues(b));
  for (const StringNode* n = b.deflines.head; n; n = n->next) EXPECT_NE(n->text[0], '#');
}

TEST(BuiltinLoad, TheLastImportedGridIsRefilledButNotImportedAgain) {
  Board& b = boards[3];
  loadbuiltingrid(3, "1222-65");
  b.restoregame();
  int empty = 0;
  while (b.cells[++empty].value != 0) {
  }
  b.setcellvalue(empty, b.cells[empty].candidates & 1 ? 1 : 2);
  const int placed = b.cells[empty].value;
  const int count = b.deflines.countitems();

  loadbuiltingrid(3, "1222-65");
  EXPECT_EQ(b.deflines.countitems(), count);
  EXPECT_EQ(b.cells[empty].value, placed) << "the grid was imported again";
  EXPECT_EQ(b.effectivelevel, 5);
  EXPECT_TRUE(candidatesfollowvalues(b)) << "the candidates are recomputed all the same";
}

TEST(BuiltinLoad, AnUnknownNameOrSlotLeavesTheBoardsAlone) {
  Board& b = boards[4];
  loadbuiltingrid(4, "1251-2");
  const int cells = b.ncells;
  loadeddisplaymode = 0;
  for (const char* name : {"X", "", " 1251-3", "1251-3 "}) {
    loadbuiltingrid(4, name);
    EXPECT_STREQ(b.gridname.text, "1251-2") << name;
    EXPECT_EQ(b.ncells, cells) << name;
    EXPECT_EQ(loadeddisplaymode, 7) << name;
    EXPECT_EQ(pendinglevel, 0) << name;
  }
  loadbuiltingrid(16, "1251-3");
  loadbuiltingrid(-1, "1251-3");
  EXPECT_STREQ(b.gridname.text, "1251-2");
  EXPECT_EQ(builtingridlines.countitems(), 0);
}
