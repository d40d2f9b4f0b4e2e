/*
 * Runs one stage twice over the same scenario, first dropped and then put in place, and compares
 * the scenario's directory with what the stage did to its copy. SetUp builds a scenario with a
 * plain file and an object file whose slot holds "old". The helpers read that slot, the directory
 * the project layer currently answers with, and the names beside the scenario, so the same checks
 * serve both rounds.
 */
#include "project/session/staged_scenario.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/test_files.h"
#include "platform/objstore/loader.h"
#include "project/core/project_dirs.h"
#include "project/session/work_file.h"
#include "project/testing/home_test.h"

namespace pl::session {
namespace {

namespace stdfs = std::filesystem;
using pl::fs::testing::GetFile;
using pl::fs::testing::PutFile;

class StagedScenarioTest : public pl::project::testing::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    cache_ = MakeInstallDir("ProjectsDir", "projects");
    scenario_ = cache_ / "P" / "S";
    PutFile(scenario_ / "keep.dat", "old");
    const std::string proj = (scenario_ / "proj").string();
    ASSERT_EQ(_pl_ld_22(proj.c_str()), 1);
    ASSERT_EQ(_pl_ld_20(proj.c_str(), "X", nullptr), 1);
    ASSERT_EQ(_pl_ld_13(proj.c_str(), "X", "v", "old"), 1);
    // Written and closed, not committed: the stage takes it all the same.
    ASSERT_EQ(_pl_ld_33(proj.c_str()), 1);
  }

  // Closes the file again after reading, so a check leaves nothing open for the stage to deal
  // with. A missing file and a missing slot give different texts, which a failed comparison then
  // shows.
  static std::string SlotOf(const std::string& file) {
    if (_pl_ld_31(file.c_str()) == 0) return "<no file>";
    char value[kSlotTextBufferSize] = {};
    const int read = _pl_ld_10(file.c_str(), "X", "v", value, nullptr);
    EXPECT_EQ(_pl_ld_33(file.c_str()), 1);
    return read != 0 ? value : "<no slot>";
  }

  // The scenario's directory as the project layer finds it.
  static std::string Found() {
    const auto dir = pl::facade::ExistingScenarioDirectory("P", "S");
    return dir.ok() ? pl::fs::NormalizeSeparators(*dir) : "<none>";
  }

  std::vector<std::string> Beside() const {
    std::vector<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(cache_ / "P")) names.push_back(entry.path().filename());
    return names;
  }

  stdfs::path cache_;
  stdfs::path scenario_;
};

// The stage's changes reach the scenario together when put in place, and
// not at all otherwise; the host's work file stays the one it holds.
TEST_F(StagedScenarioTest, ChangesReachTheScenarioWholeWhenPutInPlaceAndNotAtAllOtherwise) {
  const stdfs::path work_file = WorkFilePath(scenario_.string(), "P");
  PutFile(work_file);
  // This descriptor keeps its shared lock through both rounds, and its inode is the reference for
  // the comparison at the end of each.
  const int held = ::open(work_file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_SH), 0) << "an open scenario's host holds it";
  const std::string before = stdfs::current_path();
  // The dropped round must come first: it leaves "old" and keep.dat in place for the second,
  // whereas a stage put in place changes both.
  for (const bool put : {false, true}) {
    SCOPED_TRACE(put ? "put in place" : "dropped");
    {
      auto staged = StagedScenario::Begin("P", "S");
      ASSERT_TRUE(staged.ok()) << staged.status().message();
      const std::string stage = Found();
      ASSERT_NE(stage, scenario_.string());
      const std::string proj = stage + "/proj";
      // The copy holds the value that SetUp wrote but did not commit.
      ASSERT_EQ(SlotOf(proj), "old");
      ASSERT_EQ(_pl_ld_32(proj.c_str()), 1);
      ASSERT_EQ(_pl_ld_13(proj.c_str(), "X", "v", "new"), 1);
      ASSERT_EQ(_pl_ld_33(proj.c_str()), 1);
      ASSERT_EQ(_pl_ld_22((stage + "/made").c_str()), 1);
      ASSERT_EQ(_pl_ld_33((stage + "/made").c_str()), 1);
      ASSERT_TRUE(pl::fs::RemoveFile(stage + "/keep.dat").ok());
      // Moves into the copy, a path that is gone after the stage, so the later check of the
      // current directory shows that it was restored.
      ASSERT_TRUE(pl::fs::SetCurrentDirectory(stage).ok());

      // The path is built from scenario_, not from Found(), so it still reaches the real directory
      // while the project layer is led to the copy.
      EXPECT_EQ(SlotOf((scenario_ / "proj").string()), "old") << "the scenario as it was meanwhile";
      EXPECT_EQ(GetFile(scenario_ / "keep.dat"), "old");
      if (put) {
        ASSERT_TRUE((*staged)->PutInPlace().ok());
      }
    }
    EXPECT_EQ(Found(), scenario_.string());
    EXPECT_EQ(stdfs::current_path(), before);
    EXPECT_EQ(Beside(), std::vector<std::string>{"S"}) << "no work is left beside the scenario";
    EXPECT_EQ(SlotOf((scenario_ / "proj").string()), put ? "new" : "old");
    EXPECT_EQ(stdfs::exists(scenario_ / "keep.dat"), !put);
    // The object file was made under the name "made"; on disk it carries the extension .aee.
    EXPECT_EQ(stdfs::exists(scenario_ / "made.aee"), put);
    struct stat held_file {};
    struct stat named_file {};
    ASSERT_EQ(::fstat(held, &held_file), 0);
    ASSERT_EQ(::stat(work_file.c_str(), &named_file), 0);
    // A work file brought in with the copy would have the same name but another inode, and the
    // host's lock would then be on a file no longer in the directory.
    EXPECT_EQ(held_file.st_ino, named_file.st_ino) << "the work file is the one the host holds";
    EXPECT_TRUE(IsWorkFileHeld(work_file));
  }
  ::close(held);
}

}  // namespace
}  // namespace pl::session
