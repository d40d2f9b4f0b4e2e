#include "platform/objstore/idle_files.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs/rename.h"
#include "platform/objstore/commit_count.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/open_files.h"
#include "platform/objstore/test_dir.h"

namespace pl::objstore {
namespace {

using IdleFilesTest = testing::StoreTest;

std::string Read(const char* file, const char* object, const char* slot) {
  std::vector<char> buffer(kSlotTextBufferSize);
  if (_pl_ld_10(file, object, slot, buffer.data(), "<default>") == 0) return "<failed>";
  return buffer.data();
}

void MakeFile(const char* file, const char* title) {
  ASSERT_EQ(_pl_ld_22(file), 1) << LastErrorMessage();
  ASSERT_EQ(_pl_ld_20(file, "obj", ""), 1);
  ASSERT_EQ(_pl_ld_13(file, "obj", "title", title), 1);
  ASSERT_EQ(_pl_ld_34(file), 1);
  ASSERT_EQ(l_obj_commit(1), 1);
}

// The title of "obj" as another connection to the file on disk sees it.
std::string TitleOnDisk(const std::filesystem::path& path) {
  sqlite3* db = nullptr;
  std::string title = "<unreadable>";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM slots WHERE name = 'title'", -1, &stmt, nullptr);
    if (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
      title = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close_v2(db);
  return title;
}

// A file closed by name counts as closed and keeps what was written for this
// process; the next commit point commits it for everyone, and its next open
// sees what was last committed, by this process or another.
TEST_F(IdleFilesTest, AClosedFileIsCommittedAtTheCommitPointClosedAndReopenedCurrent) {
  MakeFile("PROJ", "first");
  EXPECT_EQ(_pl_ld_57("PROJ"), 0);
  EXPECT_EQ(TitleOnDisk(dir_ / "PROJ.aee"), "first");

  ASSERT_EQ(_pl_ld_32("proj"), 1);
  ASSERT_EQ(_pl_ld_13("proj", "obj", "title", "second"), 1);
  ASSERT_EQ(_pl_ld_33("PROJ"), 1);
  EXPECT_EQ(_pl_ld_57("PROJ"), 0);
  EXPECT_EQ(TitleOnDisk(dir_ / "PROJ.aee"), "first");
  ASSERT_EQ(_pl_ld_31("PROJ"), 1);
  EXPECT_EQ(Read("PROJ", "obj", "title"), "second");
  ASSERT_EQ(_pl_ld_33("PROJ"), 1);
  ASSERT_EQ(l_obj_commit(1), 1);
  EXPECT_EQ(TitleOnDisk(dir_ / "PROJ.aee"), "second");

  // Another writer changes the file while it is closed here.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((dir_ / "PROJ.aee").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "UPDATE slots SET value = 'third' WHERE name = 'title'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close_v2(db);
  ASSERT_EQ(_pl_ld_31("PROJ"), 1);
  EXPECT_EQ(Read("PROJ", "obj", "title"), "third");
  ASSERT_EQ(_pl_ld_33("PROJ"), 1);
}

// A closed file replaced under its name (as a copy or an unpacked archive
// does, through the file operations of the system) opens as the new file;
// one removed opens no more.
TEST_F(IdleFilesTest, AFileReplacedOrRemovedUnderItsNameIsNotReused) {
  MakeFile("PROJ", "old");
  MakeFile("OTHER", "new");
  ASSERT_EQ(_pl_ld_31("PROJ"), 1);
  ASSERT_EQ(_pl_ld_33("PROJ"), 1);

  ASSERT_TRUE(fs::RenamePath(dir_ / "OTHER.aee", dir_ / "PROJ.aee").ok());
  ASSERT_EQ(_pl_ld_31("PROJ"), 1);
  EXPECT_EQ(Read("PROJ", "obj", "title"), "new");
  ASSERT_EQ(_pl_ld_33("PROJ"), 1);

  std::filesystem::remove(dir_ / "PROJ.aee");
  EXPECT_EQ(_pl_ld_31("PROJ"), 0);
  EXPECT_EQ(_pl_ld_55(), static_cast<int>(LoadError::kNoFile));
}

// More files closed than are kept: every one still opens with its content.
TEST_F(IdleFilesTest, FilesBeyondTheLimitStillOpen) {
  const int count = static_cast<int>(IdleFiles::kLimit) + 5;
  for (int i = 0; i < count; ++i) MakeFile(("F" + std::to_string(i)).c_str(), std::to_string(i).c_str());
  for (int i = count - 1; i >= 0; --i) {
    const std::string name = "F" + std::to_string(i);
    ASSERT_EQ(_pl_ld_31(name.c_str()), 1) << name;
    EXPECT_EQ(Read(name.c_str(), "obj", "title"), std::to_string(i));
    ASSERT_EQ(_pl_ld_33(name.c_str()), 1);
  }
}

// However often a file is opened, written and closed by name between two
// commit points, it is written in one transaction: one commit, at the point.
TEST_F(IdleFilesTest, WritesBetweenTwoCommitPointsAreOneTransaction) {
  MakeFile("PROJ", "first");
  const std::uint64_t commits_before = CommitCount();
  for (int i = 0; i < 50; ++i) {
    const std::string object = "o" + std::to_string(i);
    ASSERT_EQ(_pl_ld_32("PROJ"), 1);
    ASSERT_EQ(_pl_ld_20("PROJ", object.c_str(), ""), 1);
    ASSERT_EQ(_pl_ld_13("PROJ", object.c_str(), "title", "x"), 1);
    ASSERT_EQ(i % 2 == 0 ? _pl_ld_33("PROJ") : _pl_ld_34("PROJ"), 1);
  }
  EXPECT_EQ(CommitCount(), commits_before);
  ASSERT_EQ(l_obj_commit(1), 1);
  EXPECT_EQ(CommitCount(), commits_before + 1);
  EXPECT_EQ(TitleOnDisk(dir_ / "PROJ.aee"), "first");
  ASSERT_EQ(_pl_ld_31("PROJ"), 1);
  EXPECT_EQ(_pl_ld_27("PROJ", "o49"), 1);
  ASSERT_EQ(_pl_ld_33("PROJ"), 1);
}

// A file replaced under its name while it held uncommitted writes opens as
// the new file: the old writes are dropped with their journal, never played
// back into the new file.
TEST_F(IdleFilesTest, AReplacedFileDropsWhatItHeldUncommitted) {
  MakeFile("PROJ", "old");
  MakeFile("OTHER", "new");
  ASSERT_EQ(_pl_ld_32("PROJ"), 1);
  ASSERT_EQ(_pl_ld_13("PROJ", "obj", "title", "pending"), 1);
  ASSERT_EQ(_pl_ld_33("PROJ"), 1);

  ASSERT_TRUE(fs::RenamePath(dir_ / "OTHER.aee", dir_ / "PROJ.aee").ok());
  ASSERT_EQ(_pl_ld_31("PROJ"), 1);
  EXPECT_EQ(Read("PROJ", "obj", "title"), "new");
  ASSERT_EQ(_pl_ld_33("PROJ"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "PROJ.aee-journal"));
  ASSERT_EQ(l_obj_commit(1), 1);
  EXPECT_EQ(TitleOnDisk(dir_ / "PROJ.aee"), "new");
}

// Files pushed out of the pool with uncommitted writes are committed then;
// a copy takes what its source held uncommitted.
TEST_F(IdleFilesTest, UncommittedWritesSurviveThePoolLimitAndACopy) {
  const int count = static_cast<int>(IdleFiles::kLimit) + 5;
  for (int i = 0; i < count; ++i) MakeFile(("F" + std::to_string(i)).c_str(), "made");
  for (int i = 0; i < count; ++i) {
    const std::string name = "F" + std::to_string(i);
    ASSERT_EQ(_pl_ld_32(name.c_str()), 1);
    ASSERT_EQ(_pl_ld_13(name.c_str(), "obj", "title", std::to_string(i).c_str()), 1);
    ASSERT_EQ(_pl_ld_33(name.c_str()), 1);
  }
  EXPECT_EQ(TitleOnDisk(dir_ / "F0.aee"), "0") << "pushed out of the pool: committed";
  EXPECT_EQ(TitleOnDisk(dir_ / "F36.aee"), "made") << "still kept: as last committed";
  ASSERT_EQ(_pl_ld_36("F36", "COPY"), 1);
  EXPECT_EQ(TitleOnDisk(dir_ / "COPY.aee"), "36");
  for (int i = 0; i < count; ++i) {
    const std::string name = "F" + std::to_string(i);
    ASSERT_EQ(_pl_ld_31(name.c_str()), 1);
    EXPECT_EQ(Read(name.c_str(), "obj", "title"), std::to_string(i));
    ASSERT_EQ(_pl_ld_33(name.c_str()), 1);
  }
}

// Reads between an open and a close by name share one lock, which the close
// gives back: another process's write waits for the close, not the session.
TEST_F(IdleFilesTest, AReadingHoldsItsLockFromOpenToClose) {
  MakeFile("PROJ", "first");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2((dir_ / "PROJ.aee").c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  const auto other_writes = [&] {
    return sqlite3_exec(other, "UPDATE slots SET value = 'other' WHERE name = 'title'", nullptr, nullptr, nullptr);
  };

  ASSERT_EQ(_pl_ld_31("PROJ"), 1);
  EXPECT_EQ(Read("PROJ", "obj", "title"), "first");
  EXPECT_EQ(other_writes(), SQLITE_BUSY);
  EXPECT_EQ(Read("PROJ", "obj", "title"), "first");
  ASSERT_EQ(_pl_ld_33("PROJ"), 1);
  EXPECT_EQ(other_writes(), SQLITE_OK);
  sqlite3_close_v2(other);

  ASSERT_EQ(_pl_ld_31("PROJ"), 1);
  EXPECT_EQ(Read("PROJ", "obj", "title"), "other");
  // A write in the middle of a reading waits its turn like any other.
  ASSERT_EQ(_pl_ld_32("PROJ"), 1);
  EXPECT_EQ(_pl_ld_13("PROJ", "obj", "title", "mine"), 1) << LastErrorMessage();
  ASSERT_EQ(_pl_ld_33("PROJ"), 1);
  ASSERT_EQ(l_obj_commit(1), 1);
  EXPECT_EQ(TitleOnDisk(dir_ / "PROJ.aee"), "mine");
}

// Under a hold a file closed by name stays open, with its lock, until the
// last hold ends; what was written stays as a close would leave it.
TEST_F(IdleFilesTest, AHeldCloseKeepsTheFileOpenUntilTheLastHoldEnds) {
  MakeFile("PROJ", "first");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2((dir_ / "PROJ.aee").c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  const auto other_writes = [&] {
    return sqlite3_exec(other, "UPDATE slots SET value = 'other' WHERE name = 'title'", nullptr, nullptr, nullptr);
  };
  {
    const OpenFiles::CloseHold outer;
    {
      const OpenFiles::CloseHold inner;
      ASSERT_EQ(_pl_ld_31("PROJ"), 1);
      EXPECT_EQ(Read("PROJ", "obj", "title"), "first");
      ASSERT_EQ(_pl_ld_33("proj"), 1);
      ASSERT_EQ(_pl_ld_32("PROJ"), 1);
      ASSERT_EQ(_pl_ld_13("PROJ", "obj", "title", "mine"), 1);
      ASSERT_EQ(_pl_ld_33("PROJ"), 1);
    }
    EXPECT_EQ(_pl_ld_57("PROJ"), 1);
    EXPECT_EQ(other_writes(), SQLITE_BUSY);
  }
  EXPECT_EQ(_pl_ld_57("PROJ"), 0);
  ASSERT_EQ(l_obj_commit(1), 1);
  EXPECT_EQ(TitleOnDisk(dir_ / "PROJ.aee"), "mine");
  EXPECT_EQ(other_writes(), SQLITE_OK);
  sqlite3_close_v2(other);
}

// A hold of a directory keeps open only the files at or under it; a file
// elsewhere closes as usual, for other processes to write.
TEST_F(IdleFilesTest, AHoldOfADirectoryKeepsOnlyItsOwnFilesOpen) {
  std::filesystem::create_directories(dir_ / "copy" / "inner");
  const struct Case {
    std::string file;
    int open_under_hold;
  } cases[] = {{(dir_ / "copy" / "PROJ").string(), 1},
               {(dir_ / "copy" / "inner" / "PROJ").string(), 1},
               {(dir_ / "copyless").string(), 0},
               {(dir_ / "PROJ").string(), 0}};
  for (const Case& c : cases) MakeFile(c.file.c_str(), "first");
  {
    const OpenFiles::CloseHold hold(dir_ / "copy");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.file);
      ASSERT_EQ(_pl_ld_31(c.file.c_str()), 1);
      ASSERT_EQ(_pl_ld_33(c.file.c_str()), 1);
      EXPECT_EQ(_pl_ld_57(c.file.c_str()), c.open_under_hold);
    }
  }
  for (const Case& c : cases) {
    EXPECT_EQ(_pl_ld_57(c.file.c_str()), 0) << c.file;
  }
}

}  // namespace
}  // namespace pl::objstore
