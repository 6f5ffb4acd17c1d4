// The test hooks: fake clock and the kernel's records (the pixel hooks live with GDI).
#include "platform/testing.h"

#include "platform/kernel/kernelinternal.h"

// Keeps the kernel's test switches and records in one object, built on first use and never
// destroyed, which the hooks below read and write. The record getters hand out the live vectors,
// so a test can clear them as well as read them.
KernelTestState& kerneltest() {
  static auto* state = new KernelTestState();
  return *state;
}

namespace platformtest {

void usefakeclock(uint32_t start) {
  kerneltest().fakeclock = true;
  kerneltest().faketicks = start;
}
void advanceclock(uint32_t ms) { kerneltest().faketicks += ms; }
void userealclock() { kerneltest().fakeclock = false; }
bool fakeclock() { return kerneltest().fakeclock; }

std::vector<BeepRecord>& beeps() { return kerneltest().beeps; }
void silentbeeps(bool silent) { kerneltest().silentbeeps = silent; }

std::vector<ProcessRecord>& processes() { return kerneltest().processes; }
void recordprocessesonly(bool recordonly) { kerneltest().recordprocessesonly = recordonly; }

std::vector<CopyRecord>& copies() { return kerneltest().copies; }

void setcommandline(const std::string& commandline) {
  kerneltest().commandlineset = true;
  kerneltest().commandline = commandline;
}
void setmodulepath(const std::string& path) {
  kerneltest().modulepathset = true;
  kerneltest().modulepath = path;
}

void resetkernel() {
  KernelTestState& state = kerneltest();
  // Assigning a fresh state keeps the object at its address: references from beeps() and its
  // siblings stay valid, but their old elements are gone.
  state = KernelTestState();
}

}  // namespace platformtest
