// State shared by the kernel calls and the test hooks of platform/testing.h.
#pragma once

#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/wintypes.h"

struct KernelTestState {
  bool fakeclock = false;
  uint32_t faketicks = 0;
  bool silentbeeps = false;
  bool recordprocessesonly = false;
  bool commandlineset = false;
  std::string commandline;
  bool modulepathset = false;
  std::string modulepath;
  std::vector<platformtest::BeepRecord> beeps;
  std::vector<platformtest::ProcessRecord> processes;
  std::vector<platformtest::CopyRecord> copies;
};
KernelTestState& kerneltest();

// Sets GetLastError's code from errno.
void seterrorfromerrno(int error);

// Windows-style splitting of a command line into arguments (backslashes and quotes).
std::vector<std::string> splitcommandline(const std::string& commandline);
// The reverse: one argument quoted so that splitcommandline gives it back.
std::string quoteargument(const std::string& argument);
