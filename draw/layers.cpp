// The off-screen layers: building, copying and freeing them.
#include "draw/layers.h"

#include "draw/gdicalls.h"
#include "draw/gdiholders.h"
#include "lib/startup.h"

// Builds three stacked bitmaps of the window's client size, the upper two as copies of the one
// below, with a flag beside each handle that says whether it exists. Building works upwards and
// makes a missing lower layer first; freeing a layer also frees those above it. All three share
// layerwidth and layerheight, so a size change must drop the whole stack.
HBITMAP backgroundbitmap = nullptr;
uint8_t backgroundflag = 0;
HBITMAP staticbitmap = nullptr;
uint8_t staticflag = 0;
HBITMAP workbitmap = nullptr;
uint8_t workflag = 0;
int32_t layerwidth = 0, layerheight = 0;
COLORREF layercolour = 0xFFFF00;

namespace {

RECT clientrect(HWND window) {
  RECT client{0, 0, 0, 0};
  GetClientRect(window, &client);
  return client;
}

// A bitmap of the layer size, or null when the size is empty or the bitmap cannot be made.
HBITMAP newlayer(HDC paintdc) {
  if (layerwidth <= 0 || layerheight <= 0) return nullptr;
  // Made from paintdc because a new memory context holds a monochrome bitmap, and a bitmap
  // compatible with that would lose the colours.
  return gdi::CreateCompatibleBitmap(paintdc, layerwidth, layerheight);
}

// One layer copied onto another of the same size through two temporary memory contexts.
void copylayer(HDC paintdc, HBITMAP from, HBITMAP to) {
  HDC source = gdi::CreateCompatibleDC(paintdc);
  HDC target = gdi::CreateCompatibleDC(paintdc);
  gdi::SelectObject(source, from);
  gdi::SelectObject(target, to);
  BOOL copied = gdi::BitBlt(target, 0, 0, layerwidth, layerheight, source, 0, 0, SRCCOPY);
  tracetext(copied ? "ret=1" : "ret=0");
  // A bitmap can be selected into one context at a time, so both contexts go before the layers are
  // used again.
  gdi::DeleteDC(source);
  gdi::DeleteDC(target);
}

}  // namespace

void freeworklayer() {
  if (!workflag) return;
  gdi::DeleteObject(workbitmap);
  workbitmap = nullptr;
  workflag = 0;
}

void freestaticlayer() {
  if (!staticflag) return;
  gdi::DeleteObject(staticbitmap);
  staticbitmap = nullptr;
  staticflag = 0;
  freeworklayer();
}

void freebackgroundlayer() {
  if (!backgroundflag) return;
  gdi::DeleteObject(backgroundbitmap);
  backgroundbitmap = nullptr;
  backgroundflag = 0;
  freeworklayer();
  freestaticlayer();
}

void buildbackgroundlayer(HWND window, HDC paintdc) {
  const RECT client = clientrect(window);
  layerwidth = client.right - client.left;
  layerheight = client.bottom - client.top;
  freebackgroundlayer();
  backgroundbitmap = newlayer(paintdc);
  if (!backgroundbitmap) return;
  backgroundflag = 1;
  HDC memory = gdi::CreateCompatibleDC(paintdc);
  gdi::SelectObject(memory, backgroundbitmap);
  // The memory context's default pen (1 px black) frames the fill.
  brushholder.setselectbrush(memory, gdi::CreateSolidBrush(layercolour));
  // Rectangle leaves out the right and bottom edges: for a client area of 800 x 600 the frame's
  // last column is 799 and its last row 599, inside the bitmap.
  gdi::Rectangle(memory, client.left, client.top, client.right, client.bottom);
  gdi::DeleteDC(memory);
}

int checklayersize(HWND window, HDC paintdc) {
  const RECT client = clientrect(window);
  int changed = 0;
  if (client.right - client.left != layerwidth || client.bottom - client.top != layerheight) {
    layerwidth = client.right - client.left;
    layerheight = client.bottom - client.top;
    freebackgroundlayer();
    changed = 1;
  }
  // Also tries again when the size is unchanged but the last build failed.
  if (!backgroundflag) buildbackgroundlayer(window, paintdc);
  return changed;
}

void buildstaticlayer(HWND window, HDC paintdc) {
  if (!backgroundflag) buildbackgroundlayer(window, paintdc);
  freestaticlayer();
  if (!backgroundflag) return;
  staticbitmap = newlayer(paintdc);
  if (!staticbitmap) return;
  staticflag = 1;
  copylayer(paintdc, backgroundbitmap, staticbitmap);
}

void buildworklayer(HWND window, HDC paintdc) {
  freeworklayer();
  if (!backgroundflag) buildbackgroundlayer(window, paintdc);
  // An existing static layer is kept because it holds what the caller drew on it; buildstaticlayer
  // would replace it with a bare copy of the background.
  if (!staticflag) buildstaticlayer(window, paintdc);
  if (!staticflag) return;
  workbitmap = newlayer(paintdc);
  if (!workbitmap) return;
  workflag = 1;
  copylayer(paintdc, staticbitmap, workbitmap);
}
