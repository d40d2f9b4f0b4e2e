/*
 * Tests how path text becomes the path of an entry on disk, using a small tree of mixed-case names
 * that is built afresh for each test. The first tests call the resolving functions directly, for
 * existing entries and for writing; later ones go through the file helpers, which take the same
 * kind of text. The last two change a directory between look-ups, to check that a kept listing
 * does not give an outdated answer.
 */
#include "platform/fs/resolve.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/fs/files.h"
#include "platform/fs/test_files.h"

namespace pl::fs {
namespace {

using testing::PutFile;

// Builds Projects/Alpha/BaseCase with two files and a link whose target does not exist. The base
// SetUp has to run first, since the entries are made under dir_.
class ResolveTest : public testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    PutFile(dir_ / "Projects/Alpha/BaseCase/COA.DAT", "coa");
    PutFile(dir_ / "Projects/Alpha/BaseCase/procAZ");
    std::filesystem::create_symlink(dir_ / "gone", dir_ / "Projects/Alpha/BaseCase/Dangling");
  }
};

TEST_F(ResolveTest, FindsExistingEntriesWithoutRegardToCaseOrSeparator) {
  struct Case {
    const char* query;
    const char* expected;  // relative to the test directory; nullptr: not found
  };
  // The text "projects//alpha\" ends in a separator, so its last name is empty and the component
  // walk resolves it, skipping empty parts. In the "basecase/../BASECASE" row ".." is kept in the
  // result, and the name after it is matched in the directory the ".." leads to.
  const Case cases[] = {
      {"projects\\ALPHA\\basecase\\coa.dat", "Projects/Alpha/BaseCase/COA.DAT"},
      {"PROJECTS/alpha\\BaseCase/PROCAZ", "Projects/Alpha/BaseCase/procAZ"},
      {"projects//alpha\\", "Projects/Alpha"},
      {"Projects/./alpha/basecase/../BASECASE/coa.dat", "Projects/Alpha/BaseCase/../BaseCase/COA.DAT"},
      {"projects\\alpha\\basecase\\missing.dat", nullptr},
      {"projects\\beta\\basecase\\coa.dat", nullptr},
      {"projects\\alpha\\basecase\\coa.dat\\deeper", nullptr},
      {"projects\\alpha\\basecase\\dangling", nullptr},  // a link to nothing is no entry
      {"projects\\alpha\\basecase\\Dangling", nullptr},
      {"projects\\alpha\\basecase\\coa.dat\\..", nullptr},  // ".." of a file leads nowhere
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const auto resolved = ResolveExisting(At(c.query));
    if (c.expected == nullptr) {
      ASSERT_FALSE(resolved.ok());
      EXPECT_EQ(resolved.status().code(), StatusCode::kNotFound);
      // The message quotes the text as the caller wrote it, backslashes and letter case included,
      // not its normalized form.
      EXPECT_NE(resolved.status().message().find(c.query), std::string::npos);
    } else {
      ASSERT_TRUE(resolved.ok()) << resolved.status().message();
      EXPECT_EQ(*resolved, dir_ / c.expected);
    }
  }
}

TEST_F(ResolveTest, PrefersTheExactNameThenTheFirstInByteOrder) {
  for (const char* name : {"dup", "Dup", "DUP"}) PutFile(dir_ / "Many" / name);
  EXPECT_EQ(*ResolveExisting(At("many/dup")), dir_ / "Many/dup");
  EXPECT_EQ(*ResolveExisting(At("many/Dup")), dir_ / "Many/Dup");
  // No entry is spelled dUp, so byte order decides: capitals sort before small letters, which
  // gives DUP, Dup, dup, and DUP is taken.
  EXPECT_EQ(*ResolveExisting(At("many/dUp")), dir_ / "Many/DUP");
}

