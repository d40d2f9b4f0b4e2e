#include "platform/base/odb.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/fs/kept_locks.h"
#include "platform/objstore/damaged_files.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/test_dir.h"

namespace {

namespace stdfs = std::filesystem;
using pl::objstore::testing::FileBytes;
using pl::objstore::testing::PutFileBytes;

class OdbTest : public pl::objstore::testing::StoreTest {};

// Only a whole object file makes a valid object: anything else of the name
// is invalid, the reason kept as the loader's last error, and is neither
// made anew nor written over when the object is to create its file.
TEST_F(OdbTest, OnlyAWholeObjectFileIsValid) {
  {
    CplODB good(0, "good", 1);
    ASSERT_EQ(good.IsValid(), 1);
    ASSERT_EQ(good.CreateObject("obj"), 1);
    for (int i = 0; i < 40; ++i) {
      ASSERT_EQ(good.SetValue("obj", ("slot " + std::to_string(i)).c_str(), std::string(200, 'v').c_str()), 1);
    }
  }
  ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
  const std::string good = FileBytes(dir_ / "good.aee");

  struct Case {
    const char* name;
    std::function<void(const stdfs::path&)> make;
  };
  const auto bytes = [](std::string content) {
    return [content](const stdfs::path& path) { PutFileBytes(path, content); };
  };
  const Case cases[] = {
      {"text", bytes("Standard basis\nnot an object file\n")},
      {"empty", bytes("")},
      {"random", bytes(std::string(4096, '\x5a'))},
      {"short by a byte", bytes(good.substr(0, good.size() - 1))},
      {"link", [&](const stdfs::path& path) { stdfs::create_symlink(dir_ / "good.aee", path); }},
      {"directory", [](const stdfs::path& path) { stdfs::create_directory(path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const stdfs::path path = dir_ / "other.aee";
    c.make(path);
    const bool regular = stdfs::is_regular_file(stdfs::symlink_status(path));
    const std::string before = regular ? FileBytes(path) : "";
    for (int create : {0, 1}) {
      CplODB other(0, "other", create);
      EXPECT_EQ(other.IsValid(), 0);
      EXPECT_NE(_pl_ld_55(), 0);
    }
    if (regular) {
      EXPECT_TRUE(FileBytes(path) == before);
    }
    stdfs::remove_all(path);
  }
  EXPECT_EQ(CplODB(0, "good").IsValid(), 1);
  EXPECT_TRUE(FileBytes(dir_ / "good.aee") == good);
}

// A file this process holds, open or closed and kept idle, was checked when
// it was opened: the objects of it made afterwards do not open it again.
// (A descriptor opened beside SQLite's is kept until SQLite lets the file
// go, so that closing it does not end SQLite's locks: one opened for each
// object would pile up.)
TEST_F(OdbTest, ObjectsOfAFileHeldHereOpenNoDescriptorOfIt) {
  {
    CplODB made(0, "held", 1);
    ASSERT_EQ(made.IsValid(), 1);
    ASSERT_EQ(made.CreateObject("obj"), 1);
    ASSERT_EQ(made.SetValue("obj", "title", "held"), 1);
  }
  ASSERT_EQ(l_obj_commit(1), 1);
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open ? "open" : "idle");
    if (open) {
      ASSERT_EQ(_pl_ld_32("held"), 1);
    }
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(CplODB(0, "held").IsValid(), 1);
    }
    EXPECT_EQ(pl::fs::KeptDescriptorCount(), 0u);
  }
}

}  // namespace
