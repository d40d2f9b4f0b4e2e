// The walk over a scenario's external files: the old steel file updated by
// the project's build, copied to its numbered name and recorded, the
// combined insulation file split, and what a merge or an import skips.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/fs/files.h"
#include "platform/fs/test_files.h"
#include "platform/fs/tree.h"
#include "platform/proplib/proplib.h"
#include "project/config/config_object.h"
#include "project/flatfiles/flat_file_test_support.h"
#include "project/objecttree/cpl_project.h"
#include "project/testing/old_flat_files.h"
#include "project/upgrade/flat_file_update.h"

namespace pl::upgrade {
namespace {

using pl::project::testing::old_scenario::OldCombinedInsulationFile;
using pl::project::testing::old_scenario::OldSteelFile;

// Lies above each build limit the walk compares with, so a project with this build takes none of
// the steps bound to old project builds.
constexpr unsigned long kUnstampedProject = 4294967295;

class ExternalFilesUpdateTest : public pl::flatfiles::testing::FlatFileTest {
 protected:
  // The base class sets up the cache and archive paths first, since UseScenario copies from one
  // into the other.
  void SetUp() override {
    FlatFileTest::SetUp();
    pl::proplib::ResetState();
    UseScenario("P1", "BaseCase");
  }
  void TearDown() override {
    // The merge parameter is static in CplProject, so a test that sets it would otherwise change
    // how the next test runs.
    CplProject::SetMergeParameter(0);
    pl::proplib::ResetState();
    FlatFileTest::TearDown();
  }
  // The archived sample scenario copied into the cache as project/scenario.
  void UseScenario(const std::string& project, const std::string& scenario) {
    // The project name becomes part of the scenario path, which is how a project called
    // "~Import~P3" reaches the walk's test for "~Import~" in the insulation path.
    project_ = project;
    scenario_name_ = scenario;
    scenario_ = cache_ / project / scenario;
    ASSERT_TRUE(pl::fs::CopyTree((archive_ / "P1" / "BaseCase").string(), scenario_.string(), cache_.string()).ok());
  }
  int Update(unsigned long project_build) {
    // The program build stays at 4299, above the 1656 limit of the code of accounts, so the
    // project build alone decides which old-project steps run.
    return UpdateExtFilesToCurVer(0, scenario_.string().c_str(), project_.c_str(), scenario_name_.c_str(), 4299,
                                  project_build);
  }
  std::string Recorded(const char* slot) const {
    CplGenericObject info(0, (scenario_ / "projinfo").string().c_str(), "Project Information");
    char text[512] = {};
    return info.GetValue(slot, text, sizeof text) != 0 ? text : "<none>";
  }
  void Record(const char* slot, const char* value) const {
    CplGenericObject info(0, (scenario_ / "projinfo").string().c_str(), "Project Information");
    // A failed assertion here leaves only this helper, before the commit; the calling test goes
    // on.
    ASSERT_EQ(info.SetValue(slot, value, 0), 1);
    info.Commit();
  }
  bool Has(const char* name) const { return std::filesystem::exists(scenario_ / name); }
  static std::vector<std::string> Calls(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& call : pl::proplib::CurrentState().calls) {
      // A search from the end limited to position 0 matches at the start of the call only, so the
      // prefix text further along a recorded call does not count.
      if (call.rfind(prefix, 0) == 0) found.push_back(call);
    }
    return found;
  }

