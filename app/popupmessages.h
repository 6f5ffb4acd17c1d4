// The messages the game's small popups (the splash, the tip) take without doing anything.
#pragma once

#include "platform/winapi.h"

// True for the messages a popup's window procedure answers with 0 and nothing else: creation,
// destruction, focus, keys, commands and a click.
inline bool ispopupquiet(UINT message) {
  switch (message) {
    case WM_CREATE:
    case WM_DESTROY:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_CHAR:
    case WM_COMMAND:
    case WM_LBUTTONDOWN: return true;
    default: return false;
  }
}
