/*
 * Checks the path functions against literal answers, with no disk involved. A table puts each
 * input through normalising and the four splitting functions, so that their answers for one path
 * are held together, and single checks cover joining, extensions, drive letters and letter case.
 */
#include "platform/fs/path_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace pl::fs {
namespace {

TEST(PathTextTest, SplitsAndJoinsEitherSeparator) {
  struct Case {
    std::string_view path, normal, name, parent, extension, stem;
  };
  // The rows lean on edges: only the last of two extensions is cut, a leading dot starts none, and
  // the root has neither name nor parent.
  const Case cases[] = {
      {"a\\b\\COA.DAT", "a/b/COA.DAT", "COA.DAT", "a/b", ".DAT", "COA"},
      {"a/b\\\\c.tar.gz\\", "a/b/c.tar.gz", "c.tar.gz", "a/b", ".gz", "c.tar"},
      {"\\proj\\_$project.aee", "/proj/_$project.aee", "_$project.aee", "/proj", ".aee", "_$project"},
      {"/top", "/top", "top", "/", "", "top"},
      {"//top//", "/top", "top", "/", "", "top"},
      {"a/b/", "a/b", "b", "a", "", "b"},
      {".hidden", ".hidden", ".hidden", "", "", ".hidden"},
      {"dir\\..", "dir/..", "..", "dir", "", ".."},
      {"/", "/", "", "", "", ""},
      {"", "", "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path));
    EXPECT_EQ(NormalizeSeparators(c.path), c.normal);
    EXPECT_EQ(FileName(c.path), c.name);
    EXPECT_EQ(ParentPath(c.path), c.parent);
    EXPECT_EQ(Extension(c.path), c.extension);
    EXPECT_EQ(Stem(c.path), c.stem);
  }

  EXPECT_EQ(Join("C\\projects\\", "\\BaseCase"), "C/projects/BaseCase");
  EXPECT_EQ(Join("projects", "Alpha\\BaseCase"), "projects/Alpha/BaseCase");
  EXPECT_EQ(Join("", "name"), "name");
  EXPECT_EQ(Join("dir\\", ""), "dir");
  EXPECT_EQ(ReplaceExtension("sim\\case.xml", ".vds"), "sim/case.vds");
  EXPECT_EQ(ReplaceExtension("case", "tlx"), "case.tlx");
  // The parent is "/", so joining must not leave "//case".
  EXPECT_EQ(ReplaceExtension("/case.xml", ""), "/case");
}

TEST(PathTextTest, DriveLettersAreRecognised) {
  EXPECT_TRUE(HasDrivePrefix("C:\\x"));
  EXPECT_TRUE(HasDrivePrefix("d:"));
  EXPECT_FALSE(HasDrivePrefix("1:\\x"));
  EXPECT_FALSE(HasDrivePrefix("/c:/x"));
  EXPECT_FALSE(HasDrivePrefix("C"));
}

TEST(PathTextTest, ComparesNamesWithoutRegardToAsciiCase) {
  EXPECT_TRUE(EqualsIgnoreCase("PROCAZ", "procAZ"));
  EXPECT_TRUE(EqualsIgnoreCase("COA.DAT", "coa.dat"));
  EXPECT_FALSE(EqualsIgnoreCase("COA.DAT", "coa.da"));
  // The UTF-8 forms of a capital and a small a-umlaut, which differ in their second byte.
  EXPECT_FALSE(EqualsIgnoreCase("\xC3\x84", "\xC3\xA4"));  // non-ASCII letters are not folded
  EXPECT_EQ(CompareIgnoreCase("Alpha", "alpha"), 0);
  // Unfolded, 'a' (97) would sort after 'B' (66).
  EXPECT_LT(CompareIgnoreCase("alpha", "BETA"), 0);
  // Equal over the two shared letters, so the longer name sorts after.
  EXPECT_GT(CompareIgnoreCase("abc", "AB"), 0);
  EXPECT_EQ(FoldCase("BaseCase 1"), "basecase 1");
}

}  // namespace
}  // namespace pl::fs
