// Texts: the text-buffer toolkit, number texts, comma texts, arithmetic, character maps and HeapString.
#pragma once

#include "lib/arith.h"
#include "lib/charmap.h"
#include "lib/commatext.h"
#include "lib/heapstring.h"
#include "lib/numtext.h"
#include "lib/textbuf.h"
