#include "platform/fs/tree.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fs/test_files.h"

namespace pl::fs {
namespace {

using testing::GetFile;
using testing::PutFile;
namespace stdfs = std::filesystem;

// root/ holds a project tree and a link to outside/, which must never be
// touched.
class TreeTest : public testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    PutFile(dir_ / "root/Archive/Alpha/BaseCase/proj.aee", "project");
    PutFile(dir_ / "root/Archive/Alpha/BaseCase/Sub/COA.DAT", "coa");
    PutFile(dir_ / "outside/keep", "kept");
    stdfs::create_directory_symlink(dir_ / "outside", dir_ / "root/link");
  }

  std::string Root() const { return At("root"); }
  void ExpectOutsideUntouched() const {
    EXPECT_EQ(GetFile(dir_ / "outside/keep"), "kept");
    EXPECT_EQ(std::distance(stdfs::directory_iterator(dir_ / "outside"), stdfs::directory_iterator()), 1);
  }
};

TEST_F(TreeTest, CopiesATreeAndMergesIntoNamesOfAnyCase) {
  PutFile(dir_ / "root/Cache/Alpha/BaseCase/sub/coa.dat", "stale");
  PutFile(dir_ / "root/Cache/Alpha/BaseCase/extra", "kept");

  ASSERT_TRUE(CopyTree(At("ROOT\\archive\\alpha\\basecase"), At("root\\cache\\ALPHA\\BaseCase"), Root()).ok());
  EXPECT_EQ(GetFile(dir_ / "root/Cache/Alpha/BaseCase/proj.aee"), "project");
  EXPECT_EQ(GetFile(dir_ / "root/Cache/Alpha/BaseCase/sub/coa.dat"), "coa");
  EXPECT_FALSE(stdfs::exists(dir_ / "root/Cache/Alpha/BaseCase/Sub"));
  EXPECT_EQ(GetFile(dir_ / "root/Cache/Alpha/BaseCase/extra"), "kept");

  ASSERT_TRUE(CopyTree(At("root/archive/alpha/basecase/proj.aee"), At("root/New/Deep/p.aee"), Root()).ok());
  EXPECT_EQ(GetFile(dir_ / "root/New/Deep/p.aee"), "project");
}

TEST_F(TreeTest, SourceNamesDifferingOnlyInCaseStayApart) {
  PutFile(dir_ / "root/Program/RUN.EXE", "upper");
  PutFile(dir_ / "root/Program/run.exe", "lower");
  ASSERT_TRUE(CopyTree(At("root/Program"), At("root/Copy"), Root()).ok());
  EXPECT_EQ(GetFile(dir_ / "root/Copy/RUN.EXE"), "upper");
  EXPECT_EQ(GetFile(dir_ / "root/Copy/run.exe"), "lower");
}

TEST_F(TreeTest, CopyRefusesTargetsOutsideTheRootAndUnsafeSources) {
  PutFile(dir_ / "root/WithLink/file");
  stdfs::create_symlink(dir_ / "outside/keep", dir_ / "root/WithLink/link");
  PutFile(dir_ / "root/Cache/LinkedDir/x");
  stdfs::create_directory_symlink(dir_ / "outside", dir_ / "root/Cache/LinkedDir/Sub");
  stdfs::create_directories(dir_ / "root/Cache/LinkedFile");
  stdfs::create_symlink(dir_ / "outside/keep", dir_ / "root/Cache/LinkedFile/PROJ.AEE");

  const std::string source = At("root/Archive/Alpha/BaseCase");
  struct Case {
    std::string source, target;
  };
  const Case cases[] = {
      {source, At("root/../outside/copy")},           // climbs out with ..
      {source, At("root/Cache/../../outside/copy")},  // climbs out from deeper down
      {source, At("root/link/copy")},                 // through a link pointing outside
      {source, Root()},                               // the root itself
      {source, At("root/Archive/Alpha/BaseCase/Sub/again")},  // into itself
      {At("root/WithLink"), At("root/Cache/WithLink")},       // holds a symbolic link
      {source, At("root/Cache/LinkedDir")},                   // a directory link inside the target
      {source, At("root/Cache/LinkedFile")},                  // a file link inside the target
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(CopyTree(c.source, c.target, Root()).code(), StatusCode::kInvalidArgument);
  }
  ExpectOutsideUntouched();
  EXPECT_FALSE(stdfs::exists(dir_ / "root/Cache/WithLink"));
  EXPECT_FALSE(stdfs::exists(dir_ / "root/Archive/Alpha/BaseCase/Sub/again"));
}

