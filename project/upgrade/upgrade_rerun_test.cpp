// The project upgrade run again: killed at any step and run once more, or
// run a second time on a project it has brought up to date, it leaves every
// file of the scenario as one clean run leaves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/odb.h"
#include "platform/fs/test_child.h"
#include "platform/fs/test_files.h"
#include "platform/fs/tree.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/open_files.h"
#include "platform/objstore/test_hooks.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/objecttree/project_object.h"
#include "project/testing/old_flat_files.h"
#include "project/testing/old_scenario.h"
#include "project/testing/old_scenario_driver.h"

namespace pl::upgrade {
namespace {

namespace old = pl::project::testing::old_scenario;
using pl::objecttree::testing::kSampleArea;

bool IsObjectFile(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
  return extension == ".aee";
}

// Every file of a directory, an object file as its objects and slots in
// name order (the order an interrupted run created them in is not the
// point), any other file as its bytes.
std::string Dump(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal")) {
      continue;
    }
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::string dump;
  for (const std::filesystem::path& file : files) {
    dump += "== " + file.filename().string() + "\n";
    if (!IsObjectFile(file)) {
      dump += pl::fs::testing::GetFile(file) + "\n";
      continue;
    }
    CplODB odb(0, (file.parent_path() / file.stem()).c_str());
    CStrList objects;
    odb.GetObjects(objects);
    std::vector<std::string> names = objects.Texts();
    std::sort(names.begin(), names.end());
    for (const std::string& object : names) {
      CStrList slots;
      CStrList values;
      odb.LoadAllSlots(object.c_str(), slots, values);
      std::vector<std::string> lines;
      for (unsigned long i = 0; i < slots.GetLength(); ++i) {
        lines.push_back(std::string(slots.GetTextAt(i)) + "=" + values.GetTextAt(i));
      }
      std::sort(lines.begin(), lines.end());
      dump += "[" + object + "]\n";
      for (const std::string& line : lines) dump += line + "\n";
    }
  }
  return dump;
}

// The lines where two dumps differ, each as "-" what `clean` has and "+"
// what `other` has; empty when they are the same.
std::string Differences(const std::string& clean, const std::string& other) {
  auto lines = [](const std::string& text) {
    std::vector<std::string> split;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      split.push_back(text.substr(start, end - start));
    }
    return split;
  };
  const std::vector<std::string> a = lines(clean);
  const std::vector<std::string> b = lines(other);
  std::string differences;
  for (const std::string& line : a) {
    if (std::find(b.begin(), b.end(), line) == b.end()) differences += "-" + line + "\n";
  }
  for (const std::string& line : b) {
    if (std::find(a.begin(), a.end(), line) == a.end()) differences += "+" + line + "\n";
  }
  return differences;
}

// The names in a directory, sorted.
std::vector<std::string> Entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class UpgradeRerunTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  // An older project's scenario: stamped 1400, its counters still in the
  // file information, workbooks to back up, a combined insulation file to
  // split, no currency list and a bulk item whose count goes into its
  // quantity.
  void SetUp() override {
    ObjectTreeTest::SetUp();
    {
      CplProjectObject area(kSampleArea, 155, *project_, 0);
      ASSERT_EQ(area.IsValid(), 1);
      CplProjectObject item("Q-1", 1705, "C", area, 1);
      ASSERT_EQ(item.IsValid(), 1);
      item.SetValue("CpNumberItems", "7", 0);
      item.Commit();
    }
    project_.reset();
    ASSERT_TRUE(old::StampProject(scenario_, 1400).ok());
    ASSERT_TRUE(old::RemoveProjectCounters(scenario_).ok());
    ASSERT_TRUE(old::WriteScenarioFiles(scenario_, {"AEM.xls", "ECOSYS.XLS", "OVRWB.XLS"}).ok());
    pl::fs::testing::PutFile(scenario_ / "INSSPC.DAT",
                             old::OldCombinedInsulationFile("METRIC", "CS"));
    // Older builds kept no currency list: the upgrade supplies one.
    std::filesystem::remove(scenario_ / "CURRENCY.DAT");
    CloseEverything();
    pristine_ = dir_ / "pristine";
    ASSERT_TRUE(pl::fs::CopyTree(scenario_.string(), pristine_.string(), dir_.string()).ok());
  }

  static void CloseEverything() {
    pl::IgnoreFailure(pl::objstore::OpenFiles::Instance().CloseAll(), "the next run opens what it needs");
  }

  void Restore() {
    CloseEverything();
    ASSERT_TRUE(pl::fs::DeleteTree(scenario_.string(), dir_.string()).ok());
    ASSERT_TRUE(pl::fs::CopyTree(pristine_.string(), scenario_.string(), dir_.string()).ok());
  }

  static int Upgrade() {
    CplProject project(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
    const int answer = project.IsValid() != 0 ? CplOVRLib::UpdateProjectToCurVer(&project) : -1;
    CloseEverything();
    return answer;
  }

  std::filesystem::path pristine_;
};

// Killed just before each step that changes the disk for good (a commit or
// a rename), from the first of a clean run to its last,
// and run once more, it leaves what one clean run leaves: the standard
// basis's contract scopes, workforces and wage entries, the currency file
// recorded in the project information, and no temporary file or copy.
// The sanitizer build's run takes every few steps only (KillPointStride).
TEST_F(UpgradeRerunTest, KilledAtEveryStepAndRunOnceMoreItLeavesWhatOneCleanRunLeaves) {
  pl::objstore::StopAtStep(0);
  ASSERT_EQ(Upgrade(), 1);
  pl::objstore::EndTestHooks();
  const int steps = pl::objstore::StepsCounted();
  const std::string clean = Dump(scenario_);
  ASSERT_NE(clean.find("Currency File=CURRENCY.DAT"), std::string::npos) << clean;
  const std::vector<std::string> project_dir = Entries(scenario_.parent_path());

  // Run again on the project it brought up to date: nothing changes.
  ASSERT_EQ(Upgrade(), 1);
  EXPECT_EQ(Differences(clean, Dump(scenario_)), "");

  for (int step = 1; step <= steps; step += pl::fs::testing::KillPointStride()) {
    SCOPED_TRACE("killed before step " + std::to_string(step) + " of " + std::to_string(steps));
    Restore();
    const std::optional<int> ended = pl::fs::testing::RunInChildWithin(std::chrono::minutes(1), [step] {
      pl::objstore::StopAtStep(step);
      Upgrade();
      return 1;  // the run ended before the step it was to die at
    });
    ASSERT_EQ(ended, std::nullopt);
    ASSERT_EQ(Upgrade(), 1);
    ASSERT_EQ(Differences(clean, Dump(scenario_)), "");
    ASSERT_EQ(Entries(scenario_.parent_path()), project_dir);
  }
}

}  // namespace
}  // namespace pl::upgrade
