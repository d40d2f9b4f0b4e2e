#include "platform/objstore/idle_files.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/objstore/loader.h"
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

// A file closed by name is committed for everyone at once, counts as closed,
// and its next open sees what was last committed, by this process or another.
TEST_F(IdleFilesTest, AClosedFileIsCommittedClosedAndReopenedCurrent) {
  MakeFile("PROJ", "first");
  EXPECT_EQ(_pl_ld_57("PROJ"), 0);
  EXPECT_EQ(TitleOnDisk(dir_ / "PROJ.aee"), "first");

  ASSERT_EQ(_pl_ld_32("proj"), 1);
  ASSERT_EQ(_pl_ld_13("proj", "obj", "title", "second"), 1);
  ASSERT_EQ(_pl_ld_33("PROJ"), 1);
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
// does) opens as the new file; one removed opens no more.
TEST_F(IdleFilesTest, AFileReplacedOrRemovedUnderItsNameIsNotReused) {
  MakeFile("PROJ", "old");
  MakeFile("OTHER", "new");
  ASSERT_EQ(_pl_ld_31("PROJ"), 1);
  ASSERT_EQ(_pl_ld_33("PROJ"), 1);

  std::filesystem::rename(dir_ / "OTHER.aee", dir_ / "PROJ.aee");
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

}  // namespace
}  // namespace pl::objstore
