// What the main window shows in the rules-page mode: the current rules page.
#pragma once

#include "platform/winapi.h"

// Draws the current rules page on the paint device context after the bar is refreshed.
void drawrulesview(HDC paintdc);
