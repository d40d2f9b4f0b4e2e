/*
 * Checks the three kinds of lock call by letting separate opens of one file contend inside a
 * single process. Whole-file locks are tried in each pairing of modes, then waited for with a
 * deadline, and byte ranges are set against both open-file and record locks. Locks are let go by
 * closing the file or by an explicit unlock, so the lifetime of each holder is part of what is
 * tested.
 */
#include "platform/fs/file_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/fs/test_files.h"
#include "platform/fs/unique_fd.h"

namespace pl::fs {
namespace {

using FileLockTest = testing::TempDirTest;
using namespace std::chrono_literals;

// False for a conflict and for a failure alike, so it serves only where the lock must be taken; a
// refusal is checked through ok() and the value apart.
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
    // Both files are opened anew in each round and closed at its end, so no lock carries over to
    // the next case.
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

  // Read before the wait begins, so the elapsed time cannot come out under 100 ms unless the wait
  // gave up early. The 5 s bound is loose to allow for a slow machine.
  const auto start = std::chrono::steady_clock::now();
  const auto timed_out = LockFileBefore(waiter->fd(), LockMode::kExclusive, start + 100ms, waiter->path());
  ASSERT_TRUE(timed_out.ok());
  EXPECT_FALSE(*timed_out);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);

  std::thread release([&] {
    std::this_thread::sleep_for(50ms);
    // The new open takes no lock. The main thread must leave holder alone until the join, as this
    // assignment runs beside it.
    holder = RegularFile::Open(At("x.lock"), O_RDONLY);  // closes the holding file
  });
  const auto taken =
      LockFileBefore(waiter->fd(), LockMode::kExclusive, std::chrono::steady_clock::now() + 10s, waiter->path());
  // Joined before the assertions: a failed ASSERT returns from the test, and destroying a thread
  // still joinable ends the process.
  release.join();
  ASSERT_TRUE(taken.ok());
  EXPECT_TRUE(*taken);
}

// A range lock belongs to the open file: it stands against another open
// file of the same process, and against the record locks this process
// takes, as SQLite takes them, on the same bytes.
TEST_F(FileLockTest, RangeLocksStandAgainstOtherOpenFilesAndRecordLocks) {
  const std::filesystem::path path = dir_ / "index";
  testing::PutFile(path, std::string(256, '\0'));
  // Two calls of open give two open files; a dup would share one, and its locks would not
  // conflict. Both are writable because an exclusive range lock requires it.
  UniqueFd reader(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  UniqueFd other(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  ASSERT_TRUE(reader.valid() && other.valid());
  const auto record_lock = [&](short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 120;
    range.l_len = 1;
    return ::fcntl(other.get(), F_SETLK, &range) == 0;
  };

  ASSERT_TRUE(*TryLockRange(reader.get(), 120, 1, LockMode::kShared, path));
  EXPECT_TRUE(*TryLockRange(other.get(), 120, 1, LockMode::kShared, path)) << "readers share";
  // With this shared lock gone, only the reader's lock can refuse the two attempts that follow.
  ASSERT_TRUE(UnlockRange(other.get(), 120, 1, path).ok());
  EXPECT_FALSE(*TryLockRange(other.get(), 120, 1, LockMode::kExclusive, path));
  EXPECT_FALSE(record_lock(F_WRLCK)) << "a writer of this process is refused too";
  EXPECT_TRUE(*TryLockRange(other.get(), 121, 1, LockMode::kExclusive, path)) << "other bytes are free";

  ASSERT_TRUE(UnlockRange(reader.get(), 120, 1, path).ok());
  // The same request that failed above now succeeds, which shows that the reader's lock was what
  // refused it.
  EXPECT_TRUE(record_lock(F_WRLCK));
  EXPECT_TRUE(record_lock(F_UNLCK));
}

}  // namespace
}  // namespace pl::fs
