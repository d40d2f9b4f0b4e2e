// A piece of a host benchmark run in a child process of its own, as a
// user's command runs: the module started there once, standard output
// silenced, its figures handed back through a pipe.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <type_traits>

#include "bench/bench_timing.h"
#include "tools/plhost/module_session.h"

namespace pl::bench {

// Runs `work` (answering a Result) in a forked child with the module
// started as `session`. The Result comes back with `ok` true only when the
// child's work said so, it reached this process whole and the child exited 0.
// REQUIRES: Result is trivially copyable and has a bool member `ok`.
template <typename Result, typename Work>
Result InChildSession(const char* session, const Work& work) {
  static_assert(std::is_trivially_copyable_v<Result>);
  int ends[2];
  if (::pipe(ends) != 0) return {};
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return {};
  }
  if (child == 0) {
    ::close(ends[0]);
    Result result{};
    {
      const Silenced quiet;
      const plhost::Session started(session);
      if (started.ready()) result = work();
    }
    const bool written = ::write(ends[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
    ::_exit(written && result.ok ? 0 : 1);
  }
  ::close(ends[1]);
  Result result{};
  const bool read = ::read(ends[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  result.ok = read && result.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

}  // namespace pl::bench
