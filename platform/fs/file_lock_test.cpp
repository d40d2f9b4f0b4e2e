#include "platform/fs/file_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/fs/test_files.h"

namespace pl::fs {
namespace {

using FileLockTest = testing::TempDirTest;
using namespace std::chrono_literals;

bool Taken(const Result<bool>& locked) { return locked.ok() && *locked; }

// Locks belong to open files, so two opens in one process contend as two
// processes would.
TEST_F(FileLockTest, TryLockAnswersAtOnceWhetherTheLockIsFree) {
  const struct {
    LockMode held;
    LockMode wanted;
    bool taken;
  } cases[] = {
      {LockMode::kShared, LockMode::kShared, true},
      {LockMode::kShared, LockMode::kExclusive, false},
      {LockMode::kExclusive, LockMode::kShared, false},
      {LockMode::kExclusive, LockMode::kExclusive, false},
  };
  testing::PutFile(dir_ / "x.lock");
  for (const auto& c : cases) {
    auto holder = RegularFile::Open(At("x.lock"), O_RDONLY);
    auto other = RegularFile::Open(At("x.lock"), O_RDONLY);
    ASSERT_TRUE(holder.ok() && other.ok());
    ASSERT_TRUE(Taken(TryLockFile(holder->fd(), c.held, holder->path())));
    const auto wanted = TryLockFile(other->fd(), c.wanted, other->path());
    ASSERT_TRUE(wanted.ok()) << wanted.status().message();
    EXPECT_EQ(*wanted, c.taken) << static_cast<int>(c.held) << " then " << static_cast<int>(c.wanted);
  }
  auto free_again = RegularFile::Open(At("x.lock"), O_RDONLY);
  ASSERT_TRUE(free_again.ok());
  EXPECT_TRUE(Taken(TryLockFile(free_again->fd(), LockMode::kExclusive, free_again->path())))
      << "closing the holders let the locks go";

  const auto closed = TryLockFile(-1, LockMode::kShared, At("x.lock"));
  ASSERT_FALSE(closed.ok());
  EXPECT_NE(closed.status().message().find(At("x.lock")), std::string::npos);
}

TEST_F(FileLockTest, BoundedWaitGivesUpAtTheDeadlineOrTakesTheLockWhenLetGo) {
  testing::PutFile(dir_ / "x.lock");
  auto holder = RegularFile::Open(At("x.lock"), O_RDONLY);
  auto waiter = RegularFile::Open(At("x.lock"), O_RDONLY);
  ASSERT_TRUE(holder.ok() && waiter.ok());
  ASSERT_TRUE(Taken(TryLockFile(holder->fd(), LockMode::kExclusive, holder->path())));

  const auto start = std::chrono::steady_clock::now();
  const auto timed_out = LockFileBefore(waiter->fd(), LockMode::kExclusive, start + 100ms, waiter->path());
  ASSERT_TRUE(timed_out.ok());
  EXPECT_FALSE(*timed_out);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);

  std::thread release([&] {
    std::this_thread::sleep_for(50ms);
    holder = RegularFile::Open(At("x.lock"), O_RDONLY);  // closes the holding file
  });
  const auto taken =
      LockFileBefore(waiter->fd(), LockMode::kExclusive, std::chrono::steady_clock::now() + 10s, waiter->path());
  release.join();
  ASSERT_TRUE(taken.ok());
  EXPECT_TRUE(*taken);
}

}  // namespace
}  // namespace pl::fs
