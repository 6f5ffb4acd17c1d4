// Solver aids: the hidden-subset elimination, the cell stack and queue, work numbers, choosers.
#include "grid/solveraids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "grid/digitsets.h"
#include "gridfixtures.h"
#include "lib/textbuf.h"

namespace {

struct SubsetCase {
  const char* what;
  std::vector<int> masks;  // one per member
  int digits;              // the digit set tried
  bool changed;
  std::vector<int> after;
};

}  // namespace

TEST(CandidateGroup, HiddenSubsetNarrowsTheMembersThatMustHoldIt) {
  const SubsetCase cases[] = {
      {"digits 1 and 2 only in members 0 and 1: those lose the rest",
       {1 | 2 | 4, 1 | 2 | 8, 4 | 8, 4 | 16},
       1 | 2,
       true,
       {1 | 2, 1 | 2, 4 | 8, 4 | 16}},
      {"already narrowed: nothing changes", {1 | 2, 1 | 2, 4, 8}, 1 | 2, false, {1 | 2, 1 | 2, 4, 8}},
      {"digit 2 in three members: no subset", {1 | 2, 1 | 2, 2 | 4, 8}, 1 | 2, false, {1 | 2, 1 | 2, 2 | 4, 8}},
      {"digit 1 in one member only: refused", {1 | 4, 2 | 4, 2 | 8, 8}, 1 | 2, false, {1 | 4, 2 | 4, 2 | 8, 8}},
  };
  for (const SubsetCase& c : cases) {
    CandidateGroup g;
    g.setcount(int(c.masks.size()));
    for (size_t i = 0; i < c.masks.size(); ++i) g.setmask(int(i), c.masks[i]);
    g.setdigitmask(c.digits);
    EXPECT_EQ(g.hiddensubset(c.digits), c.changed) << c.what;
    for (size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(g.getmask(int(i)), c.after[i]) << c.what << " " << i;
  }
}

TEST(CandidateGroup, CountsAndSelections) {
  CandidateGroup g;
  EXPECT_EQ(g.count, 6);
  g.setcount(3);
  g.setmask(0, 1 | 4);
  g.setmask(1, 1);
  g.setmask(2, 1 | 32);
  g.setmask(3, 8);  // beyond the count: not read
  EXPECT_EQ(g.positionsof(1), 7);
  EXPECT_EQ(g.countpositionsof(1), 2);  // limited to 2
  EXPECT_EQ(g.countpositionsof(3), 1);
  EXPECT_EQ(g.countdigits(), 3);
  g.setpositionmask(2 | 4);
  EXPECT_EQ(g.countselecteddigits(), 2);
  g.setpositionmask(1 | 8);  // a selected member beyond the count is read
  EXPECT_EQ(g.countselecteddigits(), 3);
  g.setdigitmask(4 | 32);
  EXPECT_EQ(g.selectedpositions(), 1 | 4);
  // Positions and counts outside the six members touch nothing.
  g.setmask(6, 63);
  g.setcell(-1, 9);
  g.setcount(40);
  EXPECT_EQ(g.getmask(6), 0);
  EXPECT_EQ(g.positionsof(4), 8);
  g.reset();
  EXPECT_EQ(g.getmask(0), 0);
  EXPECT_EQ(g.count, 6);
}

TEST(CellStack, PushPopRemoveAndBounds) {
  CellStack s;
  s.push(3);
  EXPECT_EQ(s.pop(), 0);  // nothing before init
  s.init(5);
  s.push(2);
  s.push(4);
  s.push(2);  // moves to the top
  EXPECT_EQ(s.count, 2);
  EXPECT_EQ(s.cells[0], 4);
  EXPECT_EQ(s.cells[1], 2);
  s.push(6);  // outside 0..capacity
  s.push(5);
  s.push(1);
  s.push(3);
  s.push(0);  // full
  EXPECT_EQ(s.count, 5);
  s.push(-1);
  s.remove(5);
  EXPECT_EQ(s.count, 4);
  EXPECT_EQ(s.flags[5], 0);
  EXPECT_EQ(s.flags[0], 0);
  EXPECT_EQ(s.pop(), 3);
  EXPECT_EQ(s.pop(), 1);
  EXPECT_EQ(s.pop(), 2);
  EXPECT_EQ(s.pop(), 4);
  EXPECT_EQ(s.pop(), 0);
  EXPECT_EQ(s.count, 0);

  s.init(9);
  for (int c = 1; c <= 9; ++c) s.push(c);
  s.push(7);  // full, and already there: it moves to the top
  EXPECT_EQ(s.cells[8], 7);
  s.shufflecells();
  std::vector<int> held(s.cells, s.cells + 9);
  std::sort(held.begin(), held.end());
  EXPECT_EQ(held, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(CellQueue, RingKeepsOrderAndRefusesBeyondItsRoom) {
  CellQueue q;
  q.enqueue(1);
  EXPECT_EQ(q.dequeue(), 0);
  q.init(4);
  q.enqueue(2);
  q.enqueue(3);
  q.enqueue(2);  // already waiting
  q.enqueue(4);
  q.enqueue(1);  // a fourth would make the full ring look empty
  EXPECT_EQ(q.size(), 3);
  EXPECT_EQ(q.dequeue(), 2);
  EXPECT_EQ(q.dequeue(), 3);
  q.enqueue(1);
  q.enqueue(2);  // tail wraps
  EXPECT_EQ(q.size(), 3);
  EXPECT_EQ(q.unwrappedtail(), 5);
  EXPECT_EQ(q.dequeue(), 4);
  EXPECT_EQ(q.dequeue(), 1);
  EXPECT_EQ(q.dequeue(), 2);
  EXPECT_EQ(q.dequeue(), 0);
  EXPECT_EQ(q.size(), 0);

  CellQueue r;
  r.init(0);
  r.enqueue(0);
  EXPECT_EQ(r.size(), 0);
}

TEST(SolverAids, WorkNumbersAndChoosers) {
  Grid g;
  buildgrid(g, twohex);
  // No cell filled: no distance reachable, every empty cell's empty neighbours counted.
  g.computedistances();
  for (int k = 1; k <= g.ncells; ++k) EXPECT_EQ(g.cells[k].worknumber, g.ncells + 5);
  g.placevalue(7, 1);  // D:AB, at the far end of the first hexagon
  g.computedistances();
  EXPECT_EQ(g.cells[7].worknumber, 0);
  EXPECT_EQ(g.cells[1].worknumber, 1);
  EXPECT_EQ(g.cells[3].worknumber, 2);  // A:AB lies two touching steps away

  g.countemptyneighbours();
  EXPECT_EQ(g.cells[7].worknumber, 0);
  EXPECT_EQ(g.cells[1].worknumber, 8);  // nine touching cells, one filled
  // Cells 1 and 2 touch every other cell: the busiest.
  int busiest = g.pickbusiestcell();
  EXPECT_TRUE(busiest == 1 || busiest == 2) << busiest;

  // Fewest candidates: the cells touching the placed 1 have five, the others six.
  std::set<int> picked;
  for (int i = 0; i < 40; ++i) picked.insert(g.pickfewestcandidates());
  EXPECT_EQ(picked, (std::set<int>{1, 2, 6, 8, 9}));

  char* text = g.candidatestext(1);
  EXPECT_STREQ(text, "2-3-4-5-6");
  freetext(text);
  text = g.candidatestext(99);
  EXPECT_STREQ(text, "");
  freetext(text);
  for (int k = 1; k <= g.ncells; ++k) g.setcellvalue(k, 1);
  EXPECT_EQ(g.pickfewestcandidates(), 0);
  EXPECT_EQ(g.pickbusiestcell(), 0);
}
