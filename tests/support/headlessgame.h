// The game set up on the headless backend, as the end-to-end runs, benchmarks and tools start it.
#pragma once

#include <filesystem>

#include "platform/backend/headless/headless.h"
#include "platform/testing.h"
#include "platform/winapi.h"

// A headless screen of that size, no beeps, no command line, and the program's own name in
// folder (so that it needs no relaunch).
inline void startheadlessgame(int screenwidth, int screenheight, const std::filesystem::path& folder) {
  headless::use();
  headless::setscreen(screenwidth, screenheight);
  platformtest::silentbeeps(true);
  platformtest::setcommandline("");
  platformtest::setmodulepath((folder / "ZEMU-demo159.exe").string());
}

// Message boxes answered No when they ask, OK otherwise: nobody is at the controls.
inline void answernotoquestions() {
  headless::setresponder([](const MessageBoxRecord& b) { return (b.flags & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK; });
}
