/*
 * Runs one sequence of three disk changes first to its end, to count its steps, then in a forked
 * child for each possible stop. The parent survives each kill and checks the directory the child
 * left behind. Each round starts from fresh files, so leftovers cannot pass for the child's work.
 */
#include "platform/objstore/stop_at_step.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/fs/atomic_file.h"
#include "platform/fs/rename.h"
#include "platform/objstore/object_file.h"
#include "platform/objstore/test_dir.h"

namespace pl::objstore {
namespace {

using StopAtStepTest = testing::StoreTest;

// A commit, a file replaced whole and a rename: the process is found killed
// with the steps before its stop done and the rest not.
TEST_F(StopAtStepTest, TheProcessIsKilledJustBeforeTheStepOfItsNumber) {
  const auto run = [this] {
    auto file = ObjectFile::Open(dir_ / "proj.aee");
    // Exit code 3 ends a child by exit rather than by signal, so a failed setup cannot look like
    // the expected kill.
    if (!file.ok() || !(*file)->CreateObject("written").ok() || !(*file)->Commit().ok()) ::_exit(3);
    IgnoreFailure(fs::AtomicWriteFile((dir_ / "a").string(), "whole"), "checked by the test");
    IgnoreFailure(fs::RenamePath(dir_ / "a", dir_ / "b"), "checked by the test");
  };
  const auto committed = [this] {
    auto file = ObjectFile::Open(dir_ / "proj.aee");
    if (!file.ok()) return false;
    const Result<bool> exists = (*file)->ObjectExists("written");
    return exists.ok() && *exists;
  };
  const auto fresh = [this] {
    std::filesystem::remove_all(dir_ / "b");
    std::filesystem::remove_all(dir_ / "a");
    std::filesystem::remove(dir_ / "proj.aee");
    ASSERT_TRUE(ObjectFile::CreateEmpty(dir_ / "proj.aee").ok());
  };
  fresh();
  StopAtStep(0);
  run();
  StopCountingSteps();
  // The count outlives StopCountingSteps; 3 here proves the loop below covers every step.
  ASSERT_EQ(StepsCounted(), 3);

  for (int stop = 1; stop <= 3; ++stop) {
    SCOPED_TRACE(stop);
    fresh();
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
    // Stop 1 dies before the commit, stop 2 after it but before "a" appears, stop 3 with "a"
    // present and not yet renamed.
    EXPECT_EQ(committed(), stop > 1);
    EXPECT_EQ(std::filesystem::exists(dir_ / "a"), stop > 2);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "b"));
  }
}

}  // namespace
}  // namespace pl::objstore
