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
// 67,108,864 pixels, which at four bytes each is 256 MiB for a surface.
constexpr int64_t maxpixels = int64_t(1) << 26;
// Also supplies the opaque top byte when a colour is put together from its three stored bytes.
constexpr uint32_t black = 0xFF000000u;

// Built byte by byte, so neither alignment nor the byte order of the machine matters. The caller
// has to make sure that four bytes are there.
uint32_t le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// What the headers say, checked against the bytes.
struct Layout {
  // Height is positive here; the sign it has in the header is kept as topdown.
  int width = 0, height = 0, bits = 0;
  bool topdown = false;
  uint32_t compression = 0;
  std::vector<uint32_t> palette;  // 0xFFRRGGBB
  // Points into the caller's data, which must outlive the layout.
  const unsigned char* pixels = nullptr;
  size_t pixelsize = 0;
};

// Accepts a whole BMP file or a bare DIB without the 14-byte file header. On false, out may be
// partly filled and must not be used.
bool readlayout(const unsigned char* data, size_t size, Layout& out) {
  if (!data) return false;
  const unsigned char* dib = data;
  size_t dibsize = size;
  size_t pixeloffset = 0;  // from the start of the DIB; 0: right after the colours
  if (size >= 14 && data[0] == 'B' && data[1] == 'M') {
    const uint32_t offbits = le32(data + 10);
    // The lower bound keeps the subtraction of 14 below from wrapping around.
    if (offbits < 14 || offbits > size) return false;
    dib = data + 14;
    dibsize = size - 14;
    // The file counts from its own start: 1078 becomes 1064, that is 40 header bytes and 256
    // colours of 4.
    pixeloffset = offbits - 14;
  }
  if (dibsize < 40) return false;
  const uint32_t headersize = le32(dib);
  // Longer headers are accepted too; just the first 40 bytes are read, and the size serves to find
  // the colours.
  if (headersize < 40 || headersize > dibsize) return false;
  const int32_t width = int32_t(le32(dib + 4));
  const int32_t rawheight = int32_t(le32(dib + 8));
  const uint16_t planes = le16(dib + 12), bits = le16(dib + 14);
  const uint32_t compression = le32(dib + 16);
  const uint32_t imagesize = le32(dib + 20);
  uint32_t colours = le32(dib + 32);
  // Limiting the height here also makes the negation below possible, since the lowest 32-bit value
  // has no positive counterpart.
  if (planes != 1 || width <= 0 || width > maxside || rawheight == 0 || rawheight < -maxside || rawheight > maxside)
    return false;
  // A few bytes may claim any size; more pixels than any picture of ours holds are refused.
  if (int64_t(width) * std::abs(int64_t(rawheight)) > maxpixels) return false;
  out.topdown = rawheight < 0;
  out.width = width;
  out.height = out.topdown ? -rawheight : rawheight;
  out.bits = bits;
  out.compression = compression;
  if (compression == rle8) {
    if (bits != 8 || out.topdown) return false;
  } else if (compression == rgb) {
    if (bits != 8 && bits != 24 && bits != 32) return false;
  } else {
    return false;
  }
  out.palette.clear();
  if (bits == 8) {
    // Zero colours in the header means the full table of 256.
    if (colours == 0) colours = 256;
    if (colours > 256) return false;
    const size_t at = headersize;
    if (at + size_t(colours) * 4 > dibsize) return false;
    for (uint32_t k = 0; k < colours; ++k) {
      const unsigned char* q = dib + at + 4 * k;
      // Stored as blue, green, red and a fourth byte that is ignored.
      out.palette.push_back(black | uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0]);
    }
  }
  if (pixeloffset == 0) pixeloffset = headersize + out.palette.size() * 4;
  if (pixeloffset > dibsize) return false;
  out.pixels = dib + pixeloffset;
  out.pixelsize = dibsize - pixeloffset;
  // A smaller stated size ends the run data early; zero or a larger one is ignored in favour of
  // the bytes present.
  if (compression == rle8 && imagesize > 0 && imagesize < out.pixelsize) out.pixelsize = imagesize;
  return true;
}

