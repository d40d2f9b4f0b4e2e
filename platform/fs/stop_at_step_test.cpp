/*
 * Checks that a process can be killed just before any chosen file system step. The sequence first
 * runs in the test process to count its steps, then once per step in a forked child, whose remains
 * on disk show how far it came.
 */
#include "platform/fs/stop_at_step.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/fs/rename.h"
#include "platform/fs/sync.h"
#include "platform/fs/test_files.h"

namespace pl::fs {
namespace {

using StopAtStepTest = testing::TempDirTest;

// A rename, a flush, a rename and a link: the process is found killed with
// the steps before its stop done and the rest not.
TEST_F(StopAtStepTest, TheProcessIsKilledJustBeforeTheStepOfItsNumber) {
  const auto run = [this] {
    IgnoreFailure(RenamePath(dir_ / "a", dir_ / "b"), "checked by the test");
    if (!SyncDirectory(dir_)) ::_exit(3);
    IgnoreFailure(RenamePath(dir_ / "b", dir_ / "c"), "checked by the test");
    IgnoreFailure(LinkFile(dir_ / "c", dir_ / "d"), "checked by the test");
  };
  // With 0 the steps are counted and the sequence runs to its end.
  StopAtStep(0);
  testing::PutFile(dir_ / "a");
  run();
  StopCountingSteps();
  const int steps = StepsCounted();
  ASSERT_EQ(steps, 4);

  for (int stop = 1; stop <= steps; ++stop) {
    SCOPED_TRACE(stop);
    // The counting run and each child leave entries behind, so every round starts from a directory
    // holding only "a".
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    testing::PutFile(dir_ / "a");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      StopAtStep(stop);
      run();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Stop 1 comes before the first rename, so "a" remains; stops 2 and 3 leave "b"; only stop 4,
    // before the link, finds "c".
    EXPECT_EQ(std::filesystem::exists(dir_ / "a"), stop == 1);
    EXPECT_EQ(std::filesystem::exists(dir_ / "c"), stop == 4);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "d"));
  }
}

}  // namespace
}  // namespace pl::fs
