// The project upgrade driver: which steps a project's stamp takes, the
// scenario files it removes, backs up and replaces, the counters and internal
// numbers it renews, the progress window around its steps, the stop without
// "UpdateInfo", and the P&ID database conversion through the class table.
#include "project/upgrade/project_upgrade.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/com/class_registry.h"
#include "platform/com/guid.h"
#include "platform/com/text.h"
#include "platform/com/variant.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/fs/test_child.h"
#include "platform/fs/test_files.h"
#include "platform/fs/unique_fd.h"
#include "platform/objstore/open_files.h"
#include "platform/services/version_info.h"
#include "platform/settings/registry.h"
#include "platform/ui/box_recorder.h"
#include "platform/ui/progress_recorder.h"
#include "platform/ui/text_output.h"
#include "project/bulks/installation_bulk_set.h"
#include "project/core/build_stamps.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/testing/old_scenario.h"
#include "project/testing/old_scenario_driver.h"
#include "project/upgrade/pid_database_upgrade.h"

namespace pl::upgrade {
namespace {

namespace old = pl::project::testing::old_scenario;
using pl::objecttree::testing::kSampleArea;
using pl::objecttree::testing::kSampleComponent;

// The stamp slots are read back as text, so the program's build is kept here as decimal text and
// compared as such.
const std::string kProgramBuild = std::to_string(kProgramBuildNumber);

// Records the progress window while it lives.
class ProgressCapture {
 public:
  // SetProgressSink hands back the sink it replaces. Keeping that sink lets captures nest and
  // gives the base fixture its own sink again after the test.
  ProgressCapture() : previous_(pl::ui::SetProgressSink(recorder_)) {}
  ~ProgressCapture() { pl::ui::SetProgressSink(previous_); }
  // A copy would run the destructor a second time and put the earlier sink back while the other
  // capture still records.
  ProgressCapture(const ProgressCapture&) = delete;
  ProgressCapture& operator=(const ProgressCapture&) = delete;

  // What the driver's own window showed: from its first opening on.
  std::vector<std::string> DriverWindow() const {
    const auto& shown = recorder_->shown;
    // When the window was never opened, the search ends at the end of the list and the result is
    // empty. TheStampChoosesTheSteps reads that emptiness as "the steps for older projects did not
    // run". Entries shown before the first opening belong to other steps and are cut off.
    const auto first = std::find(shown.begin(), shown.end(), "open Updating project file");
    return {first, shown.end()};
  }

 private:
  // Must stay declared before previous_: members are built in declaration order, and the
  // constructor passes this recorder on while it initializes previous_.
  std::shared_ptr<pl::ui::RecordingProgress> recorder_ = std::make_shared<pl::ui::RecordingProgress>();
  std::shared_ptr<pl::ui::ProgressSink> previous_;
};

// Every entry under `dir` in path order, a file with its bytes.
std::string TreeContent(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) entries.push_back(entry.path());
  // A directory iterator gives its entries in no set order. Without the sort, two listings of an
  // unchanged tree could differ.
  std::sort(entries.begin(), entries.end());
  std::string content;
  for (const std::filesystem::path& entry : entries) {
    content += entry.string() + "\n";
    // A directory adds only its path, so an empty directory left behind still shows. Permissions
    // and times are not part of the listing, which lets a caller compare trees across a change of
    // modes.
    if (std::filesystem::is_regular_file(entry)) content += pl::fs::testing::GetFile(entry) + "\n";
  }
  return content;
}

// Drives the upgrade against the sample scenario of the base fixture. A test puts the scenario
// into an older state with the helpers of old_scenario or with WriteFiles and PutCounter, calls
// Upgrade, and then reads the result from disk through Has, Content, Slot and Counter.
class ProjectUpgradeTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  std::filesystem::path In(const char* name) const { return scenario_ / name; }
  bool Has(const char* name) const { return std::filesystem::exists(In(name)); }
  std::string Content(const std::filesystem::path& path) const {
    auto text = pl::fs::ReadFile(path.string());
    // The marker keeps a missing file apart from an empty one. Two missing files compare equal,
    // however, so a test that compares two Content results has to show separately that one of them
    // exists.
    return text.ok() ? *text : "<missing>";
  }
  std::string Stamp() { return Slot("proj", "Project File Information", "Explosion Build Number"); }
  // A counter of the project object: its number, -1 when missing.
  double Counter(const char* slot) { return Number(File("proj"), "__PROJECT_OBJECT", slot); }
  static double Number(const std::string& file, const char* object, const char* slot) {
    // The file is opened only when nobody has it open, and only what was opened here is closed
    // below. A file the project under test holds open therefore stays open.
    const bool opened = !pl::core::IsFileOpen(file) && pl::core::OpenFileForReading(file).ok();
    const auto number = pl::core::ReadNumber(file, object, slot);
    if (opened) pl::IgnoreFailure(pl::core::CloseFile(file), "read only");
    // A missing object or slot and a slot that cannot be read as a number all end as -1, a value
    // the tests expect of no counter that is present.
    return number.ok() ? *number : -1;
  }
  void PutCounter(const char* slot, double value) {
    ASSERT_TRUE(pl::core::OpenFileForWriting(File("proj")).ok());
    // Stores the value as a number. Older builds stored counters as text, and a test that needs
    // that form writes the slot with Put instead.
    ASSERT_TRUE(pl::core::PutNumber(File("proj"), "__PROJECT_OBJECT", slot, value).ok());
    ASSERT_TRUE(pl::core::SaveAndCloseFile(File("proj")).ok());
  }
  // Goes in through the facade, so the forwarding to the upgrade driver is exercised along with
  // the driver.
  int Upgrade() { return CplOVRLib::UpdateProjectToCurVer(project_.get()); }
  void WriteFiles(const std::vector<std::string>& names) {
    // Each file written holds "old " and its own name, for example "old AEM.xls". The tests use
    // this to recognise a workbook after it has moved to a backup name.
    ASSERT_TRUE(old::WriteScenarioFiles(scenario_, names).ok());
  }
};

