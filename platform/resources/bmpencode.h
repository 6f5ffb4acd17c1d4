// BMP encoding: 8-bit images written run-length encoded (RLE8), as the program's pictures are stored,
// and the file layout around any pixel bytes.
#pragma once

#include <cstdint>
#include <vector>

// A whole .bmp file (file header, 40-byte info header, 256 colours, RLE8 pixels) of a
// width x height image given as colour indices, top row first, and its colours as COLORREF
// values (0x00BBGGRR; missing ones are black). Empty when the sizes do not match.
std::vector<unsigned char> encodebmprle8(int width, int height, const std::vector<uint8_t>& indices,
                                         const std::vector<uint32_t>& colours);

// A whole .bmp file just as given, nothing checked: the file header, a 40-byte info header of
// those fields (100 pixels an inch), the colours (COLORREF values, as many as given) and the
// pixel bytes.
std::vector<unsigned char> bmpfilebytes(int width, int height, int bits, uint32_t compression,
                                        const std::vector<uint32_t>& colours, const std::vector<unsigned char>& pixels);
