// DrawContext, the drawing target over a device context: resolution, page sizes in pixels and
// millimetres, zoom, centre, origin, and the primitives that draw on it.
//
// Coordinates: a context point (x, y) in pixels, y up, lands on the device point
// (originx + x, originy - y), the sum taken in 32 bits with the origin read as signed 16-bit.
// Millimetres become pixels as dpi x mm x pgzoom / 25.4, truncated toward zero and cut to 16
// bits; a NaN, an infinity or a value beyond the 32-bit range gives 0 instead of undefined
// behaviour, and a zero resolution or zoom gives 0 both ways (pixels to millimetres too).
// Pens, brushes and fonts go through the shared holders (draw/gdiholders.h), never owned here.
// The context does not own its device context.
#pragma once

#include <cstdint>
#include <string>

#include "lib/heapstring.h"
#include "lib/shortrect.h"
#include "platform/winapi.h"

class BitmapHolder;

class DrawContext {
public:
  HDC dc;                     // drawn on; null after reset
  float pgzoom;               // zoom of the millimetre conversions; 1.0 after reset
  HeapString name;            // device name; "" after reset
  LOGBRUSH penbrush;          // the last pen made: solid, its colour, hatch 0
  HeapString originstack;     // saved origins, newest first: "x,y," each
  int16_t dpix, dpiy;         // pixels per inch; 300 x 300 after reset
  uint16_t centrex, centrey;  // centre of the usable area, device pixels
  int16_t originx, originy;   // device pixel of the drawing origin
  int16_t spare;
  uint8_t bound;        // a device name was given
  uint8_t bottombased;  // the device name holds "pdfcreator": the centre sits low on the page
  int16_t pagew, pageh, pagewmm, pagehmm;
  int16_t printw, printh, printwmm, printhmm;
  int16_t usablew, usableh, usablewmm, usablehmm;

  DrawContext();
  ~DrawContext();
  DrawContext(const DrawContext&) = delete;
  DrawContext& operator=(const DrawContext&) = delete;

  // ---- Geometry
  void freemembers();  // reset, then frees both strings (the context stays usable)
  void reset();        // null dc, 300 dpi, sizes 0, centre and origin (0, 0), zoom 1, no name
  void setdpi(int16_t x, int16_t y);
  void setpgzoom(float zoom);
  float getpgzoom() const { return pgzoom; }
  HDC getpagedc() const { return dc; }
  void setpagedc(HDC devicecontext) { dc = devicecontext; }
  void setpagesize(int16_t width, int16_t height);
  void setprintarea(int16_t width, int16_t height);  // printable and usable, at most the page
  void computecentre();
  void setdevicename(const char* devicename);
  void pushorigin();
  void poporigin();  // an empty stack gives (0, 0)
  void setoriginmm(float xmm, float ymm);
  void originxleft();
  void originxright();
  void originxmiddle();
  void copyfrom(const DrawContext& source);  // all but origin, origin stack and penbrush
  int16_t mmtopixx(float mm) const;
  int16_t mmtopixy(float mm) const;
  float pixtommx(int16_t px) const;
  float pixtommy(int16_t px) const;
  void recomputemm();                      // nothing unless both resolutions are positive
  int16_t dotstopix(int16_t units) const;  // units of 1/600 inch, dpix for both axes

  // ---- Geometry, not called by the game
  void setutilemm(int16_t widthmm, int16_t heightmm, int16_t centre);
  void copydevice(const DrawContext& source);
  int16_t pixtommposx(int16_t x) const;
  int16_t pixtommposy(int16_t y) const;
  const char* getname(HeapString& out) const;
  const char* describe(HeapString& out) const;  // "(name:zoom)"
  void setspare(int16_t value) { spare = value; }

