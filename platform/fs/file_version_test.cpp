#include "platform/fs/file_version.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "platform/fs/file_stamp.h"
#include "platform/fs/test_files.h"

namespace pl::fs {
namespace {

using FileVersionTest = testing::TempDirTest;

constexpr std::int64_t kSecond = 1'000'000'000;

// Writes `content` in place and gives the file the modification time
// `modified_s` (seconds since the epoch), as a copy that keeps dates does.
void WriteDated(const std::string& path, const std::string& content, std::int64_t modified_s) {
  testing::PutFile(path, content);
  const timespec times[2] = {{modified_s, 0}, {modified_s, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Whether a stamp settles is told by its change time alone, which the
// system sets at every write: a modification time in the future or far in
// the past decides nothing.
TEST(FileStampTest, AStampSettlesByItsChangeTime) {
  const std::int64_t now = 1'700'000'000 * kSecond;
  const struct {
    const char* stamp;
    std::int64_t modified_ns;
    std::int64_t changed_ns;
    bool settled;
  } cases[] = {
      {"changed a second ago", now - kSecond, now - kSecond, true},
      {"dated a day ahead, changed a second ago", now + 86400 * kSecond, now - kSecond, true},
      {"dated a year back, changed just now", now - 365 * 86400 * kSecond, now - kSecond / 100, false},
      {"changed just now", now, now, false},
      {"changed ahead of the clock", now, now + kSecond, false},
  };
  for (const auto& c : cases) {
    FileStamp stamp;
    stamp.modified_ns = c.modified_ns;
    stamp.changed_ns = c.changed_ns;
    EXPECT_EQ(IsSettledAt(stamp, now), c.settled) << c.stamp;
  }
}

// Two writes in place of the same size given the same modification time (a
// day ahead of the clock): the second is never taken for the first, and an
// unchanged file is its version whatever its date.
TEST_F(FileVersionTest, ARewriteWithTheSameDateIsANewVersion) {
  const std::int64_t ahead = ::time(nullptr) + 86400;
  const std::string path = At("deck.txt");
  WriteDated(path, "Q ONE\n", ahead);
  std::optional<FileVersion> version = FileVersion::Of(path);
  ASSERT_TRUE(version.has_value());
  EXPECT_TRUE(version->IsCurrent(path));
  EXPECT_TRUE(version->IsCurrent(path)) << "asked again";

  for (const char* content : {"Q TWO\n", "Q SIX\n"}) {
    WriteDated(path, content, ahead);
    EXPECT_FALSE(version->IsCurrent(path)) << content;
    version = FileVersion::Of(path);
    ASSERT_TRUE(version.has_value());
    EXPECT_TRUE(version->IsCurrent(path)) << content;
  }
  // Read from the file's own descriptor, as a reader does.
  const std::optional<FileStamp> stamp = StampOf(path);
  ASSERT_TRUE(stamp.has_value());
  const bool settled = IsSettled(*stamp);
  FileVersion read(*stamp, settled, "Q SIX\n");
  EXPECT_TRUE(read.IsCurrent(path));
  FileVersion other(*stamp, settled, "Q TEN\n");
  EXPECT_EQ(other.IsCurrent(path), settled) << "the content decides until the stamp settles";
  std::filesystem::remove(path);
  EXPECT_FALSE(read.IsCurrent(path));
}

}  // namespace
}  // namespace pl::fs
