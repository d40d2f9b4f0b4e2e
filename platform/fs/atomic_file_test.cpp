/*
 * Checks that replacing a file shows either the old content or the new, and that a replacement
 * given up leaves nothing behind. Each test starts from one file, Case/COA.DAT, and goes through
 * AtomicWriteFile or drives a writer by hand through Open, Write and Commit. Two scoped helpers
 * act on process-wide state and undo it when they end: one makes large writes fail, the other
 * records what the file's name shows at each flush.
 */
#include "platform/fs/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/sync.h"
#include "platform/fs/test_files.h"

namespace pl::fs {
namespace {

using testing::GetFile;
using testing::PutFile;
namespace stdfs = std::filesystem;

class AtomicFileTest : public testing::TempDirTest {
 protected:
  // The base goes first, as the file is put under its dir_.
  void SetUp() override {
    TempDirTest::SetUp();
    PutFile(dir_ / "Case/COA.DAT", "old content");
  }

  // The old file is whole and no temporary is left beside it.
  void ExpectOldFileAlone() {
    EXPECT_EQ(GetFile(dir_ / "Case/COA.DAT"), "old content");
    EXPECT_EQ(*ListDirectory(At("Case")), std::vector<std::string>{"COA.DAT"});
  }
};

// Makes writes to regular files beyond `limit` bytes fail (EFBIG) for as
// long as it lives; this works for root too, unlike permission tricks.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // SIGXFSZ ends the process by default; ignored, it lets the write return EFBIG instead. It is
    // ignored before the limit drops, and the destructor goes the other way round.
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    // Only the soft limit is lowered: a process without privileges could not raise the hard one
    // again.
    lowered.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit saved_{};
  sighandler_t old_handler_;
};

TEST_F(AtomicFileTest, ReplacesTheFileOfTheSameNameInAnyCaseKeepingItsMode) {
  stdfs::permissions(dir_ / "Case/COA.DAT", stdfs::perms(0640));
  // The backslash and the lower case must still lead to Case/COA.DAT, so the listing below shows
  // one file, not two.
  ASSERT_TRUE(AtomicWriteFile(At("case\\coa.dat"), "new content").ok());
  EXPECT_EQ(GetFile(dir_ / "Case/COA.DAT"), "new content");
  EXPECT_EQ(*ListDirectory(At("Case")), std::vector<std::string>{"COA.DAT"});
  EXPECT_EQ(stdfs::status(dir_ / "Case/COA.DAT").permissions(), stdfs::perms(0640));

  auto writer = AtomicFileWriter::Open(At("case/New.dat"));
  ASSERT_TRUE(writer.ok()) << writer.status().message();
  ASSERT_TRUE(writer->Write("part one, ").ok());
  ASSERT_TRUE(writer->Write("part two").ok());
  ASSERT_TRUE(writer->Commit().ok());
  EXPECT_EQ(GetFile(dir_ / "Case/New.dat"), "part one, part two");
  // Commit cleared the temporary's name, by which Write knows that the writer is finished.
  EXPECT_FALSE(writer->Write("late").ok());
}

// What the watched file held at each flush, while a FlushWatch lives.
struct FlushSeen {
  SyncKind kind;
  std::string content;
  bool operator==(const FlushSeen&) const = default;
};
// The observer captures nothing and reaches the path and the list through static members, so only
// one watch may live at a time: a second would clear what the first had seen.
class FlushWatch {
 public:
  explicit FlushWatch(stdfs::path file) {
    file_ = std::move(file);
    seen_.clear();
    SetSyncObserver([](SyncKind kind) { seen_.push_back({kind, GetFile(file_)}); });
  }
  ~FlushWatch() { SetSyncObserver(nullptr); }
  const std::vector<FlushSeen>& seen() const { return seen_; }

 private:
  static inline stdfs::path file_;
  static inline std::vector<FlushSeen> seen_;
};

TEST_F(AtomicFileTest, FlushesTheNewFileBeforeTheRenameAndTheDirectoryAfter) {
  const std::uint64_t before = SyncCount();
  {
    FlushWatch watch(dir_ / "Case/COA.DAT");
    ASSERT_TRUE(AtomicWriteFile(At("Case/COA.DAT"), "new content").ok());
    // At the file's flush the name still shows the old content; by the directory's flush the
    // rename has put the new one there.
    EXPECT_EQ(watch.seen(), (std::vector<FlushSeen>{{SyncKind::kFile, "old content"},
                                                    {SyncKind::kDirectory, "new content"}}));
  }
  EXPECT_EQ(SyncCount() - before, 2u);
}

TEST_F(AtomicFileTest, WriterDroppedBeforeCommitLeavesTheOldFile) {
  {
    auto writer = AtomicFileWriter::Open(At("Case/COA.DAT"));
    ASSERT_TRUE(writer.ok());
    ASSERT_TRUE(writer->Write("half of the new").ok());
    EXPECT_EQ(ListDirectory(At("Case"))->size(), 2u);  // the temporary sits beside the file
  }
  ExpectOldFileAlone();
}

TEST_F(AtomicFileTest, FailedWriteLeavesTheOldFile) {
  const std::string big(64 * 1024, 'z');
  Status status;
  {
    // The limit of 1024 bytes is far below the 65536 to be written, so the write fails partway.
    // The inner scope lifts it before the checks.
    FileSizeLimit limit(1024);
    status = AtomicWriteFile(At("Case/COA.DAT"), big);
  }
  EXPECT_EQ(status.code(), StatusCode::kIoError);
  EXPECT_NE(status.message().find("COA.DAT"), std::string::npos) << status.message();
  ExpectOldFileAlone();
}

TEST_F(AtomicFileTest, FailedRenameLeavesTheTargetAndNoTemporary) {
  // Open finds a directory at the name and refuses it before a temporary is made, so Busy keeps
  // its file.
  PutFile(dir_ / "Case/Busy/inside", "kept");
  const Status status = AtomicWriteFile(At("Case/Busy"), "new");
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(GetFile(dir_ / "Case/Busy/inside"), "kept");
  EXPECT_EQ(*ListDirectory(At("Case")), (std::vector<std::string>{"Busy", "COA.DAT"}));
}

TEST_F(AtomicFileTest, MissingDirectoryIsReportedWithTheFileName) {
  const Status status = AtomicWriteFile(At("NoSuchDir/COA.DAT"), "new");
  EXPECT_EQ(status.code(), StatusCode::kNotFound);
  EXPECT_NE(status.message().find("COA.DAT"), std::string::npos) << status.message();
}

}  // namespace
}  // namespace pl::fs
