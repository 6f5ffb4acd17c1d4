// A program started without a shell, its output thrown away, stopped and reaped at the end:
// the real game for the Xvfb test and the start benchmark, Xvfb and xdotool.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/spawnprogram.h"

struct Program {
  pid_t pid = -1;
  Program() = default;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program() { stop(); }

  // The program (found on PATH) with our environment, where each "NAME=value" of settings
  // replaces that variable (a "NAME=" alone removes it).
  bool start(const std::vector<std::string>& args, const std::vector<std::string>& settings = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid = spawnprogram(args, settings, actions);
    posix_spawn_file_actions_destroy(&actions);
    return pid > 0;
  }
  // Waits for the end: the exit code, or -1 (killed, or not started); usage when asked.
  int wait(rusage* usage = nullptr) {
    int status = 0;
    rusage own{};
    if (pid <= 0 || wait4(pid, &status, 0, usage ? usage : &own) != pid) return -1;
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void stop() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
};
