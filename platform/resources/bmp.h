// Decoding BMP images: 8-bit run-length encoded, 8-bit and 24-bit.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// A new RGB24 surface of the image, or null when the bytes are not a sound BMP. Takes a
// whole .bmp file or a bare DIB (as resources hold them: header, colours, pixels).
cairo_surface_t* decodebmp(const unsigned char* data, size_t size);

// An 8-bit image as stored: one colour index per pixel, top row first, and 256 colours
// (0xFFRRGGBB; entries the file does not give are black).
struct IndexedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> indices;
  uint32_t palette[256] = {};
};

// Decodes an 8-bit BMP (run-length encoded or plain) without widening it; false when the
// bytes are not a sound BMP or hold more than 8 bits a pixel.
bool decodebmpindexed(const unsigned char* data, size_t size, IndexedImage& out);
