// The logical solver: named deductions in three tiers, never a guess.
#pragma once

#include <array>
#include <vector>

#include "tools/gridmaker/puzzle.h"

// Tier 1: naked singles (a cell with one candidate) and hidden singles (a digit with one place
// left in a complete hexagon). Tier 2 adds naked and hidden pairs and triples within a complete
// hexagon. Tier 3 adds the eliminations where every place left for a digit in a hexagon touches
// one cell outside it, which then cannot hold the digit.
struct LogicResult {
  bool solved = false;
  bool contradiction = false;  // some cell or hexagon ran out of candidates
  std::array<int, 4> steps{};  // steps[t]: deductions of tier t that changed something
  int hardest = 0;             // the highest tier used, 0 when nothing was needed
  std::vector<int> values;     // the values reached
};

// Solves from the givens (values 1..6, 0 empty) with deductions up to maxtier (1..3). The
// givens' own eliminations are not steps. A solved result is the one solution.
LogicResult solvelogically(const Puzzle& p, const std::vector<int>& givens, int maxtier);
