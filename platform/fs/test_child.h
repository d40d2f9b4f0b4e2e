// Test helper: runs code in a child process under a deadline, so that a call
// which would wait forever (an open of a FIFO, a lock never given up) fails
// the test instead of hanging it.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

namespace pl::fs::testing {

// Waits for the children until `deadline`, killing those still running
// then. Each gets its exit code, or nothing when it was killed or died of a
// signal.
inline std::vector<std::optional<int>> AwaitChildren(const std::vector<pid_t>& children,
                                                     std::chrono::steady_clock::time_point deadline) {
  std::vector<std::optional<int>> results(children.size());
  std::vector<bool> done(children.size(), false);
  std::size_t left = children.size();
  while (left > 0) {
    for (std::size_t i = 0; i < children.size(); ++i) {
      int status = 0;
      if (done[i] || ::waitpid(children[i], &status, WNOHANG) != children[i]) continue;
      done[i] = true;
      --left;
      if (WIFEXITED(status)) results[i] = WEXITSTATUS(status);
    }
    if (left > 0 && std::chrono::steady_clock::now() >= deadline) {
      for (std::size_t i = 0; i < children.size(); ++i) {
        if (done[i]) continue;
        ::kill(children[i], SIGKILL);
        ::waitpid(children[i], nullptr, 0);
      }
      break;
    }
    if (left > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return results;
}

// The stride through a test's table of kill points: each point (1) unless
// PL_KILL_EVERY names a larger one. The sanitizer build's run sets it, where
// each run of the code under test costs several times as much; the optimised
// build's run kills at each point.
inline int KillPointStride() {
  const char* every = std::getenv("PL_KILL_EVERY");
  return every != nullptr ? std::max(1, std::atoi(every)) : 1;
}

// Runs `body` (answering an exit code) in a child process; its exit code,
// or nothing when it did not end within `limit`.
template <typename Body>
std::optional<int> RunInChildWithin(std::chrono::milliseconds limit, Body body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  if (child < 0) return std::nullopt;
  return AwaitChildren({child}, std::chrono::steady_clock::now() + limit).front();
}

// Runs `body(i)` (answering an exit code) in `count` child processes at
// once, i from 0; their exit codes as AwaitChildren gives them. A caller
// with open files or connections closes them first: the children inherit
// them.
template <typename Body>
std::vector<std::optional<int>> RunInChildrenWithin(int count, std::chrono::milliseconds limit, Body body) {
  std::vector<pid_t> children;
  for (int i = 0; i < count; ++i) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body(i));
    if (child > 0) children.push_back(child);
  }
  std::vector<std::optional<int>> results = AwaitChildren(children, std::chrono::steady_clock::now() + limit);
  results.resize(count);  // a child that could not be started has no exit code
  return results;
}

// Runs `writers` processes at once, each running `body(writer, round)` for
// `rounds` rounds, each round in a process of its own (as each command of a
// host is). Each writer's exit code is the number of rounds that answered
// other than 0 or did not end within `limit`; nothing for a writer killed.
template <typename Body>
std::vector<std::optional<int>> RunRoundsInProcesses(int writers, int rounds, std::chrono::milliseconds limit,
                                                     Body body) {
  return RunInChildrenWithin(writers, limit * rounds, [&](int writer) {
    int failed = 0;
    for (int round = 0; round < rounds; ++round) {
      if (RunInChildWithin(limit, [&] { return body(writer, round); }) != 0) ++failed;
    }
    return failed;
  });
}

// Another process: a child that runs `body`, reports its answer and stays
// alive, holding whatever the body took, until the object lets it exit (as
// a crash would: nothing is released) or kills it.
class WaitingChild {
 public:
  template <typename Body>
  explicit WaitingChild(Body body) {
    int answer[2];
    int release[2];
    if (::pipe(answer) != 0 || ::pipe(release) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(answer[0]);
      ::close(release[1]);
      const char byte = static_cast<char>(body());
      if (::write(answer[1], &byte, 1) != 1) ::_exit(2);
      char ignored;
      static_cast<void>(::read(release[0], &ignored, 1));
      ::_exit(0);
    }
    ::close(answer[1]);
    ::close(release[0]);
    release_ = release[1];
    char byte = -1;
    if (pid_ > 0 && ::read(answer[0], &byte, 1) == 1) answer_ = byte;
    ::close(answer[0]);
  }
  WaitingChild(const WaitingChild&) = delete;
  WaitingChild& operator=(const WaitingChild&) = delete;
  ~WaitingChild() { End(false); }

  // The body's answer; -1 when the child did not report.
  int answer() const { return answer_; }
  pid_t pid() const { return pid_; }
  // Ends the child: killed with SIGKILL, or let exit.
  void End(bool kill) {
    if (pid_ <= 0) return;
    if (kill) ::kill(pid_, SIGKILL);
    ::close(release_);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  int answer_ = -1;
};

}  // namespace pl::fs::testing
