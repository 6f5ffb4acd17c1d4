// The notation "FNTEX(" read into a plain comma text.
#pragma once

#include "lib/heapstring.h"

// "FNTEX(" (any case), then items: a literal in double quotes (copied as it stands), the
// comma marker "xvg", a group "vi(...)" that is skipped, each optionally followed by ','; a
// ")" ends it. 1 when the text was read or is not in the notation (out := text), 0 on a
// syntax error (out holds what was read before it).
int parsefntex(HeapString& out, const char* text);
