// Starting a program without a shell: this process's environment with some variables replaced or
// removed, the caller's file actions for its output.
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <cstring>
#include <string>
#include <vector>

extern char** environ;

// Starts args[0] (found on PATH) with our environment, where each "NAME=value" of settings
// replaces that variable (a "NAME=" alone removes it), and with actions; the child's pid, or -1
// when it could not start.
inline pid_t spawnprogram(const std::vector<std::string>& args, const std::vector<std::string>& settings,
                          const posix_spawn_file_actions_t& actions) {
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
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}