TEST_F(ProjectUpgradeTest, TheStampChoosesTheSteps) {
  struct Case {
    // Empty for a project without a stamp, which the label below shows as "unstamped".
    old::Build stamp;
    bool warned;
    bool older_steps;
    // Not simply a matter of age: "STD.STD" goes for the stamps 4250 and 1600 but stays for an
    // unstamped project, although that one loses its report files.
    bool basis_file_removed;
    bool reports_removed;
    const char* ovrwb_backup;  // null: "OVRWB.XLS" stays
    bool risk_report_renamed;
    // True for 1600 and for the unstamped project, false for 4250. What is observed is the log
    // line of a failed attempt, since no converter is registered in this test.
    bool conversion_tried;
  };
  // The stamps 4300 and 4299 lie on either side of the warning, 4299 and 4250 on either side of
  // the steps for older projects. A missing stamp is carried on as -1, as the backup name
  // "OVRWB_-1.BAK" shows, and so takes the steps of a very old project.
  const Case cases[] = {
      {4300, true, false, false, false, nullptr, false, false},
      {4299, false, false, false, false, nullptr, false, false},
      {old::kUnstamped, false, true, false, true, "OVRWB_-1.BAK", true, true},
      {4250, false, true, true, false, nullptr, true, false},
      {1600, false, true, true, true, "OVRWB_1600.BAK", true, true},
  };
  // The cases share one scenario, so each pass first writes every input file again, sets the stamp
  // and removes what an earlier pass may have produced.
  for (const Case& c : cases) {
    const std::string label = c.stamp ? std::to_string(*c.stamp) : "unstamped";
    WriteFiles({"STD.STD", "Reporter.xml", "Reports.mdb", "Reports.accdb", "old.log", "old.ldf", "OVRWB.XLS",
                "RiskReport.xlsm", "pid.mdb"});
    ASSERT_TRUE(old::StampProject(scenario_, c.stamp).ok());
    // With the counters gone, Counter answers -1 until an upgrade renews them. A value of 1 or
    // more further down can then only come from this pass.
    ASSERT_TRUE(old::RemoveProjectCounters(scenario_).ok());
    pl::IgnoreFailure(pl::fs::RemoveFile(In("Flag.txt").string()), "left by the case before");

    // The recorders start after the preparation, so they hold what the upgrade itself showed and
    // logged.
    pl::ui::ScopedBoxRecorder boxes;
    pl::ui::ScopedTextCapture log;
    const ProgressCapture progress;
    EXPECT_EQ(Upgrade(), 1) << label;

    EXPECT_EQ(Stamp(), kProgramBuild) << label;
    // The standard basis is stamped in every case, even where the project is as new as the program
    // or newer: the companion files do not depend on the steps for older projects.
    EXPECT_EQ(Slot("STD", "Standard Basis File Information", "Explosion Build Number"), kProgramBuild) << label;
    // Looks for one matching box rather than counting boxes, so other messages of the upgrade do
    // not disturb the check.
    const bool warning_shown = std::any_of(boxes.boxes().begin(), boxes.boxes().end(), [](const auto& box) {
      return box.caption == "Project Warning" && box.icon == pl::ui::BoxIcon::kWarning;
    });
    EXPECT_EQ(warning_shown, c.warned) << label;
    EXPECT_EQ(progress.DriverWindow().empty(), !c.older_steps) << label;
    // Renumbered to 1, then counted on by the areas' updates.
    EXPECT_EQ(Counter("NextNewReportGroupNumber") >= 1, c.older_steps) << label;
    EXPECT_EQ(Has("Flag.txt"), c.older_steps) << label;
    EXPECT_EQ(Has("STD.STD"), !c.basis_file_removed) << label;
    for (const char* report : {"Reporter.xml", "Reports.mdb", "Reports.accdb", "old.log", "old.ldf"}) {
      EXPECT_EQ(Has(report), !c.reports_removed) << label << " " << report;
    }
    EXPECT_EQ(Has("OVRWB.XLS"), c.ovrwb_backup == nullptr) << label;
    if (c.ovrwb_backup != nullptr) {
      // The backup has to hold the old workbook's bytes. Its removal afterwards keeps a later pass
      // from meeting a backup name already in use.
      EXPECT_EQ(Content(In(c.ovrwb_backup)), "old OVRWB.XLS") << label;
      std::filesystem::remove(In(c.ovrwb_backup));
    }
    EXPECT_EQ(Has("RiskReport.xlsm"), !c.risk_report_renamed) << label;
    EXPECT_EQ(Has("CostRiskReport.xlsm"), c.risk_report_renamed) << label;
    // Removing a file that is not there is no error, so this needs no condition for the cases that
    // did not rename the report.
    std::filesystem::remove(In("CostRiskReport.xlsm"));
    EXPECT_TRUE(Has("pid.mdb")) << label << ": no converter is registered";
    EXPECT_EQ(log.Take().find("P&ID database not converted") != std::string::npos, c.conversion_tried) << label;
  }
}

TEST_F(ProjectUpgradeTest, TheProgressWindowIsClosedWhileAreasAreRenumberedAndComponentsReordered) {
  ASSERT_TRUE(old::StampProject(scenario_, 4250).ok());
  const ProgressCapture progress;
  ASSERT_EQ(Upgrade(), 1);
  // The whole sequence is compared, so a step added, dropped, reworded or moved in the driver has
  // to be changed here too. The window closes after "Renumbering areas" and again after
  // "Reordering equipment and areas", and each time opens anew under the same title.
  const std::vector<std::string> expected = {
      "open Updating project file",
      "5 3 Processing Internal Area Number",
      "10 3 Removing encrypted basis information file",
      "15 3 Processing Report Group Number",
      "20 3 Renumbering areas",
      "close",
      "open Updating project file",
      "30 3 Processing Internal and Order Numbers",
      "40 3 Processing All Areas",
      std::string("40 3 Processing area: ") + kSampleArea,
      "50 3 Processing All Equipment and Bulks",
      "50 3 Processing Item: P-101",  // the component's display name
      "90 3 Reordering equipment and areas",
      "close",
      "open Updating project file",
      "100 3 Completed",
      "close",
      // The area links are rebuilt last, in a window of their own.
      "open Creating project area link information",
      "100 3 Processing area Area 1",
      "close",
  };
  EXPECT_EQ(progress.DriverWindow(), expected);
}

