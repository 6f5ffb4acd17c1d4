// A program started without a shell, its output thrown away, stopped and reaped at the end:
// the real game for the Xvfb test and the start benchmark, Xvfb and xdotool.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

extern char** environ;

struct Program {
  pid_t pid = -1;
  Program() = default;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program() { stop(); }

  // The program (found on PATH) with our environment, where each "NAME=value" of settings
  // replaces that variable (a "NAME=" alone removes it).
  bool start(const std::vector<std::string>& args, const std::vector<std::string>& settings = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      bool replaced = false;
      for (const std::string& s : settings) {
        const size_t eq = s.find('=');
        replaced = replaced || strncmp(*e, s.c_str(), eq + 1) == 0;
      }
      if (!replaced) env.emplace_back(*e);
    }
    for (const std::string& s : settings) {
      if (s.back() != '=') env.push_back(s);
    }
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int r = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (r != 0) pid = -1;
    return r == 0;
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
