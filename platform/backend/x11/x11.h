// The X11 backend (Xlib + XShape); the probes that tests use live beside it (x11probe.h).
#pragma once

class Driver;
// Opens the display of DISPLAY; null when it cannot be opened.
Driver* newx11driver();
// The virtual key of a key from its unshifted and shifted keysyms; 0 for a key the layer ignores.
int x11virtualkey(unsigned long unshifted, unsigned long shifted);
// Puts every window away and shows the next ones on the X display; false when it cannot be opened.
bool usex11();
