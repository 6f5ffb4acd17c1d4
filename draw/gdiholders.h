// The holders of the drawing layer's pen, brush, font and bitmap, and their one global instance each.
//
// A holder owns one GDI object and selects it into device contexts. Its very first selection,
// in its whole life, remembers the object it displaced (`previous`, a stock object in the
// game); replacing or releasing the held object first puts `previous` back into the device
// context last used (which also takes the held object out of it), then deletes the held
// object when owned. Putting back into a device context that was deleted meanwhile does
// nothing (the platform refuses dead handles), and the held object is deleted all the same.
// A holder never deletes an object it does not own; results of the GDI calls are not tested.
#pragma once

#include <cstdint>

#include "platform/winapi.h"

// What the four holders share: the device context last used, the object displaced by the first
// selection, ownership, and the steps on the holder's own object (which Holder::held() names).
template <typename Holder, typename Handle>
class GdiHolder {
public:
  HDC dc = nullptr;            // where the object was last selected
  HGDIOBJ previous = nullptr;  // displaced by the first selection
  uint8_t selected = 0;        // the first selection was made
  uint8_t owns = 0;

  GdiHolder(const GdiHolder&) = delete;
  GdiHolder& operator=(const GdiHolder&) = delete;

  void restoreprevious();  // previous back into dc (nothing before the first selection)

protected:
  GdiHolder() = default;
  ~GdiHolder() = default;
  void release();            // restoreprevious, then deletes the object when owned
  void hold(Handle object);  // Holder's release, then holds object as owned (not selected yet)
  void select(HDC devicecontext);
  void holdandselect(HDC devicecontext, Handle object);
};

class PenHolder : public GdiHolder<PenHolder, HPEN> {
public:
  HPEN pen = nullptr;

  PenHolder() = default;
  ~PenHolder() { release(); }

  using GdiHolder::release;
  using GdiHolder::select;
  void setpen(HPEN newpen) { hold(newpen); }
  void setselectpen(HDC devicecontext, HPEN newpen) { holdandselect(devicecontext, newpen); }

private:
  friend GdiHolder;
  HPEN& held() { return pen; }
};

class BrushHolder : public GdiHolder<BrushHolder, HBRUSH> {
public:
  HBRUSH brush = nullptr;

  BrushHolder() = default;
  ~BrushHolder() { release(); }

  using GdiHolder::release;
  using GdiHolder::select;
  // The stock NULL_BRUSH too: it counts as owned, deleting it does nothing.
  void setbrush(HBRUSH newbrush) { hold(newbrush); }
  void setselectbrush(HDC devicecontext, HBRUSH newbrush) { holdandselect(devicecontext, newbrush); }

private:
  friend GdiHolder;
  HBRUSH& held() { return brush; }
};

class FontHolder : public GdiHolder<FontHolder, HFONT> {
public:
  HFONT font = nullptr;
  COLORREF textcolour = 0x000000;
  COLORREF backcolour = 0xFFFFFF;
  uint8_t opaque = 1;      // text on a box of backcolour, else transparent
  uint8_t centred = 0;     // TA_CENTER | TA_TOP, else TA_LEFT | TA_TOP
  int16_t dx = 0, dy = 0;  // textoutcentred draws at (x + dx, y - dy)

  FontHolder() = default;
  ~FontHolder() { release(); }

  using GdiHolder::release;
  void setfont(HFONT newfont) { hold(newfont); }
  void selectfont(HDC devicecontext) { select(devicecontext); }
  void setselectfont(HDC devicecontext, HFONT newfont) { holdandselect(devicecontext, newfont); }
  // A font of CreateFontA(height, width, escapement, 0, weight, italic, 0, ..., 0, face), owned;
  // the text offset becomes (0, 0).
  void createfont(int16_t height, int16_t width, int16_t escapement, int16_t italic, int16_t weight, const char* face);
  // createfont, then the offset (0, height / 2), times 1.2 when the escapement is no multiple of
  // 900, turned by escapement / 10 degrees when the escapement is positive (each part truncated).
  void makefont(int16_t height, int16_t width, int16_t escapement, int16_t italic, int16_t weight, const char* face);
  void settextcolour(COLORREF colour);  // also makes the text transparent
  void setopaquecolours(COLORREF text, COLORREF back);
  void setcentred(int16_t flag);  // sets dc's alignment now
  // Writes on dc (where the font was last selected), alignment and offset untouched; a null
  // text writes nothing.
  void textout(int x, int y, const char* text);
  // The alignment from `centred`, then textout at (x + dx, y - dy).
  void textoutcentred(int x, int y, const char* text);

private:
  friend GdiHolder;
  HFONT& held() { return font; }
};

class BitmapHolder : public GdiHolder<BitmapHolder, HBITMAP> {
public:
  HBITMAP bitmap = nullptr;
  int16_t width = 0, height = 0;
  uint8_t sized = 0;  // width and height are known

  BitmapHolder() = default;
  ~BitmapHolder() { release(); }

  void release();  // also forgets the size
  using GdiHolder::select;
  void setbitmap(HBITMAP newbitmap) { hold(newbitmap); }  // also forgets the size
  void setselectbitmap(HDC devicecontext, HBITMAP newbitmap) { holdandselect(devicecontext, newbitmap); }
  void getsize();  // width and height from GetObjectA; sized := 1
  // BitBlt SRCCOPY of w x h from (sx, sy) of the bitmap to (x, y) of the device context,
  // through a temporary memory device context; the BitBlt result.
  BOOL drawat(HDC devicecontext, int x, int y, int w, int h, int sx, int sy);
  // The same stretched from sw x sh, in stretch mode BLACKONWHITE.
  BOOL stretchdraw(HDC devicecontext, int x, int y, int w, int h, int sx, int sy, int sw, int sh);

private:
  friend GdiHolder;
  HBITMAP& held() { return bitmap; }
};

// The one pen, brush, font and bitmap holder of the program.
extern PenHolder penholder;
extern BrushHolder brushholder;
extern FontHolder fontholder;
extern BitmapHolder bitmapholder;
