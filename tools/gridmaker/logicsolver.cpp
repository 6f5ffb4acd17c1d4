// The logical solver's deductions, tried cheapest first: after every step that changed
// something the solver starts again from tier 1, so a count says how often a tier was needed.
#include "tools/gridmaker/logicsolver.h"

#include <algorithm>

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
      if (v[c] == 0 && bitcount(m[c]) == 1) {
        place(c, __builtin_ctz(m[c]) + 1);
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
      std::vector<int> empty;
      for (int c : hex)
        if (v[c] == 0) empty.push_back(c);
      const int e = static_cast<int>(empty.size());
      for (int k = 2; k <= 3; ++k) {
        if (e <= k) continue;
        // Naked: k cells whose candidates together are k digits.
        std::vector<int> pick(k);
        for (int a = 0; a < e; ++a)
          for (int b = a + 1; b < e; ++b)
            for (int c3 = (k == 3 ? b + 1 : e); c3 <= (k == 3 ? e - 1 : e); ++c3) {
              int uni = m[empty[a]] | m[empty[b]];
              if (k == 3) uni |= m[empty[c3]];
              if (bitcount(uni) != k) continue;
              bool changed = false;
              for (int x = 0; x < e; ++x)
                if (x != a && x != b && !(k == 3 && x == c3))
                  changed |= removecandidates(empty[x], uni);
              if (changed) return true;
            }
        // Hidden: k unplaced digits whose places together are k cells.
        std::vector<int> digits;
        int where[6];
        std::vector<int> placemask(7, 0);
        for (int d = 1; d <= 6; ++d) {
          const int n = places(hex, d, where);
          if (n <= 0) continue;
          digits.push_back(d);
          for (int i = 0; i < n; ++i)
            placemask[d] |= 1 << (std::find(empty.begin(), empty.end(), where[i]) - empty.begin());
        }
        const int nd = static_cast<int>(digits.size());
        if (nd <= k) continue;
        for (int a = 0; a < nd; ++a)
          for (int b = a + 1; b < nd; ++b)
            for (int c3 = (k == 3 ? b + 1 : nd); c3 <= (k == 3 ? nd - 1 : nd); ++c3) {
              int cellsmask = placemask[digits[a]] | placemask[digits[b]];
              int keep = (1 << (digits[a] - 1)) | (1 << (digits[b] - 1));
              if (k == 3) {
                cellsmask |= placemask[digits[c3]];
                keep |= 1 << (digits[c3] - 1);
              }
              if (bitcount(cellsmask) != k) continue;
              bool changed = false;
              for (int x = 0; x < e; ++x)
                if (cellsmask & (1 << x)) changed |= removecandidates(empty[x], 63 & ~keep);
              if (changed) return true;
            }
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
    if (s.nakedsingle() || s.hiddensingle()) tier = 1;
    else if (maxtier >= 2 && s.subsets()) tier = 2;
    else if (maxtier >= 3 && s.pointing()) tier = 3;
    if (tier == 0) break;
    ++r.steps[tier];
    r.hardest = std::max(r.hardest, tier);
  }
  r.contradiction = s.broken;
  r.solved = !s.broken && std::find(s.v.begin(), s.v.end(), 0) == s.v.end();
  r.values = std::move(s.v);
  return r;
}
