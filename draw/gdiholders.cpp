// The pen, brush, font and bitmap holders and their global instances.
#include "draw/gdiholders.h"

#include <cstring>

#include "draw/gdicalls.h"
#include "lib/rotation.h"

PenHolder penholder;
BrushHolder brushholder;
FontHolder fontholder;
BitmapHolder bitmapholder;

namespace {

// The shared steps of the four holders, on their own fields.
void putback(uint8_t selected, HDC dc, HGDIOBJ previous) {
  if (selected) gdi::SelectObject(dc, previous);
}

template <typename Handle>
void letgo(Handle& object, uint8_t& owns) {
  if (owns) {
    gdi::DeleteObject(object);
    owns = 0;
  }
}

template <typename Handle>
void selectinto(HDC devicecontext, Handle object, HDC& dc, HGDIOBJ& previous, uint8_t& selected) {
  dc = devicecontext;
  HGDIOBJ displaced = gdi::SelectObject(devicecontext, object);
  if (!selected) {
    previous = displaced;
    selected = 1;
  }
}

}  // namespace

// ---- Pen

void PenHolder::restoreprevious() { putback(selected, dc, previous); }

void PenHolder::release() {
  restoreprevious();
  letgo(pen, owns);
}

void PenHolder::setpen(HPEN newpen) {
  release();
  pen = newpen;
  owns = 1;
}

void PenHolder::select(HDC devicecontext) { selectinto(devicecontext, pen, dc, previous, selected); }

void PenHolder::setselectpen(HDC devicecontext, HPEN newpen) {
  setpen(newpen);
  select(devicecontext);
}

// ---- Brush

void BrushHolder::restoreprevious() { putback(selected, dc, previous); }

void BrushHolder::release() {
  restoreprevious();
  letgo(brush, owns);
}

void BrushHolder::setbrush(HBRUSH newbrush) {
  release();
  brush = newbrush;
  owns = 1;
}

void BrushHolder::select(HDC devicecontext) { selectinto(devicecontext, brush, dc, previous, selected); }

void BrushHolder::setselectbrush(HDC devicecontext, HBRUSH newbrush) {
  setbrush(newbrush);
  select(devicecontext);
}

// ---- Font

void FontHolder::restoreprevious() { putback(selected, dc, previous); }

void FontHolder::release() {
  restoreprevious();
  letgo(font, owns);
}

void FontHolder::setfont(HFONT newfont) {
  release();
  font = newfont;
  owns = 1;
}

void FontHolder::selectfont(HDC devicecontext) { selectinto(devicecontext, font, dc, previous, selected); }

void FontHolder::setselectfont(HDC devicecontext, HFONT newfont) {
  setfont(newfont);
  selectfont(devicecontext);
}

void FontHolder::createfont(int16_t height, int16_t width, int16_t escapement, int16_t italic, int16_t weight,
                            const char* face) {
  dx = 0;
  dy = 0;
  setfont(gdi::CreateFontA(height, width, escapement, 0, weight, static_cast<DWORD>(italic), 0, 0, 0, 0, 0, 0, 0,
                           face));
}

void FontHolder::makefont(int16_t height, int16_t width, int16_t escapement, int16_t italic, int16_t weight,
                          const char* face) {
  createfont(height, width, escapement, italic, weight, face);
  dx = 0;
  dy = static_cast<int16_t>(height / 2);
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
  textout(x + dx, y - dy, text);
}

// ---- Bitmap

void BitmapHolder::restoreprevious() { putback(selected, dc, previous); }

void BitmapHolder::release() {
  restoreprevious();
  letgo(bitmap, owns);
  sized = 0;
}

void BitmapHolder::setbitmap(HBITMAP newbitmap) {
  release();
  bitmap = newbitmap;
  owns = 1;
  sized = 0;
}

void BitmapHolder::select(HDC devicecontext) { selectinto(devicecontext, bitmap, dc, previous, selected); }

void BitmapHolder::setselectbitmap(HDC devicecontext, HBITMAP newbitmap) {
  setbitmap(newbitmap);
  select(devicecontext);
}

void BitmapHolder::getsize() {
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
