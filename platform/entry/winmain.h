// The program's own entry point, as Windows programs have it; platform/entry supplies main.
#pragma once

#include "platform/winapi.h"

// Defined by the program. Called once by main with the program's instance handle, no previous
// instance, the command line (GetCommandLineA) and the show command of a normal start.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandline, int showcommand);
