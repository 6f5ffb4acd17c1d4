// GetTickCount and Sleep over the monotonic clock, or over the fake clock of the tests.
#include <cerrno>
#include <ctime>

#include "platform/kernel.h"
#include "platform/kernel/kernelinternal.h"

DWORD GetTickCount() {
  const KernelTestState& state = kerneltest();
  if (state.fakeclock) return state.faketicks;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  uint64_t ms = uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u;
  return DWORD(ms);  // wraps like the original after 49.7 days
}

void Sleep(DWORD milliseconds) {
  KernelTestState& state = kerneltest();
  if (state.fakeclock) {
    state.faketicks += milliseconds;
    return;
  }
  timespec left{time_t(milliseconds / 1000), long(milliseconds % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}
