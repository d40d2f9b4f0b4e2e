/*
 * Checks whole-buffer reads and writes, and the tie between an open descriptor and a file name, on
 * real files under the fixture's directory. Writes and reads in a test share one descriptor
 * position, so the order of its calls decides what each read returns. Descriptor -1 stands in for
 * a failing call.
 */
#include "platform/fs/fd_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/fs/file_stamp.h"
#include "platform/fs/regular_file.h"
#include "platform/fs/test_files.h"

namespace pl::fs {
namespace {

using FdIoTest = testing::TempDirTest;

TEST_F(FdIoTest, WholeBuffersGoOutAndComeBackUpToTheLimit) {
  // 3 MiB in which every byte value occurs, zeros included, since 7 is odd and i * 7 runs through
  // all 256 values.
  std::string big(3 << 20, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  auto file = RegularFile::Open(At("data"), O_RDWR | O_CREAT, 0600);
  ASSERT_TRUE(file.ok());
  ASSERT_TRUE(WriteAll(file->fd(), big));
  ASSERT_TRUE(WriteAll(file->fd(), ""));
  EXPECT_EQ(testing::GetFile(dir_ / "data"), big);

  // The writes left the position at the end, where a read would return nothing.
  ASSERT_EQ(::lseek(file->fd(), 0, SEEK_SET), 0);
  EXPECT_EQ(ReadUpTo(file->fd(), 10), big.substr(0, 10));
  // Asks for ten bytes more than remain, so the loop must end on read's 0.
  EXPECT_EQ(ReadUpTo(file->fd(), big.size()), big.substr(10)) << "the end of the file comes first";
  EXPECT_EQ(ReadUpTo(file->fd(), 10), "");
  EXPECT_FALSE(WriteAll(-1, "x"));
  EXPECT_EQ(ReadUpTo(-1, 10), "");
}

// A caller that keeps what it read, one short record after another, keeps
// the bytes of each and not the room its limit asked for.
TEST_F(FdIoTest, AShortReadTakesTheRoomOfItsBytesNotOfTheLimit) {
  const std::string record(120, 'r');
  testing::PutFile(dir_ / "record", record);
  auto file = RegularFile::Open(At("record"), O_RDONLY);
  ASSERT_TRUE(file.ok());
  const std::string read = ReadUpTo(file->fd(), 64 * 1024);
  EXPECT_EQ(read, record);
  EXPECT_LT(read.capacity(), 2 * record.size());
}

TEST_F(FdIoTest, AnOpenFileIsAtItsNameOnlyUntilTheNameGoesElsewhere) {
  testing::PutFile(dir_ / "lock", "a");
  auto file = RegularFile::Open(At("lock"), O_RDONLY);
  ASSERT_TRUE(file.ok());
  EXPECT_TRUE(IsOpenFileAt(file->fd(), At("lock")));
  EXPECT_FALSE(IsOpenFileAt(file->fd(), At("LOCK"))) << "the name is taken as given";
  EXPECT_EQ(StampOfOpenFile(file->fd()), StampOf(At("lock")));

  // A rename keeps the inode, so the descriptor matches "old", while the new "lock" has another
  // inode.
  std::filesystem::rename(dir_ / "lock", dir_ / "old");
  testing::PutFile(dir_ / "lock", "b");
  EXPECT_FALSE(IsOpenFileAt(file->fd(), At("lock")));
  EXPECT_TRUE(IsOpenFileAt(file->fd(), At("old")));
  EXPECT_FALSE(StampOfOpenFile(-1).has_value());
}

}  // namespace
}  // namespace pl::fs
