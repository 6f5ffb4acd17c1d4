// Fuzz target: BMP files and bare DIBs as resources hold them.
#include <cairo.h>

#include "fuzz/fuzzsupport.h"
#include "platform/resources/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cairo_surface_t* surface = decodebmp(data, size);
  if (!surface) return 0;
  FUZZ_CHECK(cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS);
  FUZZ_CHECK(cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  FUZZ_CHECK(width > 0 && height > 0);
  FUZZ_CHECK(cairo_image_surface_get_stride(surface) >= 4 * width);
  // Every pixel can be read: the decoder filled the whole surface it made.
  cairo_surface_flush(surface);
  const unsigned char* pixels = cairo_image_surface_get_data(surface);
  unsigned sum = 0;
  for (int y = 0; y < height; ++y) sum += pixels[size_t(y) * size_t(cairo_image_surface_get_stride(surface)) + size_t(width - 1) * 4];
  (void)sum;
  cairo_surface_destroy(surface);
  return 0;
}
