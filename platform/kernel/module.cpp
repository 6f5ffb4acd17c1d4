// GetModuleHandleA: the one module of the process, its executable, under one instance handle.
#include <strings.h>

#include <string>

#include "platform/handles.h"
#include "platform/kernel.h"

namespace {

struct ModuleObject {};

HINSTANCE processinstance() {
  // Made on first use and kept for the whole run, so every caller sees the same value.
  static HINSTANCE instance = handlemake<HINSTANCE>(HandleKind::instance, new ModuleObject());
  return instance;
}

// The executable's file name, without its directory.
std::string ownfilename() {
  char path[4096];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string full(path, n < sizeof path ? n : 0);
  size_t slash = full.find_last_of("/\\");
  return slash == std::string::npos ? full : full.substr(slash + 1);
}

}  // namespace

HMODULE GetModuleHandleA(LPCSTR name) {
  if (!name) {
    SetLastError(ERROR_SUCCESS);
    return processinstance();
  }
  // A name without an extension means the ".dll" of that name on Windows; here only the
  // executable itself is a module, found by its file name with or without ".exe".
  std::string wanted = name;
  size_t slash = wanted.find_last_of("/\\");
  if (slash != std::string::npos) wanted = wanted.substr(slash + 1);
  const std::string own = ownfilename();
  auto same = [](const std::string& a, const std::string& b) {
    return !a.empty() && strcasecmp(a.c_str(), b.c_str()) == 0;
  };
  const bool ownhasexe = own.size() > 4 && strcasecmp(own.c_str() + own.size() - 4, ".exe") == 0;
  if (same(wanted, own) || (!ownhasexe && same(wanted, own + ".exe")) ||
      (ownhasexe && same(wanted, own.substr(0, own.size() - 4)))) {
    SetLastError(ERROR_SUCCESS);
    return processinstance();
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}
