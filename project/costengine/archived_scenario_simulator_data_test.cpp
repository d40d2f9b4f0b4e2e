#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/proplib/proplib.h"
#include "platform/ui/box_recorder.h"
#include "project/config/streams_config.h"
#include "project/objecttree/cpl_project.h"
#include "project/session/cpl_archived_scenario.h"
#include "project/testing/home_test.h"

namespace {

namespace stdfs = std::filesystem;

class SimulatorDataTest : public pl::project::testing::InstalledHomeTest {
 protected:
  void SetUp() override {
    InstalledHomeTest::SetUp();
    project_ = std::make_unique<CplProject>(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
    ASSERT_EQ(project_->IsValid(), 1);
    pl::proplib::ResetState();
  }
  void TearDown() override {
    project_.reset();
    InstalledHomeTest::TearDown();
  }

  std::string FileOf(const char* name) const { return (stdfs::path(project_->Path()) / name).string(); }

  // A scenario that holds a read simulation: an input file and a flowsheet list.
  void HoldSimulation() {
    CplGenericObject information(0, FileOf("projinfo").c_str(), "Project Information", 1, nullptr, 1);
    ASSERT_EQ(information.SetValue("Input File", "/nowhere/case.xml", 0), 1);
    CplGenericObject flowsheets(0, FileOf("proc").c_str(), "_parent_object_", 1, nullptr, 1);
    ASSERT_EQ(flowsheets.SetValue("FS-1", "", 0), 1);
  }

  std::unique_ptr<CplProject> project_;
};

TEST_F(SimulatorDataTest, AnotherSimulatorIsRefusedBeforeTheSimulatorCaseIsTouched) {
  HoldSimulation();
  CplArchivedScenario scenario("P1", "BaseCase");
  scenario.SetSimulator(PL_SIMULATOR_WINSIM);
  scenario.SetReloadParam(1);
  pl::ui::ScopedBoxRecorder boxes;
  EXPECT_EQ(scenario.Load_SimulatorData("/nowhere/case.xml"), 0);
  ASSERT_EQ(boxes.boxes().size(), 1U);
  EXPECT_EQ(boxes.boxes()[0].text, "Select Appropriate Simulation File");
  EXPECT_EQ(boxes.boxes()[0].caption, "STATUS");
  EXPECT_EQ(CplArchivedScenario::GetReloadParam(), 0);
  const CplGenericObject flowsheets(0, FileOf("proc").c_str(), "_parent_object_");
  EXPECT_EQ(flowsheets.IsValid(), 1) << "the simulator case is kept";
}

TEST_F(SimulatorDataTest, AReloadDropsOnlyTheUtilitiesTheSimulatorBrought) {
  HoldSimulation();
  {
    const CplGenericObject parent(0, FileOf("UTILITY").c_str(), "Parent Object", 1, nullptr, 1);
    ASSERT_EQ(parent.IsValid(), 1);
  }
  {
    CplProjectStreamsConfig utilities(*project_, 2005, 0);
    ASSERT_EQ(utilities.IsValid(), 1);
    ASSERT_EQ(utilities.AddEntry("Sim Steam"), 1);
    ASSERT_EQ(utilities.AddEntry("My Water"), 1);
    const std::unique_ptr<CplProjectConfig> simulated(utilities.InstantiateEntry("Sim Steam"));
    ASSERT_NE(simulated, nullptr);
    ASSERT_EQ(simulated->SetValue("Simulator Source", "Flowmar", 0), 1);
  }
  CplArchivedScenario scenario("P1", "BaseCase");
  scenario.SetSimulator(PL_SIMULATOR_A);
  pl::ui::ScopedBoxRecorder boxes;
  EXPECT_EQ(scenario.Load_SimulatorData("/nowhere/case.xml"), 1);
  EXPECT_EQ(CplArchivedScenario::GetReloadParam(), 1);

  CplProjectStreamsConfig utilities(*project_, 2005, 0);
  EXPECT_EQ(utilities.IsEntry("My Water"), 1);
  EXPECT_EQ(utilities.IsEntry("Sim Steam"), 0);
  const auto calls = pl::proplib::CurrentState().calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "PostReloadWrap|" + project_->FnWithPath()), calls.end());
}

}  // namespace
