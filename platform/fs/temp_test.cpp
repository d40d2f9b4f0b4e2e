/*
 * Checks the temporary names and directories against the real file system, including what happens
 * at the end of an owner's scope. The inner blocks matter: they end the owner's life before the
 * final checks look at what is left on disk.
 */
#include "platform/fs/temp.h"

#include <gtest/gtest.h>

#include "platform/fs/test_files.h"

namespace pl::fs {
namespace {

namespace stdfs = std::filesystem;
using TempTest = testing::TempDirTest;

TEST_F(TempTest, NamesAreUniqueAndInTheGivenDirectory) {
  const auto first = MakeTempFile("work", dir_.string());
  const auto second = MakeTempFile("work", dir_.string());
  const auto folder = MakeTempDirectory("work", dir_.string());
  ASSERT_TRUE(first.ok() && second.ok() && folder.ok());
  EXPECT_NE(*first, *second);
  EXPECT_EQ(first->parent_path(), dir_);
  // rfind from position 0 can match only at the start, so 0 means that the name begins with the
  // prefix.
  EXPECT_EQ(first->filename().string().rfind("work", 0), 0u);
  EXPECT_TRUE(stdfs::is_regular_file(*first));
  EXPECT_TRUE(stdfs::is_directory(*folder));

  EXPECT_EQ(MakeTempFile("a/b", dir_.string()).status().code(), StatusCode::kInvalidArgument);
  EXPECT_FALSE(MakeTempDirectory("x", At("missing")).ok());
}

TEST_F(TempTest, TempDirectoryRemovesItsTreeButNotWhatLinksPointAt) {
  testing::PutFile(dir_ / "outside/keep", "kept");
  stdfs::path made;
  {
    // No directory is given, so this tree lies in the system's temporary directory and the link
    // below leads out of it.
    auto temp = TempDirectory::Create("scratch");
    ASSERT_TRUE(temp.ok());
    made = temp->path();
    EXPECT_TRUE(made.is_absolute());
    testing::PutFile(made / "a/b/c.dat");
    stdfs::create_directory_symlink(dir_ / "outside", made / "a/link");
    // Destroyed before temp, so this object removes the tree; temp, emptied by the move, then has
    // nothing to do.
    TempDirectory moved = std::move(*temp);
    EXPECT_EQ(moved.path(), made);
  }
  EXPECT_FALSE(stdfs::exists(made));
  EXPECT_EQ(testing::GetFile(dir_ / "outside/keep"), "kept");
}

// A test that changes into its temporary directory is left in the directory
// it started from, not in a removed one.
TEST(TempDirTestFixture, RestoresTheWorkingDirectoryBeforeRemovingItsOwn) {
  // Opens up the fixture's protected members and supplies the pure virtual TestBody, so that the
  // test can create and destroy a fixture itself.
  struct Probe : testing::TempDirTest {
    using TempDirTest::dir_;
    using TempDirTest::SetUp;
    void TestBody() override {}
  };
  std::error_code error;
  const stdfs::path before = stdfs::current_path(error);
  ASSERT_FALSE(error);
  stdfs::path removed;
  {
    Probe probe;
    probe.SetUp();
    removed = probe.dir_;
    stdfs::create_directories(removed / "deep");
    ASSERT_TRUE(SetCurrentDirectory((removed / "deep").string()).ok());
  }
  // If the directory were removed while still current, this call would report an error.
  EXPECT_EQ(stdfs::current_path(error), before);
  EXPECT_FALSE(error) << error.message();
  EXPECT_FALSE(stdfs::exists(removed));
}

}  // namespace
}  // namespace pl::fs
