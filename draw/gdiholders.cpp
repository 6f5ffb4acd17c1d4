// The pen, brush, font and bitmap holders and their global instances.
#include "draw/gdiholders.h"

#include <cstring>

#include "draw/gdicalls.h"
#include "lib/rotation.h"

// Swaps GDI objects in and out of device contexts and draws text and bitmaps with them. Taking a
// new object first releases the old one, and a selection then puts the new one to use. The text
// calls write on the dc of the last selection, so a font must be selected before them, while the
// two bitmap draws are given their own device context.
PenHolder penholder;
BrushHolder brushholder;
FontHolder fontholder;
BitmapHolder bitmapholder;

// ---- The shared steps

template <typename Holder, typename Handle>
void GdiHolder<Holder, Handle>::restoreprevious() {
  if (selected) gdi::SelectObject(dc, previous);
}

template <typename Holder, typename Handle>
void GdiHolder<Holder, Handle>::release() {
  restoreprevious();
  if (owns) {
    gdi::DeleteObject(static_cast<Holder*>(this)->held());
    owns = 0;
  }
}

template <typename Holder, typename Handle>
void GdiHolder<Holder, Handle>::hold(Handle object) {
  Holder& self = *static_cast<Holder*>(this);
  // Called through self so that a bitmap runs BitmapHolder::release, which also clears sized; a
  // plain release() would pick the base version.
  self.release();
  self.held() = object;
  owns = 1;
}

template <typename Holder, typename Handle>
void GdiHolder<Holder, Handle>::select(HDC devicecontext) {
  dc = devicecontext;
  HGDIOBJ displaced = gdi::SelectObject(devicecontext, static_cast<Holder*>(this)->held());
  // Selecting the same object twice displaces that object itself the second time; keeping the
  // first answer stops previous from naming something that release is about to delete.
  if (!selected) {
    previous = displaced;
    selected = 1;
  }
}

template <typename Holder, typename Handle>
void GdiHolder<Holder, Handle>::holdandselect(HDC devicecontext, Handle object) {
  hold(object);
  select(devicecontext);
}

template class GdiHolder<PenHolder, HPEN>;
template class GdiHolder<BrushHolder, HBRUSH>;
template class GdiHolder<FontHolder, HFONT>;
template class GdiHolder<BitmapHolder, HBITMAP>;

// ---- Font

void FontHolder::createfont(int16_t height, int16_t width, int16_t escapement, int16_t italic, int16_t weight,
                            const char* face) {
  dx = 0;
  dy = 0;
  setfont(
      gdi::CreateFontA(height, width, escapement, 0, weight, static_cast<DWORD>(italic), 0, 0, 0, 0, 0, 0, 0, face));
}

void FontHolder::makefont(int16_t height, int16_t width, int16_t escapement, int16_t italic, int16_t weight,
                          const char* face) {
  createfont(height, width, escapement, italic, weight, face);
  dx = 0;
  dy = static_cast<int16_t>(height / 2);
  // For height 20 and escapement 300, dy goes from 10 to 12 and is then turned by 30 degrees; at
  // 900 it stays 10 and is turned; at -300 it becomes 12 and is not turned.
  if (escapement % 900 != 0) dy = static_cast<int16_t>(dy * 1.2);
  if (escapement > 0) {
    Rotation turn;
    turn.setangletenths(escapement);
    turn.setpoint(dx, dy);
    dx = turn.getrotatedx();
    dy = turn.getrotatedy();
  }
}

void FontHolder::settextcolour(COLORREF colour) {
  textcolour = colour;
  opaque = 0;
}

void FontHolder::setopaquecolours(COLORREF text, COLORREF back) {
  textcolour = text;
  backcolour = back;
  opaque = 1;
}

void FontHolder::setcentred(int16_t flag) {
  gdi::SetTextAlign(dc, flag ? TA_CENTER | TA_TOP : TA_LEFT | TA_TOP);
  centred = flag ? 1 : 0;
}

void FontHolder::textout(int x, int y, const char* text) {
  if (!text) return;
  if (opaque) {
    gdi::SetBkMode(dc, OPAQUE);
    gdi::SetBkColor(dc, backcolour);
  } else {
    gdi::SetBkMode(dc, TRANSPARENT);
  }
  gdi::SetTextColor(dc, textcolour);
  gdi::TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text)));
}

void FontHolder::textoutcentred(int x, int y, const char* text) {
  gdi::SetTextAlign(dc, centred ? TA_CENTER | TA_TOP : TA_LEFT | TA_TOP);
  // With top alignment, subtracting dy lifts the text by half its height: unrotated text of height
  // 20 at y 100 starts at 90, so its middle falls on y.
  textout(x + dx, y - dy, text);
}

// ---- Bitmap

void BitmapHolder::release() {
  GdiHolder::release();
  sized = 0;
}

void BitmapHolder::getsize() {
  // Zeroed so that a failed GetObjectA gives 0 x 0; sized becomes 1 even then.
  BITMAP info{};
  gdi::GetObjectA(bitmap, sizeof info, &info);
  width = static_cast<int16_t>(info.bmWidth);
  height = static_cast<int16_t>(info.bmHeight);
  sized = 1;
}

BOOL BitmapHolder::drawat(HDC devicecontext, int x, int y, int w, int h, int sx, int sy) {
  dc = devicecontext;
  HDC source = gdi::CreateCompatibleDC(devicecontext);
  gdi::SelectObject(source, bitmap);
  BOOL done = gdi::BitBlt(devicecontext, x, y, w, h, source, sx, sy, SRCCOPY);
  // Deleting the memory context ends the selection but leaves the bitmap alive, so the holder can
  // draw it again.
  gdi::DeleteDC(source);
  return done;
}

BOOL BitmapHolder::stretchdraw(HDC devicecontext, int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
  dc = devicecontext;
  HDC source = gdi::CreateCompatibleDC(devicecontext);
  gdi::SelectObject(source, bitmap);
  gdi::SetStretchBltMode(devicecontext, BLACKONWHITE);
  BOOL done = gdi::StretchBlt(devicecontext, x, y, w, h, source, sx, sy, sw, sh, SRCCOPY);
  gdi::DeleteDC(source);
  return done;
}