TEST_F(ResolveTest, ForWriteReusesExistingNamesAndKeepsNewOnesAsGiven) {
  EXPECT_EQ(*ResolveForWrite(At("PROJECTS\\alpha\\basecase\\coa.DAT")), dir_ / "Projects/Alpha/BaseCase/COA.DAT");
  // Projects and Alpha are matched to their entries. NewCase has no match, so it and everything
  // after it are appended as written.
  EXPECT_EQ(*ResolveForWrite(At("projects\\ALPHA\\NewCase\\Proj.aee")), dir_ / "Projects/Alpha/NewCase/Proj.aee");
  // BASECASE is not matched to the BaseCase beside "new": once a component is missing, no later
  // one is looked up.
  EXPECT_EQ(*ResolveForWrite(At("Projects/Alpha/new/BASECASE/x")), dir_ / "Projects/Alpha/new/BASECASE/x");
  EXPECT_EQ(*ResolveForWrite(At("Projects/alpha/BaseCase/new/x")), dir_ / "Projects/Alpha/BaseCase/new/x");
  EXPECT_EQ(ResolveExisting(At("Projects/Alpha/new/coa.dat")).status().code(), StatusCode::kNotFound);
  // A link to nothing is an entry to write through, in any letter case.
  EXPECT_EQ(*ResolveForWrite(At("projects/alpha/basecase/DANGLING")), dir_ / "Projects/Alpha/BaseCase/Dangling");
}

TEST_F(ResolveTest, RefusesEmptyDriveLetterAndNulText) {
  // The length 3 is passed because a std::string built from the bare literal would end at the NUL
  // and hold only "a".
  for (const std::string& text : {std::string(), std::string("C:\\Projects"), std::string("a\0b", 3)}) {
    EXPECT_EQ(ResolveExisting(text).status().code(), StatusCode::kInvalidArgument);
    EXPECT_EQ(ResolveForWrite(text).status().code(), StatusCode::kInvalidArgument);
  }
}

TEST_F(ResolveTest, RelativeTextResolvesAgainstTheCurrentDirectory) {
  // The current directory belongs to the whole process, so the guard is in place before it
  // changes.
  CurrentDirectoryGuard guard;
  ASSERT_TRUE(SetCurrentDirectory(At("PROJECTS\\ALPHA")).ok());
  EXPECT_EQ(*CurrentDirectory(), dir_ / "Projects/Alpha");
  // Relative text gives a relative result: the walk starts in "." but does not put it in front of
  // the path.
  EXPECT_EQ(*ResolveExisting("basecase\\coa.dat"), "BaseCase/COA.DAT");
  // Dropping "." leaves an empty path, which is turned back into ".".
  EXPECT_EQ(*ResolveExisting("."), ".");
  EXPECT_EQ(SetCurrentDirectory("nowhere").code(), StatusCode::kNotFound);
}

