// The solver's view of a grid: cells, the twelve touching cells of each, and the complete hexagons.
#pragma once

#include <cstdint>
#include <vector>

class Grid;

// Cells are numbered 0..size()-1 here (cell k is the grid's cell k + 1). A value is 0 for an
// empty cell or a digit 1..6; a mask has bit d - 1 for digit d, 63 for all six.
struct Puzzle {
  std::vector<std::vector<int>> touching;     // per cell, the cells touching it at a vertex
  std::vector<std::vector<int>> hexagons;     // the six cells of each complete hexagon
  std::vector<std::vector<int>> hexesofcell;  // per cell, the complete hexagons holding it
  int size() const { return static_cast<int>(touching.size()); }
};

// The puzzle of a grid whose cells and neighbour tables exist (ensurecells, ftbco).
Puzzle makepuzzle(Grid& grid);

// True when no given touches another given of the same digit.
bool givensagree(const Puzzle& p, const std::vector<int>& values);

// Number of solutions that complete the values, counted up to limit (0 when none). The
// first solution found is written to first when it is given.
int countsolutions(const Puzzle& p, const std::vector<int>& values, int limit = 2, std::vector<int>* first = nullptr);

// One full solution, drawn with the seed: the same seed gives the same solution. False
// when the figure has none.
bool randomsolution(const Puzzle& p, uint32_t seed, std::vector<int>& out);
