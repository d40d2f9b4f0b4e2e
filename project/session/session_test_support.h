// Test fixture of project sessions: the default installation laid out in a
// temporary home, with its archive as the current project location; the
// current directory, the open object files and the current project are put
// back afterwards.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/project_path.h"
#include "platform/fs/files.h"
#include "platform/fs/temp.h"
#include "platform/installation/layout.h"
#include "platform/objstore/open_files.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"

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

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto made = pl::fs::TempDirectory::Create("pl_session_test");
    ASSERT_TRUE(made.ok()) << made.status().message();
    temp_.emplace(std::move(*made));
    home_ = temp_->path() / "home";
    ASSERT_TRUE(pl::installation::LayOut(PL_INSTALLATION_BUILD_DIR, home_.string()).ok());
    ASSERT_TRUE(pl::settings::SetHome(home_.string()).ok());
    archive_ = InstallDir(PlRegGetProjectArchiveDir());
    cache_ = InstallDir("ProjectsDir");
    ASSERT_EQ(CplProjectPath::SetArchiveLocation(archive_.c_str()), 1);
  }
  void TearDown() override {
    pl::IgnoreFailure(pl::objstore::OpenFiles::Instance().CloseAll(), "only clears the table for the next test");
    CplProjectPath::SetProject(nullptr);
    CplProjectPath::SetScenario(nullptr);
    CplProjectPath::SetArchiveLocation(nullptr);
    pl::settings::ClearHome();
  }

  static std::filesystem::path InstallDir(const char* key) {
    char dir[512] = {};
    EXPECT_EQ(PlRegGetInstallDir(key, dir, sizeof dir), 1) << key;
    return dir;
  }

  pl::fs::CurrentDirectoryGuard cwd_guard_;
  std::optional<pl::fs::TempDirectory> temp_;
  std::filesystem::path home_;
  std::filesystem::path archive_;
  std::filesystem::path cache_;
};

}  // namespace pl::session::testing
