#include "platform/fs/left_temporaries.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/fs/rename.h"
#include "platform/fs/test_child.h"
#include "platform/fs/test_files.h"

namespace pl::fs {
namespace {

using testing::PutFile;
namespace stdfs = std::filesystem;

class LeftTemporariesTest : public testing::TempDirTest {};

// Only what a write of the target names its temporaries goes, and only when
// it is a regular file.
TEST_F(LeftTemporariesTest, OnlyTheTargetsOwnTemporariesGo) {
  PutFile(dir_ / "DISPMAP.DAT", "map");
  const struct {
    const char* name;
    bool removed;
  } cases[] = {
      {".DISPMAP.DAT.Ab12Cd", true},   {".DISPMAP.DAT.Ab12C", false},  {".DISPMAP.DAT.Ab12Cd7", false},
      {".DISPMAP.DAT.Ab-2Cd", false},  {"DISPMAP.DAT.Ab12Cd", false},  {".DISPMAP.DATxAb12Cd", false},
      {".dispmap.dat.Ab12Cd", false},  {".OTHER.DAT.Ab12Cd", false},   {".DISPMAP.DAT", false},
  };
  for (const auto& c : cases) PutFile(dir_ / c.name, "bytes");
  stdfs::create_directory(dir_ / ".DISPMAP.DAT.Dir123");
  stdfs::create_symlink(dir_ / "DISPMAP.DAT", dir_ / ".DISPMAP.DAT.Lnk123");

  const auto removed = RemoveLeftTemporaries(At("dispmap.dat"));
  ASSERT_TRUE(removed.ok()) << removed.status().message();
  EXPECT_EQ(*removed, 1);
  for (const auto& c : cases) EXPECT_EQ(stdfs::exists(dir_ / c.name), !c.removed) << c.name;
  EXPECT_TRUE(stdfs::is_directory(dir_ / ".DISPMAP.DAT.Dir123"));
  EXPECT_TRUE(stdfs::is_symlink(dir_ / ".DISPMAP.DAT.Lnk123"));
  EXPECT_TRUE(stdfs::exists(dir_ / "DISPMAP.DAT"));
}

// A write killed before its rename leaves its temporary; the next writer's
// sweep takes it, of a file that does not exist yet too.
TEST_F(LeftTemporariesTest, TheTemporaryOfAKilledWriteGoes) {
  const std::string target = At("NEW.DAT");
  const auto ended = testing::RunInChildWithin(std::chrono::seconds(10), [&] {
    SetRenameObserver([] { ::_exit(3); });
    return AtomicWriteFile(target, "new").ok() ? 0 : 1;
  });
  ASSERT_EQ(ended, 3);
  ASSERT_EQ(ListDirectory(dir_.string())->size(), 1u) << "the kill left its temporary";
  EXPECT_EQ(*RemoveLeftTemporaries(target), 1);
  EXPECT_TRUE(ListDirectory(dir_.string())->empty());
}

}  // namespace
}  // namespace pl::fs
