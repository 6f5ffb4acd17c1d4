// DrawContext geometry: resolution, page sizes, millimetre conversions, centre and origin stack.
#include "draw/drawcontext.h"

#include <cmath>

#include "lib/commatext.h"
#include "lib/numtext.h"
#include "lib/textbuf.h"

// Does the measuring for a drawing context and draws nothing itself. The size and resolution
// setters store pixels and then call recomputemm, which clips the areas to the page and renews
// their millimetre copies. The conversions read resolution and zoom at each call, so a new zoom
// takes effect at once without touching stored sizes. Origins are placed relative to the centre or
// the usable width, and can be saved and restored as text.
uint8_t printingflag = 0;
int16_t pageformat = 0;
DrawContext* currentcontext = nullptr;

namespace {

// 25.4 as the single-precision constant of the millimetre-to-pixel conversion.
constexpr float inchmm = 25.4f;

// Truncates instead of rounding: 2480 pixels at 300 dpi are 209.97 mm and give 209. The caller
// must rule out a zero dpi.
int16_t mmof(int16_t px, int16_t dpi) { return cutpixels(static_cast<double>(px) * 25.4 / dpi); }

}  // namespace

int16_t cutpixels(long double v) {
  if (!std::isfinite(v)) return 0;
  long double t = std::trunc(v);
  // Checked before the cast, since converting an out-of-range floating value to an integer is
  // undefined. Values that pass may still wrap at 16 bits: 70000 becomes 4464.
  if (t < -2147483648.0L || t > 2147483647.0L) return 0;
  return static_cast<int16_t>(static_cast<int32_t>(t));
}

void geometrychanged() {}

// ---- Construction and reset

DrawContext::DrawContext()
    : dc(nullptr),
      pgzoom(0),
      penbrush{BS_SOLID, 0, 0},
      dpix(0),
      dpiy(0),
      centrex(0),
      centrey(0),
      originx(0),
      originy(0),
      spare(0),
      bound(0),
      bottombased(0),
      pagew(0),
      pageh(0),
      pagewmm(0),
      pagehmm(0),
      printw(0),
      printh(0),
      printwmm(0),
      printhmm(0),
      usablew(0),
      usableh(0),
      usablewmm(0),
      usablehmm(0) {
  // The zeros above are needed first, because reset calls setdpi, whose recomputemm already
  // compares the page, print and usable sizes.
  reset();
}

DrawContext::~DrawContext() { freemembers(); }

void DrawContext::freemembers() {
  reset();
  name.clear();
  originstack.clear();
}

// Leaves originstack and penbrush alone; freemembers is what empties the stack.
void DrawContext::reset() {
  dc = nullptr;
  centrex = centrey = 0;
  originx = originy = 0;
  setdpi(300, 300);
  setpagesize(0, 0);
  setprintarea(0, 0);
  pgzoom = 1.0f;
  bound = bottombased = 0;
  spare = 0;
  name.clear();
}

// ---- Resolution and sizes

void DrawContext::setdpi(int16_t x, int16_t y) {
  dpix = x;
  dpiy = y;
  recomputemm();
}

void DrawContext::setpgzoom(float zoom) { pgzoom = zoom; }

void DrawContext::setpagesize(int16_t width, int16_t height) {
  pagew = width;
  pageh = height;
  recomputemm();
}

// Set the page size first: the areas are clipped to it, so a page of 0 turns any print area into
// 0.
void DrawContext::setprintarea(int16_t width, int16_t height) {
  printw = usablew = width;
  printh = usableh = height;
  recomputemm();
}

void DrawContext::recomputemm() {
  // Returns before the clipping as well, so the areas and the millimetre values then stay as they
  // were.
  if (dpix <= 0 || dpiy <= 0) return;
  // Clipping overwrites the stored size, so enlarging the page later does not bring the former
  // area back.
  if (printw > pagew) printw = pagew;
  if (usablew > pagew) usablew = pagew;
  if (printh > pageh) printh = pageh;
  if (usableh > pageh) usableh = pageh;
  printwmm = mmof(printw, dpix);
  printhmm = mmof(printh, dpiy);
  pagewmm = mmof(pagew, dpix);
  pagehmm = mmof(pageh, dpiy);
  usablewmm = mmof(usablew, dpix);
  usablehmm = mmof(usableh, dpiy);
}

void DrawContext::computecentre() {
  centrex = static_cast<uint16_t>(usablew / 2);
  // With a page height of 3508 and a usable height of 3000, the bottom-based centre is 3508 - 1500
  // = 2008 instead of 1500.
  centrey = static_cast<uint16_t>(bottombased ? pageh - usableh / 2 : usableh / 2);
}

void DrawContext::setdevicename(const char* devicename) {
  name.set(devicename);
  bound = 1;
  if (containsnocase(name.text, "pdfcreator")) {
    bottombased = 1;
    // Uses the page and usable sizes as they stand, so these should be set before the name.
    computecentre();
  }
}

void DrawContext::copydevicefields(const DrawContext& source) {
  dc = source.dc;
  name.set(source.name.text);
  dpix = source.dpix;
  centrex = source.centrex;
  dpiy = source.dpiy;
  centrey = source.centrey;
}

