// One whole game on the flower of seven: solve, play under the rule, undo, redo, save, restore.
#include <gtest/gtest.h>

#include <vector>

#include "grid/undolist.h"
#include "gridfixtures.h"

namespace {
// A solution by plain backtracking over the neighbour rows, cells in index order.
bool solve(const Grid& g, std::vector<int>& digits, int k) {
  if (k > g.ncells) return true;
  for (int d = 1; d <= 6; ++d) {
    bool free = true;
    for (int s = 0; s < 12 && free; ++s) {
      int n = g.getcellneighbour(k, s);
      free = n == 0 || digits[size_t(n)] != d;
    }
    if (!free) continue;
    digits[size_t(k)] = d;
    if (solve(g, digits, k + 1)) return true;
  }
  digits[size_t(k)] = 0;
  return false;
}

std::vector<int> values(const Grid& g) {
  std::vector<int> v(size_t(g.ncells) + 1, 0);
  for (int k = 1; k <= g.ncells; ++k) v[size_t(k)] = g.getcellvalue(k);
  return v;
}
}  // namespace

TEST(PlayThrough, SolveUndoRedoSaveRestore) {
  Grid g;
  buildgrid(g, flower);
  g.restoregame();
  playgrid = &g;
  undolist.clear();
  std::vector<int> solution(size_t(g.ncells) + 1, 0);
  ASSERT_TRUE(solve(g, solution, 1));

  // Each click: candidates from the values, the placing test, the value, the record.
  for (int k = 1; k <= g.ncells; ++k) {
    g.resetcandidates();
    ASSERT_TRUE(g.iscandidate(k, solution[size_t(k)])) << k;
    // A digit of a touching cell is refused.
    int n = g.getcellneighbour(k, 0);
    if (n && n < k) {
      EXPECT_FALSE(g.iscandidate(k, solution[size_t(n)])) << k;
    }
    EXPECT_FALSE(g.isgridfull());
    g.setcellvalue(k, solution[size_t(k)]);
    recordmove(1, solution[size_t(k)], k);
  }
  EXPECT_TRUE(g.isgridfull());
  EXPECT_EQ(values(g), solution);
  EXPECT_EQ(undolist.countitems(), g.ncells);
  g.resetcandidates();
  for (int k = 1; k <= g.ncells; ++k) EXPECT_EQ(g.getcandidates(k), 1 << (solution[size_t(k)] - 1));

  // Undo every move, then redo every move.
  while (undolist.canundo()) undoredomove(6);
  EXPECT_EQ(values(g), std::vector<int>(size_t(g.ncells) + 1, 0));
  while (undolist.canredo()) undoredomove(5);
  EXPECT_EQ(values(g), solution);
  EXPECT_TRUE(g.isgridfull());

  // Saved and read into a fresh grid, replayed at its first update.
  HeapString saved;
  g.writegridstate(3, saved);
  EXPECT_EQ(saved.getlength(), g.ncells);
  Grid fresh;
  buildgrid(fresh, flower);
  fresh.readgridstate(saved.getcstr());
  fresh.restoregame();
  EXPECT_EQ(values(fresh), solution);
  EXPECT_TRUE(fresh.isgridfull());
  HeapString again;
  fresh.writegridstate(3, again);
  EXPECT_STREQ(again.getcstr(), saved.getcstr());

  // A half-played grid with pencil marks comes back the same.
  for (int k = 1; k <= g.ncells; k += 2) {
    g.setcellvalue(k, 0);
    g.togglemark(k, solution[size_t(k)]);
    g.togglemark(k, solution[size_t(k)] % 6 + 1);
  }
  g.writegridstate(3, saved);
  Grid half;
  buildgrid(half, flower);
  half.readgridstate(saved.getcstr());
  half.restoregame();
  EXPECT_EQ(values(half), values(g));
  for (int k = 1; k <= g.ncells; ++k) EXPECT_EQ(half.cells[k].marks, g.cells[k].marks) << k;

  undolist.clear();
  playgrid = nullptr;
}