// The steps build on each other: the directory Other made here is listed and later receives the
// copy, and procAZ is removed once and then found missing.
TEST_F(ResolveTest, FileHelpersResolveTheirPaths) {
  EXPECT_TRUE(Exists(At("projects/alpha/basecase/COA.dat")));
  EXPECT_FALSE(Exists(At("projects/alpha/basecase/nothing")));
  EXPECT_TRUE(IsDirectory(At("PROJECTS\\ALPHA")));
  EXPECT_FALSE(IsDirectory(At("projects/alpha/basecase/coa.dat")));

  ASSERT_TRUE(MakeDirectories(At("projects\\ALPHA\\Other\\Deep")).ok());
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "Projects/Alpha/Other/Deep"));
  // Making a directory that already exists succeeds, but a file in its place is a failure.
  EXPECT_TRUE(MakeDirectories(At("projects\\alpha\\other")).ok());
  EXPECT_FALSE(MakeDirectories(At("projects\\alpha\\basecase\\coa.dat")).ok());

  const auto names = ListDirectory(At("projects\\alpha"));
  ASSERT_TRUE(names.ok());
  // Only two names are listed, so asking for "other" above reused Other instead of making a second
  // directory.
  EXPECT_EQ(*names, (std::vector<std::string>{"BaseCase", "Other"}));
  EXPECT_EQ(ListDirectory(At("nothing")).status().code(), StatusCode::kNotFound);

  EXPECT_EQ(*ReadFile(At("projects/alpha/basecase/coa.dat")), "coa");
  EXPECT_FALSE(ReadFile(At("projects/alpha")).ok());

  ASSERT_TRUE(CopyFile(At("projects/alpha/basecase/coa.dat"), At("projects/alpha/other/Copy.dat")).ok());
  EXPECT_EQ(testing::GetFile(dir_ / "Projects/Alpha/Other/Copy.dat"), "coa");

  EXPECT_TRUE(RemoveFile(At("PROJECTS/ALPHA/BASECASE/PROCAZ")).ok());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "Projects/Alpha/BaseCase/procAZ"));
  EXPECT_EQ(RemoveFile(At("projects/alpha/basecase/procaz")).code(), StatusCode::kNotFound);
  EXPECT_EQ(RemoveFile(At("projects/alpha/basecase")).code(), StatusCode::kInvalidArgument);
}

// Directory listings read for names in another letter case are reused, but
// an entry made or removed since is seen at once, whichever process made it.
TEST_F(ResolveTest, ResolutionFollowsEntriesMadeAndRemovedAfterAnEarlierLookUp) {
  const std::filesystem::path dir = dir_ / "Projects/Alpha/BaseCase";
  // Settled: old enough for the listing to be kept.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  // Neither spelling exists exactly, so MatchEntryName gets past its direct check of the name and
  // has to search without regard to case.
  EXPECT_EQ(MatchEntryName(dir, "procaz"), "procAZ");
  EXPECT_EQ(MatchEntryName(dir, "PROCaz"), "procAZ");

  PutFile(dir / "PROCAZ");  // first in byte order from now on
  EXPECT_EQ(MatchEntryName(dir, "procaz"), "PROCAZ");
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(MatchEntryName(dir, "EXTRA"), std::nullopt);  // a miss the kept listing answers
  // The miss just answered must not outlast this new entry; EXTRA is still not an exact name, so
  // finding Extra depends on a fresh view of the directory.
  PutFile(dir / "Extra");
  EXPECT_EQ(MatchEntryName(dir, "EXTRA"), "Extra");
  std::filesystem::remove(dir / "PROCAZ");
  std::filesystem::remove(dir / "procAZ");
  EXPECT_EQ(MatchEntryName(dir, "procaz"), std::nullopt);
}

// The last name of a path is looked for in its directory's kept listing,
// which follows entries made and removed since as well.
TEST_F(ResolveTest, TheLastNameFollowsEntriesMadeAndRemovedAfterAnEarlierLookUp) {
  const std::filesystem::path dir = dir_ / "Projects/Alpha/BaseCase";
  const std::string query = At("projects/alpha/basecase/new.dat");
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(ResolveExisting(query).status().code(), StatusCode::kNotFound);
  // The entry differs in case from the query, so checking the name as given would not find it.
  PutFile(dir / "NEW.dat");
  EXPECT_EQ(*ResolveExisting(query), dir / "NEW.dat");
  EXPECT_FALSE(IsDirectory(query));
  std::filesystem::create_directory(dir / "Sub");
  EXPECT_TRUE(IsDirectory(At("projects/alpha/basecase/SUB")));
  std::filesystem::remove(dir / "NEW.dat");
  EXPECT_EQ(ResolveExisting(query).status().code(), StatusCode::kNotFound);
  // With NEW.dat gone, the new name keeps the caller's spelling and not that of the removed entry.
  EXPECT_EQ(*ResolveForWrite(query), dir / "new.dat");
}

}  // namespace
}  // namespace pl::fs
