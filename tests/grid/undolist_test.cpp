// The undo list: recording with compaction, undo and redo on the grid in play, export and import.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/undolist.h"
#include "gridfixtures.h"

using Entries = std::vector<std::string>;

// undolist and playgrid are globals that outlive a test, so the list is cleared at both ends:
// entries left over would change what the next test cancels or counts. The pointer goes back to
// null before the grid it refers to is destroyed.
class UndoTest : public testing::Test {
protected:
  Grid grid;
  void SetUp() override {
    undolist.clear();
    buildgrid(grid, flower);
    playgrid = &grid;
  }
  void TearDown() override {
    undolist.clear();
    playgrid = nullptr;
  }
};

TEST_F(UndoTest, EntriesAndCancellingPairs) {
  // The arguments are kind, digit and cell. Kind 1 writes a placement as v3,17 and kind 2 a
  // removal with a leading slash; 0 and 9 below come out as a removal and a placement too.
  recordmove(1, 3, 17);
  recordmove(2, 5, 8);
  recordmove(0, 1, 2);
  recordmove(9, 4, 4);
  EXPECT_EQ(items(undolist), (Entries{"v3,17", "/v5,8", "/v1,2", "v4,4"}));
  recordmove(2, 4, 4);  // erased at once: both go
  EXPECT_EQ(items(undolist), (Entries{"v3,17", "/v5,8", "/v1,2"}));
  EXPECT_EQ(undolist.cursor, 3);
  recordmove(1, 1, 2);  // a removal followed by the same placement
  EXPECT_EQ(items(undolist), (Entries{"v3,17", "/v5,8"}));
  // Here the lower kind is the removal: 3 writes /p2,6 and 4 writes p2,6. The first two calls
  // cancel; the last two stay because their digits, 2 and 3, differ.
  recordmove(3, 2, 6);
  recordmove(4, 2, 6);  // the pencil-mark kinds cancel the same way
  recordmove(3, 2, 6);
  recordmove(4, 3, 6);
  EXPECT_EQ(items(undolist), (Entries{"v3,17", "/v5,8", "/p2,6", "p3,6"}));
}

TEST_F(UndoTest, OldRemovalsGoWithTheirPlacements) {
  recordmove(1, 1, 2);
  recordmove(1, 5, 3);
  recordmove(2, 1, 2);
  recordmove(1, 2, 4);
  recordmove(1, 3, 5);
  EXPECT_EQ(items(undolist), (Entries{"v1,2", "v5,3", "/v1,2", "v2,4", "v3,5"}));
  // Entry 3, /v1,2, now has three entries after it, so it goes together with its placement at
  // entry 1. Six entries less two leave four, and the cursor has to follow down to 4.
  recordmove(1, 4, 6);  // the third move after the removal
  EXPECT_EQ(items(undolist), (Entries{"v5,3", "v2,4", "v3,5", "v4,6"}));
  EXPECT_EQ(undolist.cursor, 4);

  // A removal of a value that was never recorded goes once three entries follow it.
  undolist.clear();
  recordmove(2, 6, 9);
  recordmove(1, 1, 1);
  recordmove(1, 2, 2);
  EXPECT_EQ(undolist.countitems(), 3);
  recordmove(1, 3, 3);
  EXPECT_EQ(items(undolist), (Entries{"v1,1", "v2,2", "v3,3"}));
}

TEST_F(UndoTest, UndoRedoOnTheGridInPlay) {
  grid.setcellvalue(17, 3);
  recordmove(1, 3, 17);
  grid.setcellvalue(17, 0);
  recordmove(2, 3, 17);
  EXPECT_EQ(undolist.countitems(), 0);

  grid.setcellvalue(5, 2);
  recordmove(1, 2, 5);
  grid.setcellvalue(6, 4);
  recordmove(1, 4, 6);
  grid.setcellvalue(6, 0);
  recordmove(2, 4, 6);
  EXPECT_EQ(items(undolist), Entries{"v2,5"});
  grid.setcellvalue(9, 1);
  recordmove(1, 1, 9);
  grid.setcellvalue(9, 0);
  recordmove(2, 1, 9);
  grid.setcellvalue(9, 6);
  recordmove(1, 6, 9);
  EXPECT_EQ(items(undolist), (Entries{"v2,5", "v6,9"}));

  // Code 6 steps back and code 5 forward. The cursor counts the entries in force, so this undo
  // takes it from 2 to 1 and empties cell 9, while v6,9 stays in the list for the redo.
  undoredomove(6);
  EXPECT_EQ(grid.getcellvalue(9), 0);
  EXPECT_TRUE(undolist.canredo());
  undoredomove(5);
  EXPECT_EQ(grid.getcellvalue(9), 6);
  EXPECT_FALSE(undolist.canredo());
  undoredomove(5);  // nothing to redo
  EXPECT_EQ(undolist.cursor, 2);
  undoredomove(6);
  undoredomove(6);
  EXPECT_EQ(grid.getcellvalue(5), 0);
  EXPECT_FALSE(undolist.canundo());
  undoredomove(6);  // nothing to undo
  EXPECT_EQ(undolist.cursor, 0);

  // A new move after an undo ends every redo.
  undoredomove(5);
  recordmove(1, 1, 1);
  EXPECT_FALSE(undolist.canredo());
  EXPECT_EQ(items(undolist), (Entries{"v2,5", "v1,1"}));
}

