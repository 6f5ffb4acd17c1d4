// Painting the nine pictures of the rules pages from the built-in grids, and encoding them as RLE8 bitmaps.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr int picturewidth = 2364, pictureheight = 1771;

// The picture of page 1..9 as a whole RLE8 .bmp file; empty for any other page or when a
// bitmap could not be made. Needs the lattice tables and a backend (headless::use()).
std::vector<unsigned char> paintrulespicture(int page);
