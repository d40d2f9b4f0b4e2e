/*
 * Checks renaming, exchanging and linking by their effect on a real directory: which name holds
 * which content afterwards, and that a refused call leaves a taken name alone.
 */
#include "platform/fs/rename.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fs/test_files.h"

namespace pl::fs {
namespace {

namespace stdfs = std::filesystem;
using RenameTest = testing::TempDirTest;

TEST_F(RenameTest, RenameReplacesAFileAndNamesTheFileInFailures) {
  testing::PutFile(dir_ / "new", "new");
  testing::PutFile(dir_ / "old", "old");
  ASSERT_TRUE(RenamePath(dir_ / "new", dir_ / "old").ok());
  EXPECT_EQ(testing::GetFile(dir_ / "old"), "new");
  EXPECT_FALSE(stdfs::exists(dir_ / "new"));
  // The first rename moved "new" away, so its source is now missing and the message has to name
  // it.
  const Status missing = RenamePath(dir_ / "new", dir_ / "other");
  EXPECT_EQ(missing.code(), StatusCode::kNotFound);
  EXPECT_NE(missing.message().find(At("new")), std::string::npos) << missing.message();
}

TEST_F(RenameTest, ExchangeSwapsTwoTreesWhole) {
  testing::PutFile(dir_ / "a" / "x", "a");
  testing::PutFile(dir_ / "b" / "y", "b");
  ASSERT_TRUE(ExchangePaths(dir_ / "a", dir_ / "b").ok());
  // The files inside have different names, x and y, so finding a/y shows that whole directories
  // changed places, not contents.
  EXPECT_EQ(testing::GetFile(dir_ / "a" / "y"), "b");
  EXPECT_EQ(testing::GetFile(dir_ / "b" / "x"), "a");
  EXPECT_FALSE(ExchangePaths(dir_ / "a", dir_ / "none").ok()) << "both must exist";
}

TEST_F(RenameTest, LinkAddsASecondNameAndNeverReplaces) {
  testing::PutFile(dir_ / "lock", "held");
  testing::PutFile(dir_ / "taken", "other");
  ASSERT_TRUE(LinkFile(dir_ / "lock", dir_ / "sub-lock").ok());
  // equivalent compares device and inode, so a copy with the same bytes would fail here.
  EXPECT_TRUE(stdfs::equivalent(dir_ / "lock", dir_ / "sub-lock"));
  EXPECT_FALSE(LinkFile(dir_ / "lock", dir_ / "taken").ok());
  EXPECT_EQ(testing::GetFile(dir_ / "taken"), "other");
}

}  // namespace
}  // namespace pl::fs
