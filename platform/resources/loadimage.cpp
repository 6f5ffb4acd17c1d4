// LoadImageA: bitmaps from the resources embedded in the executable, or from a BMP file.
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi/gdiinternal.h"
#include "platform/resources/bmp.h"
#include "platform/resources/resources.h"

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int, int, UINT flags) {
  if (type != IMAGE_BITMAP || !name) return nullptr;  // icons and cursors are not stored as images here
  cairo_surface_t* surface = nullptr;
  if (flags & LR_LOADFROMFILE) {
    if (IS_INTRESOURCE(name)) return nullptr;
    std::ifstream in(name, std::ios::binary);
    if (!in) return nullptr;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    surface = decodebmp(bytes.data(), bytes.size());
  } else {
    // Without an instance the system's shared images were meant; there are none here.
    if (!instance || !IS_INTRESOURCE(name)) return nullptr;
    ResourceBytes bytes;
    if (!findresource(int(reinterpret_cast<uintptr_t>(name)), bytes)) return nullptr;
    surface = decodebmp(bytes.data, bytes.size);
  }
  if (!surface) return nullptr;
  return reinterpret_cast<HANDLE>(gdi_bitmapfromsurface(surface));
}
