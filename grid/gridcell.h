// Records of the grid's tables: one triangular cell, one hexagon, one neighbour row.
#pragma once

#include <cstdint>

struct GridCell {
  int16_t x = 0;  // centre in board pixels, y up
  int16_t y = 0;
  int16_t row = 0;         // 1 for the top row
  int16_t column = 0;      // 1 for the leftmost column
  int16_t third = 0;       // a copy of the column (a rank within the row after rankcolumnsinrows)
  int16_t value = 0;       // 0 empty, 1..6 the digit
  int16_t candidates = 0;  // bit d-1 while digit d may be placed
  int16_t marks = 0;       // pencil marks, same bits
  int16_t worknumber = 0;
  uint8_t given = 0;  // 1 while the cell shows its given digit
  int16_t givenvalue = 0;
  int16_t levelmark = 0;
};

struct HexRecord {
  int16_t cells[6] = {0, 0, 0, 0, 0, 0};
  int16_t count = 0;
  int16_t x = 0;
  int16_t y = 0;
};

struct NeighbourRow {
  int16_t touching[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // increasing index order, then 0
  int16_t paired[3] = {0, 0, 0};
};

// The secondary tables: rows of cell indexes.
struct PairRow {
  int16_t cells[2] = {0, 0};
};

struct QuadRow {
  int16_t cells[4] = {0, 0, 0, 0};
};

struct OverlapRow {
  int16_t cells[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
};
