// LoadImageA: bitmaps from the resources embedded in the executable or from a BMP file, and the system's shared images.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/resources/bmp.h"
#include "platform/resources/resources.h"
#include "platform/user.h"

namespace {

// 8-bit images stay 8-bit: the rules pages keep nine large ones for the whole run.
HANDLE bitmapfrombytes(const unsigned char* data, size_t size) {
  IndexedImage image;
  if (decodebmpindexed(data, size, image))
    return reinterpret_cast<HANDLE>(
        gdi_bitmapfromindices(image.width, image.height, std::move(image.indices), image.palette));
  cairo_surface_t* surface = decodebmp(data, size);
  return surface ? reinterpret_cast<HANDLE>(gdi_bitmapfromsurface(surface)) : nullptr;
}

// A 16 x 16 glyph of the shared bitmaps, black on button grey; false where the id has none.
bool sharedglyph(int id, int x, int y) {
  const int cx = std::abs(2 * x - 15), cy = std::abs(2 * y - 15);  // twice the distance from the middle
  switch (id) {
    case 32750: return x >= 4 && x <= 10 && std::abs(2 * y - 15) <= 2 * (x - 4) + 1;   // left arrow
    case 32751: return x >= 5 && x <= 11 && std::abs(2 * y - 15) <= 2 * (11 - x) + 1;  // right arrow
    case 32752: return y >= 5 && y <= 11 && std::abs(2 * x - 15) <= 2 * (11 - y) + 1;  // down arrow
    case 32753: return y >= 4 && y <= 10 && std::abs(2 * x - 15) <= 2 * (y - 4) + 1;   // up arrow
    case 32754: return cx <= 9 && cy <= 9 && std::abs(cx - cy) <= 1;                   // close cross
    case 32760:
      return (x >= 3 && x <= 6 && y - x >= 4 && y - x <= 5) ||  // check mark
             (x >= 6 && x <= 12 && x + y >= 15 && x + y <= 16);
    default: return false;
  }
}

HANDLE sharedbitmap(int id) {
  static std::map<int, HBITMAP> made;
  if (auto it = made.find(id); it != made.end()) return it->second;
  if (id < 32750 || id > 32760 || (id > 32754 && id < 32760)) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 16, 16);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  PixelBuffer px = gdipixels(surface);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      px.data[size_t(y) * size_t(px.stride) + size_t(x)] = sharedglyph(id, x, y) ? 0xFF000000u : gdipixel(0xC0C0C0);
  gdidirty(surface);
  HBITMAP bitmap = gdi_bitmapfromsurface(surface);
  // Shared: every caller gets this handle, and none may delete it.
  if (GdiObject* o = gdiobject(bitmap)) o->stock = true;
  made[id] = bitmap;
  return bitmap;
}

}  // namespace

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int, int, UINT flags) {
  if (!name) return nullptr;
  if (flags & LR_LOADFROMFILE) {
    if (type != IMAGE_BITMAP || IS_INTRESOURCE(name)) return nullptr;
    std::ifstream in(name, std::ios::binary);
    if (!in) return nullptr;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bitmapfrombytes(bytes.data(), bytes.size());
  }
  if (!IS_INTRESOURCE(name)) return nullptr;
  const int id = int(reinterpret_cast<uintptr_t>(name));
  if (!instance) {
    // The system's shared images.
    if (type == IMAGE_CURSOR) return reinterpret_cast<HANDLE>(LoadCursorA(nullptr, name));
    if (type == IMAGE_ICON) return reinterpret_cast<HANDLE>(LoadIconA(nullptr, name));
    if (type == IMAGE_BITMAP) return sharedbitmap(id);
    return nullptr;
  }
  if (type != IMAGE_BITMAP) return nullptr;  // the program holds no icons or cursors as images
  ResourceBytes bytes;
  if (!findresource(id, bytes)) return nullptr;
  return bitmapfrombytes(bytes.data, bytes.size);
}
