// The nine rules pages of mode 6: a picture stretched to 800 x 600, lines of text over it, the page number.
//
// The current page is rulespage (draw/appstate.h); the page pictures are pagebitmaps
// (draw/loadedbitmap.h), bitmap resources 1 to 9, each loaded on its page's first display.
#pragma once

#include <cstdint>

inline constexpr int16_t firstrulespage = 1;
inline constexpr int16_t rulespagewidth = 800, rulespageheight = 600;
// The last page: 9, set again by every drawhelptexts.
extern int16_t lastrulespage;

// The bar's enable states, the current page, then the painting flag cleared (the pages run
// only the static painter, which sets it).
void drawcurrenthelppage();
// Page 1..9 on the back buffer made current (at 100 dpi, the origin in the page's middle):
// the page colour, the picture (loaded on the first display, tried again while it fails),
// the lines and the page number. The back buffer's resolution, centre and origin are put back
// afterwards. Any other page draws nothing.
void drawhelppage(int16_t page);
// The lines of page 1..9 on the current context; any other page draws nothing.
void drawhelptexts(int16_t page);
