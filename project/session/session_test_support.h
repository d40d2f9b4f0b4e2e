// Test support of project sessions: the fixture (the default installation
// laid out in a temporary home, its archive the current project location)
// and another process of the installation.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "project/testing/home_test.h"

namespace pl::session::testing {

// Another process of this installation: a child that runs `body`, reports
// its answer and stays alive, holding whatever the body took, until the
// object lets it exit (as a crash would: nothing is released) or kills it.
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

class SessionTest : public pl::project::testing::InstalledHomeTest {};

}  // namespace pl::session::testing
