// DrawContext text output through the shared font holder, in pixels or millimetres.
#include <cmath>

#include "draw/drawcontext.h"
#include "draw/gdiholders.h"

namespace {

// A font of the face for one sign, height h and width h / 3, then the sign centred on (x, y)
// truncated to whole millimetres, then the previously selected font back.
void drawsign(DrawContext& c, float xmm, float ymm, int16_t height, const char* sign) {
  fontholder.makefont(height, static_cast<int16_t>(height / 3), 0, 0, 0, "Times New Roman");
  fontholder.selectfont(c.dc);
  c.drawtextmm(std::trunc(xmm), std::trunc(ymm), sign, 1);
  fontholder.restoreprevious();
}

// The alignment, then the text with its top at the device point (the holder's text offset is
// for the painters' textoutcentred, not for these).
void writetext(int x, int y, const char* text, int16_t centred) {
  fontholder.setcentred(centred);
  fontholder.textout(x, y, text);
}

}  // namespace

void DrawContext::drawtext(int16_t x, int16_t y, const char* text, int16_t centred) {
  writetext(devicex(x), devicey(y), text, centred);
}

void DrawContext::drawtextdevice(int16_t x, int16_t y, const char* text, int16_t centred) {
  writetext(x, y, text, centred);
}

void DrawContext::drawtextmm(float xmm, float ymm, const char* text, int16_t centred) {
  drawtext(mmtopixx(xmm), mmtopixy(ymm), text, centred);
}

void DrawContext::drawregisteredsign(float xmm, float ymm, float sizemm) {
  drawsign(*this, xmm, ymm, mmtopixx(2 * sizemm), "\xAE");
}

void DrawContext::drawcircledmark(float x, float y, float size) {
  drawcirclemm(x, y, size / 2);
  drawsign(*this, x, y, mmtopixx(size), "R");
}
