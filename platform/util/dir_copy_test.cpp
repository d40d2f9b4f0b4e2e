/*
 * Runs the file and directory copies on small trees built under dir_. The tests check the disk as
 * well as the return value, so a refusal that had already written something would fail. The last
 * test puts dir_copy_dir and CplFileLib::CopyTree through the same refusals.
 */
#include "platform/util/dir_copy.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fs/test_files.h"
#include "platform/util/file.h"

namespace {

using pl::fs::testing::GetFile;
using pl::fs::testing::PutFile;

using DirCopyTest = pl::fs::testing::TempDirTest;

TEST_F(DirCopyTest, FileCopyReplacesTheTargetAndRefusesWhatIsNoFile) {
  PutFile(dir_ / "src" / "specs", "T 1\n");
  PutFile(dir_ / "dst" / "SPECS", "old");
  EXPECT_EQ(dir_copy_file(At("src/specs").c_str(), At("dst/specs").c_str()), 1);
  EXPECT_EQ(GetFile(dir_ / "dst" / "SPECS"), "T 1\n");  // the existing name, any case

  // The link leads to a regular file that was just copied successfully, so a refusal can only come
  // from the link itself.
  std::filesystem::create_symlink(dir_ / "src" / "specs", dir_ / "src" / "link");
  struct Case {
    const char* source;
    const char* target;
  } const refused[] = {
      {"src", "dst/x"}, {"src/missing", "dst/x"}, {"src/link", "dst/x"}, {"", "dst/x"}, {"src/specs", ""},
  };
  for (const Case& c : refused) {
    // Empty entries are passed as empty text and not through At, so that they reach the check for
    // empty arguments.
    EXPECT_EQ(dir_copy_file(c.source[0] ? At(c.source).c_str() : "", c.target[0] ? At(c.target).c_str() : ""), 0)
        << c.source << " -> " << c.target;
  }
  EXPECT_EQ(dir_copy_file(nullptr, At("dst/x").c_str()), 0);
  // One check covers the refused calls above, since each call with a target names this same file.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "dst" / "x"));
}

TEST_F(DirCopyTest, DirectoryCopyPoursTheEntriesIntoTheTarget) {
  PutFile(dir_ / "old" / "specs", "deck");
  PutFile(dir_ / "old" / "sub" / "coa.dat", "A1");
  // This file exists only in the target, which shows that the copy merges into the directory and
  // does not replace it.
  PutFile(dir_ / "work" / "keep", "kept");
  ASSERT_EQ(dir_copy_dir(At("old").c_str(), At("work").c_str()), 1);
  EXPECT_EQ(GetFile(dir_ / "work" / "specs"), "deck");
  EXPECT_EQ(GetFile(dir_ / "work" / "sub" / "coa.dat"), "A1");
  EXPECT_EQ(GetFile(dir_ / "work" / "keep"), "kept");
  ASSERT_EQ(dir_copy_dir(At("old").c_str(), At("fresh/inner").c_str()), 1);  // made when missing
  EXPECT_EQ(GetFile(dir_ / "fresh" / "inner" / "specs"), "deck");
}

TEST_F(DirCopyTest, DirectoryCopyRefusesLinksAndWhatIsNoDirectory) {
  PutFile(dir_ / "outside", "secret");
  PutFile(dir_ / "old" / "specs", "deck");
  std::filesystem::create_symlink(dir_ / "outside", dir_ / "old" / "link");
  // The whole source is scanned before the target is made, so the regular file beside the link is
  // not copied either.
  EXPECT_EQ(dir_copy_dir(At("old").c_str(), At("work").c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "work" / "link"));
  // A regular file is no directory source, even though dir_copy_file would take it.
  EXPECT_EQ(dir_copy_dir(At("old/specs").c_str(), At("work").c_str()), 0);
  EXPECT_EQ(dir_copy_dir(At("missing").c_str(), At("work").c_str()), 0);
  EXPECT_EQ(dir_copy_dir(nullptr, At("work").c_str()), 0);
  EXPECT_EQ(dir_copy_dir(At("old").c_str(), ""), 0);
}

// Both copies of a directory refuse, before anything is read or made, the
// system's trees and a source that holds its target or is it, also when the
// target is named through a link to the source; a link inside the source is
// never followed out.
TEST_F(DirCopyTest, DirectoryCopiesReadOnlyTheTreeTheyAreGiven) {
  PutFile(dir_ / "old" / "specs", "deck");
  PutFile(dir_ / "outside", "secret");
  PutFile(dir_ / "linked" / "specs", "deck");
  std::filesystem::create_symlink(dir_ / "outside", dir_ / "linked" / "link");
  // Links at the source's own name and in the target's path: "top" leads to the root, and "to_old"
  // makes a target look as if it lay outside "old".
  std::filesystem::create_directory_symlink("/", dir_ / "top");
  std::filesystem::create_directory_symlink(dir_ / "old", dir_ / "to_old");
  const struct {
    const char* name;
    // Both functions share this signature, so one table of cases serves them both.
    int (*copy)(const char*, const char*);
  } copiers[] = {{"dir_copy_dir", dir_copy_dir}, {"CplFileLib::CopyTree", CplFileLib::CopyTree}};
  const struct {
    std::string source, target;
  } cases[] = {
      {"/", At("work")},          {At("top"), At("work")}, {"/proc", At("work")},
      {"/etc", At("work")},       {At("old"), At("old/work")},  // holds the target
      {At("old"), At("old")},     {At("linked"), At("work")},   // a link leading out
      {At("old"), At("to_old/work")}, {At("old"), At("to_old")},  // through a link to the source
  };
  for (const auto& copier : copiers) {
    for (const auto& c : cases) {
      EXPECT_EQ(copier.copy(c.source.c_str(), c.target.c_str()), 0) << copier.name << ": " << c.source;
      // The cases run on one shared tree, so "work" must stay absent throughout; a directory left
      // by one case would fail the following ones too.
      EXPECT_FALSE(std::filesystem::exists(dir_ / "work")) << copier.name << ": " << c.source;
      EXPECT_FALSE(std::filesystem::exists(dir_ / "old" / "work")) << copier.name << ": " << c.source;
    }
  }
  EXPECT_EQ(GetFile(dir_ / "outside"), "secret");
}

}  // namespace
