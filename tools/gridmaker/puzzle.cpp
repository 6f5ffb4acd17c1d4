// The solver's grid view, the solution counter and the seeded solution maker.
//
// Search keeps one candidate mask per cell; placing a digit removes it from the twelve touching
// cells, and a complete hexagon whose digit has one place left places it there. Both run to a
// fixed point before each branch, which goes on the empty cell with the fewest candidates.
#include "tools/gridmaker/puzzle.h"

#include <algorithm>
#include <random>

#include "grid/grid.h"

int bitcount(int mask) { return __builtin_popcount(static_cast<unsigned>(mask)); }

Puzzle makepuzzle(Grid& grid) {
  Puzzle p;
  grid.ensurecells();
  grid.ftbco();
  grid.ensurehexcells();
  const int n = grid.ncells;
  p.touching.resize(n);
  p.hexesofcell.resize(n);
  for (int c = 1; c <= n; ++c)
    for (int s = 0; s < 12; ++s) {
      const int t = grid.getcellneighbour(c, s);
      if (t > 0) p.touching[c - 1].push_back(t - 1);
    }
  for (int h = 1; h <= grid.nhex; ++h) {
    std::vector<int> cells;
    for (int s = 0; s < 6; ++s)
      if (grid.hextable[h].cells[s] > 0) cells.push_back(grid.hextable[h].cells[s] - 1);
    if (cells.size() != 6) continue;
    for (int c : cells) p.hexesofcell[c].push_back(static_cast<int>(p.hexagons.size()));
    p.hexagons.push_back(cells);
  }
  return p;
}

bool givensagree(const Puzzle& p, const std::vector<int>& values) {
  for (int c = 0; c < p.size(); ++c)
    if (values[c] > 0)
      for (int t : p.touching[c])
        if (values[t] == values[c]) return false;
  return true;
}

namespace {

struct Search {
  const Puzzle& p;
  std::vector<int> values;
  std::vector<int> masks;
  std::mt19937* rng = nullptr;
  int limit = 2;
  int found = 0;
  std::vector<int>* first = nullptr;

  explicit Search(const Puzzle& puzzle) : p(puzzle) {}

  // Places and propagates; false on a contradiction.
  bool place(std::vector<int>& v, std::vector<int>& m, int cell, int digit) {
    std::vector<std::pair<int, int>> queue{{cell, digit}};
    while (!queue.empty()) {
      auto [c, d] = queue.back();
      queue.pop_back();
      if (v[c] == d) continue;
      if (v[c] != 0 || !(m[c] & (1 << (d - 1)))) return false;
      v[c] = d;
      m[c] = 1 << (d - 1);
      for (int t : p.touching[c]) {
        if (v[t] == d) return false;
        if (v[t] != 0) continue;
        m[t] &= ~(1 << (d - 1));
        if (m[t] == 0) return false;
        if (bitcount(m[t]) == 1) queue.push_back({t, __builtin_ctz(m[t]) + 1});
      }
    }
    return true;
  }

  // Hidden singles of the complete hexagons until nothing changes; false on a contradiction.
  bool hiddensingles(std::vector<int>& v, std::vector<int>& m) {
    for (bool changed = true; changed;) {
      changed = false;
      for (const auto& hex : p.hexagons) {
        for (int d = 1; d <= 6; ++d) {
          int places = 0, where = -1;
          bool placed = false;
          for (int c : hex) {
            if (v[c] == d) placed = true;
            else if (v[c] == 0 && (m[c] & (1 << (d - 1)))) ++places, where = c;
          }
          if (placed) continue;
          if (places == 0) return false;
          if (places == 1) {
            if (!place(v, m, where, d)) return false;
            changed = true;
          }
        }
      }
    }
    return true;
  }

  void run(std::vector<int> v, std::vector<int> m) {
    if (found >= limit) return;
    if (!hiddensingles(v, m)) return;
    int best = -1, bestcount = 7;
    for (int c = 0; c < p.size(); ++c)
      if (v[c] == 0 && bitcount(m[c]) < bestcount) best = c, bestcount = bitcount(m[c]);
    if (best < 0) {
      if (found++ == 0 && first) *first = v;
      return;
    }
    int digits[6] = {1, 2, 3, 4, 5, 6};
    if (rng) std::shuffle(digits, digits + 6, *rng);
    for (int d : digits) {
      if (!(m[best] & (1 << (d - 1)))) continue;
      std::vector<int> v2 = v, m2 = m;
      if (place(v2, m2, best, d)) run(std::move(v2), std::move(m2));
      if (found >= limit) return;
    }
  }

  void start(const std::vector<int>& given) {
    std::vector<int> v(p.size(), 0), m(p.size(), 63);
    for (int c = 0; c < p.size(); ++c)
      if (given[c] > 0 && !place(v, m, c, given[c])) return;
    run(std::move(v), std::move(m));
  }
};

}  // namespace

int countsolutions(const Puzzle& p, const std::vector<int>& values, int limit,
                   std::vector<int>* first) {
  if (static_cast<int>(values.size()) != p.size() || !givensagree(p, values)) return 0;
  Search s(p);
  s.limit = limit;
  s.first = first;
  s.start(values);
  return s.found;
}

bool randomsolution(const Puzzle& p, uint32_t seed, std::vector<int>& out) {
  std::mt19937 rng(seed);
  Search s(p);
  s.rng = &rng;
  s.limit = 1;
  s.first = &out;
  s.start(std::vector<int>(p.size(), 0));
  return s.found == 1;
}
