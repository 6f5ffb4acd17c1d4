// The small containers: ShortDeque, ShortArray, BitSet and ShortRect.
#pragma once

#include "lib/bitset.h"
#include "lib/shortarray.h"
#include "lib/shortdeque.h"
#include "lib/shortrect.h"