TEST_F(ProjectUpgradeTest, WorkbooksAreBackedUpBeforeTheReferenceCopiesReplaceThem) {
  const std::filesystem::path reference = InstallDir("PLSRefDir");
  ASSERT_TRUE(old::StampProject(scenario_, 4250).ok());
  // The workbooks fall into three groups: "AEM.xls" and "AEM1.xls" are backed up and replaced,
  // "ECOSYS.XLS" and "ECO_U.XLS" are backed up and not replaced, and "SPECS.xls" and
  // "RESULTS.xls", not written here, come from the reference directory.
  WriteFiles({"AEM.xls", "AEM1.xls", "ECOSYS.XLS", "ECO_U.XLS"});
  ASSERT_EQ(Upgrade(), 1);

  EXPECT_EQ(Content(In("AEM.BAK")), "old AEM.xls");
  // The copy keeps the scenario's spelling of the name, "AEM.xls", while the reference file is
  // "AEM.XLS". On a file system that tells case apart these are two names.
  EXPECT_EQ(Content(In("AEM.xls")), Content(reference / "AEM.XLS"));
  EXPECT_EQ(Content(In("AEM1.BAK")), "old AEM1.xls");
  EXPECT_EQ(Content(In("AEM1.xls")), Content(reference / "AEM1.XLS"));
  EXPECT_EQ(Content(In("ECOSYS.BAK")), "old ECOSYS.XLS");
  EXPECT_FALSE(Has("ECOSYS.XLS"));
  EXPECT_EQ(Content(In("ECO_U.BAK")), "old ECO_U.XLS");
  EXPECT_FALSE(Has("ECO_U.XLS"));
  // Missing from the scenario, still taken from the reference directory.
  EXPECT_EQ(Content(In("SPECS.xls")), Content(reference / "SPECS.XLS"));
  EXPECT_EQ(Content(In("RESULTS.xls")), Content(reference / "RESULTS.XLS"));
  // There was no "SPECS.xls" to save, so no backup appears. "AEM2.xls" shows the other side: a
  // workbook missing from the scenario is not brought in merely because its siblings are.
  EXPECT_FALSE(Has("SPECS.BAK"));
  EXPECT_FALSE(Has("AEM2.xls"));
  // Guards the comparison of "SPECS.xls" above: if the reference file were absent, both sides
  // would read "<missing>" and agree for the wrong reason.
  EXPECT_NE(Content(reference / "SPECS.XLS"), "<missing>");
}

// A backup's name held by something other than a file cannot take the
// backup: the upgrade says which and why and answers 0, its workbooks
// neither backed up nor replaced, the project not stamped.
TEST_F(ProjectUpgradeTest, ABackupNameHeldByADirectoryRefusesTheUpgradeNamingIt) {
  ASSERT_TRUE(old::StampProject(scenario_, 4250).ok());
  WriteFiles({"AEM.xls", "ECO_U.XLS", "SPECS.xls"});
  // One name is blocked per pass, and each pass relies on the refusal before it having left the
  // scenario as it was. The names are those the backups take, hence "specs.bak" in lower case for
  // "SPECS.xls".
  for (const char* backup : {"AEM.BAK", "ECO_U.BAK", "specs.bak"}) {
    SCOPED_TRACE(backup);
    std::filesystem::create_directory(In(backup));
    pl::ui::ScopedBoxRecorder boxes;
    EXPECT_EQ(Upgrade(), 0);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_NE(boxes.boxes()[0].text.find("'P1 - BaseCase' cannot be updated: \"" + std::string(backup) + "\" is not a file"),
              std::string::npos)
        << boxes.boxes()[0].text;
    // All three workbooks are checked in each pass, not only the one whose backup is blocked. A
    // driver that backed up one workbook before noticing the obstacle of another would fail here.
    for (const char* workbook : {"AEM.xls", "ECO_U.XLS", "SPECS.xls"}) {
      EXPECT_EQ(Content(In(workbook)), std::string("old ") + workbook);
    }
    EXPECT_EQ(Stamp(), "4250");
    std::filesystem::remove(In(backup));
  }
}

// Backups already there hold the user's own data: each is kept under a name
// of its own, and the workbook is backed up and replaced all the same.
TEST_F(ProjectUpgradeTest, BackupsAlreadyThereAreKeptUnderNamesOfTheirOwn) {
  const std::filesystem::path reference = InstallDir("PLSRefDir");
  // The stamp decides a name in the table below: the backup of "OVRWB.XLS" carries the build it
  // came from, here "OVRWB_1400.BAK".
  ASSERT_TRUE(old::StampProject(scenario_, 1400).ok());
  WriteFiles({"AEM.xls", "ECOSYS.XLS", "OVRWB.XLS", "SPECS.xls"});
  // An existing backup moves to the first free name with a number before the extension:
  // "ECOSYS.BAK" becomes "ECOSYS_1.BAK", while "AEM.BAK" becomes "AEM_2.BAK" because "AEM_1.BAK"
  // exists. The kept name can differ in case from the old one, as "specs.bak" and "SPECS_1.BAK"
  // do.
  const struct {
    const char* backup;
    const char* kept_as;
    const char* backed_up;  // the workbook the backup holds afterwards
  } cases[] = {
      {"AEM.BAK", "AEM_2.BAK", "old AEM.xls"},  // "AEM_1.BAK" is taken
      {"ECOSYS.BAK", "ECOSYS_1.BAK", "old ECOSYS.XLS"},
      {"OVRWB_1400.BAK", "OVRWB_1400_1.BAK", "old OVRWB.XLS"},
      {"specs.bak", "SPECS_1.BAK", "old SPECS.xls"},
  };
  pl::fs::testing::PutFile(In("AEM_1.BAK"), "taken");
  for (const auto& c : cases) pl::fs::testing::PutFile(In(c.backup), std::string("the user's ") + c.backup);
  ASSERT_EQ(Upgrade(), 1);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.backup);
    // Both halves matter: the earlier backup is found unchanged under its new name, and the plain
    // backup name now holds the scenario's old workbook.
    EXPECT_EQ(Content(In(c.kept_as)), std::string("the user's ") + c.backup);
    EXPECT_EQ(Content(In(c.backup)), c.backed_up);
  }
  // The file that made the numbering skip from 1 to 2 must not have been overwritten on the way.
  EXPECT_EQ(Content(In("AEM_1.BAK")), "taken");
  EXPECT_EQ(Content(In("AEM.xls")), Content(reference / "AEM.XLS"));
  EXPECT_EQ(Content(In("SPECS.xls")), Content(reference / "SPECS.XLS"));
  EXPECT_FALSE(Has("ECOSYS.XLS"));
  EXPECT_FALSE(Has("OVRWB.XLS"));
}

