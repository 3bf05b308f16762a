// Runs a step in a child process that a simulated kill ends at its nth
// call that can change a file (see plat::crash_at_file_call), so that a
// test can look at what a kill at that moment leaves on disk.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "platform/faults.h"

constexpr int killed_status = 86;

// True when the step ran to its end (it has fewer than n such calls).
inline bool finished_before_kill(int n, const std::function<void()>& step) {
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = ::fork();
  if (child == 0) {
    plat::crash_at_file_call(n, killed_status);
    step();
    ::_exit(0);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "kill point " << n;
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  EXPECT_TRUE(code == 0 || code == killed_status) << "kill point " << n;
  return code == 0;
}
