// The project upgrade run again: killed at points through its own steps and
// run once more, or run a second time on a project it has brought up to
// date, it leaves every file of the scenario as one clean run leaves it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/odb.h"
#include "platform/fs/test_child.h"
#include "platform/fs/test_files.h"
#include "platform/fs/tree.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/open_files.h"
#include "platform/ui/progress.h"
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

// The progress reports of the driver's own window, which opens once the
// companion files (standard basis, schedule, external files) are done.
class DriverReports : public pl::ui::ProgressSink {
 public:
  void Open(std::string_view title) override { in_driver_ |= title == "Updating project file"; }
  void Write(int /*percent*/, int /*line*/, std::string_view /*text*/) override {
    if (in_driver_) Reported(++count_);
  }
  void Close() override {}
  int count() const { return count_; }

 protected:
  virtual void Reported(int /*number*/) {}

 private:
  bool in_driver_ = false;
  int count_ = 0;
};

// Ends the process, as a kill would, at the driver's report it counts to.
class KillAtReport : public DriverReports {
 public:
  explicit KillAtReport(int report) : report_(report) {}

 private:
  void Reported(int number) override {
    if (number == report_) ::_exit(0);
  }
  int report_;
};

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

class UpgradeRerunTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  // An older project's scenario: stamped 1400, its counters still in the
  // file information, workbooks to back up, a combined insulation file to
  // split and a bulk item whose count goes into its quantity.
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

TEST_F(UpgradeRerunTest, KilledAndRunAgainItLeavesWhatOneCleanRunLeaves) {
  const auto counter = std::make_shared<DriverReports>();
  const auto before = pl::ui::SetProgressSink(counter);
  ASSERT_EQ(Upgrade(), 1);
  pl::ui::SetProgressSink(before);
  const std::string clean = Dump(scenario_);
  ASSERT_GT(counter->count(), 5);

  // Run again on the project it brought up to date: nothing changes.
  ASSERT_EQ(Upgrade(), 1);
  EXPECT_EQ(Differences(clean, Dump(scenario_)), "");

  // A dozen points spread over the run, the first and the last included.
  std::vector<int> reports;
  for (int report = 1; report < counter->count(); report += std::max(1, counter->count() / 12)) reports.push_back(report);
  reports.push_back(counter->count());
  for (const int report : reports) {
    SCOPED_TRACE("killed at progress report " + std::to_string(report));
    Restore();
    const std::optional<int> killed = pl::fs::testing::RunInChildWithin(std::chrono::minutes(1), [report] {
      pl::ui::SetProgressSink(std::make_shared<KillAtReport>(report));
      Upgrade();
      return 1;  // the run ended before the report it was to die at
    });
    ASSERT_EQ(killed, 0);
    ASSERT_EQ(Upgrade(), 1);
    EXPECT_EQ(Differences(clean, Dump(scenario_)), "");
  }
}

}  // namespace
}  // namespace pl::upgrade
