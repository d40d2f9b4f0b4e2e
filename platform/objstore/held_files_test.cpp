// Object files this process writes keep their commits in a log beside them
// until they are closed: each commit is flushed once, and every operation
// that copies, moves, packs or removes a file first folds the log in, so
// that no copy misses a commit and no log is left beside a name.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/archive/zip_engine.h"
#include "platform/fs/files.h"
#include "platform/fs/rename.h"
#include "platform/fs/sync.h"
#include "platform/fs/tree.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/test_dir.h"

namespace pl::objstore {
namespace {

namespace stdfs = std::filesystem;

using HeldFilesTest = testing::StoreTest;

// Writes the title of "obj" in `file`, made when missing, and closes it by
// name (no commit).
void WriteTitleUncommitted(const char* file, const char* title) {
  if (_pl_ld_32(file) != 1) {
    ASSERT_EQ(_pl_ld_22(file), 1) << LastErrorMessage();
  }
  ASSERT_EQ(_pl_ld_20(file, "obj", ""), 1);
  ASSERT_EQ(_pl_ld_13(file, "obj", "title", title), 1);
  ASSERT_EQ(_pl_ld_33(file), 1);
}

void WriteTitle(const char* file, const char* title) {
  WriteTitleUncommitted(file, title);
  ASSERT_EQ(l_obj_commit(1), 1);
}

// Reads through SQLite alone, as another program would: a query, or the
// journal mode, of the file at `path`.
std::string Query(const stdfs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  std::string answer = "<unreadable>";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
      answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close_v2(db);
  return answer;
}

std::string TitleOf(const stdfs::path& path) { return Query(path, "SELECT value FROM slots WHERE name = 'title'"); }

bool HasLogBeside(const stdfs::path& path) {
  return stdfs::exists(path.string() + "-wal") || stdfs::exists(path.string() + "-shm") ||
         stdfs::exists(path.string() + "-journal");
}

// What a copy of the file's bytes alone holds: the title in the file itself,
// not in a log beside it.
std::string TitleInFileAlone(const stdfs::path& path) {
  const stdfs::path alone = path.parent_path() / "alone.bin";
  stdfs::copy_file(path, alone, stdfs::copy_options::overwrite_existing);
  std::string title = TitleOf(alone);
  stdfs::remove(alone);
  return title;
}

TEST_F(HeldFilesTest, EachCommitIsFlushedOnceAndAClosedFileIsOneFileInTheRollbackForm) {
  // The first commit after the file is made too: the log is started at the
  // first write.
  ASSERT_EQ(_pl_ld_22("PROJ"), 1);
  ASSERT_EQ(_pl_ld_33("PROJ"), 1);
  for (int i = 1; i <= 5; ++i) {
    WriteTitleUncommitted("PROJ", std::to_string(i).c_str());
    const std::uint64_t syncs = fs::SyncCount();
    ASSERT_EQ(l_obj_commit(1), 1);
    EXPECT_EQ(fs::SyncCount() - syncs, 1u) << "commit " << i;
  }
  ASSERT_TRUE(OpenFiles::Instance().CloseAll().ok());
  EXPECT_FALSE(HasLogBeside(dir_ / "PROJ.aee"));
  EXPECT_EQ(TitleInFileAlone(dir_ / "PROJ.aee"), "5");
  EXPECT_EQ(Query(dir_ / "PROJ.aee", "PRAGMA journal_mode"), "delete");
}

// Each operation, on a file whose last commit is still in its log, leaves
// the commit in the file it copies or moves and no log beside any name.
TEST_F(HeldFilesTest, FileOperationsFoldTheLogInFirst) {
  struct Case {
    const char* name;
    std::function<void(const stdfs::path& dir)> run;
    const char* result;  // the file that must hold the last commit, or "" for none
  };
  const Case cases[] = {
      {"copy", [](const stdfs::path& d) { ASSERT_TRUE(fs::CopyFile((d / "sub/PROJ.aee").string(), (d / "COPY.aee").string()).ok()); },
       "COPY.aee"},
      {"rename", [](const stdfs::path& d) { ASSERT_TRUE(fs::RenamePath(d / "sub/PROJ.aee", d / "MOVED.aee").ok()); },
       "MOVED.aee"},
      {"copy tree", [](const stdfs::path& d) { ASSERT_TRUE(fs::CopyTree((d / "sub").string(), (d / "tree").string(), d.string()).ok()); },
       "tree/PROJ.aee"},
      {"pack", [](const stdfs::path& d) {
         ASSERT_TRUE(archive::PackArchive((d / "a.pzp").string(), (d / "sub").string(), {"*"}, archive::ArchiveKind::kProject).ok());
         ASSERT_TRUE(fs::MakeDirectories((d / "unpacked").string()).ok());
         ASSERT_TRUE(archive::UnpackArchive((d / "a.pzp").string(), (d / "unpacked").string()).ok());
       },
       "unpacked/PROJ.aee"},
      {"remove", [](const stdfs::path& d) { ASSERT_TRUE(fs::RemoveFile((d / "sub/PROJ.aee").string()).ok()); }, ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const stdfs::path dir = dir_ / test.name;
    ASSERT_TRUE(fs::MakeDirectories((dir / "sub").string()).ok());
    const std::string file = (dir / "sub/PROJ").string();
    WriteTitle(file.c_str(), "first");
    WriteTitle(file.c_str(), "last");
    ASSERT_TRUE(stdfs::exists(dir / "sub/PROJ.aee-wal")) << "the commits are in the log";

    test.run(dir);

    if (*test.result != '\0') {
      EXPECT_EQ(TitleInFileAlone(dir / test.result), "last");
      EXPECT_FALSE(HasLogBeside(dir / test.result));
    }
    EXPECT_FALSE(HasLogBeside(dir / "sub/PROJ.aee"));
    for (const auto& entry : stdfs::recursive_directory_iterator(dir)) {
      EXPECT_FALSE(entry.path().string().ends_with("-wal")) << entry.path();
    }
    ASSERT_TRUE(OpenFiles::Instance().CloseAll().ok());
  }
}

// A process that ended without closing its file leaves the file and its log:
// a copy of the file's bytes alone opens and takes writes, and the system's
// copy folds the log in first, up to the last commit.
TEST_F(HeldFilesTest, AFileLeftWithItsLogOpensAndIsCopiedWhole) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    _pl_ld_22("LEFT");
    _pl_ld_20("LEFT", "obj", "");
    _pl_ld_13("LEFT", "obj", "title", "first");
    l_obj_commit(1);
    _pl_ld_13("LEFT", "obj", "title", "committed");
    l_obj_commit(1);
    _pl_ld_13("LEFT", "obj", "title", "never committed");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(stdfs::exists(dir_ / "LEFT.aee-wal"));

  stdfs::copy_file(dir_ / "LEFT.aee", dir_ / "BYTES.aee");
  ASSERT_EQ(_pl_ld_32("BYTES"), 1) << LastErrorMessage();
  EXPECT_EQ(_pl_ld_20("BYTES", "obj", ""), 1);
  EXPECT_EQ(_pl_ld_13("BYTES", "obj", "title", "mine"), 1);
  ASSERT_EQ(_pl_ld_34("BYTES"), 1);

  ASSERT_TRUE(fs::CopyFile((dir_ / "LEFT.aee").string(), (dir_ / "COPY.aee").string()).ok());
  EXPECT_EQ(TitleInFileAlone(dir_ / "COPY.aee"), "committed");
  EXPECT_FALSE(HasLogBeside(dir_ / "LEFT.aee"));
  ASSERT_TRUE(OpenFiles::Instance().CloseAll().ok());
  EXPECT_EQ(TitleInFileAlone(dir_ / "BYTES.aee"), "mine");
  EXPECT_FALSE(HasLogBeside(dir_ / "BYTES.aee"));
}

// Another program replaces a file this process holds with its commits in a
// log: the log, which belongs to the old file, is never played back into
// the new one.
TEST_F(HeldFilesTest, ALogIsNotPlayedIntoAFileThatTookItsNameFromOutside) {
  WriteTitle("PROJ", "old");
  WriteTitle("OTHER", "new");
  ASSERT_TRUE(fs::CopyFile((dir_ / "OTHER.aee").string(), (dir_ / "NEW.aee").string()).ok());
  ASSERT_TRUE(stdfs::exists(dir_ / "PROJ.aee-wal"));

  stdfs::rename(dir_ / "NEW.aee", dir_ / "PROJ.aee");
  ASSERT_EQ(_pl_ld_31("PROJ"), 1);
  char title[64];
  ASSERT_EQ(_pl_ld_10("PROJ", "obj", "title", title, "none"), 1);
  EXPECT_STREQ(title, "new");
  ASSERT_EQ(_pl_ld_33("PROJ"), 1);
  ASSERT_TRUE(OpenFiles::Instance().CloseAll().ok());
  EXPECT_EQ(TitleInFileAlone(dir_ / "PROJ.aee"), "new");
  EXPECT_FALSE(HasLogBeside(dir_ / "PROJ.aee"));
}

// Before a directory is moved or dropped whole, this process's use of its
// files ends: committed, or dropped with what they held uncommitted; files
// open (A) or kept idle (B) alike, and nothing outside the directory.
TEST_F(HeldFilesTest, ClosingADirectoryCommitsOrDropsItsFilesAndNoOther) {
  stdfs::create_directory(dir_ / "sub");
  WriteTitle("sub/A", "old");
  WriteTitle("sub/B", "old");
  WriteTitle("C", "old");
  for (const auto ending : {OpenFiles::Ending::kDiscard, OpenFiles::Ending::kCommit}) {
    const bool commit = ending == OpenFiles::Ending::kCommit;
    SCOPED_TRACE(commit ? "committed" : "dropped");
    WriteTitleUncommitted("sub/B", "new");
    WriteTitleUncommitted("C", "new");
    ASSERT_EQ(_pl_ld_32("sub/A"), 1);
    ASSERT_EQ(_pl_ld_13("sub/A", "obj", "title", "new"), 1);

    ASSERT_TRUE(OpenFiles::Instance().CloseUnder(dir_ / "sub", ending).ok());
    for (const char* file : {"sub/A", "sub/B"}) {
      EXPECT_EQ(_pl_ld_57(file), 0) << file;
      EXPECT_EQ(TitleInFileAlone(dir_ / (std::string(file) + ".aee")), commit ? "new" : "old") << file;
      EXPECT_FALSE(HasLogBeside(dir_ / (std::string(file) + ".aee"))) << file;
    }
    EXPECT_EQ(TitleOf(dir_ / "C.aee"), "old") << "not committed by the close";
    ASSERT_EQ(_pl_ld_31("C"), 1);
    char title[64];
    ASSERT_EQ(_pl_ld_10("C", "obj", "title", title, "none"), 1);
    EXPECT_STREQ(title, "new") << "still held uncommitted";
    ASSERT_EQ(_pl_ld_33("C"), 1);
  }
}

}  // namespace
}  // namespace pl::objstore
