// The GDI calls of the drawing layer, made through one place so that a test can record them in order.
//
// Every call in namespace gdi forwards to the platform call of the same name and, while a
// GdiRecorder lives, also appends one line to it (all but the queries GetStockObject and
// GetObjectA): the call's name and its arguments without
// the device context, e.g. `TextOutA(774,25,"x")`, `ExtCreatePen(65536,3,0xFF0000)=pen1`,
// `SelectObject(pen1)=stock7` (with the object it displaced), `DeleteObject(brush2)`. Colours
// are the COLORREF value in hex (0x00BBGGRR: 0xFF0000 is blue); objects go by a short name:
// those made while the recorder lives are numbered per kind (pen1, brush1, font1, bitmap1,
// dc1, region1), stock objects are `stock<index>`, a null handle is `0` and any other object
// its kind with "?" (pen?). Creations end in `=` and the new object's name.
// Without a recorder a call costs one pointer test more than the platform call.
#pragma once

#include <string>
#include <vector>

#include "platform/winapi.h"

// Records the drawing layer's GDI calls from its construction to its destruction. One at a
// time: a second recorder takes over until it goes, then the first one records again.
class GdiRecorder {
public:
  GdiRecorder();
  ~GdiRecorder();
  GdiRecorder(const GdiRecorder&) = delete;
  GdiRecorder& operator=(const GdiRecorder&) = delete;

  const std::vector<std::string>& calls() const { return lines; }
  // The recorded lines of the calls of the given names, in order.
  std::vector<std::string> only(std::initializer_list<const char*> names) const;
  void clear() { lines.clear(); }
  // The name the record uses for a handle; a handle made by a recorded call gets the next
  // number of its kind from namenew (handles are never reused, so a name stays unique).
  std::string nameof(HGDIOBJ object) const;
  std::string namenew(HGDIOBJ object);

  std::vector<std::string> lines;

private:
  struct Named {
    HGDIOBJ object;
    std::string name;
  };
  std::vector<Named> names;
  int counts[6] = {};
  GdiRecorder* outer;
};

namespace gdi {

// Device contexts, bitmaps and objects.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);
int GetDeviceCaps(HDC dc, int index);

// Pens, brushes, fonts and text.
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD stylecount, const DWORD* styles);
HBRUSH CreateSolidBrush(COLORREF colour);
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeout, DWORD charset, DWORD outprecision, DWORD clipprecision, DWORD quality,
                  DWORD pitchandfamily, LPCSTR face);
UINT SetTextAlign(HDC dc, UINT align);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF SetBkColor(HDC dc, COLORREF colour);
int SetBkMode(HDC dc, int mode);
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length);

// Shapes.
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL PolyBezier(HDC dc, const POINT* points, DWORD count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);

// Copies.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourcex, int sourcey, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourcex, int sourcey, int sourcewidth,
                int sourceheight, DWORD rop);
int SetStretchBltMode(HDC dc, int mode);

// Regions.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillmode);
int CombineRgn(HRGN dest, HRGN source1, HRGN source2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);

}  // namespace gdi
