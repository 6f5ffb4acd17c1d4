// Kernel calls of the game over POSIX: ticks, sleep, beep, processes, module path, files, errors.
#pragma once

#include "platform/wintypes.h"

#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu
#define STILL_ACTIVE 0x00000103u

// Error codes of GetLastError.
#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_WRITE_FAULT 29
#define ERROR_READ_FAULT 30
#define ERROR_FILE_EXISTS 80
#define ERROR_INVALID_PARAMETER 87
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_ALREADY_EXISTS 183
#define ERROR_BAD_EXE_FORMAT 193

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

struct STARTUPINFOA {
  DWORD cb;
  LPSTR lpReserved;
  LPSTR lpDesktop;
  LPSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
};
typedef STARTUPINFOA* LPSTARTUPINFOA;

struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};
typedef PROCESS_INFORMATION* LPPROCESS_INFORMATION;

DWORD GetTickCount();
void Sleep(DWORD milliseconds);
// A tone of that pitch and length, returning when it has played; silent without a sound device.
BOOL Beep(DWORD frequency, DWORD duration);

// The executable's real path; the module handle is ignored (one module). Always NUL-terminated;
// returns the length copied, or size when the path had to be cut.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
// The instance handle of the program (null name, or the executable's own file name with or
// without ".exe"); the same live handle for the whole run. Any other name: null.
HMODULE GetModuleHandleA(LPCSTR name);
// The arguments without the program path when started from a shell, or exactly the command
// line given to CreateProcessA when started by one.
LPSTR GetCommandLineA();

// Starts the program with posix_spawn, never through a shell; the command line is split into
// arguments as Windows splits it. With a null application name the first argument names it.
BOOL CreateProcessA(LPCSTR application, LPSTR commandline, LPSECURITY_ATTRIBUTES processattributes,
                    LPSECURITY_ATTRIBUTES threadattributes, BOOL inherithandles, DWORD creationflags,
                    LPVOID environment, LPCSTR currentdirectory, LPSTARTUPINFOA startupinfo,
                    LPPROCESS_INFORMATION processinformation);
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitcode);
BOOL CloseHandle(HANDLE handle);

// Copies a file with its permission bits (a copied program stays executable).
BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failifexists);
BOOL DeleteFileA(LPCSTR path);
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES attributes);
// Windows semantics: the length copied, or the room needed (with the NUL) when size is too small.
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
// Only "C:\" (or "C:/") and real directories name volumes here; C: stands for the root file system.
BOOL GetVolumeInformationA(LPCSTR root, LPSTR volumename, DWORD volumenamesize, LPDWORD serialnumber,
                           LPDWORD maxcomponentlength, LPDWORD filesystemflags, LPSTR filesystemname,
                           DWORD filesystemnamesize);

DWORD GetLastError();
void SetLastError(DWORD code);
int lstrlenA(LPCSTR text);
