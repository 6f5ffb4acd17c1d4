// The drawing layer's GDI calls: forwarding to the platform, and the optional record of them.
#include "draw/gdicalls.h"

#include <cstdio>
#include <cstring>

namespace {

// Wrappers pass drawing calls on to the platform and, while this pointer is set, describe them as
// text lines in the recorder it points to. Calls whose line shows a result, such as a new handle
// or a displaced object, run first and are recorded afterwards; the others are recorded before
// they run. Handles become short names through the recorder's own table, which the creating
// wrappers fill by namenew and the rest read by nameof. Recorders form a chain through outer, so
// the newest gets the lines and its destruction brings the one before back.
GdiRecorder* active = nullptr;

// The order must match the numbers kindindex returns, which also index the recorder's six
// counters.
const char* const kindnames[6] = {"pen", "brush", "font", "bitmap", "dc", "region"};

// Plain and extended pens share one kind, as do ordinary and memory device contexts, so each pair
// is numbered in one series. A null handle or any other type gives -1, which callers must test
// before indexing.
int kindindex(HGDIOBJ object) {
  switch (::GetObjectType(object)) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return 0;
    case OBJ_BRUSH: return 1;
    case OBJ_FONT: return 2;
    case OBJ_BITMAP: return 3;
    case OBJ_DC:
    case OBJ_MEMDC: return 4;
    case OBJ_REGION: return 5;
    default: return -1;
  }
}

std::string hex(COLORREF c) {
  char text[16];
  // Zeros pad to six digits, so green reads 0x00FF00. Even a full 32-bit value fits the buffer.
  std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(c));
  return text;
}

// Reads by length, not up to a terminator, as TextOutA does. Quotes, backslashes and bytes outside
// printable ASCII become hex escapes, which keeps a line unambiguous: the byte 0xAE is written as
// \xAE.
std::string quoted(const char* text, int length) {
  std::string out = "\"";
  for (int i = 0; text && i < length; ++i) {
    // Without the unsigned step a byte above 127 could be negative and print as a long run of F
    // digits.
    unsigned char ch = static_cast<unsigned char>(text[i]);
    if (ch >= 32 && ch < 127 && ch != '"' && ch != '\\') {
      out += static_cast<char>(ch);
    } else {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\x%02X", ch);
      out += esc;
    }
  }
  return out + "\"";
}

std::string ints(std::initializer_list<long> values) {
  std::string out;
  for (long v : values) {
    // An empty string marks the first value, which works because a written number is never empty.
    if (!out.empty()) out += ',';
    out += std::to_string(v);
  }
  return out;
}

// Gives pairs such as "1,2 3,4"; a null array or a count of zero gives an empty string.
std::string points(const POINT* p, long count) {
  std::string out;
  for (long i = 0; p && i < count; ++i) {
    if (i) out += ' ';
    out += std::to_string(p[i].x) + "," + std::to_string(p[i].y);
  }
  return out;
}

void record(const std::string& line) {
  // The wrappers test active themselves as well, so that no text is built when nobody records.
  if (active) active->lines.push_back(line);
}

std::string named(HGDIOBJ object) { return active ? active->nameof(object) : std::string(); }

}  // namespace

// outer takes the old pointer before the body overwrites it. Recorders must go in the reverse
// order of their making for the chain to hold.
GdiRecorder::GdiRecorder() : outer(active) { active = this; }

GdiRecorder::~GdiRecorder() {
  // Only the recorder in charge hands back; one that has been superseded leaves the newer one
  // recording.
  if (active == this) active = outer;
}

// A name matches only when the bracket follows directly, so "Poly" does not pick up "Polygon(".
// The break adds a line once even if a name is given twice, and the recorded order is kept.
std::vector<std::string> GdiRecorder::only(std::initializer_list<const char*> wanted) const {
  std::vector<std::string> out;
  for (const std::string& line : lines)
    for (const char* name : wanted)
      if (line.compare(0, std::strlen(name), name) == 0 && line.size() > std::strlen(name) &&
          line[std::strlen(name)] == '(') {
        out.push_back(line);
        break;
      }
  return out;
}

