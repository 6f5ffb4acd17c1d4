// Lattice points and cells as integer keys, for the inner loops of the set computations.
// A point is kept in the two coordinates q, r along A = (1, 0) and B = (0, 1); its
// canonical long name is written from them only when a result needs the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct LatticeXY {
  int32_t q = 0, r = 0;
};

// One step in direction 0..5 (A..F).
LatticeXY latticestep(int d);
inline LatticeXY operator+(LatticeXY a, LatticeXY b) { return LatticeXY{a.q + b.q, a.r + b.r}; }

inline uint64_t pointkey(LatticeXY p) { return (uint64_t(uint32_t(p.q)) << 32) | uint64_t(uint32_t(p.r)); }
// Cells: q (31 bits), r and the orientation, upward cells odd.
inline uint64_t cellkey(LatticeXY p, bool up) {
  return (uint64_t(uint32_t(p.q) & 0x7fffffffu) << 33) | (uint64_t(uint32_t(p.r)) << 1) | (up ? 1u : 0u);
}

// Paths read with counts far below the 16-bit range, so that a path and a few table steps
// after it normalise as plain arithmetic; names are read up to the signed 16-bit range.
constexpr int kplaincount = 4096;
constexpr int knamecount = 32767;

// A path of direction letters and digits 1..9 only (either case, nothing else), with
// small counts: its point. False for any other text.
bool readplainpath(const char* text, size_t len, LatticeXY& out);
// True when the text, letters folded to upper case, is exactly the canonical long name of
// a point with small counts; out := that point.
bool readlongname(const char* text, size_t len, LatticeXY& out);
// A cell P:AB or P:AF: exact requires the text to be the canonical name as it stands,
// otherwise it may differ from it in the case of its letters.
bool readcellname(const char* text, bool exact, LatticeXY& p, bool& up);
// The counts of the point's normalised form.
void longcounts(LatticeXY p, int32_t counts[6]);
// Appends the canonical long name of the point.
void appendlongname(std::string& out, LatticeXY p);
std::string longpointname(LatticeXY p);
std::string longcellname(LatticeXY p, bool up);

// Offsets of the neighbourhood tables' cell items, read once from the tables.
struct RelativeCell {
  LatticeXY d;
  bool up = false;     // cells: P:AB
  int direction = -1;  // edges: 0..2 for P:A, P:B, P:C
};
struct RelativeCells {
  RelativeCell hexcells[6];
  std::vector<RelativeCell> touching, spokes, perimeter;
};
const RelativeCells& relativecells();