  pl::fs::CurrentDirectoryGuard directory_;
  std::string project_;
  std::string scenario_name_;
};

// Build 2613 is the last whose steel file goes through DoFlatFileUpdate, which adds the galvanized
// entry. From 2614 on, and for an unstamped project, the file is only copied, so the numbered file
// equals the old one byte for byte.
TEST_F(ExternalFilesUpdateTest, TheOldSteelFileIsUpdatedByBuildThenMovedAndRecorded) {
  const struct {
    unsigned long project_build;
    bool updated;
  } cases[] = {{2613, true}, {2614, false}, {kUnstampedProject, false}};
  for (const auto& c : cases) {
    const std::string old_steel = OldSteelFile(2000, 14);
    Put("STLMAT.DAT", old_steel);
    // Clears the calls of the pass before, so that the list compared below holds this pass's
    // single map call.
    pl::proplib::ResetState();
    EXPECT_EQ(Update(c.project_build), 1) << c.project_build;
    EXPECT_FALSE(Has("STLMAT.DAT"));
    const std::string moved = Read((scenario_ / "STLMAT01.DAT").string());
    EXPECT_EQ(moved == old_steel, !c.updated) << c.project_build;
    EXPECT_EQ(moved.find("Galvanized") != std::string::npos, c.updated) << c.project_build;
    EXPECT_EQ(Recorded("Steel Material File"), "[STLMAT].DAT");
    EXPECT_EQ(Recorded("Steel Tables"), "STLMAT01");
    EXPECT_EQ(Calls("OVRLibSetInsulMap|22018"),
              std::vector<std::string>{"OVRLibSetInsulMap|22018|[STLMAT].DAT|STLMAT01|STLMAT01"});
    // The next pass must start from an empty name, which RecordedSteelName reads as "STLMAT.DAT".
    // Left as it is, "[STLMAT].DAT" would be wrapped again and give "[[STLMAT]].DAT".
    Record("Steel Material File", "");
  }
  CplProjectConfig civil(0, 2214, (scenario_ / "STD").string().c_str(), nullptr, project_.c_str(),
                         scenario_name_.c_str(), 0, nullptr);
  char recorded[64] = {};
  ASSERT_EQ(civil.GetValue("GpSteelMaterialExternalFile", recorded, sizeof recorded), 1);
  EXPECT_STREQ(recorded, "STLMAT01");
}

TEST_F(ExternalFilesUpdateTest, CustomSteelNamesAreRecordedInBrackets) {
  // The last case shows why the search for ".DAT" starts at 1: "[.DAT" is cut to "[" and closed to
  // "[].DAT". A name without the extension gets the closing bracket alone.
  const struct {
    const char* name;
    const char* recorded;
  } cases[] = {{"MYSTEEL.DAT", "[MYSTEEL].DAT"}, {"MYSTEEL", "[MYSTEEL]"}, {".DAT", "[].DAT"}};
  for (const auto& c : cases) {
    Put("STLMAT.DAT", OldSteelFile(2000, 15));
    Record("Steel Material File", c.name);
    // Build 4000 is past the steel limit, so only the move and its recording are under test.
    EXPECT_EQ(Update(4000), 1) << c.name;
    EXPECT_EQ(Recorded("Steel Material File"), c.recorded);
  }
}

TEST_F(ExternalFilesUpdateTest, WithoutTheOldSteelFileOnlyTheMapIsRebuilt) {
  EXPECT_EQ(Update(2000), 0);  // nothing recorded for steel
  Record("Steel Material File", "[STLMAT].DAT");
  Record("Steel Tables", "STLMAT01");
  // The map step now answers 1 from the two recorded names alone; no steel file is there and none
  // is created.
  EXPECT_EQ(Update(2000), 1);
  EXPECT_FALSE(Has("STLMAT01.DAT"));
}

TEST_F(ExternalFilesUpdateTest, TheCombinedInsulationFileIsSplitUnlessMergingOrImporting) {
  const struct {
    const char* project;
    bool merging;
    bool split;
    bool steel_moved;
  } cases[] = {
      {"P1", false, true, true},
      {"P2", true, false, false},
      {"~Import~P3", false, false, true},
  };
  for (const auto& c : cases) {
    // Each case has its own project directory, so files split or moved by one case cannot satisfy
    // the checks of the next.
    UseScenario(c.project, "BaseCase");
    Put("INSSPC.DAT", OldCombinedInsulationFile("METRIC", "CS"));
    Put("STLMAT.DAT", OldSteelFile(2000, 14));
    CplProject::SetMergeParameter(c.merging ? 1 : 0);
    Update(2000);
    EXPECT_EQ(Has("INSHOT01.DAT"), c.split) << c.project;
    EXPECT_EQ(Has("INSEQLEN.DAT"), c.split) << c.project;
    EXPECT_TRUE(Has("INSSPC.DAT")) << c.project;
    // A merge returns before the steel move, so the old file stays. An import skips only the
    // insulation part and still moves the steel file.
    EXPECT_EQ(Has("STLMAT01.DAT"), c.steel_moved) << c.project;
    EXPECT_EQ(Has("STLMAT.DAT"), !c.steel_moved) << c.project;
  }
}

// The split runs once: a later upgrade of the project keeps the split files
// as the user has changed them since.
TEST_F(ExternalFilesUpdateTest, TheCombinedInsulationFileIsSplitOnlyOnce) {
  UseScenario("P1", "BaseCase");
  Put("INSSPC.DAT", OldCombinedInsulationFile("METRIC", "CS"));
  CplProject::SetMergeParameter(0);
  Update(2000);
  ASSERT_TRUE(Has("INSHOT01.DAT"));
  const std::string edited = pl::fs::testing::GetFile(scenario_ / "INSHOT01.DAT") + "# the user's own row\n";
  Put("INSHOT01.DAT", edited);
  // The combined file is still there, but its split is now recorded, so this run rebuilds the
  // insulation maps instead of calling ReadSplitInsulFiles.
  Update(2000);
  EXPECT_EQ(pl::fs::testing::GetFile(scenario_ / "INSHOT01.DAT"), edited);
}

// During a merge the result is the last flat-file step that ran; with
// "COA.DAT" the only flat file of the scenario, the result tells whether the
// code of accounts was committed again.
TEST_F(ExternalFilesUpdateTest, TheCodeOfAccountsIsCommittedAgainForOldProjectsOrAnOldProgram) {
  // The cases sit on both sides of each limit: a project build of 2299 or a program build of 1656
  // is enough for the commit, while 2300 with 1657 meets neither condition.
  const struct {
    unsigned long program_build;
    unsigned long project_build;
    int committed;
  } cases[] = {{4299, 2299, 1}, {4299, 2300, 0}, {4299, kUnstampedProject, 0}, {1656, kUnstampedProject, 1}, {1657, 2300, 0}};
  ASSERT_TRUE(Has("COA.DAT"));
  // The pipe specification step would overwrite the result of the code of accounts.
  std::filesystem::remove(scenario_ / "PIPESPEC.DAT");
  CplProject::SetMergeParameter(1);
  for (const auto& c : cases) {
    EXPECT_EQ(UpdateExtFilesToCurVer(0, scenario_.string().c_str(), project_.c_str(), scenario_name_.c_str(),
                                     c.program_build, c.project_build),
              c.committed)
        << c.program_build << " " << c.project_build;
  }
}

TEST_F(ExternalFilesUpdateTest, AMergeAnswersTheLastFlatFileStep) {
  CplProject::SetMergeParameter(1);
  Put("STLMAT.DAT", OldSteelFile(2000, 14));
  // The first call ends with the steel file's commit. As a merge leaves "STLMAT.DAT" in place, the
  // second call finds it again but skips it by build, and the 0 of an earlier step remains.
  EXPECT_EQ(Update(2613), 1);
  EXPECT_EQ(Update(2614), 0);
}

}  // namespace
}  // namespace pl::upgrade
