// The Windows-like interface the game is written against: types, constants and calls.
#pragma once

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "platform/wintypes.h"