TEST_F(ProjectUpgradeTest, CountersMoveFromTheFileInformationIntoTheProject) {
  ASSERT_TRUE(old::StampProject(scenario_, 1400).ok());
  ASSERT_TRUE(old::RemoveProjectCounters(scenario_).ok());
  // Neither value is what the project ends with: the area order counter finishes at 2 rather than
  // 9 after the reordering, and the internal component counter at 41 rather than 8.
  ASSERT_TRUE(old::WriteFileInformationCounters(
                  scenario_, {{"NextNewAreaOrderNumber", "9", ""}, {"NextNewInternalComponentNumber", "8", ""}})
                  .ok());
  // Put stores text, the form in which older builds left this counter. The internal component
  // counter is then seeded from it, and the check for 41 shows that the text was read as a number.
  Put("proj", "__PROJECT_OBJECT", {{"NextNewComponentNumber", "41"}});
  ASSERT_EQ(Upgrade(), 1);
  // The single area takes number 1, so the next one to hand out is 2.
  EXPECT_EQ(Counter("NextNewAreaInternalNumber"), 2);  // one area
  EXPECT_EQ(Counter("NextNewInternalComponentNumber"), 41);  // from the text an older build left
  EXPECT_EQ(Counter("NextNewOrderNumber"), 2);  // the reordering at the end counts the one component
  EXPECT_EQ(Counter("NextNewAreaOrderNumber"), 2);
  for (const char* moved : {"NextNewAreaOrderNumber", "NextNewInternalComponentNumber"}) {
    // The slots must be gone from the file information, not merely copied, or two places would
    // hold a value for the same counter.
    EXPECT_EQ(Slot("proj", "Project File Information", moved), "<no slot>") << moved;
  }
}

TEST_F(ProjectUpgradeTest, AProjectWithoutAreasCountsOneArea) {
  // A scenario made by hand beside the sample one, with a project file of two objects and no
  // areas, components, stamp or counters.
  const std::filesystem::path bare = cache_ / "P2" / "S1";
  std::filesystem::create_directories(bare);
  const std::string proj = (bare / "proj").string();
  ASSERT_TRUE(pl::core::CreateObjectFile(proj).ok());
  ASSERT_TRUE(pl::core::CreateObject(proj, "__PROJECT_OBJECT").ok());
  ASSERT_TRUE(pl::core::CreateObject(proj, "Project File Information").ok());
  ASSERT_TRUE(pl::core::SaveAndCloseFile(proj).ok());
  CplProject project(0, "P2", "S1", 0, nullptr, nullptr, 0);
  ASSERT_EQ(project.IsValid(), 1);
  ASSERT_EQ(CplOVRLib::UpdateProjectToCurVer(&project), 1);
  // The same 2 that a project with one area gets. With neither components nor an older counter to
  // start from, the internal component counter begins at 1.
  EXPECT_EQ(Number(proj, "__PROJECT_OBJECT", "NextNewAreaInternalNumber"), 2);
  EXPECT_EQ(Number(proj, "__PROJECT_OBJECT", "NextNewInternalComponentNumber"), 1);
  // Number opens and closes the file by itself when needed. ReadTextOr is called directly here, so
  // the file is opened for it first.
  ASSERT_TRUE(pl::core::OpenFileForReading(proj).ok());
  EXPECT_EQ(pl::core::ReadTextOr(proj, "Project File Information", "Explosion Build Number", ""), kProgramBuild);
  pl::IgnoreFailure(pl::core::CloseFile(proj), "read only");
}

TEST_F(ProjectUpgradeTest, RepeatedInternalNumbersAreRenewedAndOnlyAnAttachedPidIsRemoved) {
  {
    // The inner scope ends the life of the area and pump objects before the slots in the project
    // file are written directly further down.
    CplProjectObject area(kSampleArea, 155, *project_, 0);
    ASSERT_EQ(area.IsValid(), 1);
    int reference = 1;
    for (const char* name : {"P-102", "P-103"}) {
      // The last argument 1 makes the object if it is not there. The lookups of existing objects
      // in this test pass 0.
      CplProjectObject pump(name, 1705, "DCP CENTRIF", area, 1);
      ASSERT_EQ(pump.IsValid(), 1);
      pump.SetValue("__pl__REFERENCE_NUMBER", std::to_string(++reference).c_str(), 0);
      // The fifth character tells the names apart: "P-102" gets "Reflux pump" and "P-103" gets
      // "Feed pump". The message expected at the end names the item by this description, not by
      // its name.
      pump.SetValue("CpItemDescription", name[4] == '2' ? "Reflux pump" : "Feed pump", 0);
      pump.Commit();
    }
  }
  const std::string first = "DCP CENTRIF   P-101";
  const std::string attached = "DCP CENTRIF   P-102";
  const std::string plain = "DCP CENTRIF   P-103";
  {
    CplProjectObject pump(attached.c_str(), 1705, *project_, 0);
    ASSERT_EQ(pump.IsValid(), 1);
    // Gives the pump a line list to lose. The end of the test opens the same set without creating
    // it and expects it to be gone.
    CplInstallationBulkSet lines(7335, pump, 1);
    ASSERT_EQ(lines.IsValid(), 1);
    ASSERT_EQ(lines.AddEntry("Line 1"), 1);
    lines.Commit();
  }
  Put("proj", kSampleComponent, {{"__pl__REFERENCE_NUMBER", "1"}});
  // All three pumps hold 7, and only the second is marked as having a P&ID attached. The first
  // keeps 7, the other two are numbered from the counter, which starts at 20: they get 20 and 21,
  // and 22 is next.
  ASSERT_TRUE(old::WriteInternalNumbers(scenario_, {{first, "7", false}, {attached, "7", true}, {plain, "7", false}})
                  .ok());
  PutCounter("NextNewInternalComponentNumber", 20);
  ASSERT_TRUE(old::StampProject(scenario_, 4250).ok());

  pl::ui::ScopedBoxRecorder boxes;
  ASSERT_EQ(Upgrade(), 1);
  EXPECT_EQ(Slot("proj", first.c_str(), "__pl__INTERNAL_NUMBER"), "7");
  EXPECT_EQ(Slot("proj", attached.c_str(), "__pl__INTERNAL_NUMBER"), "20");
  EXPECT_EQ(Slot("proj", plain.c_str(), "__pl__INTERNAL_NUMBER"), "21");
  EXPECT_EQ(Counter("NextNewInternalComponentNumber"), 22);
  EXPECT_EQ(Slot("proj", attached.c_str(), "__pl_PID_Is_Attached"), "<no slot>");
  // Two pumps are renumbered but only one message appears: a pump without an attached P&ID gets
  // its new number silently.
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text,
            "Item Reflux pump has an internal error!  The attached P&ID will be removed in order to fix the error.");
  CplProjectObject pump(attached.c_str(), 1705, *project_, 0);
  EXPECT_EQ(CplInstallationBulkSet(7335, pump, 0).IsValid(), 0);
}

