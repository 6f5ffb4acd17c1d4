// Decoding BMP images: 8-bit run-length encoded, 8-bit and 24-bit.
#pragma once

#include <cairo.h>

#include <cstddef>

// A new RGB24 surface of the image, or null when the bytes are not a sound BMP. Takes a
// whole .bmp file or a bare DIB (as resources hold them: header, colours, pixels).
cairo_surface_t* decodebmp(const unsigned char* data, size_t size);
