// Module path, command line and processes: CreateProcessA over posix_spawn, without a shell.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "platform/kernel.h"
#include "platform/kernel/kernelinternal.h"

// Starts child programs and tracks each one behind a handle until it is closed. CreateProcessA
// splits the command line, hands the exact text to the child in an environment variable and
// registers a ProcessObject. WaitForSingleObject and GetExitCodeProcess bring that object up to
// date through reap; CloseHandle frees it and leaves a child that still runs on the orphan list,
// which the next CreateProcessA goes through. In a child, startcommandline takes the variable out
// again before main. splitcommandline and quoteargument mirror each other, so a change to one
// needs the same change in the other.
extern char** environ;

namespace {

// A started program hands its exact command line to the child through the environment;
// the child takes it out at once so that its own children never see it.
constexpr const char* commandlinevariable = "ZEMU_PLATFORM_COMMANDLINE";

struct ProcessObject {
  // Stays -1 when processes are only recorded. Once finished is set the pid must not be waited for
  // again, as the system may reuse the number.
  pid_t pid = -1;
  bool finished = false;
  // Means something only once finished is true.
  int exitcode = 0;
};

// Carries no state; it gives hThread a live handle of its own that CloseHandle can free. Waiting
// on it fails, since WaitForSingleObject looks up process handles only.
struct ThreadObject {};

// Built on the first call and never freed, so the pointer that GetCommandLineA returns stays valid
// for the whole run.
std::string& startcommandline() {
  static std::string* text = nullptr;
  if (!text) {
    text = new std::string();
    if (const char* given = getenv(commandlinevariable)) {
      *text = given;
      // The text has to be copied before this call, which may invalidate the pointer from getenv.
      unsetenv(commandlinevariable);
    } else {
      // Started from a shell: the arguments, quoted back into one Windows-style line.
      std::ifstream in("/proc/self/cmdline", std::ios::binary);
      std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::vector<std::string> args;
      size_t start = 0;
      // Arguments are separated by NUL. Two NULs in a row yield an empty argument, which
      // quoteargument later writes as "" so that it is not lost.
      while (start < raw.size()) {
        size_t end = raw.find('\0', start);
        if (end == std::string::npos) end = raw.size();
        args.push_back(raw.substr(start, end - start));
        start = end + 1;
      }
      // Index 0 is the program path and is left out: game, -x, "a b" becomes -x "a b".
      for (size_t i = 1; i < args.size(); ++i) {
        if (i > 1) *text += ' ';
        *text += quoteargument(args[i]);
      }
    }
  }
  return *text;
}

// Read before main so that the variable is gone before anything else runs.
[[maybe_unused]] const bool commandlineread = (startcommandline(), true);

std::string realmodulepath() {
  std::vector<char> buffer(4096);
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return std::string();
  // readlink adds no NUL, so the length it returned marks the end of the path.
  return std::string(buffer.data(), size_t(n));
}

// Updates the object if the child has ended. Without block, a running child makes waitpid return 0
// and nothing changes. Calling it again after the end is harmless, because finished stops it
// first.
void reap(ProcessObject* process, bool block) {
  if (process->finished || process->pid <= 0) return;
  int status = 0;
  pid_t r;
  do {
    r = waitpid(process->pid, &status, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == process->pid) {
    process->finished = true;
    // A child ended by a signal gets 128 plus the signal number, as in shells: signal 9 gives 137.
    process->exitcode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  } else if (r < 0) {
    process->finished = true;  // not our child any more: nothing left to wait for
    process->exitcode = 0;
  }
}

// Children whose handles were closed before they ended: reaped later so no zombie stays.
std::vector<pid_t>& orphans() {
  static auto* list = new std::vector<pid_t>();
  return *list;
}

void reaporphans() {
  auto& list = orphans();
  for (size_t i = 0; i < list.size();) {
    int status = 0;
    pid_t r = waitpid(list[i], &status, WNOHANG);
    // An interrupted call keeps the entry for the next round; other errors mean there is nothing
    // left to wait for. After an erase the index stays, as the next entry has moved into its
    // place.
    if (r == list[i] || (r < 0 && errno != EINTR)) {
      list.erase(list.begin() + long(i));
    } else {
      ++i;
    }
  }
}

}  // namespace

std::vector<std::string> splitcommandline(const std::string& line) {
  std::vector<std::string> args;
  size_t i = 0, n = line.size();
  for (;;) {
    while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= n) break;
    std::string arg;
    bool quoted = false;
    while (i < n) {
      char c = line[i];
      if (!quoted && (c == ' ' || c == '\t')) break;
      if (c == '\\') {
        size_t count = 0;
        while (i < n && line[i] == '\\') {
          ++count;
          ++i;
        }
        if (i < n && line[i] == '"') {
          // Each pair of backslashes before a quote gives one. An odd one left over makes the
          // quote literal: three and a quote become \". With an even count the quote is not
          // consumed here, and the next pass treats it as opening or closing.
          arg.append(count / 2, '\\');
          if (count % 2) {
            arg += '"';
            ++i;
          }
        } else {
          arg.append(count, '\\');
        }
        continue;
      }
      if (c == '"') {
        if (quoted && i + 1 < n && line[i + 1] == '"') {
          arg += '"';  // "" inside quotes is a literal quote
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      arg += c;
      ++i;
    }
    // Reached for "" as well, so an empty quoted argument is kept.
    args.push_back(arg);
  }
  return args;
}

std::string quoteargument(const std::string& arg) {
  // Backslashes alone need no quoting, since the splitter takes them literally unless a quote
  // follows.
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      // Doubles the waiting backslashes and adds one for the quote itself: \" becomes \\\", which
      // splits back to \".
      out.append(backslashes * 2 + 1, '\\');
    } else {
      out.append(backslashes, '\\');
    }
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

DWORD GetModuleFileNameA(HMODULE, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const KernelTestState& state = kerneltest();
  std::string path = state.modulepathset ? state.modulepath : realmodulepath();
  // An exact fit counts as cut, because the NUL needs room too: a path of 5 with size 5 copies 4
  // characters and returns 5. A result below size therefore means a whole path.
  if (path.size() >= size) {
    memcpy(buffer, path.data(), size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  memcpy(buffer, path.c_str(), path.size() + 1);
  SetLastError(ERROR_SUCCESS);
  return DWORD(path.size());
}

LPSTR GetCommandLineA() {
  KernelTestState& state = kerneltest();
  // The caller gets a pointer into the kept string, not a copy, and must not free it.
  if (state.commandlineset) return state.commandline.data();
  return startcommandline().data();
}

BOOL CreateProcessA(LPCSTR application, LPSTR commandline, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL, DWORD,
                    LPVOID environment, LPCSTR currentdirectory, LPSTARTUPINFOA, LPPROCESS_INFORMATION info) {
  reaporphans();
  std::string line = commandline ? commandline : "";
  std::vector<std::string> args = splitcommandline(line);
  std::string path;
  // An application name is taken whole, without splitting, so it may contain spaces.
  if (application && *application) {
    path = application;
  } else if (!args.empty()) {
    path = args[0];
  } else {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The child expects its own name as first argument, even when the command line is empty.
  if (args.empty()) args.push_back(path);

  KernelTestState& state = kerneltest();
  // Recorded before the start, so programs that fail to start are listed as well.
  state.processes.push_back({path, line});

  auto* process = new ProcessObject();
  if (state.recordprocessesonly) {
    // Finished with exit code 0, so waits return at once.
    process->finished = true;
  } else {
    // The child's environment: the caller's block ("a=b\0c=d\0\0") or ours, plus the command line.
    std::vector<std::string> env;
    if (environment) {
      for (const char* p = static_cast<const char*>(environment); *p; p += strlen(p) + 1) env.push_back(p);
    } else {
      for (char** e = environ; *e; ++e) env.push_back(*e);
    }
    const std::string prefix = std::string(commandlinevariable) + "=";
    // An inherited entry has to go first, or the child could find the old command line in place of
    // the new one.
    std::erase_if(env, [&](const std::string& s) { return s.compare(0, prefix.size(), prefix) == 0; });
    env.push_back(prefix + line);

    // These pointers lead into args and env, so neither may change until posix_spawn has returned.
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Applied in the child only; the directory of this process stays as it is.
    if (currentdirectory && *currentdirectory) posix_spawn_file_actions_addchdir_np(&actions, currentdirectory);
    pid_t pid = -1;
    // The error is the return value, not errno. No handle refers to the object yet, so it is
    // deleted directly on failure.
    int err = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
      delete process;
      seterrorfromerrno(err);
      return FALSE;
    }
    process->pid = pid;
  }
  HANDLE hprocess = handlemake<HANDLE>(HandleKind::process, process);
  HANDLE hthread = handlemake<HANDLE>(HandleKind::thread, new ThreadObject());
  if (info) {
    info->hProcess = hprocess;
    info->hThread = hthread;
    info->dwProcessId = DWORD(process->pid > 0 ? process->pid : 0);
    info->dwThreadId = info->dwProcessId;
  } else {
    // Nobody can ever close them: let them go at once.
    CloseHandle(hprocess);
    CloseHandle(hthread);
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  auto* process = handleget<ProcessObject>(handle, HandleKind::process);
  if (!process) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  // Blocks in waitpid without consulting the clock, so a fake clock has no effect here.
  if (milliseconds == INFINITE) {
    reap(process, true);
    return WAIT_OBJECT_0;
  }
  DWORD start = GetTickCount();
  for (;;) {
    reap(process, false);
    if (process->finished) return WAIT_OBJECT_0;
    // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFFF0 to 0x10 is 32 ms.
    // A limit of 0 checks the child once and returns.
    if (GetTickCount() - start >= milliseconds) return WAIT_TIMEOUT;
    // Under the fake clock this moves the ticks forward, so the loop still ends.
    Sleep(1);
  }
}

BOOL GetExitCodeProcess(HANDLE handle, LPDWORD exitcode) {
  auto* process = handleget<ProcessObject>(handle, HandleKind::process);
  if (!process || !exitcode) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Refreshes the state without blocking. Real exit codes stay at 255 or below, so they cannot be
  // confused with STILL_ACTIVE, which is 259.
  reap(process, false);
  *exitcode = process->finished ? DWORD(process->exitcode) : STILL_ACTIVE;
  return TRUE;
}

// Tries each kind in turn; a lookup with the wrong kind gives null and removes nothing. The handle
// is dead once taken, so closing it twice fails with ERROR_INVALID_HANDLE. Closing does not stop
// the child.
BOOL CloseHandle(HANDLE handle) {
  if (auto* process = handletake<ProcessObject>(handle, HandleKind::process)) {
    reap(process, false);
    if (!process->finished && process->pid > 0) orphans().push_back(process->pid);
    delete process;
    return TRUE;
  }
  if (auto* thread = handletake<ThreadObject>(handle, HandleKind::thread)) {
    delete thread;
    return TRUE;
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}