std::string GdiRecorder::nameof(HGDIOBJ object) const {
  // Null is dealt with first, so a stock index that yields no object cannot match it below.
  if (!object) return "0";
  // Entries stay after an object is deleted, so a later mention of its handle still gets the same
  // name.
  for (const Named& n : names)
    if (n.object == object) return n.name;
  // Stock objects are known by comparing handles, which makes NULL_BRUSH "stock5". Anything else
  // gets its kind and a question mark, with no number used up.
  for (int i = 0; i <= DEFAULT_GUI_FONT; ++i)
    if (::GetStockObject(i) == object) return "stock" + std::to_string(i);
  int kind = kindindex(object);
  return kind < 0 ? std::string("?") : std::string(kindnames[kind]) + "?";
}

std::string GdiRecorder::namenew(HGDIOBJ object) {
  int kind = kindindex(object);
  // A failed creation has a null handle, so its line ends in "=0" and the next object of that kind
  // still gets the next number.
  if (!object || kind < 0) return nameof(object);
  // Counters start at 0 and rise first, so numbering begins at 1. clear() empties only the lines,
  // so the numbers run on after it.
  names.push_back(Named{object, std::string(kindnames[kind]) + std::to_string(++counts[kind])});
  return names.back().name;
}

namespace gdi {

HDC CreateCompatibleDC(HDC dc) {
  HDC made = ::CreateCompatibleDC(dc);
  if (active) record("CreateCompatibleDC()=" + active->namenew(made));
  return made;
}

BOOL DeleteDC(HDC dc) {
  // Recorded before the deletion because an unnumbered handle is named by asking the platform for
  // its type, which needs the object to exist still.
  if (active) record("DeleteDC(" + named(dc) + ")");
  return ::DeleteDC(dc);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  HBITMAP made = ::CreateCompatibleBitmap(dc, width, height);
  if (active) record("CreateCompatibleBitmap(" + ints({width, height}) + ")=" + active->namenew(made));
  return made;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  // The call comes first because the line ends with the object it displaced, known only from its
  // result.
  HGDIOBJ displaced = ::SelectObject(dc, object);
  if (active) record("SelectObject(" + named(object) + ")=" + named(displaced));
  return displaced;
}

BOOL DeleteObject(HGDIOBJ object) {
  // The name is looked up while the object still exists, as in DeleteDC.
  if (active) record("DeleteObject(" + named(object) + ")");
  return ::DeleteObject(object);
}

HGDIOBJ GetStockObject(int index) { return ::GetStockObject(index); }

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) { return ::GetObjectA(object, size, buffer); }

int GetDeviceCaps(HDC dc, int index) {
  int value = ::GetDeviceCaps(dc, index);
  if (active) record("GetDeviceCaps(" + ints({index}) + ")=" + std::to_string(value));
  return value;
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD stylecount, const DWORD* styles) {
  HPEN made = ::ExtCreatePen(style, width, brush, stylecount, styles);
  // Only style, width and colour are written; a dash array is not, and a null brush reads as
  // colour 0x000000.
  if (active)
    record("ExtCreatePen(" + ints({long(style), long(width)}) + "," + hex(brush ? brush->lbColor : 0) +
           ")=" + active->namenew(made));
  return made;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  HBRUSH made = ::CreateSolidBrush(colour);
  if (active) record("CreateSolidBrush(" + hex(colour) + ")=" + active->namenew(made));
  return made;
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeout, DWORD charset, DWORD outprecision, DWORD clipprecision, DWORD quality,
                  DWORD pitchandfamily, LPCSTR face) {
  HFONT made = ::CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeout, charset,
                             outprecision, clipprecision, quality, pitchandfamily, face);
  // The line stops at italic and the face. Fonts that differ only in underline, strikeout,
  // character set, precision, quality or pitch give equal arguments.
  if (active)
    record("CreateFontA(" + ints({height, width, escapement, orientation, weight, long(italic)}) + "," +
           quoted(face, face ? int(std::strlen(face)) : 0) + ")=" + active->namenew(made));
  return made;
}

UINT SetTextAlign(HDC dc, UINT align) {
  // The previous alignment goes only to the caller; the colour and mode setters below treat their
  // old values the same way.
  if (active) record("SetTextAlign(" + ints({long(align)}) + ")");
  return ::SetTextAlign(dc, align);
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
  if (active) record("SetTextColor(" + hex(colour) + ")");
  return ::SetTextColor(dc, colour);
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
  if (active) record("SetBkColor(" + hex(colour) + ")");
  return ::SetBkColor(dc, colour);
}