  // ---- Pens, brushes and pixel shapes
  void setpen(int16_t width, COLORREF colour);
  void setpenmm(float widthmm, COLORREF colour);
  void setbrush(COLORREF colour);
  void sethollowbrush();
  void drawline(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  // n points (x, y up) offset by (dx, dy); n <= 0 or no points draws nothing.
  void drawpolygon(int16_t dx, int16_t dy, const POINT* points, int16_t n);
  void drawellipse(int16_t x, int16_t y, int16_t rx, int16_t ry);
  void drawcircle(int16_t x, int16_t y, int16_t r);
  void rotatepoints(int16_t angle, POINT* points, int16_t n);
  void drawrotatedrect(int16_t x, int16_t y, int16_t angle, int16_t w, int16_t h);
  void drawhex(int16_t x, int16_t y, int16_t angle, int16_t radius);

  // ---- Pixel shapes, not called by the game
  void setpenstyle(int style, COLORREF colour);
  void setbrushorhollow(COLORREF colour);  // nofill gives the hollow brush
  void drawpolyline(const POINT* points, int16_t n);
  void drawroundrect(int16_t x, int16_t y, int16_t w, int16_t h, int16_t corner);
  void drawsegment(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void drawrotatedsegment(int16_t x, int16_t y, int16_t angle, int16_t length, int16_t centred);
  void drawlinegrid(int16_t x, int16_t y, int16_t columns, int16_t rows, int16_t cellw, int16_t cellh, int16_t centred);
  void drawhextriangle(int16_t x, int16_t y, int16_t upward, int16_t angle, int16_t radius);
  // The trace texts "xy=x,y" of the points, one after the other (they go nowhere in the game).
  std::string tracepoints(const POINT* points, int16_t n) const;

  // ---- Text: the alignment of the shared font holder from the flag (TA_CENTER | TA_TOP or
  // TA_LEFT | TA_TOP), then its font and colours at the device point (the text's top there),
  // written on the device context where its font was last selected.
  void drawtext(int16_t x, int16_t y, const char* text, int16_t centred);
  void drawtextmm(float xmm, float ymm, const char* text, int16_t centred);
  void drawregisteredsign(float xmm, float ymm, float sizemm);

  // ---- Millimetre shapes and composite figures, not called by the game
  void drawtextdevice(int16_t x, int16_t y, const char* text, int16_t centred);
  void drawellipsemm(float x, float y, float rx, float ry);
  void drawcirclemm(float x, float y, float r);
  void drawlinemm(float x1, float y1, float x2, float y2);
  void drawroundrectmm(float x, float y, float w, float h, float corner);
  void drawrotatedsegmentmm(float x, float y, int16_t angle, float length, int16_t centred);
  void drawrotatedrectmm(float x, float y, int16_t angle, float w, float h);
  void drawlinegridmm(float x, float y, int16_t columns, int16_t rows, float cellw, float cellh, int16_t centred);
  void drawhexmm(float x, float y, int16_t angle, float radius);
  void drawcircledmark(float x, float y, float size);
  void drawdiscmm(float x, float y, float r, COLORREF outline, COLORREF fill);
  void drawarrow(int16_t kind, int16_t x, int16_t y, int16_t angle, int16_t length, int16_t width, int16_t headlength,
                 int16_t headwidth);
  void drawarrowmm(int16_t kind, float x, float y, int16_t angle, float length, float width, float headlength,
                   float headwidth);
  void drawrowtrapezoid(int16_t x, int16_t y, int16_t topwidth, int16_t step, int16_t rows, int16_t rowheight);
  void drawrowtrapezoidmm(float x, float y, float topwidth, float step, int16_t rows, float rowheight);
  void drawlogotype(int16_t x, int16_t y, int16_t ignored, int16_t height);
  void drawlogotypemm(float x, float y, int16_t ignored, float height);
  void drawbitmapmm(float x, float y, float w, float h, BitmapHolder& holder);
  void drawbarcodemm(float x, float y, float w, float h, const char* digits);
  void drawrectframemm(const ShortRect& rectmm);
  void drawpageframe(int16_t flag);

  // Device point of a context point.
  int devicex(int x) const { return int(originx) + x; }
  int devicey(int y) const { return int(originy) - y; }

private:
  void copydevicefields(const DrawContext& source);  // dc, name, resolution and centre
};

// The colour value that asks setbrushorhollow for no fill (outside the COLORREF range).
constexpr COLORREF nofill = 0x1F2F3F4;

// Truncation toward zero to an integer, then to 16 bits; NaN, infinities and values beyond
// the 32-bit range give 0.
int16_t cutpixels(long double v);

// Set while printing (never by the game): pixtommx and pixtommy leave the zoom out.
extern uint8_t printingflag;
// Set while drawdiscmm draws, so that printing keeps its colours (nothing reads it yet).
extern uint8_t keepcolours;
// Page format of the page frame (never set by the game; 0 counts as 1, A4 upright).
extern int16_t pageformat;
// The current drawing context, through which the painters draw (the back buffer).
extern DrawContext* currentcontext;

// Empty hook, called after a context's geometry changed.
void geometrychanged();
// "A4VT", "A4HZ", "A5VT", "A5HZ" for 1 to 4, "??" otherwise; returns out's text.
const char* pageformatname(HeapString& out, int16_t format);
// The trace texts of the figure library, built and given back ("DEBUT" for 1, "FIN" for 2).
std::string tracemarker(int16_t kind);
std::string tracemarkertext(int16_t kind, const char* a, const char* b);