// Another process changes the scenario (an upgrade, say): this one waits
// and then finds the project current.
TEST_F(ProjectUpgradeTest, AnUpgradeWaitsForAnotherOfTheSameScenario) {
  ASSERT_TRUE(old::StampProject(scenario_, 4250).ok());
  // A flock lock belongs to the open file description, not to the process. This separate opening
  // of the scenario directory therefore conflicts with the upgrade's own lock even though both run
  // in one process, and can stand for another process.
  pl::fs::UniqueFd other(::open(scenario_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A shared lock is enough to hold the upgrade back. LOCK_NB makes the test fail at once, rather
  // than hang, if something else already holds the directory.
  ASSERT_EQ(::flock(other.get(), LOCK_SH | LOCK_NB), 0);
  // Written by the waiting thread while this one reads it.
  std::atomic<int> answer = -1;
  std::thread waiting([&] { answer = Upgrade(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(answer, -1);
  EXPECT_EQ(Stamp(), "4250");
  // Assigning an empty descriptor closes the old one, and with it the lock goes. The waiting
  // thread can then proceed, and join returns once the upgrade is through.
  other = pl::fs::UniqueFd();
  waiting.join();
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(Stamp(), kProgramBuild);
}

TEST_F(ProjectUpgradeTest, AStampThatIsNoBuildNumberIsRefusedWithNothingChanged) {
  WriteFiles({"STD.STD", "RiskReport.xlsm"});
  // Three ways to be no build number: too large, too far below zero, and not numeric at all. The
  // number of digits puts the first two outside the range of an int.
  for (const char* stamp : {"99999999999999999999", "-99999999999", "build"}) {
    SCOPED_TRACE(stamp);
    Put("proj", "Project File Information", {{"Explosion Build Number", stamp}});
    const std::string basis_stamp = Slot("STD", "Standard Basis File Information", "Explosion Build Number");
    pl::ui::ScopedBoxRecorder boxes;
    pl::ui::ScopedTextCapture log;
    EXPECT_EQ(Upgrade(), 0);
    EXPECT_EQ(Stamp(), stamp);
    EXPECT_EQ(Slot("STD", "Standard Basis File Information", "Explosion Build Number"), basis_stamp);
    EXPECT_TRUE(Has("STD.STD") && Has("RiskReport.xlsm"));
    // This refusal goes to the log only, unlike the one for a blocked backup name, which shows a
    // message box.
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_NE(log.Take().find("is no build number"), std::string::npos);
  }
}

// The standard basis and the schedule file follow the rule of the project's
// own stamp: one that is no build number refuses the upgrade before
// anything changes, rather than being read as the nearest build.
TEST_F(ProjectUpgradeTest, ACompanionStampThatIsNoBuildNumberIsRefusedWithNothingChanged) {
  // An old stamp makes the steps for older projects due. That "STD.STD" and "RiskReport.xlsm" are
  // still there afterwards then shows that the refusal came before those steps took effect.
  ASSERT_TRUE(old::StampProject(scenario_, 1400).ok());
  WriteFiles({"STD.STD", "RiskReport.xlsm"});
  const struct {
    const char* file;
    const char* information;
  } files[] = {{"STD", "Standard Basis File Information"}, {"SCHD", "Schedule Basis File Information"}};
  for (const auto& f : files) {
    for (const char* stamp : {"99999999999999999999", "build"}) {
      SCOPED_TRACE(std::string(f.file) + " stamped " + stamp);
      const std::string kept = Slot(f.file, f.information, "Explosion Build Number");
      Put(f.file, f.information, {{"Explosion Build Number", stamp}});
      pl::ui::ScopedTextCapture log;
      EXPECT_EQ(Upgrade(), 0);
      EXPECT_EQ(Stamp(), "1400");
      EXPECT_EQ(Slot(f.file, f.information, "Explosion Build Number"), stamp);
      EXPECT_TRUE(Has("STD.STD") && Has("RiskReport.xlsm"));
      EXPECT_NE(log.Take().find("\" of " + File(f.file) + " is no build number"), std::string::npos);
      // The update of the single companion file, called on its own, has to refuse the same stamp
      // and leave it in place.
      if (std::string(f.file) == "STD") {
        EXPECT_EQ(CplOVRLib::UpdateSTDToCurVer(0, File("STD").c_str(), "P1", "BaseCase"), 0);
      } else {
        EXPECT_EQ(CplOVRLib::UpdateSCHDToCurVer(0, File("SCHD").c_str(), "P1", "BaseCase"), 0);
      }
      EXPECT_EQ(Slot(f.file, f.information, "Explosion Build Number"), stamp);
      // Puts back a usable stamp, so that the next file's passes are refused on its own account
      // and not on this one's. When there was no slot, Slot gave the marker "<no slot>", which
      // must not be written as a stamp, so a build number takes its place.
      Put(f.file, f.information, {{"Explosion Build Number", kept == "<no slot>" ? "4299" : kept.c_str()}});
    }
  }
}

// CI runs as root, whom no permission stops: the upgrade runs as user
// nobody, to whom the home is given. Files the upgrade could not write
// refuse it before anything changes; made writable, it runs whole.
TEST_F(ProjectUpgradeTest, AScenarioWithFilesThatCannotBeWrittenIsRefusedWithNothingChanged) {
  constexpr uid_t kNobody = 65534;
  if (::geteuid() != 0) GTEST_SKIP() << "switching to another user needs root";
  ASSERT_TRUE(old::StampProject(scenario_, 1400).ok());
  WriteFiles({"AEM.xls", "RiskReport.xlsm"});
  // The upgrade at the end has to cope without this file in the scenario at its start, and still
  // name it as the currency file in the project information.
  std::filesystem::remove(In("CURRENCY.DAT"));
  // The parent lets go of the project and of the open files before any child is started. Each
  // child then builds its own CplProject from what is on disk.
  project_.reset();
  pl::IgnoreFailure(pl::objstore::OpenFiles::Instance().CloseAll(), "the children open what they need");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_)) {
    // lchown changes a symbolic link itself and not its target, so nothing outside the home
    // changes hands. The iterator does not visit the starting directory, which is why that one is
    // handed over separately below.
    ASSERT_EQ(::lchown(entry.path().c_str(), kNobody, kNobody), 0) << entry.path();
  }
  ASSERT_EQ(::chown(dir_.c_str(), kNobody, kNobody), 0);
  // The upgrade's answer as user nobody; 77 when the switch fails.
  const auto upgrade_as_nobody = [] {
    // Giving up root cannot be undone within the process, so the switch happens in a child and the
    // parent stays able to change modes and read results.
    return pl::fs::testing::RunInChildWithin(std::chrono::minutes(1), [] {
      // The group has to change first: once the user is no longer root, setgid would be refused.
      if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return 77;
      CplProject project(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
      // The 2 stands for a project that could not be opened. It keeps that failure apart from the
      // upgrade's own answers 0 and 1.
      const int answer = project.IsValid() != 0 ? CplOVRLib::UpdateProjectToCurVer(&project) : 2;
      pl::IgnoreFailure(pl::objstore::OpenFiles::Instance().CloseAll(), "the parent reads the files");
      return answer;
    });
  };
  const auto set_modes = [this](const std::vector<std::string>& names, std::filesystem::perms perms) {
    for (const std::string& name : names) std::filesystem::permissions(scenario_ / name, perms);
  };
  std::vector<std::string> all;
  for (const auto& entry : std::filesystem::directory_iterator(scenario_)) all.push_back(entry.path().filename().string());
  const std::filesystem::perms read_only = std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read;
  const struct {
    const char* label;
    std::vector<std::string> read_only;
  } cases[] = {{"every file", all}, {"the standard basis only", {"STD.aee"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    set_modes(c.read_only, read_only);
    // Takes in the whole cache directory and not only the scenario, so something left behind
    // beside the scenario would show as a difference too.
    const std::string before = TreeContent(cache_);
    const std::optional<int> refused = upgrade_as_nobody();
    if (refused == 77) GTEST_SKIP() << "cannot switch to user " << kNobody;
    // The answer is an optional. If the child gave none, for example because its time ran out, it
    // is unequal to 0 and the check fails.
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(TreeContent(cache_), before);
    set_modes(c.read_only, read_only | std::filesystem::perms::owner_write);
  }
  // The same call as the same user, with only the write permission given back, now succeeds. That
  // ties the two refusals to the modes and not to the change of user.
  EXPECT_EQ(upgrade_as_nobody(), 1);
  EXPECT_EQ(Stamp(), kProgramBuild);
  EXPECT_EQ(Slot("projinfo", "Project Information", "Currency File"), "CURRENCY.DAT");
  EXPECT_TRUE(Has("CostRiskReport.xlsm"));
}

// Older builds kept the counters as decimal text; numbers the counter hands
// out that components already hold are passed over. A counter beyond the
// range of its type is set anew as a missing one is, from
// "NextNewComponentNumber", and said so. The counter is left above every
// number held: a component made afterwards takes a new number, never "0".
TEST_F(ProjectUpgradeTest, InternalNumbersStayUniqueWhateverTheCounterHolds) {
  {
    CplProjectObject area(kSampleArea, 155, *project_, 0);
    ASSERT_EQ(area.IsValid(), 1);
    for (const char* name : {"P-102", "P-103"}) {
      CplProjectObject pump(name, 1705, "DCP CENTRIF", area, 1);
      ASSERT_EQ(pump.IsValid(), 1);
      pump.Commit();
    }
  }
  const std::string pumps[] = {"DCP CENTRIF   P-101", "DCP CENTRIF   P-102", "DCP CENTRIF   P-103"};
  // Pumps are handled in order, and a number counts as repeated when an earlier pump has it. With
  // 7, 7, 8 and the counter at 7, the first pump keeps 7, the second skips 7 and takes 8, the
  // third then finds its 8 taken and gets 9, and 10 is next.
  const struct {
    const char* label;
    const char* counter;  // as text, or a number when it reads as one
    bool as_text;
    const char* numbers[3];
    const char* renumbered[3];
    // The counter after the upgrade. In the rows beyond the range it restarts at 4: with 7, 7, 5
    // the second pump takes 4, the third keeps 5, and the counter ends at 8, above the highest
    // number held, although only 4 was handed out.
    double next;
  } cases[] = {
      {"counter as text", "12", true, {"7", "7", "9"}, {"7", "12", "9"}, 13},
      {"counter behind the numbers held", "7", false, {"7", "7", "8"}, {"7", "8", "9"}, 10},
      {"counter as text beyond its range", "99999999999", true, {"7", "7", "5"}, {"7", "4", "5"}, 8},
      {"counter as a number beyond its range", "3e9", false, {"7", "7", "5"}, {"7", "4", "5"}, 8},
      {"counter with room for the pumps", "2147483000", false, {"7", "7", "5"}, {"7", "2147483000", "5"}, 2147483001},
      // The counter refuses to count from the largest int; one this near it
      // could not number the three pumps anew and hand out one more. The last
      // that leaves room is 2147483643: three numbers from it and one more
      // stay below the largest int.
      {"counter at the limit less 4", "2147483643", false, {"7", "7", "5"}, {"7", "2147483643", "5"}, 2147483644},
      {"counter as text at the limit less 3 beyond its range", "2147483644", true, {"7", "7", "5"}, {"7", "4", "5"}, 8},
      {"counter at the limit less 3 beyond its range", "2147483644", false, {"7", "7", "5"}, {"7", "4", "5"}, 8},
      {"counter as text at the limit less 2 beyond its range", "2147483645", true, {"7", "7", "5"}, {"7", "4", "5"}, 8},
      {"counter at the limit less 2 beyond its range", "2147483645", false, {"7", "7", "5"}, {"7", "4", "5"}, 8},
      {"counter as text at the limit less 1 beyond its range", "2147483646", true, {"7", "7", "5"}, {"7", "4", "5"}, 8},
      {"counter at the limit less 1 beyond its range", "2147483646", false, {"7", "7", "5"}, {"7", "4", "5"}, 8},
      {"counter as text at the limit beyond its range", "2147483647", true, {"7", "7", "5"}, {"7", "4", "5"}, 8},
      {"counter at the limit beyond its range", "2147483647", false, {"7", "7", "5"}, {"7", "4", "5"}, 8},
      {"counter as text past the limit beyond its range", "2147483648", true, {"7", "7", "5"}, {"7", "4", "5"}, 8},
      {"counter past the limit beyond its range", "2147483648", false, {"7", "7", "5"}, {"7", "4", "5"}, 8},
      // Text in every form the numbering functions read as a number.
      {"counter as text 3e9 beyond its range", "3e9", true, {"7", "7", "5"}, {"7", "4", "5"}, 8},
      {"counter as text 2.2e9 beyond its range", "2.2e9", true, {"7", "7", "5"}, {"7", "4", "5"}, 8},
      {"counter as text 1e10 beyond its range", "1e10", true, {"7", "7", "5"}, {"7", "4", "5"}, 8},
      {"counter as text 2147483647.0 beyond its range", "2147483647.0", true, {"7", "7", "5"}, {"7", "4", "5"}, 8},
      {"counter as text 99999999999.5 beyond its range", "99999999999.5", true, {"7", "7", "5"}, {"7", "4", "5"}, 8},
      {"counter as text 2147483646.5 beyond its range", "2147483646.5", true, {"7", "7", "5"}, {"7", "4", "5"}, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The value from which an unusable counter is set anew. It is written in each pass so that
    // every row starts from the same 4.
    PutCounter("NextNewComponentNumber", 4);
    ASSERT_TRUE(old::WriteInternalNumbers(
                    scenario_, {{pumps[0], c.numbers[0], false}, {pumps[1], c.numbers[1], false},
                                {pumps[2], c.numbers[2], false}})
                    .ok());
    // The two branches store the same value in two forms, as text and as a number, because the
    // upgrade has to judge the range of both alike. In the second, std::stod also accepts forms
    // such as "3e9".
    if (c.as_text) {
      Put("proj", "__PROJECT_OBJECT", {{"NextNewInternalComponentNumber", c.counter}});
    } else {
      PutCounter("NextNewInternalComponentNumber", std::stod(c.counter));
    }
    // The pass before left the project stamped as current, and a current project would not have
    // its numbers looked at again.
    ASSERT_TRUE(old::StampProject(scenario_, 4250).ok());
    pl::ui::ScopedTextCapture log;
    ASSERT_EQ(Upgrade(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Slot("proj", pumps[i].c_str(), "__pl__INTERNAL_NUMBER"), c.renumbered[i]);
    EXPECT_EQ(Counter("NextNewInternalComponentNumber"), c.next);
    // The label is more than a caption: its ending decides whether the log must mention the
    // counter. A new row has to end in "beyond its range" exactly when its counter is to be
    // refused.
    const bool beyond_range = std::string_view(c.label).ends_with("beyond its range");
    EXPECT_EQ(log.Take().find("\"NextNewInternalComponentNumber\" holds") != std::string::npos, beyond_range);
  }
  {
    CplProjectObject area(kSampleArea, 155, *project_, 0);
    // Makes a component in the ordinary way after the upgrades. It gets 8 because the last row of
    // the table leaves the counter there, so a row added at the end with another outcome changes
    // the number expected below.
    CplProjectObject made("P-104", 1705, "DCP CENTRIF", area, 1);
    ASSERT_EQ(made.IsValid(), 1);
    made.Commit();
  }
  EXPECT_EQ(Slot("proj", "DCP CENTRIF   P-104", "__pl__INTERNAL_NUMBER"), "8");
}

// The steps before the stop (the counters, the report's rename) are undone
// with the rest: an upgrade that answers 0 has changed nothing.
TEST_F(ProjectUpgradeTest, WithoutUpdateInfoTheUpgradeStopsWithNothingChangedAndEverythingClosed) {
  // Points the source directory at a path that does not exist, so "UpdateInfo" cannot be opened
  // there.
  ASSERT_EQ(PlRegSetInstallDir("SourceDir", (dir_ / "nowhere").c_str()), 1);
  ASSERT_TRUE(old::StampProject(scenario_, 4250).ok());
  // Removed so that a renewed counter would be noticed: after the stop, Counter has to answer -1
  // again, which means that the slot is still missing.
  ASSERT_TRUE(old::RemoveProjectCounters(scenario_).ok());
  WriteFiles({"RiskReport.xlsm", "pid.mdb"});
  const ProgressCapture progress;
  pl::ui::ScopedTextCapture log;
  EXPECT_EQ(Upgrade(), 0);
  EXPECT_EQ(Stamp(), "4250");
  EXPECT_EQ(Counter("NextNewOrderNumber"), -1);
  EXPECT_TRUE(Has("RiskReport.xlsm"));
  EXPECT_FALSE(Has("CostRiskReport.xlsm"));
  const std::vector<std::string> shown = progress.DriverWindow();
  // An empty list would mean that the steps for older projects never began, and the test would
  // prove nothing about undoing them. It would also make the call to back() below undefined.
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "close");
  // A whole run closes four times, the area links' window included. Two closings mean that the run
  // ended with the window opened for the second time, and that the stop closed it.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "close"), 2);
  EXPECT_EQ(log.Take().find("P&ID database"), std::string::npos);
  EXPECT_FALSE(pl::core::IsFileOpen(project_->FnWithPath()));
  EXPECT_EQ(CplOVRLib::UpdateProjectToCurVer(nullptr), 0);
}

// A converter server in the class table, as a host would register one: its
// "Mdb2Accdb" writes the target or not, and answers `answer`.
struct FakeConverter {
  // The state is static because the class table creates the server through ConverterServer::Make,
  // so a test never holds the instance. Each test sets the state and clears the calls before it
  // converts.
  static inline bool writes = true;
  static inline HRESULT answer = S_OK;
  static inline std::vector<std::wstring> calls;
};

// Serves late-bound calls only: the caller asks GetIDsOfNames for the number of "Mdb2Accdb" and
// passes that number to Invoke. Any other name, number or count of arguments is answered with
// DISP_E_MEMBERNOTFOUND, so a changed call shows up as a failed conversion.
class ConverterServer : public pl::com::ComObject<IDispatch> {
 public:
  HRESULT GetTypeInfoCount(unsigned int* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(unsigned int, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, unsigned int count, LCID, DISPID* ids) override {
    if (count != 1 || std::wstring(names[0]) != L"Mdb2Accdb") return DISP_E_MEMBERNOTFOUND;
    // The number is arbitrary; it only has to match the one Invoke accepts.
    ids[0] = 7;
    return S_OK;
  }
  HRESULT Invoke(DISPID member, REFIID, LCID, std::uint16_t, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                 unsigned int*) override {
    if (member != 7 || params->cArgs != 2) return DISP_E_MEMBERNOTFOUND;
    // Automation passes arguments in reverse order, so the last element of rgvarg is the first
    // argument. The source is therefore at index 1 and the target at index 0.
    const std::wstring source(pl::com::BstrView(params->rgvarg[1].bstrVal));
    const std::wstring target(pl::com::BstrView(params->rgvarg[0].bstrVal));
    FakeConverter::calls.push_back(source + L" -> " + target);
    if (FakeConverter::writes) {
      // Writing the target and answering are independent, so a test can have a database left
      // behind with a failure code, or success without a database.
      pl::IgnoreFailure(pl::fs::AtomicWriteFile(pl::com::WideToNarrow(target), "new"), "checked by the test");
    }
    return FakeConverter::answer;
  }

  static HRESULT Make(REFIID iid, void** object) {
    auto* server = new ConverterServer;
    const HRESULT found = server->QueryInterface(iid, object);
    // QueryInterface has taken a reference for the caller, and this drops the one from creation.
    // If the interface was not found, it was the only one and the server is destroyed.
    server->Release();
    return found;
  }
};

// The database engine's compaction, writing the target.
class CompactingEngine : public pl::com::ComObject<pl::com::DispatchWithoutTypeInfo<IPidDaoEngine>> {
 public:
  HRESULT CompactDatabase(BSTR source, BSTR target, VARIANT locale, VARIANT, VARIANT) override {
    // Recorded with "=>" where the converter server uses "->", so a test can tell from the entry
    // which of the two did the work.
    FakeConverter::calls.push_back(std::wstring(pl::com::BstrView(source)) + L" => " +
                                   std::wstring(pl::com::BstrView(target)) + L" " +
                                   std::to_wstring(locale.lVal));
    return pl::fs::AtomicWriteFile(pl::com::WideToNarrow(pl::com::BstrView(target)), "new").ok() ? S_OK : E_FAIL;
  }

  static HRESULT Make(REFIID iid, void** object) {
    auto* engine = new CompactingEngine;
    const HRESULT found = engine->QueryInterface(iid, object);
    engine->Release();
    return found;
  }
};

class PidDatabaseTest : public pl::fs::testing::TempDirTest {
 protected:
  // The class table outlives a test, so both classes are taken out here even when a test stopped
  // early on a failed assertion. A class left registered would be found by the next test.
  void TearDown() override {
    pl::com::UnregisterClass(ServerClass());
    pl::com::UnregisterClass(pl::com::GuidFromLiteral(kPidEngineClass));
    TempDirTest::TearDown();
  }
  static const GUID& ServerClass() {
    // An identifier made up for these tests. The conversion is given no class id for the server
    // and finds it by the program id it is registered under.
    static const GUID id = pl::com::GuidFromLiteral("6A0B1C2D-3E4F-4051-8263-748596A7B8C9");
    return id;
  }
  bool Has(const char* name) const { return std::filesystem::exists(dir_ / name); }
};

TEST_F(PidDatabaseTest, TheOldDatabaseGoesOnlyWhenTheConverterLeftTheNewOne) {
  struct Case {
    const char* label;
    bool registered;
    bool writes;
    HRESULT answer;
    bool converted;
  };
  const Case cases[] = {
      {"no converter", false, false, S_OK, false},
      {"converted", true, true, S_OK, true},
      {"failure code", true, true, E_FAIL, false},
      {"success without a database", true, false, S_OK, false},
  };
  for (const Case& c : cases) {
    // A database left by the "converted" or "failure code" case would otherwise make the last case
    // look as if its converter had written one.
    std::filesystem::remove(dir_ / "pid.accdb");
    ASSERT_TRUE(pl::fs::AtomicWriteFile((dir_ / "pid.mdb").string(), "old").ok());
    ASSERT_TRUE(pl::fs::AtomicWriteFile((dir_ / "pid_backup.mdb").string(), "older").ok());
    if (c.registered) pl::com::RegisterClass(ServerClass(), kPidConverterProgId, &ConverterServer::Make);
    FakeConverter::writes = c.writes;
    FakeConverter::answer = c.answer;
    FakeConverter::calls.clear();
    pl::ui::ScopedTextCapture log;

    ConvertPidDatabase(dir_.string());
    EXPECT_EQ(Has("pid.mdb"), !c.converted) << c.label;
    // An older "pid_backup.mdb" shares the fate of "pid.mdb": both go after a conversion that
    // worked, and both stay after one that did not.
    EXPECT_EQ(Has("pid_backup.mdb"), !c.converted) << c.label;
    // The log is compared whole, so a failed conversion has to write this one line and nothing
    // more.
    EXPECT_EQ(log.Take() == "P&ID database not converted\n", !c.converted) << c.label;
    EXPECT_EQ(FakeConverter::calls.size(), c.registered ? 1u : 0u) << c.label;
    if (c.registered) {
      EXPECT_EQ(FakeConverter::calls[0], pl::com::NarrowToWide((dir_ / "pid.mdb").string() + " -> " +
                                                              (dir_ / "pid.accdb").string()))
          << c.label;
    }
    pl::com::UnregisterClass(ServerClass());
  }

  // Without "pid.mdb" nothing is tried.
  std::filesystem::remove(dir_ / "pid.mdb");
  // The converter is registered this time, so an empty list of calls is due to the missing
  // database and not to a missing server.
  pl::com::RegisterClass(ServerClass(), kPidConverterProgId, &ConverterServer::Make);
  FakeConverter::calls.clear();
  pl::ui::ScopedTextCapture log;
  ConvertPidDatabase(dir_.string());
  EXPECT_TRUE(FakeConverter::calls.empty());
  EXPECT_EQ(log.Take(), "");
}

TEST_F(PidDatabaseTest, TheDatabaseEngineIsTriedBeforeTheConverterServer) {
  ASSERT_TRUE(pl::fs::AtomicWriteFile((dir_ / "pid.mdb").string(), "old").ok());
  pl::com::RegisterClass(pl::com::GuidFromLiteral(kPidEngineClass), L"", &CompactingEngine::Make);
  pl::com::RegisterClass(ServerClass(), kPidConverterProgId, &ConverterServer::Make);
  FakeConverter::writes = true;
  FakeConverter::answer = S_OK;
  FakeConverter::calls.clear();
  ConvertPidDatabase(dir_.string());
  // Both classes are registered, yet there is one call: once the engine has produced the new
  // database, the converter server is not asked as well.
  ASSERT_EQ(FakeConverter::calls.size(), 1u);
  // The number at the end is the engine's third argument, as CompactDatabase recorded it from the
  // variant's lVal.
  EXPECT_EQ(FakeConverter::calls[0], pl::com::NarrowToWide((dir_ / "pid.mdb").string() + " => " +
                                                          (dir_ / "pid.accdb").string() + " 128"));
  EXPECT_FALSE(Has("pid.mdb"));
  EXPECT_TRUE(Has("pid.accdb"));
}

}  // namespace
}  // namespace pl::upgrade
