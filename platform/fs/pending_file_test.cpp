/*
 * Runs every test once for each PendingFile method and checks what both promise: the name shows up
 * with the whole content or not at all. A file meant for LOCK is created and written through its
 * descriptor, then published, refused or abandoned by a killed process. Listing the directory
 * afterwards shows temporaries that a check of the name alone would miss.
 */
#include "platform/fs/pending_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/fs/fd_io.h"
#include "platform/fs/files.h"
#include "platform/fs/test_child.h"
#include "platform/fs/test_files.h"

namespace pl::fs {
namespace {

using namespace std::chrono_literals;
using testing::GetFile;
using testing::PutFile;
using Method = PendingFile::Method;

class PendingFileTest : public testing::TempDirTest, public ::testing::WithParamInterface<Method> {
 protected:
  std::vector<std::string> Entries() { return *ListDirectory(dir_.string()); }
  // Whether the test's file system makes unnamed files, so that the fallback
  // is not what is tested under the name of the other.
  bool MakesUnnamedFiles() const { return UniqueFd(::open(dir_.c_str(), O_TMPFILE | O_RDWR, 0600)).valid(); }
};

TEST_P(PendingFileTest, TheNameAppearsOnlyWithTheWholeContent) {
  auto file = PendingFile::Create(At("LOCK"), 0644, GetParam());
  ASSERT_TRUE(file.ok()) << file.status().message();
  ASSERT_TRUE(WriteAll(file->fd(), "the record"));
  EXPECT_FALSE(Exists(At("LOCK"))) << "written but not yet published";

  ASSERT_TRUE(file->Publish().ok());
  EXPECT_EQ(GetFile(dir_ / "LOCK"), "the record");
  EXPECT_EQ(Entries(), std::vector<std::string>{"LOCK"}) << "no temporary left beside it";
  // The umask can be read only by setting it, so it is set to 0 and put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat info {};
  ASSERT_EQ(::stat((dir_ / "LOCK").c_str(), &info), 0);
  // With a mask of 077, for instance, 0644 becomes 0600.
  EXPECT_EQ(info.st_mode & 0777, 0644 & ~mask);

  // The file offset still stands behind "the record", so the next write continues there.
  const UniqueFd kept = std::move(*file).TakeDescriptor();
  ASSERT_TRUE(WriteAll(kept.get(), "!"));
  EXPECT_EQ(GetFile(dir_ / "LOCK"), "the record!") << "the descriptor is the named file's";
}

TEST_P(PendingFileTest, AnExistingNameInAnyCaseIsKeptAndRefusesThePublish) {
  // Create resolves LOCK to this entry and still succeeds; the refusal comes when Publish tries to
  // link the name.
  PutFile(dir_ / "lock", "someone else's");
  auto file = PendingFile::Create(At("LOCK"), 0644, GetParam());
  ASSERT_TRUE(file.ok()) << file.status().message();
  ASSERT_TRUE(WriteAll(file->fd(), "mine"));
  EXPECT_FALSE(file->Publish().ok());
  // Assigning an error destroys the held PendingFile, whose destructor removes the temporary name.
  // Without this the fallback's temporary would still be listed below.
  file = Status::NotFound("dropped");
  EXPECT_EQ(GetFile(dir_ / "lock"), "someone else's");
  EXPECT_EQ(Entries(), std::vector<std::string>{"lock"}) << "the refused file leaves nothing";
}

TEST_P(PendingFileTest, AProcessKilledBeforeThePublishLeavesNoFileUnderTheName) {
  // SIGKILL cannot be handled, so no destructor runs in the child. It returns 1 when the setup
  // fails and 2 if it outlives the signal.
  const auto killed = testing::RunInChildWithin(5s, [&] {
    auto file = PendingFile::Create(At("LOCK"), 0644, GetParam());
    if (!file.ok() || !WriteAll(file->fd(), "half")) return 1;
    ::raise(SIGKILL);
    return 2;
  });
  EXPECT_FALSE(killed.has_value()) << "the child was killed";
  EXPECT_FALSE(Exists(At("LOCK")));
  for (const std::string& entry : Entries()) EXPECT_NE(entry, "LOCK");
  // Under kUnnamed the fallback may have been used, and a killed process can then leave a
  // temporary, so the stricter check needs the probe.
  if (GetParam() == Method::kUnnamed && MakesUnnamedFiles()) {
    EXPECT_TRUE(Entries().empty()) << "an unnamed file leaves nothing at all";
  }
}

INSTANTIATE_TEST_SUITE_P(Methods, PendingFileTest, ::testing::Values(Method::kUnnamed, Method::kTemporaryName),
                         [](const auto& info) {
                           return info.param == Method::kUnnamed ? std::string("Unnamed")
                                                                 : std::string("TemporaryName");
                         });

}  // namespace
}  // namespace pl::fs
