/*
 * Tests the import of a standard basis from a text deck into an object file. The fixture makes a
 * project scenario, two decks and a progress sink that records what is shown. Most tests pass in
 * steps that only note their calls, so the order, the arguments and the saving can be checked
 * apart from the real card processing; the last test runs the import through CplOVRLib with the
 * real groups. Results are read back from the file after the import has ended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/odb.h"
#include "platform/fs/files.h"
#include "platform/fs/test_files.h"
#include "platform/objstore/open_files.h"
#include "platform/services/version_info.h"
#include "platform/ui/progress.h"
#include "platform/ui/progress_recorder.h"
#include "project/config/std_import.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/facade/facade_test_support.h"

namespace pl::facade {
namespace {

using pl::fs::testing::PutFile;
using testing::FacadeTest;
using testing::Text;

using pl::ui::RecordingProgress;

class StdImportTest : public FacadeTest {
 protected:
  void SetUp() override {
    FacadeTest::SetUp();
    scenario_ = Scenario("P1", "BaseCase");
    // Tests that give no file, or plain "STD", rely on this: the name is resolved against the
    // current directory and so lands in the scenario.
    ASSERT_TRUE(pl::fs::SetCurrentDirectory(scenario_.string()).ok());
    deck_dir_ = dir_ / "decks";
    PutFile(deck_dir_ / "basis.txt", "T1 PROJECT\nR1 REMARK\nB CARD\nR2 AREA REMARK\nU01 AREA\nQ COMPONENT\n");
    PutFile(deck_dir_ / "areas.txt", "U01 AREA\nQ COMPONENT\n");
    deck_ = (deck_dir_ / "basis.txt").string();
    // The sink is shared beyond this fixture, so the earlier one is kept for TearDown to put back.
    previous_ = pl::ui::SetProgressSink(progress_);
  }
  void TearDown() override {
    pl::ui::SetProgressSink(previous_);
    FacadeTest::TearDown();
  }

  // Steps that record their calls in `calls` (and in the file, through the
  // grouping) and answer `processed` from the processing.
  CardGroupSteps RecordingSteps(int processed) {
    // Only the answer of the processing step becomes the import's result; what the grouping and
    // cleaning steps return is not used by ImportStandardBasis.
    return {[this](CStrList& cards, CplODB& file, int units) {
              calls.push_back("group " + std::to_string(cards.GetLength()) + " cards, units " +
                              std::to_string(units) + (file.IsOpen() != 0 ? ", open" : ""));
              // Leaves a value in the file, so that a test can see afterwards that the import
              // saved what its steps wrote.
              file.CreateObject("Card Summary");
              return file.SetValue("Card Summary", "T Cards", "1");
            },
            [this](CplODB&) {
              calls.push_back("clean");
              return 1;
            },
            [this, processed](CplODB&, const char* directory, PL_SPECS_TYPE type, const char* project,
                              const char* scenario) {
              // A null project or scenario is noted as "-", so the record shows that null was
              // passed on. With project "P1", no scenario and PL_SPECS_SCAN the line ends in "4 P1
              // -".
              calls.push_back(std::string("process ") + directory + " " + std::to_string(type) + " " +
                              (project != nullptr ? project : "-") + " " + (scenario != nullptr ? scenario : "-"));
              return processed;
            }};
  }

  static bool IsOpen(const std::filesystem::path& file) {
    return pl::objstore::OpenFiles::Instance().IsOpen(file.string());
  }

  std::filesystem::path scenario_;
  std::filesystem::path deck_dir_;
  std::string deck_;
  // Filled in the order of the calls, so comparing the whole vector also checks the sequence of
  // the steps.
  std::vector<std::string> calls;
  std::shared_ptr<RecordingProgress> progress_ = std::make_shared<RecordingProgress>();
  std::shared_ptr<pl::ui::ProgressSink> previous_;
};

TEST_F(StdImportTest, GroupsCleansAndProcessesThenStampsAndSaves) {
  EXPECT_EQ(ImportStandardBasis(deck_.c_str(), PL_SPECS_SCAN, nullptr, "P1", nullptr, RecordingSteps(1)), 1);
  // The two project cards and the remarks before the second and before the
  // area: an area's deck holds no remarks.
  EXPECT_EQ(calls, (std::vector<std::string>{"group 4 cards, units 1, open", "clean",
                                              "process " + deck_dir_.string() + "/ 4 P1 -"}));
  EXPECT_EQ(progress_->shown, (std::vector<std::string>{"open Importing Standard Basis",
                                                        "2 4 Grouping Project level cards", "close"}));
  EXPECT_FALSE(IsOpen(scenario_ / "STD"));  // a null file name is "STD" of the current directory
  // The stamp is one less than the program's build number: a build 100 would be stamped 99.
  EXPECT_EQ(SlotText(scenario_ / "STD", "Standard Basis File Information", "Explosion Build Number"),
            std::to_string(kProgramBuildNumber - 1));
  EXPECT_EQ(SlotText(scenario_ / "STD", "Card Summary", "T Cards"), "1");
}

TEST_F(StdImportTest, UnprocessedGroupsLeaveTheStampButTheFileIsSaved) {
  MakeObjectFile(scenario_ / "BASIS",
                 {{"Standard Basis File Information", {Text("Explosion Build Number", "1234")}}});
  const std::string file = (scenario_ / "BASIS").string();
  // A result of 0 skips the stamp, so the old "1234" stays. The commit happens when the import's
  // holder is destroyed, whatever the result, so the card summary is still saved.
  EXPECT_EQ(ImportStandardBasis(deck_.c_str(), PL_SPECS_CST, file.c_str(), nullptr, nullptr, RecordingSteps(0)), 0);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_FALSE(IsOpen(scenario_ / "BASIS"));
  EXPECT_EQ(SlotText(scenario_ / "BASIS", "Standard Basis File Information", "Explosion Build Number"), "1234");
  EXPECT_EQ(SlotText(scenario_ / "BASIS", "Card Summary", "T Cards"), "1");
  EXPECT_EQ(progress_->shown.back(), "close");
}

TEST_F(StdImportTest, NothingToImport) {
  const std::string areas_only = (deck_dir_ / "areas.txt").string();
  const std::string missing = (deck_dir_ / "none.txt").string();
  // Its parent directories are not made, so the object file cannot be opened or created there.
  // This case gets past the reading of the deck and stops at the file.
  const std::string unreachable = (dir_ / "no" / "such" / "STD").string();
  const struct {
    const char* deck;
    const char* file;
  } cases[] = {{nullptr, nullptr},
               {"", nullptr},
               {missing.c_str(), nullptr},
               {areas_only.c_str(), nullptr},   // a deck with no project cards
               {deck_.c_str(), unreachable.c_str()}};
  for (const auto& c : cases) {
    EXPECT_EQ(ImportStandardBasis(c.deck, PL_SPECS_CST, c.file, nullptr, nullptr, RecordingSteps(1)), 0)
        << (c.deck != nullptr ? c.deck : "null");
  }
  // One check after the loop covers all the cases, since the records add up. Each case returns
  // before the progress window opens and before the first step runs.
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(progress_->shown.empty());
}

TEST_F(StdImportTest, ImportsThroughTheProjectCardGroups) {
  // Seeds one object that the cleaning must delete and one that it must leave alone.
  MakeObjectFile(scenario_ / "STD", {{"Equipment Specs", {Text("old", "1")}}, {"Panel Board Info", {}}});
  EXPECT_EQ(CplOVRLib::ImportSTDSpecs(deck_.c_str(), PL_SPECS_CST, "STD", "P1", "BaseCase"), 1);
  CplODB file(1, (scenario_ / "STD").c_str());
  EXPECT_EQ(file.ObjectExists("Equipment Specs"), 0);  // an earlier import's objects go
  EXPECT_EQ(file.ObjectExists("Panel Board Info"), 1);
  EXPECT_EQ(file.ObjectExists("Card Summary"), 0);  // the summary goes once processed
  EXPECT_EQ(SlotText(scenario_ / "STD", "Standard Basis File Information", "Explosion Build Number"),
            std::to_string(kProgramBuildNumber - 1));
  // Stops the test before the index below could run past the end. Entries 0 and 1 are the window's
  // opening and the grouping message, so entry 2 is the first one from the processing.
  ASSERT_GE(progress_->shown.size(), 4u);
  EXPECT_EQ(progress_->shown[2], "3 4 Processing Group 0 - T Cards");
  EXPECT_EQ(progress_->shown.back(), "close");
}

}  // namespace
}  // namespace pl::facade
