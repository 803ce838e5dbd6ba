// Running a piece of a test in a child process: for limits (file size,
// permissions) that must not reach the other tests. Qt-free.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

namespace vantrel::test {

// Runs fn in a child process and returns its exit code (99 when it did not exit).
template <typename Fn>
int InChild(Fn fn) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(fn());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

}  // namespace vantrel::test
