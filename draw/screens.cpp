// The screen drawing contexts and their one-time device set-up.
#include "draw/screens.h"

#include "draw/appstate.h"
#include "draw/colours.h"
#include "draw/gdicalls.h"
#include "draw/windowgeometry.h"
#include "lib/descramble.h"

// Binds the screen context and the back buffer to the first paint's device context, then derives
// copycontext from the back buffer. setupscreens runs once until screensready is cleared, and
// reads clientwidth and clientheight, so getclientsize must have run before it. usescreenbuffer
// then makes the back buffer the one that getcurrentdc answers from.
DrawContext screencontext;
DrawContext backbuffer;
DrawContext copycontext;
DrawContext referencecontext;
DrawContext sparecontext;

uint8_t screensready = 0;
uint8_t screensdisabled = 0;
int16_t screendpix = 0, screendpiy = 0;

namespace {

// The back buffer's device name, stored scrambled.
const char* const backbuffername = "\x43\xD6\xEB\x6C\xFA\xDB";

// Empty hook: receives the paint device context and the screen's name before the set-up.
void screenhook(HDC, const char*) {}

}  // namespace

// The page and the print area both take the full pixel size of the device. Resolution and sizes
// are stored before the centre and the millimetre values are worked out; screendpix and screendpiy
// keep the last device's values.
void initdevctx(DrawContext& context, HDC devicecontext, const char* devicename) {
  context.setpagedc(devicecontext);
  const int16_t dpix = static_cast<int16_t>(gdi::GetDeviceCaps(devicecontext, LOGPIXELSX));
  const int16_t dpiy = static_cast<int16_t>(gdi::GetDeviceCaps(devicecontext, LOGPIXELSY));
  screendpix = dpix;
  screendpiy = dpiy;
  context.setdpi(dpix, dpiy);
  const int16_t w = static_cast<int16_t>(gdi::GetDeviceCaps(devicecontext, HORZRES));
  const int16_t h = static_cast<int16_t>(gdi::GetDeviceCaps(devicecontext, VERTRES));
  context.setpagesize(w, h);
  context.setprintarea(w, h);
  context.computecentre();
  context.recomputemm();
  context.setdevicename(devicename);
  geometrychanged();
}

void setupscreens(HDC paintdc) {
  if (screensdisabled || screensready) return;
  screensready = 1;
  layoutvalid = 0;
  screenhook(paintdc, "ecran");
  initdevctx(screencontext, paintdc, "ecran");
  initdevctx(backbuffer, paintdc, descramble(backbuffername));
  // initdevctx has just given the back buffer the whole screen's size; the client size replaces
  // it, and the centre has to be computed again to match.
  backbuffer.setpagesize(clientwidth, clientheight);
  backbuffer.setprintarea(clientwidth, clientheight);
  backbuffer.computecentre();
  geometrychanged();
  // The copy supplies the resolution for the quotients below; its page and print sizes are then
  // replaced by the reference's, scaled. At 96 dpi against a reference of 192 the factor would be
  // 0.5.
  copycontext.copyfrom(backbuffer);
  // Single-precision quotients; a zero reference resolution gives sizes 0, not infinities.
  const float h = static_cast<float>(copycontext.dpix) / static_cast<float>(referencecontext.dpix);
  const float v = static_cast<float>(copycontext.dpiy) / static_cast<float>(referencecontext.dpiy);
  copycontext.setpagesize(cutpixels(referencecontext.pagew * h), cutpixels(referencecontext.pageh * v));
  copycontext.setprintarea(cutpixels(h * referencecontext.printw), cutpixels(v * referencecontext.printh));
  geometrychanged();
  geometrychanged();
  geometrychanged();
}

void usescreenbuffer() {
  currentcontext = &backbuffer;
  backbuffer.setpgzoom(1.0f);
  // Read as a COLORREF (0x00BBGGRR) this is cyan: blue and green full, red 0.
  linkcolour = 0xFFFF00;
}

HDC getcurrentdc() { return currentcontext ? currentcontext->dc : nullptr; }