// The colour indices of an 8-bit image, top row first; pixels that an RLE8 image skips keep index 0.
bool decodeindices(const Layout& l, std::vector<uint8_t>& out) {
  try {
    out.assign(size_t(l.width) * size_t(l.height), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const unsigned char* p = l.pixels;
  const size_t size = l.pixelsize;
  // Does no check itself, so row must be below the height before each call.
  auto rowat = [&](int row) {  // row counted as stored
    const int y = l.topdown ? row : l.height - 1 - row;
    return out.data() + size_t(y) * size_t(l.width);
  };
  if (l.compression != rle8) {
    // Stored rows are padded to four bytes: a width of 5 takes 8. The size check counts the
    // padding, the copy leaves it out.
    const uint64_t rowbytes = ((uint64_t(l.width) * 8 + 31) / 32) * 4;
    if (rowbytes * uint64_t(l.height) > size) return false;
    for (int row = 0; row < l.height; ++row) memcpy(rowat(row), p + size_t(rowbytes) * size_t(row), size_t(l.width));
    return true;
  }
  size_t i = 0;
  int x = 0, row = 0;
  for (;;) {
    if (i + 2 > size) return false;  // ran out before the end-of-bitmap mark
    const unsigned count = p[i], value = p[i + 1];
    i += 2;
    // A repeated run: the bytes 3, 7 set three pixels to index 7. Runs may end exactly at the
    // right edge but never continue on the next row.
    if (count > 0) {
      if (row >= l.height || x + int(count) > l.width) return false;
      memset(rowat(row) + x, int(value), count);
      x += int(count);
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        // May step just past the last row, since the end mark can still follow; each run checks
        // the row before writing.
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
        // The right edge, and the start of the row after the last, are allowed as resting places
        // because nothing is written there yet.
        if (x > l.width || row > l.height || (row == l.height && x > 0)) return false;
        break;
      }
      default: {  // absolute run of value bytes, padded to an even length
        // At least 3, as 0 to 2 are the marks above. A run of 3 takes 4 bytes, the last one being
        // padding.
        const unsigned n = value;
        const size_t padded = n + (n & 1);
        if (i + padded > size) return false;
        if (row >= l.height || x + int(n) > l.width) return false;
        memcpy(rowat(row) + x, p + i, n);
        x += int(n);
        i += padded;
        break;
      }
    }
  }
}

// Fills all 256 entries, so any index byte finds a colour even when the file's table is shorter.
void fillpalette(const Layout& l, uint32_t (&palette)[256]) {
  for (size_t k = 0; k < 256; ++k) palette[k] = k < l.palette.size() ? l.palette[k] : black;
}

}  // namespace

// Refuses images of 24 or 32 bits, which have no indices. A failure may already have changed
// out.indices.
bool decodebmpindexed(const unsigned char* data, size_t size, IndexedImage& out) {
  Layout l;
  if (!readlayout(data, size, l) || l.bits != 8) return false;
  if (!decodeindices(l, out.indices)) return false;
  out.width = l.width;
  out.height = l.height;
  fillpalette(l, out.palette);
  return true;
}

// The caller owns the surface and has to destroy it; null means the data was refused or no surface
// could be made.
cairo_surface_t* decodebmp(const unsigned char* data, size_t size) {
  Layout l;
  if (!readlayout(data, size, l)) return nullptr;
  std::vector<uint8_t> indices;
  uint32_t palette[256];
  if (l.bits == 8) {
    if (!decodeindices(l, indices)) return nullptr;
    fillpalette(l, palette);
  } else {
    const uint64_t rowbytes = ((uint64_t(l.width) * uint64_t(l.bits) + 31) / 32) * 4;
    // Checked before the surface is made, so the loop below can read each row unchecked. For 8
    // bits decodeindices has done its own check.
    if (rowbytes * uint64_t(l.height) > l.pixelsize) return nullptr;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, l.width, l.height);
  // Cairo reports failure through the status of the surface, not by a null pointer.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  // Cairo requires a flush before its pixels are written directly and mark_dirty afterwards, or it
  // may work with outdated content.
  cairo_surface_flush(surface);
  unsigned char* out = cairo_image_surface_get_data(surface);
  // Rows may be longer than four bytes per pixel, so they are located by the stride and not by the
  // width.
  const int stride = cairo_image_surface_get_stride(surface);
  const uint64_t rowbytes = ((uint64_t(l.width) * uint64_t(l.bits) + 31) / 32) * 4;
  for (int y = 0; y < l.height; ++y) {
    auto* d = reinterpret_cast<uint32_t*>(out + size_t(y) * size_t(stride));
    if (l.bits == 8) {
      const uint8_t* s = indices.data() + size_t(y) * size_t(l.width);
      for (int x = 0; x < l.width; ++x) d[x] = palette[s[x]];
      continue;
    }
    // With height 3, a bottom-up image takes its top row from stored row 2.
    const int row = l.topdown ? y : l.height - 1 - y;  // as stored
    const unsigned char* r = l.pixels + size_t(rowbytes) * size_t(row);
    // 3 or 4 bytes; the fourth byte of a 32-bit pixel is ignored.
    const size_t step = size_t(l.bits / 8);
    for (int x = 0; x < l.width; ++x) {
      const unsigned char* q = r + step * size_t(x);
      d[x] = black | uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0];
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}
