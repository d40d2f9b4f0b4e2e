#include "platform/fs/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "platform/fs/test_child.h"
#include "platform/fs/test_files.h"

namespace pl::fs {
namespace {

namespace stdfs = std::filesystem;
using RegularFileTest = testing::TempDirTest;
using namespace std::chrono_literals;

TEST_F(RegularFileTest, ReadsAndMakesRegularFilesWhateverTheCase) {
  testing::PutFile(dir_ / "Record.txt", "abc");
  const auto read = ReadRegularFile(At("RECORD.TXT"));
  ASSERT_TRUE(read.ok()) << read.status().message();
  EXPECT_EQ(*read, "abc");

  const auto made = RegularFile::Open(At("new.txt"), O_WRONLY | O_CREAT | O_EXCL, 0600);
  ASSERT_TRUE(made.ok()) << made.status().message();
  EXPECT_EQ(fcntl(made->fd(), F_GETFL) & O_NONBLOCK, 0) << "an ordinary descriptor is handed back";
  EXPECT_EQ(ReadRegularFile(At("missing.txt")).status().code(), StatusCode::kNotFound);
}

TEST_F(RegularFileTest, AnythingButARegularFileIsRefusedAtOnce) {
  testing::PutFile(dir_ / "target.txt", "abc");
  stdfs::create_symlink(dir_ / "target.txt", dir_ / "link");
  stdfs::create_directory(dir_ / "folder");
  ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0600), 0);
  for (const char* name : {"link", "folder", "fifo"}) {
    const std::string path = At(name);
    for (const int flags : {O_RDONLY, O_RDWR, O_WRONLY | O_APPEND | O_CREAT}) {
      const auto answer = testing::RunInChildWithin(5s, [&] {
        const auto opened = RegularFile::Open(path, flags);
        return !opened.ok() && opened.status().code() != StatusCode::kNotFound ? 0 : 1;
      });
      EXPECT_EQ(answer, 0) << name << " opened with flags " << flags;
    }
    const auto read = testing::RunInChildWithin(5s, [&] { return ReadRegularFile(path).ok() ? 1 : 0; });
    EXPECT_EQ(read, 0) << name;
  }
  EXPECT_EQ(testing::GetFile(dir_ / "target.txt"), "abc");
}

}  // namespace
}  // namespace pl::fs
