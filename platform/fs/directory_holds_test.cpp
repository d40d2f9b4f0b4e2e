#include "platform/fs/directory_holds.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/fs/file_lock.h"
#include "platform/fs/test_files.h"
#include "platform/fs/unique_fd.h"

namespace pl::fs {
namespace {

using DirectoryHoldsTest = testing::TempDirTest;
using namespace std::chrono_literals;

// Another process's hold of a directory: a flock of another open file of
// it, which this process's holds stand against as they would against
// another process.
class OtherHolder {
 public:
  explicit OtherHolder(const std::filesystem::path& dir)
      : dir_(dir), fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  bool Take(LockMode mode) {
    const auto taken = TryLockFile(fd_.get(), mode, dir_);
    return taken.ok() && *taken;
  }
  void LetGo() { fd_ = UniqueFd(); }

 private:
  std::filesystem::path dir_;
  UniqueFd fd_;
};

bool Locked(const Result<std::optional<DirectoryLock>>& lock) { return lock.ok() && lock->has_value(); }

// Changes in place share a directory with other processes' changes in
// place; an operation that puts the directory's next state in place whole
// has it alone.
TEST_F(DirectoryHoldsTest, ChangesInPlaceShareTheDirectoryAndAWholeReplacementHasItAlone) {
  const struct {
    LockMode other;
    bool exclusive;  // asked for as a DirectoryLock, else HoldForChanges
    bool held;
  } cases[] = {
      {LockMode::kShared, false, true},
      {LockMode::kExclusive, false, false},
      {LockMode::kShared, true, false},
      {LockMode::kExclusive, true, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n);
    const std::filesystem::path dir = dir_ / std::to_string(n++);
    std::filesystem::create_directory(dir);
    OtherHolder other(dir);
    ASSERT_TRUE(other.Take(c.other));
    if (c.exclusive) {
      EXPECT_EQ(Locked(DirectoryLock::TakeBefore(dir.string(), std::chrono::steady_clock::now())), c.held);
    } else {
      const Status held = HoldForChanges(dir);
      EXPECT_EQ(held.ok(), c.held);
      if (!c.held) {
        EXPECT_NE(held.message().find(dir.string()), std::string::npos) << held.message();
      }
    }
  }
}

// What this process changed stays held until it ends: after a whole
// replacement, shared; the same process's holds of any kind are answered at
// once.
TEST_F(DirectoryHoldsTest, AProcessKeepsWhatItHoldsAndTakesItAgainAtOnce) {
  const std::filesystem::path dir = dir_ / "scenario";
  std::filesystem::create_directory(dir);
  ASSERT_TRUE(HoldForChanges(dir).ok());
  {
    auto lock = DirectoryLock::TakeBefore(dir.string(), std::chrono::steady_clock::now());
    ASSERT_TRUE(Locked(lock)) << "made exclusive from this process's shared hold";
    auto again = DirectoryLock::TakeBefore(dir.string(), std::chrono::steady_clock::now());
    EXPECT_TRUE(Locked(again));
    EXPECT_TRUE(HoldForChanges(dir).ok());
    EXPECT_FALSE(OtherHolder(dir).Take(LockMode::kShared));
  }
  EXPECT_FALSE(OtherHolder(dir).Take(LockMode::kExclusive)) << "still held after the lock";
  EXPECT_TRUE(OtherHolder(dir).Take(LockMode::kShared)) << "held shared";
}

// The replacement of a held directory is held through the exchange, so the
// path never names a directory another process can take meanwhile.
TEST_F(DirectoryHoldsTest, AReplacementIsHeldThroughTheExchange) {
  const std::filesystem::path dir = dir_ / "scenario";
  const std::filesystem::path copy = dir_ / "copy";
  std::filesystem::create_directory(dir);
  std::filesystem::create_directory(copy);
  ASSERT_TRUE(HoldForChanges(copy).ok()) << "the copy written first";
  {
    auto lock = DirectoryLock::TakeBefore(dir.string(), std::chrono::steady_clock::now());
    ASSERT_TRUE(Locked(lock));
    ASSERT_TRUE((*lock)->HoldReplacement(copy).ok());
    ASSERT_EQ(::renameat2(AT_FDCWD, copy.c_str(), AT_FDCWD, dir.c_str(), RENAME_EXCHANGE), 0);
    EXPECT_FALSE(OtherHolder(dir).Take(LockMode::kShared));
  }
  EXPECT_FALSE(OtherHolder(dir).Take(LockMode::kExclusive));
}

// A holder that replaced the directory before it let go: the waiter holds
// the directory the path names then, not the one it first waited for.
TEST_F(DirectoryHoldsTest, ALockWaitedForIsTakenOnTheDirectoryThePathNamesThen) {
  const std::filesystem::path dir = dir_ / "scenario";
  std::filesystem::create_directory(dir);
  OtherHolder holder(dir);
  ASSERT_TRUE(holder.Take(LockMode::kExclusive));
  std::thread replace([&] {
    std::this_thread::sleep_for(50ms);
    std::filesystem::rename(dir, dir_ / "old");
    std::filesystem::create_directory(dir);
    holder.LetGo();
  });
  auto waiter = DirectoryLock::TakeBefore(dir.string(), std::chrono::steady_clock::now() + 10s);
  replace.join();
  ASSERT_TRUE(Locked(waiter));
  EXPECT_FALSE(OtherHolder(dir).Take(LockMode::kShared));
  EXPECT_TRUE(OtherHolder(dir_ / "old").Take(LockMode::kExclusive));
}

}  // namespace
}  // namespace pl::fs
