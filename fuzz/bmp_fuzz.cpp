// Fuzz target of the BMP decoders: an 8-bit image read narrow must match the wide reading pixel
// for pixel, and written again as RLE8 it must read back to the same indices and colours.
#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/resources/bmp.h"
#include "platform/resources/bmpencode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IndexedImage image;
  const bool narrow = decodebmpindexed(data, size, image);
  cairo_surface_t* wide = decodebmp(data, size);
  if (narrow) {
    if (!wide || image.width <= 0 || image.height <= 0 ||
        image.indices.size() != size_t(image.width) * size_t(image.height))
      std::abort();
    if (cairo_image_surface_get_width(wide) != image.width || cairo_image_surface_get_height(wide) != image.height)
      std::abort();
    cairo_surface_flush(wide);
    const unsigned char* pixels = cairo_image_surface_get_data(wide);
    const int stride = cairo_image_surface_get_stride(wide);
    for (int y = 0; y < image.height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(pixels + size_t(y) * size_t(stride));
      for (int x = 0; x < image.width; ++x)
        if ((row[x] & 0xFFFFFFu) != (image.palette[image.indices[size_t(y) * size_t(image.width) + size_t(x)]] & 0xFFFFFFu))
          std::abort();
    }
    std::vector<uint32_t> colours;  // 0xFFRRGGBB back to COLORREF
    for (uint32_t c : image.palette) colours.push_back(((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu));
    const std::vector<unsigned char> again = encodebmprle8(image.width, image.height, image.indices, colours);
    IndexedImage back;
    if (!decodebmpindexed(again.data(), again.size(), back) || back.indices != image.indices) std::abort();
    for (int k = 0; k < 256; ++k)
      if ((back.palette[k] & 0xFFFFFFu) != (image.palette[k] & 0xFFFFFFu)) std::abort();
  }
  if (wide) cairo_surface_destroy(wide);
  return 0;
}
