// GetLastError and the text helpers of the kernel.
#include <cerrno>
#include <cstring>

#include "platform/kernel.h"
#include "platform/kernel/kernelinternal.h"

namespace {
// One code per thread, so a failing call on one thread cannot overwrite the code another thread is
// about to read.
thread_local DWORD lasterror = ERROR_SUCCESS;
}

DWORD GetLastError() { return lasterror; }
void SetLastError(DWORD code) { lasterror = code; }

// Works from its argument, not from errno, so an error that posix_spawn returns directly can be
// passed too. Unlisted values such as EINVAL become ERROR_INVALID_PARAMETER.
void seterrorfromerrno(int error) {
  switch (error) {
    case 0: lasterror = ERROR_SUCCESS; break;
    case ENOENT: lasterror = ERROR_FILE_NOT_FOUND; break;
    case ENOTDIR: lasterror = ERROR_PATH_NOT_FOUND; break;
    case EACCES:
    case EPERM:
    case EROFS: lasterror = ERROR_ACCESS_DENIED; break;
    case EEXIST: lasterror = ERROR_ALREADY_EXISTS; break;
    case ENOMEM: lasterror = ERROR_NOT_ENOUGH_MEMORY; break;
    case ENOEXEC: lasterror = ERROR_BAD_EXE_FORMAT; break;
    case ERANGE:
    case ENAMETOOLONG: lasterror = ERROR_INSUFFICIENT_BUFFER; break;
    case EBADF: lasterror = ERROR_INVALID_HANDLE; break;
    case EIO: lasterror = ERROR_WRITE_FAULT; break;
    default: lasterror = ERROR_INVALID_PARAMETER; break;
  }
}

// Null counts as length 0, where strlen alone would crash.
int lstrlenA(LPCSTR text) { return text ? int(strlen(text)) : 0; }