// Each source no copy may read, with the reason the refusal gives. The
// check comes before the tree is read: a regression fails on the reason, not
// by copying the file system into the test's directory.
TEST_F(TreeTest, CopyRefusesTheSystemsTreesAndAnyTreeHoldingItsTarget) {
  PutFile(dir_ / "root/WithLink/file");
  stdfs::create_symlink(dir_ / "outside/keep", dir_ / "root/WithLink/link");
  stdfs::create_directory_symlink("/", dir_ / "root/ToTop");
  stdfs::create_directory_symlink("/proc", dir_ / "root/ToProc");
  stdfs::create_directory_symlink(dir_ / "root/Archive", dir_ / "root/ToArchive");
  const std::string target = At("root/Copy");
  struct Case {
    std::string source, target, why;
  };
  const Case cases[] = {
      {"/", target, "root of the file system"},
      {At("root/../../../../../../../../.."), target, "root of the file system"},
      {At("root/ToTop"), target, "root of the file system"},  // a link to it
      {"/proc", target, "directory of the system"},
      {At("root/ToProc"), target, "directory of the system"},
      {"/usr", target, "directory of the system"},
      {"/var", target, "directory of the system"},
      {"/proc/self", target, "lies in the system's /proc"},
      {"/sys/kernel", target, "lies in the system's /sys"},
      {At("root/Archive"), At("root/Archive/Alpha/New"), "holds the target"},
      {At("root"), At("root/Copy"), "holds the target"},
      {At("root/Archive"), At("ROOT/archive"), "the target itself"},
      {At("root/WithLink"), target, "symbolic link"},                      // a link leading out
      {At("root/Archive"), At("root/ToArchive/New"), "holds the target"},  // through a link to the source
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source + " -> " + c.target);
    const Status copied = CopyTree(c.source, c.target, Root());
    EXPECT_EQ(copied.code(), StatusCode::kInvalidArgument);
    EXPECT_NE(copied.message().find(c.why), std::string::npos) << copied.message();
    if (c.why != "symbolic link") {
      const Status checked = CheckTreeSource(c.source, c.target);
      EXPECT_NE(checked.message().find(c.why), std::string::npos) << checked.message();
    }
  }
  EXPECT_FALSE(stdfs::exists(dir_ / "root/Copy"));
  EXPECT_FALSE(stdfs::exists(dir_ / "root/Archive/Alpha/New"));
  EXPECT_FALSE(stdfs::exists(dir_ / "root/Archive/New"));
  ExpectOutsideUntouched();
  // A target that is a link to the source: the source itself. (A copy
  // refuses a link at its target before it looks where the link leads.)
  const Status through_link = CheckTreeSource(At("root/Archive"), At("root/ToArchive"));
  EXPECT_NE(through_link.message().find("the target itself"), std::string::npos) << through_link.message();

  // Trees beside the target, and the temporary directories inside a system
  // directory that tests and users copy from, stay copyable.
  EXPECT_TRUE(CheckTreeSource(At("root/Archive"), target).ok());
  EXPECT_TRUE(CheckTreeSource(At("root/Archive")).ok());
  EXPECT_TRUE(CheckTreeSource(At("root/Archive/Alpha"), At("root/Archive/AlphaCopy")).ok());
}

// Every directory of the system, one row each, whether it is a directory or
// a link to one (many systems make /bin, /lib and /sbin links into /usr); one
// this machine lacks cannot be read either.
TEST_F(TreeTest, EveryDirectoryOfTheSystemIsRefusedAsASource) {
  const char* const directories[] = {"/bin",   "/boot",   "/dev",   "/etc", "/home", "/lib",  "/lib32",
                                     "/lib64", "/libx32", "/media", "/mnt", "/opt",  "/proc", "/root",
                                     "/run",   "/sbin",   "/srv",   "/sys", "/tmp",  "/usr",  "/var"};
  for (const char* directory : directories) {
    SCOPED_TRACE(directory);
    const Status checked = CheckTreeSource(directory, At("root/Copy"));
    EXPECT_FALSE(checked.ok());
    std::error_code error;
    if (stdfs::exists(directory, error)) {
      EXPECT_NE(checked.message().find("it is a directory of the system"), std::string::npos) << checked.message();
    }
  }
  EXPECT_FALSE(stdfs::exists(dir_ / "root/Copy"));
}

TEST_F(TreeTest, DeletesATreeInsideTheRootWithoutFollowingLinks) {
  stdfs::create_directory_symlink(dir_ / "outside", dir_ / "root/Archive/Alpha/BaseCase/out");
  ASSERT_TRUE(DeleteTree(At("ROOT\\ARCHIVE\\alpha"), Root()).ok());
  EXPECT_FALSE(stdfs::exists(dir_ / "root/Archive/Alpha"));
  EXPECT_TRUE(stdfs::is_directory(dir_ / "root/Archive"));

  ASSERT_TRUE(DeleteTree(At("root/link"), Root()).ok());  // only the link goes
  EXPECT_FALSE(stdfs::exists(stdfs::symlink_status(dir_ / "root/link")));
  ExpectOutsideUntouched();
  EXPECT_EQ(DeleteTree(At("root/Archive/Alpha"), Root()).code(), StatusCode::kNotFound);
}

TEST_F(TreeTest, DeleteRefusesPathsOutsideTheRootOrTheRootItself) {
  for (const std::string& path : {At("root/../outside"), At("root/Archive/../../outside/keep"), At("root/link/keep"),
                                 Root(), At("root/."), At("outside")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(DeleteTree(path, Root()).code(), StatusCode::kInvalidArgument);
  }
  ExpectOutsideUntouched();
  EXPECT_TRUE(stdfs::exists(dir_ / "root/Archive/Alpha/BaseCase/proj.aee"));
}

}  // namespace
}  // namespace pl::fs
