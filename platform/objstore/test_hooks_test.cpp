#include "platform/objstore/test_hooks.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/fs/atomic_file.h"
#include "platform/fs/rename.h"
#include "platform/objstore/object_file.h"
#include "platform/objstore/storage_failures.h"
#include "platform/objstore/test_dir.h"

namespace pl::objstore {
namespace {

using TestHooksTest = testing::StoreTest;

// A commit, a file replaced whole and a rename: the process is found killed
// with the steps before its stop done and the rest not.
TEST_F(TestHooksTest, TheProcessIsKilledJustBeforeTheStepOfItsNumber) {
  const auto run = [this] {
    auto file = ObjectFile::Open(dir_ / "proj.aee");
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
  EndTestHooks();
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
    EXPECT_EQ(committed(), stop > 1);
    EXPECT_EQ(std::filesystem::exists(dir_ / "a"), stop > 2);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "b"));
  }
}

// Held at its step, the process waits there, the step not taken, until it
// is let go on.
TEST_F(TestHooksTest, AHeldProcessTakesItsStepOnlyWhenContinued) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    StopAtStep(1, StepStop::kHold);
    ::_exit(fs::AtomicWriteFile((dir_ / "a").string(), "whole").ok() ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "a"));
  ASSERT_EQ(::kill(child, SIGCONT), 0);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "a"));
}

// The commit of the number given fails as on a full disk, counted and naming
// the file, which keeps what it last committed: the writes of the failed
// commit are gone, not made durable by the next one. The commits before and
// after it go through.
TEST_F(TestHooksTest, TheCommitOfItsNumberFailsAloneAsOnAFullDisk) {
  ASSERT_TRUE(ObjectFile::CreateEmpty(dir_ / "proj.aee").ok());
  {
    auto file = ObjectFile::Open(dir_ / "proj.aee");
    ASSERT_TRUE(file.ok());
    const auto write = [&file](const char* object) {
      EXPECT_TRUE((*file)->CreateObject(object).ok()) << object;
      return (*file)->Commit();
    };
    FailCommit(2);
    EXPECT_TRUE(write("first").ok());
    const std::uint64_t failures = StorageFailureCount();
    const Status failed = write("second");
    EXPECT_EQ(StorageFailureCount(), failures + 1);
    EXPECT_NE(failed.message().find("No space left on device"), std::string::npos) << failed.message();
    EXPECT_NE(failed.message().find("proj.aee"), std::string::npos) << failed.message();
    EXPECT_TRUE(write("third").ok());
    EndTestHooks();
    (*file)->Discard();
  }
  auto file = ObjectFile::Open(dir_ / "proj.aee");
  ASSERT_TRUE(file.ok());
  for (const char* object : {"first", "second", "third"}) {
    const Result<bool> exists = (*file)->ObjectExists(object);
    EXPECT_EQ(exists.ok() && *exists, std::string(object) != "second") << object;
  }
}

}  // namespace
}  // namespace pl::objstore
