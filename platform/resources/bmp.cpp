// BMP decoding; every read and every run is checked, so a damaged file is refused, never overrun.
#include "platform/resources/bmp.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr uint32_t rgb = 0, rle8 = 1;
constexpr int maxside = 32767;
constexpr int64_t maxpixels = int64_t(1) << 26;

uint32_t le32(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

struct Image {
  int width = 0, height = 0;
  bool topdown = false;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, top row first
  uint32_t& at(int x, int row) {  // row counted as stored (bottom-up unless topdown)
    int y = topdown ? row : height - 1 - row;
    return pixels[size_t(y) * size_t(width) + size_t(x)];
  }
};

bool decoderle8(const unsigned char* p, size_t size, const std::vector<uint32_t>& palette, Image& img) {
  const uint32_t background = palette.empty() ? 0xFF000000u : palette[0];
  std::fill(img.pixels.begin(), img.pixels.end(), background);
  auto colour = [&](unsigned index) { return index < palette.size() ? palette[index] : 0xFF000000u; };
  size_t i = 0;
  int x = 0, row = 0;
  for (;;) {
    if (i + 2 > size) return false;  // ran out before the end-of-bitmap mark
    const unsigned count = p[i], value = p[i + 1];
    i += 2;
    if (count > 0) {
      if (row >= img.height || x + int(count) > img.width) return false;
      const uint32_t c = colour(value);
      for (unsigned k = 0; k < count; ++k) img.at(x++, row) = c;
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++row;
        break;
      case 1:  // end of bitmap
        return true;
      case 2: {  // delta
        if (i + 2 > size) return false;
        const int dx = p[i], dy = p[i + 1];
        i += 2;
        x += dx;
        row += dy;
        if (x > img.width || row > img.height || (row == img.height && x > 0)) return false;
        break;
      }
      default: {  // absolute run of value bytes, padded to an even length
        const unsigned n = value;
        const size_t padded = n + (n & 1);
        if (i + padded > size) return false;
        if (row >= img.height || x + int(n) > img.width) return false;
        for (unsigned k = 0; k < n; ++k) img.at(x++, row) = colour(p[i + k]);
        i += padded;
        break;
      }
    }
  }
}

bool decoderaw(const unsigned char* p, size_t size, int bits, const std::vector<uint32_t>& palette, Image& img) {
  const uint64_t rowbytes = ((uint64_t(img.width) * uint64_t(bits) + 31) / 32) * 4;
  if (rowbytes * uint64_t(img.height) > size) return false;
  for (int row = 0; row < img.height; ++row) {
    const unsigned char* r = p + size_t(rowbytes) * size_t(row);
    for (int x = 0; x < img.width; ++x) {
      uint32_t c;
      if (bits == 8) {
        c = r[x] < palette.size() ? palette[r[x]] : 0xFF000000u;
      } else if (bits == 24) {
        const unsigned char* q = r + 3 * x;
        c = 0xFF000000u | uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0];
      } else {
        const unsigned char* q = r + 4 * x;
        c = 0xFF000000u | uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0];
      }
      img.at(x, row) = c;
    }
  }
  return true;
}

}  // namespace

cairo_surface_t* decodebmp(const unsigned char* data, size_t size) {
  if (!data) return nullptr;
  const unsigned char* dib = data;
  size_t dibsize = size;
  size_t pixeloffset = 0;  // from the start of the DIB; 0: right after the colours
  if (size >= 14 && data[0] == 'B' && data[1] == 'M') {
    const uint32_t offbits = le32(data + 10);
    if (offbits < 14 || offbits > size) return nullptr;
    dib = data + 14;
    dibsize = size - 14;
    pixeloffset = offbits - 14;
  }
  if (dibsize < 40) return nullptr;
  const uint32_t headersize = le32(dib);
  if (headersize < 40 || headersize > dibsize) return nullptr;
  const int32_t width = int32_t(le32(dib + 4));
  const int32_t rawheight = int32_t(le32(dib + 8));
  const uint16_t planes = le16(dib + 12), bits = le16(dib + 14);
  const uint32_t compression = le32(dib + 16);
  const uint32_t imagesize = le32(dib + 20);
  uint32_t colours = le32(dib + 32);
  if (planes != 1 || width <= 0 || width > maxside || rawheight == 0 || rawheight < -maxside || rawheight > maxside)
    return nullptr;
  // A few bytes may claim any size; more pixels than any picture of ours holds are refused.
  if (int64_t(width) * std::abs(int64_t(rawheight)) > maxpixels) return nullptr;
  const bool topdown = rawheight < 0;
  const int height = topdown ? -rawheight : rawheight;
  if (compression == rle8) {
    if (bits != 8 || topdown) return nullptr;
  } else if (compression == rgb) {
    if (bits != 8 && bits != 24 && bits != 32) return nullptr;
  } else {
    return nullptr;
  }
  std::vector<uint32_t> palette;
  if (bits == 8) {
    if (colours == 0) colours = 256;
    if (colours > 256) return nullptr;
    const size_t at = headersize;
    if (at + size_t(colours) * 4 > dibsize) return nullptr;
    for (uint32_t k = 0; k < colours; ++k) {
      const unsigned char* q = dib + at + 4 * k;
      palette.push_back(0xFF000000u | uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0]);
    }
  }
  if (pixeloffset == 0) pixeloffset = headersize + palette.size() * 4;
  if (pixeloffset > dibsize) return nullptr;
  const unsigned char* pixels = dib + pixeloffset;
  size_t pixelsize = dibsize - pixeloffset;
  if (compression == rle8 && imagesize > 0 && imagesize < pixelsize) pixelsize = imagesize;

  Image img;
  img.width = width;
  img.height = height;
  img.topdown = topdown;
  try {
    img.pixels.resize(size_t(width) * size_t(height));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  const bool ok = compression == rle8 ? decoderle8(pixels, pixelsize, palette, img)
                                      : decoderaw(pixels, pixelsize, bits, palette, img);
  if (!ok) return nullptr;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_flush(surface);
  unsigned char* out = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y)
    memcpy(out + size_t(y) * size_t(stride), &img.pixels[size_t(y) * size_t(width)], size_t(width) * 4);
  cairo_surface_mark_dirty(surface);
  return surface;
}
