// The logical solver's deductions, tried cheapest first: after every step that changed
// something the solver starts again from tier 1, so a count says how often a tier was needed.
#include "tools/gridmaker/logicsolver.h"

#include <algorithm>

#include "grid/digitsets.h"

namespace {

struct State {
  const Puzzle& p;
  std::vector<int> v, m;
  bool broken = false;

  explicit State(const Puzzle& puzzle) : p(puzzle), v(puzzle.size(), 0), m(puzzle.size(), 63) {}

  void place(int c, int d) {
    if (v[c] != 0 || !(m[c] & (1 << (d - 1)))) {
      broken = true;
      return;
    }
    v[c] = d;
    m[c] = 1 << (d - 1);
    for (int t : p.touching[c])
      if (v[t] == 0 && !(m[t] &= ~(1 << (d - 1)))) broken = true;
  }

  bool removecandidates(int c, int mask) {
    if (v[c] != 0 || !(m[c] & mask)) return false;
    if (!(m[c] &= ~mask)) broken = true;
    return true;
  }

  bool nakedsingle() {
    for (int c = 0; c < p.size(); ++c)
      if (v[c] == 0 && countbits(m[c]) == 1) {
        place(c, maskdigit(m[c]));
        return true;
      }
    return false;
  }

  // Places of digit d left in a hexagon (empty cells with the candidate); -1 when d is placed.
  int places(const std::vector<int>& hex, int d, int* where) const {
    int n = 0;
    for (int c : hex) {
      if (v[c] == d) return -1;
      if (v[c] == 0 && (m[c] & (1 << (d - 1)))) where[n++] = c;
    }
    return n;
  }

  bool hiddensingle() {
    int where[6];
    for (const auto& hex : p.hexagons)
      for (int d = 1; d <= 6; ++d) {
        const int n = places(hex, d, where);
        if (n == 0) broken = true;
        if (n == 1) {
          place(where[0], d);
          return true;
        }
      }
    return false;
  }

  // Naked and hidden subsets of size 2 and 3 among a hexagon's empty cells.
  bool subsets() {
    for (const auto& hex : p.hexagons) {
      int empty[6], e = 0;
      for (int c : hex)
        if (v[c] == 0) empty[e++] = c;
      if (e < 3) continue;    // two cells or fewer hold no subset that could remove anything
      int placemask[7] = {};  // placemask[d]: which of the empty cells still hold digit d
      for (int i = 0; i < e; ++i)
        for (int d = 1; d <= 6; ++d)
          if (m[empty[i]] & (1 << (d - 1))) placemask[d] |= 1 << i;
      // Naked: k cells whose candidates together are k digits; the others lose those digits.
      for (int pick = 1; pick < (1 << e); ++pick) {
        const int k = countbits(pick);
        if (k < 2 || k > 3 || k >= e) continue;
        int digits = 0;
        for (int i = 0; i < e; ++i)
          if (pick & (1 << i)) digits |= m[empty[i]];
        if (countbits(digits) != k) continue;
        bool changed = false;
        for (int i = 0; i < e; ++i)
          if (!(pick & (1 << i))) changed |= removecandidates(empty[i], digits);
        if (changed) return true;
      }
      // Hidden: k digits whose places together are k cells; those cells lose the other digits.
      for (int digits = 1; digits < 64; ++digits) {
        const int k = countbits(digits);
        if (k < 2 || k > 3) continue;
        int cells = 0;
        bool open = true;  // every digit of the set still has a place here
        for (int d = 1; d <= 6; ++d) {
          if (!(digits & (1 << (d - 1)))) continue;
          open &= placemask[d] != 0;
          cells |= placemask[d];
        }
        if (!open || countbits(cells) != k) continue;
        bool changed = false;
        for (int i = 0; i < e; ++i)
          if (cells & (1 << i)) changed |= removecandidates(empty[i], 63 & ~digits);
        if (changed) return true;
      }
    }
    return false;
  }

  // Every place of a digit in a hexagon touches a cell outside it: that cell loses the digit.
  bool pointing() {
    int where[6];
    for (size_t h = 0; h < p.hexagons.size(); ++h) {
      const auto& hex = p.hexagons[h];
      for (int d = 1; d <= 6; ++d) {
        const int n = places(hex, d, where);
        if (n < 2) continue;
        for (int t : p.touching[where[0]]) {
          if (v[t] != 0 || !(m[t] & (1 << (d - 1)))) continue;
          if (std::find(hex.begin(), hex.end(), t) != hex.end()) continue;
          bool all = true;
          for (int i = 1; i < n && all; ++i) {
            const auto& tt = p.touching[where[i]];
            all = std::find(tt.begin(), tt.end(), t) != tt.end();
          }
          if (all && removecandidates(t, 1 << (d - 1))) return true;
        }
      }
    }
    return false;
  }
};

}  // namespace

LogicResult solvelogically(const Puzzle& p, const std::vector<int>& givens, int maxtier) {
  LogicResult r;
  State s(p);
  for (int c = 0; c < p.size() && !s.broken; ++c)
    if (givens[c] > 0) s.place(c, givens[c]);
  while (!s.broken) {
    int tier = 0;
    if (s.nakedsingle() || s.hiddensingle())
      tier = 1;
    else if (maxtier >= 2 && s.subsets())
      tier = 2;
    else if (maxtier >= 3 && s.pointing())
      tier = 3;
    if (tier == 0) break;
    ++r.steps[tier];
    r.hardest = std::max(r.hardest, tier);
  }
  r.contradiction = s.broken;
  r.solved = !s.broken && std::find(s.v.begin(), s.v.end(), 0) == s.v.end();
  r.values = std::move(s.v);
  return r;
}
