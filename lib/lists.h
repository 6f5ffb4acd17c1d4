// The lists of texts: StringList, KeyValueList and CommaList.
#pragma once

#include "lib/commalist.h"
#include "lib/keyvaluelist.h"
#include "lib/stringlist.h"
