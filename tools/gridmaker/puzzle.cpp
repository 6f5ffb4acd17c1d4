// The solver's grid view, the solution counter and the seeded solution maker.
//
// Search keeps one candidate mask per cell; placing a digit removes it from the twelve touching
// cells, a complete hexagon whose digit has one place left places it there, and a cell touching
// every place left for a digit in a hexagon loses the digit. They run to a fixed point before
// each branch, which goes on the empty cell with the fewest candidates or, when counting, on the
// places of a hexagon's digit when those are fewer.
#include "tools/gridmaker/puzzle.h"

#include <algorithm>
#include <random>

#include "grid/digitsets.h"
#include "grid/grid.h"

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

  std::vector<std::vector<uint8_t>> touches;  // touches[a][b]: cell b touches cell a
  std::vector<std::vector<uint8_t>> inhex;    // inhex[h][c]: cell c is in hexagon h

  explicit Search(const Puzzle& puzzle) : p(puzzle) {
    const size_t n = static_cast<size_t>(p.size());
    touches.assign(n, std::vector<uint8_t>(n, 0));
    for (size_t c = 0; c < n; ++c)
      for (int t : p.touching[c]) touches[c][static_cast<size_t>(t)] = 1;
    inhex.assign(p.hexagons.size(), std::vector<uint8_t>(n, 0));
    for (size_t h = 0; h < p.hexagons.size(); ++h)
      for (int c : p.hexagons[h]) inhex[h][static_cast<size_t>(c)] = 1;
  }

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
        if (countbits(m[t]) == 1) queue.push_back({t, maskdigit(m[t])});
      }
    }
    return true;
  }

  // Until nothing changes: a digit with one place left in a complete hexagon goes there, and a
  // cell outside a hexagon that touches every place left for a digit there loses the digit.
  // False on a contradiction.
  bool hiddensingles(std::vector<int>& v, std::vector<int>& m) {
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t h = 0; h < p.hexagons.size(); ++h) {
        const auto& hex = p.hexagons[h];
        for (int d = 1; d <= 6; ++d) {
          int places = 0, where[6];
          bool placed = false;
          for (int c : hex) {
            if (v[c] == d)
              placed = true;
            else if (v[c] == 0 && (m[c] & (1 << (d - 1))))
              where[places++] = c;
          }
          if (placed) continue;
          if (places == 0) return false;
          if (places == 1) {
            if (!place(v, m, where[0], d)) return false;
            changed = true;
            continue;
          }
          for (int t : p.touching[static_cast<size_t>(where[0])]) {
            if (v[t] != 0 || !(m[t] & (1 << (d - 1))) || inhex[h][static_cast<size_t>(t)]) continue;
            bool all = true;
            for (int i = 1; i < places && all; ++i)
              all = touches[static_cast<size_t>(where[i])][static_cast<size_t>(t)];
            if (!all) continue;
            m[t] &= ~(1 << (d - 1));
            if (m[t] == 0) return false;
            if (countbits(m[t]) == 1 && !place(v, m, t, maskdigit(m[t]))) return false;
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
      if (v[c] == 0 && countbits(m[c]) < bestcount) best = c, bestcount = countbits(m[c]);
    if (best < 0) {
      if (found++ == 0 && first) *first = v;
      return;
    }
    // When counting, a digit with fewer places left in a hexagon than the best cell has
    // candidates is the smaller branch: try each of its places. (Drawing a solution keeps to
    // cells, whose random digit order spreads the solutions better.)
    int besthex = -1, bestdigit = 0;
    for (size_t h = 0; !rng && h < p.hexagons.size() && bestcount > 2; ++h)
      for (int d = 1; d <= 6; ++d) {
        int places = 0;
        bool placed = false;
        for (int c : p.hexagons[h]) {
          placed |= v[c] == d;
          places += v[c] == 0 && (m[c] & (1 << (d - 1)));
        }
        if (!placed && places < bestcount) besthex = static_cast<int>(h), bestdigit = d, bestcount = places;
      }
    if (besthex >= 0) {
      for (int c : p.hexagons[static_cast<size_t>(besthex)]) {
        if (v[c] != 0 || !(m[c] & (1 << (bestdigit - 1)))) continue;
        std::vector<int> v2 = v, m2 = m;
        if (place(v2, m2, c, bestdigit)) run(std::move(v2), std::move(m2));
        if (found >= limit) return;
      }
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

int countsolutions(const Puzzle& p, const std::vector<int>& values, int limit, std::vector<int>* first) {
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