TEST_F(UndoTest, UndoOfARemovalPutsTheDigitBack) {
  grid.setcellvalue(4, 5);
  // The entry /v5,4 carries the digit itself, so the undo can restore 5 although the cell holds 0
  // by then.
  recordmove(2, 5, 4);
  grid.setcellvalue(4, 0);
  undoredomove(6);
  EXPECT_EQ(grid.getcellvalue(4), 5);
  undoredomove(5);
  EXPECT_EQ(grid.getcellvalue(4), 0);
}

TEST_F(UndoTest, EntriesFromOutsideStayInsideTheGrid) {
  StringList bad;
  for (const char* e : {"v3,0", "v3,-5", "v3,43", "v3,32767", "v9,1", "v-1,1", "v", "", "p2,3", "/p2,3"})
    bad.addtext(e);
  // Cursor 10 equals the number of entries, so the undo loop below visits all of them before the
  // redo loop does. Both loops end only because the cursor moves past malformed entries too.
  undolist.importentries(10, bad);
  std::vector<int> before;
  for (int k = 1; k <= grid.ncells; ++k) before.push_back(grid.getcellvalue(k));
  while (undolist.canundo()) undoredomove(6);
  while (undolist.canredo()) undoredomove(5);
  std::vector<int> after;
  for (int k = 1; k <= grid.ncells; ++k) after.push_back(grid.getcellvalue(k));
  EXPECT_EQ(after, before);
}

TEST_F(UndoTest, ExportAndImport) {
  StringList out;
  out.addtext("old");
  EXPECT_EQ(undolist.exportentries(out), 0);
  EXPECT_EQ(out.countitems(), 0);

  recordmove(1, 1, 1);
  recordmove(1, 2, 2);
  undoredomove(6);
  // Export replaces what the target held, hands back the cursor and empties the list, but leaves
  // the cursor itself at 1. The undone v2,2 is exported as well, so a redo survives the round
  // trip.
  EXPECT_EQ(undolist.exportentries(out), 1);
  EXPECT_EQ(items(out), (Entries{"v1,1", "v2,2"}));
  EXPECT_EQ(undolist.countitems(), 0);
  EXPECT_EQ(undolist.cursor, 1);

  const struct { int cursor, expect; } cases[] = {{1, 1}, {5, 2}, {-3, 0}, {2, 2}};
  for (auto c : cases) {
    undolist.importentries(c.cursor, out);
    EXPECT_EQ(undolist.cursor, c.expect) << c.cursor;
    EXPECT_EQ(items(undolist), items(out));
  }
  undolist.droplasttwo();
  EXPECT_EQ(undolist.countitems(), 0);
  EXPECT_EQ(undolist.cursor, 0);
  undolist.droplasttwo();
  EXPECT_EQ(undolist.cursor, 0);
}

// At 32,768 entries the 16-bit count once wrapped and the whole history became unreachable.
TEST_F(UndoTest, AFullHistoryDropsItsOldestEntries) {
  const int pushed = UndoList::maxentries + 40;
  for (int k = 1; k <= pushed; ++k) undolist.push(("v1," + std::to_string(k)).c_str());
  EXPECT_EQ(undolist.countitems(), UndoList::maxentries);
  EXPECT_EQ(undolist.cursor, UndoList::maxentries);
  EXPECT_STREQ(undolist.getitem(1), "v1,41");
  HeapString entry;
  undolist.undo(entry);
  EXPECT_STREQ(entry.getcstr(), ("v1," + std::to_string(pushed)).c_str());
  undolist.push("v2,1");
  EXPECT_EQ(undolist.cursor, UndoList::maxentries) << "the undone entry went, nothing older";
  EXPECT_STREQ(undolist.getitem(1), "v1,41");

  StringList saved;
  for (int k = 1; k <= pushed; ++k) saved.addtext(("v3," + std::to_string(k)).c_str());
  // Import drops the first 40 entries as well, and the cursor has to shift with them: 100 - 40 =
  // 60, while 20 - 40 would be negative and stops at 0.
  const struct { int cursor, expect; } cases[] = {{pushed, UndoList::maxentries}, {100, 60}, {20, 0}};
  for (auto c : cases) {
    undolist.importentries(c.cursor, saved);
    EXPECT_EQ(undolist.countitems(), UndoList::maxentries);
    EXPECT_EQ(undolist.cursor, c.expect) << c.cursor;
    EXPECT_STREQ(undolist.getitem(1), "v3,41");
  }
}
