// The three off-screen layers of the main window: background, static board and working frame.
//
// The background layer is the plain background colour with a one-pixel black frame; the static
// layer a copy of it with the board's static part drawn by the caller; the working layer is
// made anew on every paint as a copy of the static layer, receives the foreground and is copied
// to the window. A layer exists only while the one below it exists, and only with a bitmap: a
// client area of 0 x 0 (a minimised window) or a failed bitmap builds no layer, so the caller
// checks the flag before it draws or copies.
#pragma once

#include <cstdint>

#include "platform/winapi.h"

extern HBITMAP backgroundbitmap;
extern uint8_t backgroundflag;
extern HBITMAP staticbitmap;
extern uint8_t staticflag;
extern HBITMAP workbitmap;
extern uint8_t workflag;
extern int32_t layerwidth, layerheight;  // the client size the layers were made for
extern COLORREF layercolour;             // 0xFFFF00

void freeworklayer();
void freestaticlayer();      // also the working layer
void freebackgroundlayer();  // also the static and working layers
// The background layer at the client size; none for an empty client area.
void buildbackgroundlayer(HWND window, HDC paintdc);
// 1 when the client size changed (the layers are then freed), else 0; then the background
// layer when none exists.
int checklayersize(HWND window, HDC paintdc);
// The background layer when missing, then the static layer as a copy of it.
void buildstaticlayer(HWND window, HDC paintdc);
// The missing layers below, then the working layer as a copy of the static one.
void buildworklayer(HWND window, HDC paintdc);