void DrawContext::copyfrom(const DrawContext& source) {
  copydevicefields(source);
  bound = source.bound;
  bottombased = source.bottombased;
  // The page goes before the print area, which would otherwise be clipped to the old page.
  setpagesize(source.pagew, source.pageh);
  setprintarea(source.printw, source.printh);
  // Copied after setprintarea, which makes the usable area equal to the printable one.
  usablew = source.usablew;
  usableh = source.usableh;
  usablewmm = source.usablewmm;
  usablehmm = source.usablehmm;
  pgzoom = source.pgzoom;
}

// ---- Conversions

int16_t DrawContext::mmtopixx(float mm) const {
  // At 300 dpi and zoom 1, 10 mm are 118.11 pixels and give 118.
  return cutpixels(static_cast<long double>(dpix) * mm * pgzoom / static_cast<long double>(inchmm));
}

int16_t DrawContext::mmtopixy(float mm) const {
  return cutpixels(static_cast<long double>(dpiy) * mm * pgzoom / static_cast<long double>(inchmm));
}

namespace {

// A zero resolution or zoom would divide by zero: such a context measures nothing.
float pixtomm(int16_t px, int16_t dpi, float zoom) {
  // 118 pixels at 300 dpi and zoom 2 measure about 5 mm on screen, but about 10 mm while printing.
  double divisor = printingflag ? static_cast<double>(dpi) : static_cast<double>(dpi) * zoom;
  if (divisor == 0 || !std::isfinite(divisor)) return 0.0f;
  float mm = static_cast<float>(px * 25.4 / divisor);
  return std::isfinite(mm) ? mm : 0.0f;
}

}  // namespace

float DrawContext::pixtommx(int16_t px) const { return pixtomm(px, dpix, pgzoom); }

float DrawContext::pixtommy(int16_t px) const { return pixtomm(px, dpiy, pgzoom); }

int16_t DrawContext::dotstopix(int16_t units) const {
  float quotient = static_cast<float>(static_cast<double>(units) * dpix / 600.0);
  // The added half rounds positive values to the nearest pixel: 7 units at 300 dpi are 3.5 and
  // give 4.
  return cutpixels(static_cast<long double>(quotient) + 0.5L);
}

int16_t DrawContext::pixtommposx(int16_t x) const { return cutpixels(pixtommx(static_cast<int16_t>(x - centrex))); }

// Subtracted the other way round from x, so points above the centre come out positive.
int16_t DrawContext::pixtommposy(int16_t y) const { return cutpixels(pixtommy(static_cast<int16_t>(centrey - y))); }

// ---- Origin

void DrawContext::pushorigin() {
  HeapString entry;
  entry.set(inttotext(originx));
  entry.appendtwo(",", inttotext(originy));
  entry.append(",");
  // The new entry goes in front: saving (10, 20) over "5,6," gives "10,20,5,6,".
  originstack.settwo(entry.text, originstack.text);
}

void DrawContext::poporigin() {
  // x has to be taken before y, the order in which pushorigin wrote them.
  originx = static_cast<int16_t>(popint(originstack.text));
  originy = static_cast<int16_t>(popint(originstack.text));
}

void DrawContext::setoriginmm(float xmm, float ymm) {
  originx = static_cast<int16_t>(centrex + mmtopixx(xmm));
  originy = static_cast<int16_t>(centrey - mmtopixy(ymm));
}

void DrawContext::originxleft() { originx = 0; }

void DrawContext::originxright() { originx = usablew; }

void DrawContext::originxmiddle() { originx = static_cast<int16_t>(usablew / 2); }

// ---- Not called by the game

void DrawContext::setutilemm(int16_t widthmm, int16_t heightmm, int16_t centre) {
  usablewmm = widthmm;
  usablehmm = heightmm;
  // The zoom enters these pixel sizes, whereas recomputemm leaves it out when it goes back to
  // millimetres.
  usablew = mmtopixx(widthmm);
  usableh = mmtopixy(heightmm);
  if (centre) computecentre();
  geometrychanged();
}

void DrawContext::copydevice(const DrawContext& source) {
  copydevicefields(source);
  // The pixel sizes stay, but the copied resolution changes what they measure in millimetres.
  recomputemm();
}

const char* DrawContext::getname(HeapString& out) const { return out.set(name.text); }

const char* DrawContext::describe(HeapString& out) const {
  out.set("(");
  out.appendthree(name.text, ":", floattotext(pgzoom));
  return out.append(")");
}

const char* pageformatname(HeapString& out, int16_t format) {
  static const char* const names[] = {"A4VT", "A4HZ", "A5VT", "A5HZ"};
  return out.set(format >= 1 && format <= 4 ? names[format - 1] : "??");
}

std::string tracemarker(int16_t kind) { return kind == 1 ? "DEBUT" : kind == 2 ? "FIN" : ""; }

std::string tracemarkertext(int16_t kind, const char* a, const char* b) {
  // A null text counts as empty; building a std::string from null would be undefined.
  std::string text = std::string(a ? a : "") + (b ? b : "");
  tracemarker(kind);
  return text;
}
