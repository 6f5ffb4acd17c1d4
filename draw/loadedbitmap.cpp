// Bitmaps loaded from resources, files and the system's shared images, and their copies onto a device context.
#include "draw/loadedbitmap.h"

#include "draw/gdicalls.h"

LoadedBitmap pagebitmaps[9];

namespace {

// The size GetObjectA gives, 0 x 0 when it gives none (not a bitmap).
void bitmapsize(HGDIOBJ object, int& w, int& h) {
  BITMAP record{};
  if (!object || gdi::GetObjectA(object, int(sizeof record), &record) != int(sizeof record)) {
    w = h = 0;
    return;
  }
  w = record.bmWidth;
  h = record.bmHeight;
}

// A memory DC compatible with dc holding the bitmap, or null when it cannot take it.
HDC selectinmemorydc(HDC dc, HBITMAP bitmap, HGDIOBJ& previous) {
  if (!bitmap) return nullptr;
  HDC memory = gdi::CreateCompatibleDC(dc);
  if (!memory) return nullptr;
  previous = gdi::SelectObject(memory, bitmap);
  if (!previous) {
    gdi::DeleteDC(memory);
    return nullptr;
  }
  return memory;
}

void dropmemorydc(HDC memory, HGDIOBJ previous) {
  gdi::SelectObject(memory, previous);
  gdi::DeleteDC(memory);
}

}  // namespace

LoadedBitmap::LoadedBitmap() : bitmap(nullptr), width(0), height(0), owns(0) { release(); }

LoadedBitmap::~LoadedBitmap() { release(); }

void LoadedBitmap::release() {
  if (owns) {
    gdi::DeleteObject(bitmap);
    owns = 0;
  }
  bitmap = nullptr;
  width = 0;
  height = 0;
}

int LoadedBitmap::loadbitmapresource(int id, HINSTANCE instance) {
  release();
  bitmap = static_cast<HBITMAP>(LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
  owns = bitmap != nullptr;
  getsize();
  return owns;
}

void LoadedBitmap::getsize() {
  int w = 0, h = 0;
  if (owns) bitmapsize(bitmap, w, h);
  width = int16_t(w);
  height = int16_t(h);
}

int LoadedBitmap::stretchdrawbitmap(HDC dc, int x, int y, int w, int h, int sourcex, int sourcey, int sourcew,
                                    int sourceh) {
  // Without a bitmap the copy would come from the memory DC's blank one and claim success.
  HGDIOBJ previous = nullptr;
  HDC memory = selectinmemorydc(dc, bitmap, previous);
  if (!memory) return 0;
  if (sourcew == 0 && sourceh == 0) bitmapsize(bitmap, sourcew, sourceh);
  const BOOL copied = gdi::StretchBlt(dc, x, y, w, h, memory, sourcex, sourcey, sourcew, sourceh, SRCCOPY);
  dropmemorydc(memory, previous);
  return copied ? 1 : 0;
}

int LoadedBitmap::loadbitmapfile(const char* path) {
  release();
  if (!path) return 0;
  bitmap = static_cast<HBITMAP>(
      LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS | LR_LOADFROMFILE));
  owns = bitmap != nullptr;
  getsize();
  return owns;
}

int LoadedBitmap::loadsharedimage(char kind, int id) {
  // The bitmap held before would otherwise be lost without being deleted.
  release();
  const UINT type = kind == 'C' ? IMAGE_CURSOR : kind == 'I' ? IMAGE_ICON : IMAGE_BITMAP;
  bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, MAKEINTRESOURCEA(id), type, 0, 0, LR_SHARED));
  owns = bitmap != nullptr;
  getsize();
  return owns;
}

int drawbitmapat(HBITMAP bitmap, HDC dc, int x, int y, int w, int h, int sourcex, int sourcey) {
  HGDIOBJ previous = nullptr;
  HDC memory = selectinmemorydc(dc, bitmap, previous);
  if (!memory) return 0;
  if (w == 0 && h == 0) bitmapsize(bitmap, w, h);
  const BOOL copied = gdi::BitBlt(dc, x, y, w, h, memory, sourcex, sourcey, SRCCOPY);
  dropmemorydc(memory, previous);
  return copied ? 1 : 0;
}