int SetBkMode(HDC dc, int mode) {
  if (active) record("SetBkMode(" + ints({mode}) + ")");
  return ::SetBkMode(dc, mode);
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
  if (active) record("TextOutA(" + ints({x, y}) + "," + quoted(text, length) + ")");
  return ::TextOutA(dc, x, y, text, length);
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
  if (active) record("MoveToEx(" + ints({x, y}) + ")");
  return ::MoveToEx(dc, x, y, previous);
}

BOOL LineTo(HDC dc, int x, int y) {
  if (active) record("LineTo(" + ints({x, y}) + ")");
  return ::LineTo(dc, x, y);
}

BOOL Polygon(HDC dc, const POINT* p, int count) {
  if (active) record("Polygon(" + points(p, count) + ")");
  return ::Polygon(dc, p, count);
}

BOOL Polyline(HDC dc, const POINT* p, int count) {
  if (active) record("Polyline(" + points(p, count) + ")");
  return ::Polyline(dc, p, count);
}

BOOL PolyBezier(HDC dc, const POINT* p, DWORD count) {
  // The count is cast because points takes a signed long, while this call alone among the point
  // shapes has an unsigned count.
  if (active) record("PolyBezier(" + points(p, long(count)) + ")");
  return ::PolyBezier(dc, p, count);
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  if (active) record("Rectangle(" + ints({left, top, right, bottom}) + ")");
  return ::Rectangle(dc, left, top, right, bottom);
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  if (active) record("Ellipse(" + ints({left, top, right, bottom}) + ")");
  return ::Ellipse(dc, left, top, right, bottom);
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
  if (active) record("RoundRect(" + ints({left, top, right, bottom, width, height}) + ")");
  return ::RoundRect(dc, left, top, right, bottom, width, height);
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourcex, int sourcey, DWORD rop) {
  // Both contexts are named here, unlike in the shape calls, since a copy makes sense only with
  // its source and target. The raster operation is left out, so copies differing only in it look
  // alike.
  if (active)
    record("BitBlt(" + named(dest) + "," + ints({x, y, width, height}) + "," + named(source) + "," +
           ints({sourcex, sourcey}) + ")");
  return ::BitBlt(dest, x, y, width, height, source, sourcex, sourcey, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourcex, int sourcey, int sourcewidth,
                int sourceheight, DWORD rop) {
  if (active)
    record("StretchBlt(" + named(dest) + "," + ints({x, y, width, height}) + "," + named(source) + "," +
           ints({sourcex, sourcey, sourcewidth, sourceheight}) + ")");
  return ::StretchBlt(dest, x, y, width, height, source, sourcex, sourcey, sourcewidth, sourceheight, rop);
}

int SetStretchBltMode(HDC dc, int mode) {
  if (active) record("SetStretchBltMode(" + ints({mode}) + ")");
  return ::SetStretchBltMode(dc, mode);
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  HRGN made = ::CreateRectRgn(left, top, right, bottom);
  if (active) record("CreateRectRgn(" + ints({left, top, right, bottom}) + ")=" + active->namenew(made));
  return made;
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  HRGN made = ::CreateEllipticRgn(left, top, right, bottom);
  if (active) record("CreateEllipticRgn(" + ints({left, top, right, bottom}) + ")=" + active->namenew(made));
  return made;
}

HRGN CreatePolygonRgn(const POINT* p, int count, int fillmode) {
  HRGN made = ::CreatePolygonRgn(p, count, fillmode);
  // The fill mode is kept in the line because it decides which parts of a self-crossing outline
  // belong to the region.
  if (active) record("CreatePolygonRgn(" + points(p, count) + "," + ints({fillmode}) + ")=" + active->namenew(made));
  return made;
}

int CombineRgn(HRGN dest, HRGN source1, HRGN source2, int mode) {
  // The target is named like the sources, since it must be an existing region that receives the
  // result. The returned region type is not recorded.
  if (active)
    record("CombineRgn(" + named(dest) + "," + named(source1) + "," + named(source2) + "," + ints({mode}) + ")");
  return ::CombineRgn(dest, source1, source2, mode);
}

int OffsetRgn(HRGN region, int dx, int dy) {
  // The region moves in place and keeps its handle, so its name stays the same in later lines.
  if (active) record("OffsetRgn(" + named(region) + "," + ints({dx, dy}) + ")");
  return ::OffsetRgn(region, dx, dy);
}

}  // namespace gdi
