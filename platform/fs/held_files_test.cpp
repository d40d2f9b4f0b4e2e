#include "platform/fs/held_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/fs/files.h"
#include "platform/fs/rename.h"
#include "platform/fs/test_files.h"
#include "platform/fs/tree.h"

namespace pl::fs {
namespace {

namespace stdfs = std::filesystem;
using HeldFilesTest = testing::TempDirTest;

std::set<std::string> made_whole;

void Record(const stdfs::path& path) { made_whole.insert(stdfs::weakly_canonical(path).string()); }

// Every operation that reads a file to copy it, or takes a name from or
// gives it to another file, first has the held files there made whole: the
// paths it reads and the paths it replaces.
TEST_F(HeldFilesTest, OperationsMakeTheirSourcesAndTargetsWholeFirst) {
  struct Case {
    const char* name;
    std::function<Status(const stdfs::path& dir)> run;
    std::set<std::string> paths;  // relative to the case's directory
  };
  const Case cases[] = {
      {"copy file", [](const stdfs::path& d) { return CopyFile((d / "a/f").string(), (d / "b/g").string()); },
       {"a/f", "b/g"}},
      {"remove file", [](const stdfs::path& d) { return RemoveFile((d / "a/f").string()); }, {"a/f"}},
      {"rename", [](const stdfs::path& d) { return RenamePath(d / "a", d / "c"); }, {"a", "c"}},
      {"exchange", [](const stdfs::path& d) { return ExchangePaths(d / "a", d / "b"); }, {"a", "b"}},
      {"copy tree", [](const stdfs::path& d) { return CopyTree((d / "a").string(), (d / "b").string(), d.string()); },
       {"a", "b"}},
      {"delete tree", [](const stdfs::path& d) { return DeleteTree((d / "a").string(), d.string()); }, {"a"}},
  };
  SetMakeWholeFunction(&Record);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const stdfs::path dir = dir_ / test.name;
    testing::PutFile(dir / "a/f", "f");
    testing::PutFile(dir / "b/g", "g");
    made_whole.clear();
    ASSERT_TRUE(test.run(dir).ok());
    std::set<std::string> expected;
    for (const std::string& path : test.paths) expected.insert(stdfs::weakly_canonical(dir / path).string());
    EXPECT_EQ(made_whole, expected);
  }
  SetMakeWholeFunction(nullptr);
}

}  // namespace
}  // namespace pl::fs
