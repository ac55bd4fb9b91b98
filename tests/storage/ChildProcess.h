/*
 * The parent reads the pipe to its end before it waits for the child, so output larger than the
 * pipe holds cannot leave both sides blocked.
 */
#pragma once
// Runs a program in a new process (fork + exec) and collects its exit code and standard output.
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace storage_test {

struct ChildResult {
  // Stays -1 when the pipe, fork or wait fails, or when a signal ends the child.
  int exitCode = -1;
  std::string out;
};

inline ChildResult RunChild(const std::string& program, const std::vector<std::string>& args) {
  ChildResult result;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return result;
  const pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
  close(pipeFds[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) result.out.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

}  // namespace storage_test
