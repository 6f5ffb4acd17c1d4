// The five global drawing contexts bound to the screen, and the current drawing context.
//
// On the first paint after the main window's creation the screen context and the back buffer
// take the paint device context, the screen's resolution and size; the back buffer is then
// sized to the client area so that its centre is the client area's middle. Later paints skip
// the set-up. The back buffer is the current drawing context (currentcontext of
// draw/drawcontext.h): its device context is switched between the paint device context and
// the memory device contexts of the layers.
#pragma once

#include <cstdint>

#include "draw/drawcontext.h"

extern DrawContext screencontext;     // "ecran": device set-up only
extern DrawContext backbuffer;        // the current drawing context
extern DrawContext copycontext;       // the back buffer scaled from the reference context
extern DrawContext referencecontext;  // never set up
extern DrawContext sparecontext;      // never used

extern uint8_t screensready;            // the set-up ran; cleared by the main window's creation
extern uint8_t screensdisabled;         // never set by the game
extern int16_t screendpix, screendpiy;  // written at every device set-up, never read

// Once per window: both contexts bound to the paint device context, the back buffer sized to
// clientwidth x clientheight (draw/windowgeometry.h), layoutvalid cleared.
void setupscreens(HDC paintdc);
void initdevctx(DrawContext& context, HDC devicecontext, const char* devicename);
// The back buffer becomes current with zoom 1.0; linkcolour 0xFFFF00.
void usescreenbuffer();
// Not called by the game: the current context's device context (null without one).
HDC getcurrentdc();
