/*
 * Tests opening files by name against real entries in a test directory: regular files open in any
 * letter case, while links, directories, fifos and devices are refused. Calls that could wait
 * forever run through RunInChildWithin with five seconds to answer, and report a number in which 0
 * means refused as expected. The parent then checks what is left on disk.
 */
#include "platform/fs/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"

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
  // The open itself adds O_NONBLOCK, so this checks that the flag is cleared again afterwards.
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
    // The flags meet different obstacles. On Linux a fifo opens at once with O_RDWR, and a
    // directory with O_RDONLY, so only a look at the type refuses them; a write-only, non-blocking
    // open of a fifo without a reader fails with ENXIO.
    for (const int flags : {O_RDONLY, O_RDWR, O_WRONLY | O_APPEND | O_CREAT}) {
      const auto answer = testing::RunInChildWithin(5s, [&] {
        const auto opened = RegularFile::Open(path, flags);
        // NotFound is a wrong answer here: the entry exists and is only of the wrong kind.
        return !opened.ok() && opened.status().code() != StatusCode::kNotFound ? 0 : 1;
      });
      EXPECT_EQ(answer, 0) << name << " opened with flags " << flags;
    }
    const auto read = testing::RunInChildWithin(5s, [&] { return ReadRegularFile(path).ok() ? 1 : 0; });
    EXPECT_EQ(read, 0) << name;
  }
  EXPECT_EQ(testing::GetFile(dir_ / "target.txt"), "abc");
}

TEST_F(RegularFileTest, StreamsReadWriteAndAppendRegularFiles) {
  ASSERT_TRUE(OpenRegularStream(At("Made.txt"), "w").ok());
  // Each row starts from what the row before left: "wb" writes abc, "a" adds de to make abcde, "w"
  // empties the file and leaves f.
  for (const auto& [mode, bytes, content] : {std::tuple{"wb", "abc", "abc"}, {"a", "de", "abcde"}, {"w", "f", "f"}}) {
    auto stream = OpenRegularStream(At("made.txt"), mode);
    ASSERT_TRUE(stream.ok()) << mode << ": " << stream.status().message();
    // glibc's fputs returns 1 on success whatever the length; the C standard promises only a value
    // that is not negative.
    EXPECT_EQ(std::fputs(bytes, stream->get()), 1) << mode;
    // Closing flushes the buffered bytes, so it comes before the file is read back.
    stream->reset();
    EXPECT_EQ(testing::GetFile(dir_ / "Made.txt"), content) << mode;
  }
  auto read = OpenRegularStream(At("MADE.TXT"), "r");
  ASSERT_TRUE(read.ok()) << read.status().message();
  EXPECT_EQ(std::fgetc(read->get()), 'f');
  EXPECT_EQ(OpenRegularStream(At("missing.txt"), "r").status().code(), StatusCode::kNotFound);
  EXPECT_FALSE(OpenRegularStream(At("made.txt"), "x").ok());
}

// Whatever reads or writes a file by its name, through the whole content, a
// stream, an atomic replacement or a copy, refuses at once a name that holds
// something else, and leaves it as it was.
TEST_F(RegularFileTest, EveryReaderAndWriterRefusesWhatIsNotARegularFile) {
  testing::PutFile(dir_ / "plain.txt", "abc");
  struct Node {
    const char* name;
    bool made;
  };
  std::vector<Node> nodes = {
      {"fifo", ::mkfifo(At("fifo").c_str(), 0600) == 0},
      {"folder", stdfs::create_directory(dir_ / "folder")},
      {"zero link", (stdfs::create_symlink("/dev/zero", dir_ / "zero link"), true)},
      {"null link", (stdfs::create_symlink("/dev/null", dir_ / "null link"), true)},
      {"file link", (stdfs::create_symlink(dir_ / "plain.txt", dir_ / "file link"), true)},
      {"dangling link", (stdfs::create_symlink(dir_ / "gone.txt", dir_ / "dangling link"), true)},
  };
  // A device node of its own (the null device's numbers) can be made by root only.
  if (::geteuid() == 0) {
    nodes.push_back({"device", ::mknod(At("device").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0});
  }
  for (const Node& node : nodes) {
    ASSERT_TRUE(node.made) << node.name;
    const std::string path = At(node.name);
    // lstat describes a link itself, not its target, so a link replaced by a file would show in
    // the mode below.
    struct stat before {};
    ASSERT_EQ(::lstat(path.c_str(), &before), 0) << node.name;
    // Adds one for each accepted call and one for a wrong WhyNotReadable answer. If links were
    // followed, reading /dev/zero would not end, and "w" through the dangling link would make
    // gone.txt.
    const auto accepted = testing::RunInChildWithin(5s, [&] {
      int count = 0;
      count += ReadFile(path).ok() ? 1 : 0;
      for (const char* mode : {"r", "rb", "r+", "w", "wb", "a", "a+"}) count += OpenRegularStream(path, mode).ok() ? 1 : 0;
      count += AtomicWriteFile(path, "new").ok() ? 1 : 0;
      count += CopyFile(At("plain.txt"), path).ok() ? 1 : 0;
      count += CopyFile(path, At("copy.txt")).ok() ? 1 : 0;
      const std::optional<std::string> why = WhyNotReadable(path);
      count += why && why->ends_with("' is not a regular file") ? 0 : 1;
      return count;
    });
    EXPECT_EQ(accepted, 0) << node.name;
    struct stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0) << node.name;
    EXPECT_EQ(after.st_mode, before.st_mode) << node.name;
    EXPECT_EQ(after.st_ino, before.st_ino) << node.name;
  }
  EXPECT_EQ(testing::GetFile(dir_ / "plain.txt"), "abc");
  EXPECT_FALSE(stdfs::exists(dir_ / "copy.txt"));
}

}  // namespace
}  // namespace pl::fs
