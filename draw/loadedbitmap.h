// Bitmaps loaded from the program's resources (the rules pages' pictures), a file or the system's shared images.
#pragma once

#include <cstdint>

#include "platform/winapi.h"

class LoadedBitmap {
public:
  HBITMAP bitmap;  // the bitmap loaded last
  int16_t width;   // its size in pixels, 0 x 0 when none is held
  int16_t height;
  uint8_t owns;  // a bitmap is held and is deleted when the object lets it go

  LoadedBitmap();
  ~LoadedBitmap();
  LoadedBitmap(const LoadedBitmap&) = delete;
  LoadedBitmap& operator=(const LoadedBitmap&) = delete;

  // Deletes the bitmap held; the size becomes 0 x 0.
  void release();
  // Bitmap resource id of the module; 1 when it loaded, else 0 (the earlier bitmap is gone either way).
  int loadbitmapresource(int id, HINSTANCE instance);
  // The size of the bitmap held, 0 x 0 when none is held.
  void getsize();
  // StretchBlt SRCCOPY of the source rectangle (the whole bitmap when its w and h are 0) to the
  // destination rectangle, in the target's stretch mode; 1 when the copy was made, 0 without a bitmap.
  int stretchdrawbitmap(HDC dc, int x, int y, int w, int h, int sourcex, int sourcey, int sourcew, int sourceh);

  // ---- Not called by the game.
  // A BMP file; 1 when it loaded.
  int loadbitmapfile(const char* path);
  // A shared system image: kind 'C' a cursor, 'I' an icon, anything else a bitmap; 1 when found.
  int loadsharedimage(char kind, int id);
};

// The pictures of the nine rules pages: page n uses pagebitmaps[n - 1].
extern LoadedBitmap pagebitmaps[9];

// Not called by the game: BitBlt SRCCOPY of the bitmap at (x, y), w x h (its own size when both
// are 0) from (sourcex, sourcey); 1 when the copy was made.
int drawbitmapat(HBITMAP bitmap, HDC dc, int x, int y, int w, int h, int sourcex, int sourcey);
