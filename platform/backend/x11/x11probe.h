// Probes that look at an X display from outside, for the smoke tests (no part of the backend).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wintypes.h"

// Each probe opens its own connection to the named display, so it sees what any client sees.
namespace x11probe {

bool displayready(const std::string& display);
// The id of a viewable top-level window with that title; 0 when there is none.
unsigned long findwindow(const std::string& display, const std::string& title);
bool geometry(const std::string& display, unsigned long window, RECT* rect);
// Takes the keyboard away from every window, as another program taking the focus would.
bool focusnowhere(const std::string& display);
// The viewable top-level windows, bottom to top.
std::vector<unsigned long> stacking(const std::string& display);
// The bounding and input shapes, window coordinates.
bool shape(const std::string& display, unsigned long window, std::vector<RECT>* bounding, std::vector<RECT>* input);
// The window's pixels as 0x00RRGGBB, row by row.
bool capture(const std::string& display, unsigned long window, std::vector<uint32_t>* pixels, int* width, int* height);

// Whether the window is mapped and shown.
bool viewable(const std::string& display, unsigned long window);
// A property of 32-bit items (CARDINAL, ATOM, WINDOW): its values; empty when it is missing.
std::vector<long> numbers(const std::string& display, unsigned long window, const std::string& property);
// A property of 8-bit text (STRING, UTF8_STRING); empty when it is missing.
std::string text(const std::string& display, unsigned long window, const std::string& property);
// The names of the atoms an ATOM property holds.
std::vector<std::string> atoms(const std::string& display, unsigned long window, const std::string& property);

}  // namespace x11probe
