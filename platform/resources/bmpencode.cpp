// RLE8 BMP encoding: runs of one index, absolute stretches of differing ones, a line end per row.
#include "platform/resources/bmpencode.h"

#include <cstddef>

namespace {

void put16(std::vector<unsigned char>& b, unsigned v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void put32(std::vector<unsigned char>& b, uint32_t v) {
  put16(b, v & 0xFFFFu);
  put16(b, v >> 16);
}

// The length of the run of equal indices starting at i, at most 255.
int runat(const uint8_t* row, int i, int width) {
  int n = 1;
  while (i + n < width && n < 255 && row[i + n] == row[i]) ++n;
  return n;
}

void encoderow(std::vector<unsigned char>& out, const uint8_t* row, int width) {
  int i = 0;
  while (i < width) {
    const int run = runat(row, i, width);
    if (run >= 3) {
      out.push_back(uint8_t(run));
      out.push_back(row[i]);
      i += run;
      continue;
    }
    // Differing indices up to the next run of three or more: an absolute stretch (3 to 255).
    int j = i;
    while (j < width && j - i < 255 && runat(row, j, width) < 3) ++j;
    const int n = j - i;
    if (n < 3) {  // absolute mode needs at least three
      for (int k = i; k < j; ++k) {
        out.push_back(1);
        out.push_back(row[k]);
      }
    } else {
      out.push_back(0);
      out.push_back(uint8_t(n));
      out.insert(out.end(), row + i, row + j);
      if (n & 1) out.push_back(0);  // stretches keep to whole words
    }
    i = j;
  }
}

}  // namespace

std::vector<unsigned char> encodebmprle8(int width, int height, const std::vector<uint8_t>& indices,
                                         const std::vector<uint32_t>& colours) {
  if (width <= 0 || height <= 0 || indices.size() != size_t(width) * size_t(height)) return {};
  std::vector<unsigned char> pixels;
  for (int y = height - 1; y >= 0; --y) {  // bottom row first
    encoderow(pixels, indices.data() + size_t(y) * size_t(width), width);
    pixels.push_back(0);
    pixels.push_back(0);
  }
  pixels.push_back(0);
  pixels.push_back(1);
  std::vector<uint32_t> table(256);  // missing colours are black
  for (size_t k = 0; k < table.size() && k < colours.size(); ++k) table[k] = colours[k];
  return bmpfilebytes(width, height, 8, 1, table, pixels);  // 1 is BI_RLE8
}

std::vector<unsigned char> bmpfilebytes(int width, int height, int bits, uint32_t compression,
                                        const std::vector<uint32_t>& colours,
                                        const std::vector<unsigned char>& pixels) {
  std::vector<unsigned char> b{'B', 'M'};
  const uint32_t offset = 14 + 40 + uint32_t(colours.size()) * 4;
  put32(b, offset + uint32_t(pixels.size()));
  put32(b, 0);
  put32(b, offset);
  put32(b, 40);
  put32(b, uint32_t(width));
  put32(b, uint32_t(height));
  put16(b, 1);
  put16(b, unsigned(bits));
  put32(b, compression);
  put32(b, uint32_t(pixels.size()));
  put32(b, 3937);  // 100 pixels an inch
  put32(b, 3937);
  put32(b, uint32_t(colours.size()));
  put32(b, 0);
  for (const uint32_t c : colours) {
    b.push_back(uint8_t(c >> 16));  // blue, green, red, reserved
    b.push_back(uint8_t(c >> 8));
    b.push_back(uint8_t(c));
    b.push_back(0);
  }
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}
