// One component costed alone on the stand-in engine, and its P&ID sizing scan.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/box_recorder.h"
#include "project/core/class_ids.h"
#include "project/costengine/costed_project_test.h"
#include "project/objecttree/project_object.h"
#include "project/session/results_db_bridge.h"
#include "tools/costengine/standin_control.h"

namespace pl::costengine {
namespace {

namespace stdfs = std::filesystem;
namespace standin = pl::costengine::testing;

using testing::kProject;
using testing::kPump1;
using testing::kScenario;
using testing::Specs;

class ComponentEvaluationTest : public testing::CostedProjectTest {
 protected:
  void SetUp() override {
    CostedProjectTest::SetUp();
    ASSERT_TRUE(standin::SetStandin(working_, ""));
    scenario_ = cache_ / kProject / kScenario;
    // Emptied last, so the calls a test counts are its own and not those of the setup.
    standin::ClearLoggedCalls(working_);
  }

  // The files of the scenario directory and of the current one whose names
  // begin with `prefix`.
  std::vector<std::string> FilesLike(const std::string& prefix) const {
    std::vector<std::string> found;
    // Canonical paths in a set: when the current directory is the scenario directory it is
    // searched once, and SPEC1.TMP is not reported twice.
    std::set<stdfs::path> dirs = {stdfs::canonical(scenario_), stdfs::canonical(stdfs::current_path())};
    for (const stdfs::path& dir : dirs) {
      for (const auto& entry : stdfs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (name.rfind(prefix, 0) == 0) found.push_back(name);
      }
    }
    return found;
  }

  stdfs::path scenario_;
};

TEST_F(ComponentEvaluationTest, AWrongSpecsTypeWritesNothingAndRunsNothing) {
  CplProjectObject pump(kPump1, classes::kComponentClass, *project_, 0);
  int counts[3] = {7, 7, 7};
  // The types are swapped here: Evaluate accepts only 4 and ScanPIDSize only 6, and both refuse
  // before writing a file.
  EXPECT_EQ(pump.Evaluate("RUN.tmp", Specs(6), &counts[0], &counts[1], &counts[2]), 0);
  EXPECT_EQ(pump.ScanPIDSize("RUN.tmp", Specs(4), &counts[0], &counts[1], &counts[2]), 0);
  EXPECT_EQ(pump.Evaluate(nullptr, Specs(4), &counts[0], &counts[1], &counts[2]), 0);
  EXPECT_EQ(FilesLike("SPEC"), std::vector<std::string>{"SPEC1.TMP"}) << "the fixture's file only";
  EXPECT_TRUE(FilesLike("SIZING").empty());
  EXPECT_TRUE(standin::LoggedCalls(working_).empty());
}

TEST_F(ComponentEvaluationTest, AComponentIsCostedAloneFromACardFileOfItsScenario) {
  CplProjectObject pump(kPump1, classes::kComponentClass, *project_, 0);
  // Starting from 7 shows that the run really writes the three counts, which come back as 0.
  int counts[3] = {7, 7, 7};
  EXPECT_EQ(pump.Evaluate("RUN.tmp", Specs(4), &counts[0], &counts[1], &counts[2]), 1);
  EXPECT_EQ(std::vector<int>(counts, counts + 3), (std::vector<int>{0, 0, 0}));
  const auto calls = standin::LoggedCalls(working_);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0][0], "PLCOST.EXE");
  // Evaluate deletes this slot before the engine starts, so a value found here was written by this
  // run.
  EXPECT_NE(Slot(kPump1, "DIRECT COSTS"), "<none>");
  EXPECT_EQ(FilesLike("SPEC"), std::vector<std::string>{"SPEC1.TMP"}) << "the card file is removed";
}

TEST_F(ComponentEvaluationTest, WhileReportsAreGeneratedTheUserIsToldAndNothingRuns) {
  ASSERT_TRUE(AttachResultsDb(kProject, kScenario));
  // Puts the results database into the state in which Evaluate's last check before the engine
  // refuses.
  ASSERT_EQ(CheckResultsDbChangeState("R"), 1);
  CplProjectObject pump(kPump1, classes::kComponentClass, *project_, 0);
  // Seeds an old result, so that its deletion can be seen although no costing follows.
  ASSERT_EQ(pump.SetValue("WEIGHTS", "old", 0), 1);
  ui::ScopedBoxRecorder boxes;
  EXPECT_EQ(pump.Evaluate("RUN.tmp", Specs(4), nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].caption, "Velora Dunvask");
  EXPECT_EQ(boxes.boxes()[0].text, "Reports are being generated. Please wait for completion and evaluate again");
  EXPECT_EQ(boxes.boxes()[0].icon, ui::BoxIcon::kInformation);
  EXPECT_TRUE(standin::LoggedCalls(working_).empty());
  // The card file was written before the refusal, yet it is gone: it is removed on the early
  // return as well.
  EXPECT_EQ(FilesLike("SPEC"), std::vector<std::string>{"SPEC1.TMP"});
  EXPECT_EQ(Slot(kPump1, "WEIGHTS"), "<none>") << "the old results went before the state was asked";
}

TEST_F(ComponentEvaluationTest, TheSizingScanReadsItsDeckFromTheScenarioDirectory) {
  CplProjectObject pump(kPump1, classes::kComponentClass, *project_, 0);
  // Moves the current directory away from the scenario, so a deck written to a relative path would
  // land in dir_ and fail the checks below.
  stdfs::current_path(dir_);
  EXPECT_EQ(pump.ScanPIDSize("RUN.tmp", Specs(6), nullptr, nullptr, nullptr), 1);
  // The deck outlives the call, unlike Evaluate's card file, which is why its cards can be read
  // here.
  EXPECT_TRUE(stdfs::exists(scenario_ / "SIZING.INP"));
  EXPECT_FALSE(stdfs::exists(dir_ / "SIZING.INP"));
  // The scan reads the deck plain: the project's header card first, then the
  // pump's cards with its model card.
  std::ifstream deck(scenario_ / "SIZING.INP");
  std::vector<std::string> cards;
  for (std::string card; std::getline(deck, card);) cards.push_back(card);
  ASSERT_FALSE(cards.empty());
  EXPECT_TRUE(cards.front().starts_with("PCOST")) << cards.front();
  // The last card ends with the pump's model, P-1, so the export reached the end of the component.
  EXPECT_TRUE(cards.back().starts_with("DCP ") && cards.back().ends_with("P-1")) << cards.back();
  const auto calls = standin::LoggedCalls(working_);
  ASSERT_EQ(calls.size(), 1u);
  // The scan's program name is logged in lower case, while costing logs PLCOST.EXE; the comparison
  // is case-sensitive.
  EXPECT_EQ(calls[0][0], "plcost.exe");
  ASSERT_GE(calls[0].size(), 3u);
  // The deck is passed by its full path, so the engine finds it whatever directory is current.
  EXPECT_EQ(stdfs::path(calls[0][2]), scenario_ / "SIZING.INP");

  // An area fails the component class test, so it gets 0 even with the right type and engine name.
  CplProjectObject area("Area 1", classes::kAreaClass, *project_, 0);
  EXPECT_EQ(area.ScanPIDSize("RUN.tmp", Specs(6), nullptr, nullptr, nullptr), 0);
}

}  // namespace
}  // namespace pl::costengine
