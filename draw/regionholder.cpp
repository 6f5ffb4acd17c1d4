// The region builder of the window shapes.
#include "draw/regionholder.h"

#include "draw/gdicalls.h"

// Grows a window shape in one GDI region, piece by piece. The rectangle, ellipse and polygon
// adders make a temporary region and pass it to addshape, which merges it through combinewith and
// deletes it; addregion and intersectregion call combinewith directly, since the other holder
// keeps its own region. The owned flag, not the handle's value, tells whether there is a region to
// delete.
RegionHolder windowregion;
RegionHolder boardregion;

RegionHolder::RegionHolder(HWND window) {
  createregion();
  if (window) setclientoffset(window);
}

void RegionHolder::createregion() {
  freeregion();
  region = gdi::CreateRectRgn(0, 0, 0, 0);
  owned = 1;
}

// The handle keeps its old value after the delete; owned going to 0 is what makes a second call do
// nothing.
void RegionHolder::freeregion() {
  if (!owned) return;
  gdi::DeleteObject(region);
  owned = 0;
}

void RegionHolder::ensureregion() {
  if (owned) return;
  region = gdi::CreateRectRgn(0, 0, 0, 0);
  owned = 1;
}

void RegionHolder::resetregion() {
  freeregion();
  ensureregion();
}

// Both points are in screen coordinates: a window at (100, 100) whose client area starts at (108,
// 132) gives dx 8 and dy 32.
void RegionHolder::setclientoffset(HWND window) {
  POINT origin{0, 0};
  RECT frame{0, 0, 0, 0};
  ClientToScreen(window, &origin);
  GetWindowRect(window, &frame);
  dx = static_cast<int16_t>(origin.x - frame.left);
  dy = static_cast<uint16_t>(origin.y - frame.top);
}

// Through a copy, so that `region` stays the target whatever the other region is.
void RegionHolder::combinewith(HRGN other, int mode) {
  HRGN copy = gdi::CreateRectRgn(0, 0, 0, 0);
  gdi::CombineRgn(copy, region, nullptr, RGN_COPY);
  gdi::CombineRgn(region, copy, other, mode);
  gdi::DeleteObject(copy);
}

void RegionHolder::addshape(HRGN shape) {
  if (!shape) return;
  combinewith(shape, RGN_OR);
  gdi::DeleteObject(shape);
}

void RegionHolder::addrect(int16_t x, int16_t y, int16_t w, int16_t h) {
  addshape(gdi::CreateRectRgn(x, y, x + w, y + h));
}

void RegionHolder::addcentredrect(int16_t cx, int16_t cy, int16_t w, int16_t h) {
  // Halves truncate, so w = 7 around cx = 10 runs from 7 to 13, 6 wide.
  addshape(gdi::CreateRectRgn(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2));
}

void RegionHolder::addellipse(int16_t cx, int16_t cy, int16_t w, int16_t h) {
  addshape(gdi::CreateEllipticRgn(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2));
}

void RegionHolder::addpolygon(const POINT* points, int16_t count) {
  if (!points || count <= 0) return;
  addshape(gdi::CreatePolygonRgn(points, count, ALTERNATE));
}

void RegionHolder::addregion(const RegionHolder& other) { combinewith(other.region, RGN_OR); }

void RegionHolder::intersectregion(const RegionHolder& other) { combinewith(other.region, RGN_AND); }

void RegionHolder::addregionhandle(HRGN handle) {
  combinewith(handle, RGN_OR);
  gdi::DeleteObject(handle);
}

void RegionHolder::offsetregion(int16_t x, int16_t y) { gdi::OffsetRgn(region, x, y); }
