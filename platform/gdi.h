// GDI calls of the game: device contexts, pens, brushes, fonts, text, shapes, regions, bitmaps, copies.
#pragma once

#include "platform/wintypes.h"

// Object types (GetObjectType) and stock objects.
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
// A memory DC has a type of its own, so code that asks whether a handle is a DC has to accept both
// this and OBJ_DC.
#define OBJ_MEMDC 10
#define OBJ_EXTPEN 11

// Brushes, pens and fonts share one series of indices, so GetStockObject needs no type beside the
// index. Stock objects belong to the system, and callers need not delete them.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

// No real colour can equal this, since a COLORREF keeps its top byte zero.
#define CLR_INVALID 0xFFFFFFFFu
#define GDI_ERROR 0xFFFFFFFFu
// An error value apart from null, so a caller of SelectObject has to test for both.
#define HGDI_ERROR (reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(-1)))

// Pens.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
// A pen style packs four fields into one word, each read through its mask. PS_GEOMETRIC |
// PS_JOIN_MITER | PS_ENDCAP_FLAT | PS_DASH is 0x00012201, and masking that with PS_JOIN_MASK gives
// PS_JOIN_MITER again.
#define PS_STYLE_MASK 0x0000000F
// Round caps, round joins and cosmetic pens are all zero, so a plain bit test cannot find them:
// compare the masked field with the constant instead.
#define PS_ENDCAP_ROUND 0x00000000
#define PS_ENDCAP_SQUARE 0x00000100
#define PS_ENDCAP_FLAT 0x00000200
#define PS_ENDCAP_MASK 0x00000F00
#define PS_JOIN_ROUND 0x00000000
#define PS_JOIN_BEVEL 0x00001000
#define PS_JOIN_MITER 0x00002000
#define PS_JOIN_MASK 0x0000F000
#define PS_COSMETIC 0x00000000
#define PS_GEOMETRIC 0x00010000
#define PS_TYPE_MASK 0x000F0000

// Brushes.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  // Read for BS_HATCHED only; a solid or null brush ignores it.
  ULONG_PTR lbHatch;
};
typedef LOGBRUSH* LPLOGBRUSH;

struct LOGPEN {
  UINT lopnStyle;
  // Only x holds the pen's width; y is not used.
  POINT lopnWidth;
  COLORREF lopnColor;
};

// Fonts.
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define DEFAULT_PITCH 0
#define FF_DONTCARE 0

struct LOGFONTA {
  // Positive is the height of the whole character cell, negative the height of the characters
  // without internal leading, and 0 asks for a default. So -16 gives larger letters than 16.
  LONG lfHeight;
  LONG lfWidth;
  // In tenths of a degree, anticlockwise from the x axis: 900 writes upwards.
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  // The terminating zero counts, so a face name has at most 31 characters.
  CHAR lfFaceName[LF_FACESIZE];
};

struct TEXTMETRICA {
  // The sum of tmAscent and tmDescent. tmInternalLeading lies inside this height and
  // tmExternalLeading outside it, so lines of text are set tmHeight + tmExternalLeading apart.
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};

// Text.
#define TA_NOUPDATECP 0
// These are combined with OR, but they are not all single bits: TA_CENTER (6) contains TA_RIGHT
// (2), and TA_BASELINE (24) contains TA_BOTTOM (8). Test for the larger value first, or compare
// the whole field.
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define TRANSPARENT 1
#define OPAQUE 2

// Fill and stretch modes.
#define ALTERNATE 1
#define WINDING 2
// SetStretchBltMode checks its argument as a range from BLACKONWHITE to HALFTONE, so these four
// have to stay consecutive. None is 0, which leaves 0 free to report failure.
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE

// Raster operations of BitBlt and StretchBlt.
#define SRCCOPY 0x00CC0020u
// BitBlt takes all nine codes of this list, whereas StretchBlt takes SRCCOPY and returns FALSE for
// the others.
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define NOTSRCCOPY 0x00330008u
#define DSTINVERT 0x00550009u
#define PATCOPY 0x00F00021u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

// Regions.
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
// Copies the first source region; the second is ignored.
#define RGN_COPY 5
// An empty region is a successful result and not zero; only RGN_ERROR tells of a failure.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR 0

// GetDeviceCaps.
#define HORZSIZE 4
// HORZSIZE and VERTSIZE are in millimetres, HORZRES and VERTRES in pixels.
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define RASTERCAPS 38
#define LOGPIXELSX 88
#define LOGPIXELSY 90

// Bitmaps.
struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};
typedef BITMAP* LPBITMAP;

// Images from the program's resources (or from a file).
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#define LR_DEFAULTCOLOR 0x00000000
#define LR_LOADFROMFILE 0x00000010
#define LR_LOADMAP3DCOLORS 0x00001000
#define LR_CREATEDIBSECTION 0x00002000
#define LR_SHARED 0x00008000

// Device contexts and objects.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// Returns the object that was selected before, of the same type. Callers keep it and select it
// back before they delete their own object or the DC.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
DWORD GetObjectType(HGDIOBJ object);
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);
int GetDeviceCaps(HDC dc, int index);

// Pens and brushes.
HPEN CreatePen(int style, int width, COLORREF colour);
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD stylecount, const DWORD* styles);
HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);

// Fonts and text.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeout, DWORD charset, DWORD outprecision, DWORD clipprecision, DWORD quality,
                  DWORD pitchandfamily, LPCSTR face);
HFONT CreateFontIndirectA(const LOGFONTA* font);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
// length counts the bytes to draw, so the text needs no terminating zero.
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length);
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, LPSIZE size);
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);

// Shapes.
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
// Starts at the current position and moves it to the end point; the end point itself is not drawn.
BOOL LineTo(HDC dc, int x, int y);
BOOL GetCurrentPositionEx(HDC dc, LPPOINT position);
BOOL Polyline(HDC dc, const POINT* points, int count);
// One start point and three more for each curve: 4 points make one curve, 7 make two.
BOOL PolyBezier(HDC dc, const POINT* points, DWORD count);
BOOL Polygon(HDC dc, const POINT* points, int count);
// right and bottom are exclusive: 0, 0, 10, 10 covers pixels 0 to 9 both ways. The current pen
// draws the outline and the current brush fills it.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC dc, int x, int y);

// Copies.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourcex, int sourcey, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourcex, int sourcey, int sourcewidth,
                int sourceheight, DWORD rop);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);

// Regions.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillmode);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// dest must be an existing region, whose old contents are replaced; it may also be one of the
// sources.
int CombineRgn(HRGN dest, HRGN source1, HRGN source2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
int GetRgnBox(HRGN region, LPRECT rect);
BOOL EqualRgn(HRGN region1, HRGN region2);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);

// Bitmaps from the program's resources, or from a BMP file with LR_LOADFROMFILE; an 8-bit
// image stays 8-bit (a quarter of the memory; copies read it, nothing draws into it). Without
// an instance and file, the system's shared images: the stock cursors (IMAGE_CURSOR, IDC_*),
// icons (IMAGE_ICON, IDI_*) and the bitmaps OBM_*, the same handle at every call, never deleted.
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags);
// These names are numbers carried in a pointer, so they must not be read as strings.
#define OBM_LFARROW MAKEINTRESOURCEA(32750)
#define OBM_RGARROW MAKEINTRESOURCEA(32751)
#define OBM_DNARROW MAKEINTRESOURCEA(32752)
#define OBM_UPARROW MAKEINTRESOURCEA(32753)
#define OBM_CLOSE MAKEINTRESOURCEA(32754)
#define OBM_CHECK MAKEINTRESOURCEA(32760)
