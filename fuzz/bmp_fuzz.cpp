// Fuzz target of the BMP decoders: a decoded image is whole and readable; an 8-bit image read
// narrow must match the wide reading pixel for pixel, and written again as RLE8 it must read
// back to the same indices and colours.
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "fuzz/fuzzsupport.h"
#include "platform/resources/bmp.h"
#include "platform/resources/bmpencode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IndexedImage image;
  const bool narrow = decodebmpindexed(data, size, image);
  cairo_surface_t* wide = decodebmp(data, size);
  FUZZ_CHECK(!narrow || wide);
  if (!wide) return 0;
  FUZZ_CHECK(cairo_surface_status(wide) == CAIRO_STATUS_SUCCESS);
  FUZZ_CHECK(cairo_image_surface_get_format(wide) == CAIRO_FORMAT_RGB24);
  const int width = cairo_image_surface_get_width(wide);
  const int height = cairo_image_surface_get_height(wide);
  const int stride = cairo_image_surface_get_stride(wide);
  FUZZ_CHECK(width > 0 && height > 0);
  FUZZ_CHECK(stride >= 4 * width);
  // Every pixel can be read: the decoder filled the whole surface it made.
  cairo_surface_flush(wide);
  const unsigned char* pixels = cairo_image_surface_get_data(wide);
  unsigned sum = 0;
  for (int y = 0; y < height; ++y) sum += pixels[size_t(y) * size_t(stride) + size_t(width - 1) * 4];
  (void)sum;
  if (narrow) {
    FUZZ_CHECK(image.width == width && image.height == height);
    FUZZ_CHECK(image.indices.size() == size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(pixels + size_t(y) * size_t(stride));
      for (int x = 0; x < width; ++x)
        FUZZ_CHECK((row[x] & 0xFFFFFFu) ==
                   (image.palette[image.indices[size_t(y) * size_t(width) + size_t(x)]] & 0xFFFFFFu));
    }
    std::vector<uint32_t> colours;  // 0xFFRRGGBB back to COLORREF
    for (uint32_t c : image.palette) colours.push_back(((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu));
    const std::vector<unsigned char> again = encodebmprle8(image.width, image.height, image.indices, colours);
    IndexedImage back;
    FUZZ_CHECK(decodebmpindexed(again.data(), again.size(), back) && back.indices == image.indices);
    for (int k = 0; k < 256; ++k) FUZZ_CHECK((back.palette[k] & 0xFFFFFFu) == (image.palette[k] & 0xFFFFFFu));
  }
  cairo_surface_destroy(wide);
  return 0;
}
