// File and directory calls: CopyFileA (permission bits kept), DeleteFileA, directories, volumes.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kernel.h"
#include "platform/kernel/kernelinternal.h"

namespace {

// The game may write either separator.
std::string posixpath(LPCSTR path) {
  // Null becomes an empty path, which GetVolumeInformationA then takes as the root.
  std::string p = path ? path : "";
  for (char& c : p) {
    if (c == '\\') c = '/';
  }
  return p;
}

// write may accept only part of the data, so the loop goes on from where it stopped. On false,
// errno still holds the reason for the caller.
bool writeall(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

// Cuts the text to fit and ends it with NUL: "ext4" into a buffer of 4 gives "ext". A null buffer
// or size 0 is skipped, which makes the text outputs of GetVolumeInformationA optional.
void copystring(const std::string& text, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return;
  size_t n = text.size() < size ? text.size() : size - 1;
  memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

// The request is recorded before any check, so refused and failed copies appear in the test record
// too.
BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failifexists) {
  kerneltest().copies.push_back({from ? from : "", to ? to : "", failifexists != 0});
  if (!from || !to) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string source = posixpath(from), target = posixpath(to);
  int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    seterrorfromerrno(errno);
    return FALSE;
  }
  struct stat sourceinfo {
  }, targetinfo{};
  // open succeeds on a directory when only reading, so the file type has to be checked separately.
  if (fstat(in, &sourceinfo) != 0 || !S_ISREG(sourceinfo.st_mode)) {
    close(in);
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (stat(target.c_str(), &targetinfo) == 0) {
    if (failifexists) {
      close(in);
      SetLastError(ERROR_FILE_EXISTS);
      return FALSE;
    }
    // A file copied onto itself would be emptied before it is read.
    if (targetinfo.st_dev == sourceinfo.st_dev && targetinfo.st_ino == sourceinfo.st_ino) {
      close(in);
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
  }
  // Written beside the target, then renamed over it: a running program can be replaced too.
  std::string temporary = target + ".copy-XXXXXX";
  // mkstemp replaces the six X in place, hence the writable buffer. Being in the target's
  // directory keeps the later rename within one file system, which rename requires.
  int out = mkstemp(temporary.data());
  if (out < 0) {
    seterrorfromerrno(errno);
    close(in);
    return FALSE;
  }
  bool ok = true;
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    if (!writeall(out, buffer, size_t(n))) {
      ok = false;
      break;
    }
  }
  // Kept here because the close calls below may change errno.
  int error = errno;
  // mkstemp creates the file for its owner only; without this step a copied program could not be
  // executed.
  if (ok && fchmod(out, sourceinfo.st_mode & 07777) != 0) ok = false;
  // close can report a write error that came late, so it has to succeed before the old target is
  // replaced.
  if (close(out) != 0) ok = false;
  close(in);
  // Up to this point the target is untouched; a failure leaves the old file whole.
  if (ok && rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(temporary.c_str());
    // With no errno to report, EIO stands in and the caller sees ERROR_WRITE_FAULT.
    seterrorfromerrno(error ? error : EIO);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

// Null is tested before the path is used and reported as ERROR_INVALID_PARAMETER. Success leaves
// the last error as it was, unlike CopyFileA.
BOOL DeleteFileA(LPCSTR path) {
  if (!path || unlink(posixpath(path).c_str()) != 0) {
    seterrorfromerrno(path ? errno : EINVAL);
    return FALSE;
  }
  return TRUE;
}

BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (mkdir(posixpath(path).c_str(), 0777) != 0) {
    seterrorfromerrno(errno);
    // For mkdir, ENOENT means that a parent directory is missing, so the general "file not found"
    // code is replaced. Only the last level is ever created.
    if (errno == ENOENT) SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

// The result tells both cases apart: for "/home", size 6 copies the text and returns 5, while size
// 5 returns 6, the room needed. A null buffer just asks for that room.
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
  char* cwd = getcwd(nullptr, 0);
  if (!cwd) {
    seterrorfromerrno(errno);
    return 0;
  }
  std::string dir = cwd;
  free(cwd);
  if (!buffer || dir.size() >= size) {
    // Too small: the room needed, and an empty text for a caller that reads the buffer anyway.
    if (buffer && size > 0) buffer[0] = '\0';
    return DWORD(dir.size() + 1);
  }
  memcpy(buffer, dir.c_str(), dir.size() + 1);
  return DWORD(dir.size());
}

BOOL GetVolumeInformationA(LPCSTR root, LPSTR volumename, DWORD volumenamesize, LPDWORD serialnumber,
                           LPDWORD maxcomponentlength, LPDWORD filesystemflags, LPSTR filesystemname,
                           DWORD filesystemnamesize) {
  std::string path = posixpath(root);
  if (path.empty()) {
    path = "/";
  } else if (path.size() >= 2 && path[1] == ':') {
    // Drive letters do not exist here; the system drive stands for the root file system.
    if ((path[0] != 'C' && path[0] != 'c') || (path.size() > 2 && path.substr(2) != "/")) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return FALSE;
    }
    path = "/";
  }
  struct statvfs info {};
  struct statfs fsinfo {};
  // statvfs supplies the id and the name length limit, statfs only the type number.
  if (statvfs(path.c_str(), &info) != 0 || statfs(path.c_str(), &fsinfo) != 0) {
    seterrorfromerrno(errno);
    return FALSE;
  }
  const char* fsname = "unknown";
  // The cast keeps the low 32 bits, so a value with its top bit set, such as 0x9123683E, matches
  // even where f_type is signed.
  switch (uint32_t(fsinfo.f_type)) {
    case 0xEF53: fsname = "ext4"; break;
    case 0x01021994: fsname = "tmpfs"; break;
    case 0x794C7630: fsname = "overlay"; break;
    case 0x9123683E: fsname = "btrfs"; break;
    case 0x58465342: fsname = "xfs"; break;
    case 0x4D44: fsname = "FAT"; break;
    case 0x5346544E: fsname = "NTFS"; break;
  }
  copystring("", volumename, volumenamesize);
  copystring(fsname, filesystemname, filesystemnamesize);
  if (serialnumber) *serialnumber = DWORD(info.f_fsid);
  if (maxcomponentlength) *maxcomponentlength = DWORD(info.f_namemax);
  if (filesystemflags) *filesystemflags = 0x3;  // case-sensitive names, case preserved
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
