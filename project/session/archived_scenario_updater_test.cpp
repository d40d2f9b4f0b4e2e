/*
 * Each test works on one scenario, P/S, which SetUp copies from the US_IP/BaseCase template into
 * the archive and opens through scenario_. A test then calls scenario_ and reads the result back
 * through new objects on the cached scenario's files, not from scenario_ itself. The update status
 * passes through three states: absent, present without a version, and stamped with version_, the
 * program version read in SetUp. CompleteConfigurations has to run before a test that expects the
 * stamp or the investment values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "platform/base/generic_object.h"
#include "platform/fs/tree.h"
#include "platform/lists/cpl_string.h"
#include "platform/services/display_mapper.h"
#include "platform/settings/registry.h"
#include "project/config/config_object.h"
#include "project/objecttree/cpl_project.h"
#include "project/session/cpl_archived_scenario.h"
#include "project/session/session_test_support.h"

namespace pl::session {
namespace {

namespace stdfs = std::filesystem;

// Gives the slot's text, or an empty string when GetValue answers 0. An unset slot and an empty
// one therefore look the same here, which is why Stamp marks a missing status object separately.
std::string Text(CplValueObject& object, const char* slot) {
  char text[512] = {};
  return object.GetValue(slot, text, sizeof text) != 0 ? text : "";
}

class UpdaterTest : public testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    const stdfs::path source = InstallDir("TemplateProjectsDir") / "US_IP" / "BaseCase";
    // The copy goes to the archive before Open_Project, because the open looks for P/S at the
    // archive location it is given.
    ASSERT_TRUE(pl::fs::CopyTree(source.string(), (archive_ / "P" / "S").string(), archive_.string()).ok());
    ASSERT_EQ(scenario_.Open_Project(archive_.c_str(), "P", "S"), 1);
    char version[256] = {};
    ASSERT_EQ(PlRegGetCurrentVersionNumber(version, sizeof version), 1);
    version_ = version;
  }

  // Makes the configurations the template lacks (investment, operating
  // costs, the stream configurations), so that all six the updater commits
  // are there.
  void CompleteConfigurations() {
    for (const auto& [file, object] : {std::pair{"INV", "Investment Analysis File"}, {"OP", "Operating Unit Costs"},
                                       {"RAW", "Parent Object"}, {"PROD", "Parent Object"},
                                       {"UTILITY", "Parent Object"}}) {
      const CplGenericObject made(0, (Dir() / file).c_str(), object, 1, nullptr, 1);
      ASSERT_EQ(made.IsValid(), 1) << file;
    }
    CplProject project(0, "P", "S", 0, nullptr, nullptr, 0);
    for (const unsigned long class_id : {2405UL, 2305UL}) {
      CplProjectConfig config(project, class_id, "", 0);
      ASSERT_EQ(config.IsValid(), 1) << class_id;
    }
  }
  void TearDown() override {
    DisplayMapper::Close();
    SessionTest::TearDown();
  }

  stdfs::path Dir() const { return cache_ / "P" / "S"; }
  std::string Stamp() {
    CplGenericObject status(0, (Dir() / "projinfo").c_str(), "Project Update Status");
    return status.IsValid() != 0 ? Text(status, "PLS Update Version") : "<none>";
  }
  void SetStamp(const std::string& version) {
    CplGenericObject status(0, (Dir() / "projinfo").c_str(), "Project Update Status", 1, nullptr, 1);
    ASSERT_EQ(status.SetValue("PLS Update Version", version.c_str(), 0), 1);
  }
  void RemoveReportFiles() {
    for (const char* name : {"PROJSUM.PLS", "CASHFLOW.PLS", "EXECSUM.PLS", "OVRWB.XLS", "OVRWB_TRA.XLS"}) {
      stdfs::remove(Dir() / name);
    }
  }
  bool HasReportFiles() const {
    for (const char* name : {"PROJSUM.PLS", "CASHFLOW.PLS", "EXECSUM.PLS", "OVRWB.XLS", "OVRWB_TRA.XLS"}) {
      if (!stdfs::exists(Dir() / name)) return false;
    }
    return true;
  }

  CplArchivedScenario scenario_{nullptr, nullptr};
  std::string version_;
};

TEST_F(UpdaterTest, AMissingStatusIsCreatedAndStampedWithTheReportFilesCopiedIntoTheScenario) {
  EXPECT_EQ(Stamp(), "<none>");
  EXPECT_EQ(scenario_.RunUpdater(0, 0), 1);
  // The first run answers 1 although it stamps nothing, so the return value alone does not tell
  // whether the update was completed.
  EXPECT_EQ(Stamp(), "") << "not stamped while a configuration is missing";
  CompleteConfigurations();
  EXPECT_EQ(scenario_.RunUpdater(0, 0), 1);
  EXPECT_EQ(Stamp(), version_);
  EXPECT_TRUE(HasReportFiles());
  EXPECT_FALSE(stdfs::exists(stdfs::current_path() / "PROJSUM.PLS") && stdfs::current_path() != Dir());
}

TEST_F(UpdaterTest, AStampAtTheProgramVersionCopiesOnlyForANewProject) {
  // An empty stamp stands for the program's own version. The report files are copied for a new
  // project or for an older stamp such as 1.0, while 99.0, newer than the program, copies nothing.
  struct Case {
    const char* stamp;
    int new_project;
    bool copied;
  } cases[] = {{"", 0, false}, {"", 1, true}, {"1.0", 0, true}, {"99.0", 0, false}};
  for (const Case& c : cases) {
    SetStamp(c.stamp[0] != '\0' ? c.stamp : version_);
    // Removed before each run, so that files from the case before cannot pass for a copy made by
    // this one.
    RemoveReportFiles();
    EXPECT_EQ(scenario_.RunUpdater(c.new_project, 0), 1) << c.stamp << " " << c.new_project;
    EXPECT_EQ(HasReportFiles(), c.copied) << c.stamp << " " << c.new_project;
  }
}

TEST_F(UpdaterTest, SelectingTheStandardBasisForgetsItsSpecsFile) {
  {
    // The inner block ends this writing object before SelectStdBasis works on the same projinfo.
    CplGenericObject specs(0, (Dir() / "projinfo").c_str(), "Standard Basis Specs File", 1, nullptr, 1);
    ASSERT_EQ(specs.SetValue("Standard Basis Specs File", "/old/basis.std", 0), 1);
  }
  int unit_flag = 0;
  EXPECT_EQ(scenario_.SelectStdBasis(unit_flag), 1);
  CplGenericObject specs(0, (Dir() / "projinfo").c_str(), "Standard Basis Specs File");
  EXPECT_EQ(Text(specs, "Standard Basis Specs File"), "");
}

TEST_F(UpdaterTest, InvestmentSpecsKeepShortYearsWeeksAndUpperCaseMonths) {
  CompleteConfigurations();
  CplString title("Plant 7");
  scenario_.SetInvestmentSpecs(8000, 20, 1.5, 3, "jan", 2031, title);
  CplProject project(0, "P", "S", 0, nullptr, nullptr, 0);
  CplProjectConfig investment(project, 2405, "", 0);
  ASSERT_EQ(investment.IsValid(), 1);
  double weeks = 0;
  char units[64] = {};
  ASSERT_EQ(investment.GetValue("Length of Start-up Period", weeks, units), 1);
  // The period of 1.5 is given in years and kept in weeks: 1.5 * 52 = 78.
  EXPECT_DOUBLE_EQ(weeks, 78);
  CplProjectConfig basis(project, 2205, "", 0);
  ASSERT_EQ(basis.IsValid(), 1);
  EXPECT_EQ(Text(basis, "Estimated Start Year of Basic Engineering"), "31");
  EXPECT_EQ(Text(basis, "Estimated Start Month of Basic Engineering"), "JAN");
  EXPECT_EQ(Text(basis, "Estimated Start Day of Basic Engineering"), "3");

  // Nothing of the engineering start without a month; numbers at 0 stay.
  scenario_.SetInvestmentSpecs(0, 0, 0, 9, "", 2040, title);
  // A new object reads the stored values again, so the check does not rest on what the earlier one
  // had loaded.
  CplProjectConfig again(project, 2205, "", 0);
  EXPECT_EQ(Text(again, "Estimated Start Year of Basic Engineering"), "31");
  CplProjectConfig investment_again(project, 2405, "", 0);
  ASSERT_EQ(investment_again.GetValue("Length of Start-up Period", weeks, units), 1);
  EXPECT_DOUBLE_EQ(weeks, 78);
}

}  // namespace
}  // namespace pl::session
