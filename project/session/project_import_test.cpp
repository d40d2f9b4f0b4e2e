// Import from another project: the source is the demo scenario P1/BaseCase
// (the area "Area 1" with a pump, a drum and a tower on five streams, the
// pump and the drum sharing S-1); the target P2/BaseCase is a new project of
// the installation's template with an area "Area 1".
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs/test_child.h"
#include "platform/lists/str_list.h"
#include "platform/lists/str_list_reads.h"
#include "platform/objstore/store_work.h"
#include "platform/ui/box_recorder.h"
#include "platform/ui/conversion_dialog.h"
#include "platform/ui/rename_import_dialog.h"
#include "project/config/config_object.h"
#include "project/core/units_startup.h"
#include "project/objecttree/connector.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/stream.h"
#include "project/session/lock_files.h"
#include "project/session/project_import_support.h"
#include "project/session/scenario_lock.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/demo_scenario.h"

namespace {

using pl::project::testing::ConnectDemoStream;
using pl::project::testing::kDemoArea;
using pl::project::testing::kDemoDrum;
using pl::project::testing::kDemoProject;
using pl::project::testing::kDemoPump;
using pl::project::testing::kDemoScenario;
using pl::session::SlotText;

constexpr const char* kTarget = "P2";
constexpr const char* kLocation = "archive";
constexpr unsigned int kStreams = 0x08 | 0x10;
constexpr unsigned int kOverwrite = 0x02;
constexpr unsigned long kComponent = 1705;
constexpr unsigned long kUserStream = 3305;

// The callback is a plain function with no place for a test's own data, so its reports gather in
// one list that the whole process shares. The list grows until it is cleared, so clear it just
// before the import whose calls are to be counted.
std::vector<std::pair<std::string, int>>& Told() {
  static std::vector<std::pair<std::string, int>> told;
  return told;
}

// The reason is kept as an int so that expected pairs can be written with plain numbers: in these
// tests 1 comes with a component, 2 with an area and 3 with a stream.
void Tell(const char* name, enumPlAPICallbackReason reason) { Told().emplace_back(name, reason); }

// Each test starts with a newly made target and an empty report list. SetUp and TearDown mirror
// each other: the units library is there before the target is made and stays until the target is
// gone, and the base fixture's own steps enclose both.
class ProjectImportTest : public pl::project::testing::DemoScenarioTest {
 protected:
  void SetUp() override {
    DemoScenarioTest::SetUp();
    ASSERT_EQ(init_units_library(0), 1);
    project_.reset();
    target_ = std::make_unique<CplProject>(0, kTarget, kDemoScenario, 1, "US_IP", nullptr, 0);
    ASSERT_EQ(target_->IsValid(), 1);
    CplProjectObject area(kDemoArea, 155, *target_, 1);
    ASSERT_EQ(area.IsValid(), 1);
    area.SetDefaultAreaSlots();
    area.Commit();
    target_->SetCallback(Tell);
    Told().clear();
  }
  void TearDown() override {
    target_.reset();
    term_units_library();
    DemoScenarioTest::TearDown();
  }

  // Imports `item` of the demo into the target's area `area` (project level without one).
  int Import(const char* item, const char* area, unsigned int flags) {
    return target_->ImportComponent(kLocation, item, area, nullptr, nullptr, nullptr, kDemoProject, kDemoScenario,
                                    flags, 0, 0);
  }

  // The component names of the target (area: all when null).
  std::vector<std::string> Components(const char* area = nullptr) {
    CStrList names;
    target_->GetEquipment(names, area, 0);
    return names.Texts();
  }

  std::vector<std::string> UserStreams() {
    CStrList names;
    target_->GetStreams(3305, names);
    return names.Texts();
  }

  std::vector<std::string> Areas() {
    CStrList names;
    target_->GetAreas(names, 0);
    return names.Texts();
  }

  // A new project of the template with the area "Area 1", reporting to Tell.
  static std::unique_ptr<CplProject> NewProject(const std::string& name) {
    auto project = std::make_unique<CplProject>(0, name.c_str(), kDemoScenario, 1, "US_IP", nullptr, 0);
    if (project->IsValid() == 0) return nullptr;
    CplProjectObject area(kDemoArea, 155, *project, 1);
    if (area.IsValid() == 0) return nullptr;
    area.SetDefaultAreaSlots();
    area.Commit();
    project->SetCallback(Tell);
    return project;
  }

  // A component `user_name` behind `key` in the area "Area 1" of `project`,
  // showing its user name as the demo's do.
  static bool AddComponent(CplProject& project, const char* key, const std::string& user_name) {
    CplProjectObject area(kDemoArea, 155, project, 0);
    // The key may be shorter than its 14 characters: "DCP CENTRIF" has 11, and the object is later
    // found as "DCP CENTRIF   P-1", filled up with three blanks. "DHT HORIZ DRUM" has exactly 14,
    // so its names show no gap, as in "DHT HORIZ DRUMP-101".
    CplProjectObject component(user_name.c_str(), kComponent, key, area, 1);
    return component.IsValid() != 0 && component.SetValue("Display Name", user_name.c_str(), 0) != 0;
  }

  // The pumps "P-1" to "P-<count>" in the area "Area 1" of `project`, in a
  // row on the streams FEED, S-1, S-2 ... with `streams`.
  static bool AddPumps(CplProject& project, int count, bool streams) {
    // Neighbours share a stream, since pump n discharges into S-n and pump n + 1 draws from it.
    // Three pumps thus use FEED, S-1, S-2 and S-3, one stream more than pumps, and number their
    // connections 1 to 6. A count of 0 adds nothing and still succeeds.
    for (int number = 1; number <= count; ++number) {
      const std::string name = "P-" + std::to_string(number);
      if (!AddComponent(project, "DCP CENTRIF", name)) return false;
      if (!streams) continue;
      const std::string pump = "DCP CENTRIF   " + name;
      const std::string feed = number == 1 ? "FEED" : "S-" + std::to_string(number - 1);
      const std::string product = "S-" + std::to_string(number);
      if (ConnectDemoStream(project, pump.c_str(), "Suction", feed.c_str(), kUserStream, PL_DIRECTION_IN,
                            2 * number - 1) == 0 ||
          ConnectDemoStream(project, pump.c_str(), "Discharge", product.c_str(), kUserStream, PL_DIRECTION_OUT,
                            2 * number) == 0) {
        return false;
      }
    }
    return true;
  }

  const CplTemplateList templates_;
  std::unique_ptr<CplProject> target_;
  pl::ui::ScopedBoxRecorder boxes_;
};

TEST_F(ProjectImportTest, ATakenComponentNameIsNumberedBehindTheSameKey) {
  const char* expected[] = {"DCP CENTRIF   P-101", "DCP CENTRIF   #1#P-101", "DCP CENTRIF   #2#P-101"};
  // The rounds depend on each other: every import leaves its pump behind, so the second finds
  // P-101 taken and the third #1#P-101 as well. The number goes between key and user name, which
  // leaves the first 14 characters unchanged.
  for (const char* name : expected) {
    ASSERT_EQ(Import(kDemoPump, kDemoArea, 0), 1) << name;
    CplProjectObject imported(name, 1705, *target_, 0);
    ASSERT_EQ(imported.IsValid(), 1) << name;
    // The display name carries the whole object name, key included, whereas the description holds
    // just the part behind the key: "#1#P-101" in the second round.
    EXPECT_EQ(SlotText(imported, "Display Name"), name);
    EXPECT_EQ(SlotText(imported, "CpItemDescription"), pl::session::UserNameOf(name));
    ASSERT_FALSE(Told().empty());
    EXPECT_EQ(Told().back(), std::make_pair(std::string(name), 1));
  }
  EXPECT_TRUE(boxes_.boxes().empty());
}

// The import reads its source without letting go of a lock someone holds on
// it: this process's checkout, or one an earlier session left. The lock
// file and its session record stay as they were.
TEST_F(ProjectImportTest, TheSourcesLockStaysWithItsHolder) {
  const auto lock = pl::session::ScenarioLockPath(kDemoProject, kDemoScenario, nullptr);
  ASSERT_TRUE(lock.ok());
  // The two holders differ in who owns the lock file: the child has ended by the time the import
  // runs, so its lock remains without this process holding it. A child that does not answer 1
  // counts as 0 and stops the test at the assertion on take().
  const struct {
    const char* holder;
    std::function<int()> take;
  } cases[] = {
      {"this process", [] { return pl::session::LockScenario(kDemoProject, kDemoScenario, 7); }},
      {"an earlier session",
       [] {
         return pl::fs::testing::RunInChildWithin(
                    std::chrono::seconds(10),
                    [] { return pl::session::LockScenario(kDemoProject, kDemoScenario, 7); }) == std::optional<int>(1)
                    ? 1
                    : 0;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.holder);
    const bool here = std::string(c.holder) == "this process";
    ASSERT_EQ(c.take(), 1);
    const auto record = pl::session::ReadLockRecord(*lock);
    ASSERT_TRUE(record.ok());
    const auto listed = pl::session::ReadSessionRecords();
    ASSERT_TRUE(listed.ok());
    ASSERT_EQ(Import(kDemoPump, kDemoArea, 0), 1);
    const auto record_after = pl::session::ReadLockRecord(*lock);
    EXPECT_TRUE(record_after.ok() && *record_after == *record) << "the lock file is gone or changed";
    const auto listed_after = pl::session::ReadSessionRecords();
    EXPECT_TRUE(listed_after.ok() && *listed_after == *listed) << "the session records changed";
    EXPECT_EQ(pl::session::HoldsLockFile(*lock), here);
    pl::session::UnlockScenario(kDemoProject, kDemoScenario, nullptr);
    pl::session::ForgetLockFile(*lock);
  }
}

TEST_F(ProjectImportTest, AComponentMayStandOnlyInAnAreaOfItsKind) {
  struct Case {
    const char* name;
    unsigned long area_class;
    int expected;
  };
  // The key decides where a component may go: pump and furnace are refused in class 165, the pipe
  // line in 155. "D-1" is too short to have a key and is let in, while an empty name is refused.
  const Case cases[] = {
      {"DCP CENTRIF   P-1", 165, 0}, {"EFU FURNACE   F-1", 165, 0}, {"PIPE LINE     L-1", 155, 0},
      {"DCP CENTRIF   P-1", 155, 1}, {"PIPE LINE     L-1", 165, 1}, {"D-1", 165, 1},
      {"", 155, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(target_->IsOKToAddCompToArea(c.name, c.area_class), c.expected) << c.name << " into " << c.area_class;
  }
  CplProjectObject pipeline("Pipes", 165, *target_, 1);
  ASSERT_EQ(pipeline.IsValid(), 1);
  CplProject source(0, kDemoProject, kDemoScenario, 0, nullptr, nullptr, 0);
  CplProjectObject source_area(kDemoArea, 155, source, 0);
  EXPECT_EQ(target_->ImpCmp(kLocation, &source, &pipeline, &source_area, kDemoPump, kDemoProject, 0), 0);
  EXPECT_TRUE(Components("Pipes").empty());
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(ProjectImportTest, StreamsSharedByTwoComponentsComeOnceAndBothAreReconnected) {
  // The target has an S-1 of its own: the imported one is numbered.
  ASSERT_EQ(CplStream("S-1", 3305, *target_, 1).IsValid(), 1);
  Told().clear();
  ASSERT_EQ(Import(kDemoArea, kDemoArea, kStreams), 1);
  std::vector<std::string> streams = UserStreams();
  std::sort(streams.begin(), streams.end());
  // STEAM is a utility stream in the source and a user stream here.
  EXPECT_EQ(streams, (std::vector<std::string>{"FEED", "S-1", "S-1#1", "S-2", "S-3", "STEAM"}));
  int stream_calls = 0;
  // The demo has five streams, so five reports mean that S-1, reached from both the pump and the
  // drum, was made and reported once.
  for (const auto& [name, reason] : Told()) stream_calls += reason == 3 ? 1 : 0;
  EXPECT_EQ(stream_calls, 5);

  CplStream shared("S-1#1", 3305, *target_, 0);
  ASSERT_EQ(shared.IsValid(), 1);
  // Checks the link from the component's side: pump outlet and drum inlet must both lead to the
  // numbered S-1#1, not to the target's older S-1, which has the name used in the source.
  for (const auto& [component, port] :
       {std::pair{kDemoPump, "Discharge"}, std::pair{kDemoDrum, "Inlet 1"}}) {
    CplProjectObject imported(component, 1705, *target_, 0);
    ASSERT_EQ(imported.IsValid(), 1) << component;
    const std::unique_ptr<CplConnector> connector(imported.GetConnector(port, 0));
    ASSERT_NE(connector, nullptr) << component;
    CplConnectorInfoNode info;
    ASSERT_EQ(connector->GetConnectedInfo(info), 1) << component;
    EXPECT_STREQ(info.ObjectName(), shared.ObjectName()) << component;
  }
}

TEST_F(ProjectImportTest, OptionsChooseBulksDescriptionAndStreams) {
  CplProject source(0, kDemoProject, kDemoScenario, 0, nullptr, nullptr, 0);
  CplProjectObject pump(kDemoPump, 1705, source, 0);
  ASSERT_EQ(pump.SetValue("__$$__ALL_NB_CARDS_", "NB cards", 0), 1);
  struct Case {
    unsigned int flags;
    bool bulks;
    std::string description;
    std::size_t streams;
  };
  // The cases run in order on one target, so the copies are named P-101, #1#P-101 and #2#P-101.
  // With 0x80 the second still describes itself as P-101, the source's text, whereas the third
  // takes its own number into the description. The pump's two streams, FEED and S-1, arrive just
  // with 0x08.
  const Case cases[] = {
      {0x00, false, "P-101", 0},
      {0x80, false, "P-101", 0},
      {0x08, false, "#2#P-101", 2},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Import(kDemoPump, kDemoArea, c.flags), 1) << c.flags;
    // The copy's name varies by round, so it is taken from the last report. A component is
    // reported after its streams, which makes that entry the pump.
    CplProjectObject imported(Told().back().first.c_str(), 1705, *target_, 0);
    ASSERT_EQ(imported.IsValid(), 1);
    CplSlot cards;
    EXPECT_EQ(imported.GetValue("__$$__ALL_NB_CARDS_", cards) != 0, c.bulks) << c.flags;
    EXPECT_EQ(SlotText(imported, "CpItemDescription"), c.description) << c.flags;
    EXPECT_EQ(UserStreams().size(), c.streams) << c.flags;
  }
}

TEST_F(ProjectImportTest, TheCurrencyIsAskedOnceForEachPairAndANonPositiveFactorCancels) {
  {
    pl::ui::ScopedConversionRecorder dialogs(2.0);
    ASSERT_EQ(Import(kDemoPump, kDemoArea, 0), 1);
    EXPECT_TRUE(dialogs.records().empty()) << "the same currency";
  }
  CplProjectConfig basis(*target_, 2205, "", 0);
  ASSERT_EQ(basis.IsValid(), 1);
  ASSERT_EQ(basis.SetValue("Currency Symbol", "EUR", 0), 1);
  const auto stored = [] {
    CplProject source(0, kDemoProject, kDemoScenario, 0, nullptr, nullptr, 0);
    return SlotText(source, "Import Target Currency") + "|" + SlotText(source, "Import Currency Conversion");
  };
  // A cancelled conversion does not fail the import, which still returns 1, but nothing is stored.
  // That is why the second round is asked again.
  for (const double factor : {-1.0, 0.0}) {
    pl::ui::ScopedConversionRecorder dialogs(factor);
    ASSERT_EQ(Import(kDemoPump, kDemoArea, 0), 1);
    EXPECT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(stored(), "|") << factor;
  }
  // The first accepted factor is stored with the source, so the repeated import finds the pair and
  // shows no dialog. Just the currency is compared, which leaves the stored form of 0.9 open.
  for (const std::size_t asked : {1u, 0u}) {
    pl::ui::ScopedConversionRecorder dialogs(0.9);
    ASSERT_EQ(Import(kDemoPump, kDemoArea, 0), 1);
    EXPECT_EQ(dialogs.records().size(), asked);
    EXPECT_EQ(stored().substr(0, 4), "EUR|");
  }
}

TEST_F(ProjectImportTest, LocationAndTargetsDecideWhetherAnImportRuns) {
  struct Case {
    const char* location;
    const char* item;
    const char* area;
    const char* further;
    int expected;
  };
  // A location that is null or starts with a line break stops the import; an empty one does not.
  // An area name starting with a line break is refused as well, and so is a further target without
  // an area. The unknown item yields 1 although nothing arrives.
  const Case cases[] = {
      {"\nelsewhere", kDemoPump, kDemoArea, nullptr, 0},
      {nullptr, kDemoPump, kDemoArea, nullptr, 0},
      {"", kDemoPump, kDemoArea, nullptr, 1},
      {"", kDemoPump, nullptr, "somewhere", 0},
      {"", "NO SUCH ITEM", kDemoArea, nullptr, 1},
      {"", kDemoPump, "\nArea", nullptr, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(target_->ImportComponent(c.location, c.item, c.area, nullptr, nullptr, c.further, kDemoProject,
                                       kDemoScenario, 0, 0, 0),
              c.expected)
        << (c.location != nullptr ? c.location : "null") << " / " << c.item;
  }
  EXPECT_EQ(Components().size(), 1u);
  // Opening the source moved the current directory; the import leaves it at the target's.
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), cache_ / kTarget / kDemoScenario));
  EXPECT_EQ(target_->ImportComponent("", kDemoPump, kDemoArea, nullptr, nullptr, nullptr, "NOPROJECT", "BaseCase",
                                     0, 0, 0),
            0);
}

TEST_F(ProjectImportTest, AWholeProjectAnswersForItsLastArea) {
  {
    // The block closes the source before the import opens it by name. "Zed" comes after "Area 1"
    // both in time and in the alphabet, so it is last whichever way the children are ordered.
    CplProject source(0, kDemoProject, kDemoScenario, 0, nullptr, nullptr, 0);
    CplProjectObject pipes("Zed", 165, source, 1);
    ASSERT_EQ(pipes.IsValid(), 1);
  }
  // ImpProj hands each valid child's name to ImpArea, which opens it as class 155, and keeps the
  // result of the last one. The 0 for Zed therefore hides that Area 1 was imported.
  EXPECT_EQ(Import(nullptr, nullptr, 0), 0) << "the pipeline area comes last and is no area";
  {
    CplProject source(0, kDemoProject, kDemoScenario, 0, nullptr, nullptr, 0);
    CplProjectObject last("Zz Area", 155, source, 1);
    ASSERT_EQ(last.IsValid(), 1);
    last.SetDefaultAreaSlots();
    last.Commit();
  }
  EXPECT_EQ(Import(nullptr, nullptr, 0), 1);
  EXPECT_GE(Areas().size(), 4u);
}

TEST_F(ProjectImportTest, AnAreaOfATakenNameArrivesNumberedOrOverwritten) {
  CplProject source(0, kDemoProject, kDemoScenario, 0, nullptr, nullptr, 0);
  ASSERT_EQ(target_->ImpArea(kLocation, &source, kDemoArea, kDemoProject, 0, nullptr, nullptr), 1);
  EXPECT_EQ(Areas(), (std::vector<std::string>{"__AREA__Area 1 ", "__AREA__Area 1 #1"}));
  EXPECT_EQ(Components("__AREA__Area 1 #1").size(), 3u);
  // FillArea reports the area right after copying its values and before its components, hence the
  // first entry.
  EXPECT_EQ(Told().front(), std::make_pair(std::string("__AREA__Area 1 #1"), 2));

  // Another report group's area of that name counts as absent.
  ASSERT_EQ(target_->ImportComponent(kLocation, kDemoArea, kDemoArea, "Group B", "7", nullptr, kDemoProject,
                                     kDemoScenario, 0x02, 0, 0),
            1);
  // AreaExists compares the title too, and the areas so far do not carry "Group B". Despite the
  // overwrite flag the import therefore takes the path that generates a name and makes a third
  // area, which the list shows last.
  ASSERT_EQ(Areas().size(), 3u);
  CplProjectObject grouped(Areas().back().c_str(), 155, *target_, 0);
  EXPECT_EQ(SlotText(grouped, "ArReportGroupTitle"), "Group B");

  // Overwriting fills the area itself, and only from a source area that opens.
  CplProjectObject existing(kDemoArea, 155, *target_, 0);
  ASSERT_EQ(existing.SetValue("Remark", "old", 0), 1);
  CplProjectObject nowhere("Nowhere", 155, *target_, 1);
  ASSERT_EQ(nowhere.SetValue("Remark", "kept", 0), 1);
  const std::size_t areas = Areas().size();
  // ImpArea finds the target area but no source area of that name and returns before EmptyArea
  // runs, so the remark survives.
  EXPECT_EQ(target_->ImpArea(kLocation, &source, "Nowhere", kDemoProject, 0x02, nullptr, nullptr), 0);
  EXPECT_EQ(SlotText(nowhere, "Remark"), "kept");
  EXPECT_EQ(target_->ImpArea(kLocation, &source, kDemoArea, kDemoProject, 0x02, nullptr, nullptr), 1);
  EXPECT_EQ(Areas().size(), areas);
  EXPECT_EQ(SlotText(existing, "Remark"), "");
  EXPECT_EQ(existing.IsValid(), 1);
}

TEST_F(ProjectImportTest, APipelineAreaMustExistInTheTarget) {
  CplProject source(0, kDemoProject, kDemoScenario, 0, nullptr, nullptr, 0);
  {
    CplProjectObject pipes("Pipes", 165, source, 1);
    ASSERT_EQ(pipes.IsValid(), 1);
  }
  EXPECT_EQ(target_->ImpPipeline(kLocation, &source, "Pipes", kDemoProject, 0, nullptr), 0);
  CplProjectObject pipes("Pipes", 165, *target_, 1);
  ASSERT_EQ(pipes.IsValid(), 1);
  // The source area holds no components, so the 1 comes from the copied area values alone, and the
  // area's own report is the last. Without the overwrite flag an existing pipeline area is filled
  // without being emptied first.
  EXPECT_EQ(target_->ImpPipeline(kLocation, &source, "Pipes", kDemoProject, 0, nullptr), 1);
  EXPECT_EQ(Told().back(), std::make_pair(std::string(pipes.ObjectName()), 2));
}

TEST_F(ProjectImportTest, ARenamedComponentMustTakeAFreeName) {
  ASSERT_EQ(Import(kDemoPump, kDemoArea, 0), 1);
  // Scripted answers, used in turn: the first is a taken name and brings up the box, after which
  // the dialog returns with the same proposal and the second answer is accepted.
  pl::ui::ScopedRenameRecorder dialogs({"P-101", "PUMP-2"});
  ASSERT_EQ(Import(kDemoPump, kDemoArea, 0x40), 1);
  ASSERT_EQ(dialogs.records().size(), 2u);
  EXPECT_EQ(dialogs.records()[0].proposed, "#1#P-101");
  EXPECT_EQ(dialogs.records()[1].proposed, "#1#P-101");
  EXPECT_EQ(dialogs.records()[0].target_project, kTarget);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].caption, "Name Not Unique");
  EXPECT_EQ(boxes_.boxes()[0].text,
            "The name P-101 is already being used in this project.  Please specify a different name.");
  EXPECT_EQ(CplProjectObject("DCP CENTRIF   PUMP-2", 1705, *target_, 0).IsValid(), 1);
  // A cancelled dialog keeps the generated name.
  ASSERT_EQ(Import(kDemoPump, kDemoArea, 0x40), 1);
  EXPECT_EQ(CplProjectObject("DCP CENTRIF   #1#P-101", 1705, *target_, 0).IsValid(), 1);
}

// An area whose components take names taken in the target and names the
// same import made moments before: each arrives under the name it would
// get imported on its own after the ones before it, in the same order, and
// a stream whose line name the import made is numbered on.
TEST_F(ProjectImportTest, AWholeAreaTakesTheNamesItsComponentsWouldTakeOneByOne) {
  {
    CplProject source(0, kDemoProject, kDemoScenario, 0, nullptr, nullptr, 0);
    // Two source items are set up to collide: the pump #1#P-101 with the name the import generates
    // for P-101, and the drum with the first pump's user name under another key.
    ASSERT_TRUE(AddComponent(source, "DCP CENTRIF", "#1#P-101"));
    ASSERT_TRUE(AddComponent(source, "DHT HORIZ DRUM", "P-101"));
    // The target's S-1 turns the source's S-1 into S-1#1, so the source's own S-1#1 then has to
    // become S-1#1#1.
    ASSERT_EQ(ConnectDemoStream(source, "DCP CENTRIF   #1#P-101", "Suction", "S-1#1", kUserStream, PL_DIRECTION_IN, 8),
              1);
  }
  using Reports = std::vector<std::pair<std::string, int>>;
  // Reports are listed in the order of import, a component's new streams ahead of it. The drum
  // P-101 becomes #2#P-101 because #1#P-101 already belongs to a pump: user names are compared
  // whatever their key. When names are typed, just the taken ones are asked for. The first pump
  // uses up one PUMP-2; #1#P-101 is then free and gets no dialog; the drum's PUMP-2 is refused
  // with a box, and PUMP-3 is accepted.
  const struct Case {
    const char* what;
    unsigned int flags;
    std::vector<std::string> renames;
    Reports expected;
    std::size_t not_unique;  // the "Name Not Unique" boxes
  } cases[] = {
      {"names generated",
       0,
       {},
       {{"DCP CENTRIF   #1#P-101", 1},
        {"DHT HORIZ DRUMD-1", 1},
        {"DTW TOWER     T-1", 1},
        {"DCP CENTRIF   #1##1#P-101", 1},
        {"DHT HORIZ DRUM#2#P-101", 1}},
       0},
      {"with their streams",
       kStreams,
       {},
       {{"FEED", 3},
        {"S-1#1", 3},
        {"DCP CENTRIF   #1#P-101", 1},
        {"S-2", 3},
        {"DHT HORIZ DRUMD-1", 1},
        {"STEAM", 3},
        {"S-3", 3},
        {"DTW TOWER     T-1", 1},
        {"S-1#1#1", 3},
        {"DCP CENTRIF   #1##1#P-101", 1},
        {"DHT HORIZ DRUM#2#P-101", 1}},
       0},
      {"names typed",
       0x40,
       {"PUMP-2", "PUMP-2", "PUMP-3"},
       {{"DCP CENTRIF   PUMP-2", 1},
        {"DHT HORIZ DRUMD-1", 1},
        {"DTW TOWER     T-1", 1},
        {"DCP CENTRIF   #1#P-101", 1},
        {"DHT HORIZ DRUMPUMP-3", 1}},
       1},
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<CplProject> target = NewProject("T" + std::to_string(++made));
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(AddComponent(*target, "DCP CENTRIF", "P-101"));
    ASSERT_TRUE(AddComponent(*target, "DHT HORIZ DRUM", "P-101"));
    ASSERT_EQ(CplStream("S-1", kUserStream, *target, 1).IsValid(), 1);
    Told().clear();
    pl::ui::ScopedRenameRecorder dialogs(c.renames);
    pl::ui::ScopedBoxRecorder boxes;
    ASSERT_EQ(target->ImportComponent(kLocation, kDemoArea, kDemoArea, nullptr, nullptr, nullptr, kDemoProject,
                                      kDemoScenario, c.flags, 0, 0),
              1);
    EXPECT_EQ(Told(), c.expected);
    EXPECT_EQ(boxes.boxes().size(), c.not_unique);
  }
}

// A whole area imported into a target that holds none of its names, every
// one of them, every one of them and of its streams, and over the target's
// area of its name (an area holds a slot for each of its items, all of them
// left behind): the entries read from name lists and the rows read from
// object files grow with the area. Name lists are read by the import's own
// steps, so their count grows with the area and little more.
TEST_F(ProjectImportTest, AWholeAreaImportsWorkGrowsWithItsComponents) {
  // The component count grows tenfold, from 20 to 200, so linear work gives about 10, while
  // rereading the whole list for each component would come near 100. The half above 10 is the
  // slack allowed.
  constexpr double kMaxNamesGrowth = 10.5;
  const struct Case {
    const char* what;
    bool taken;
    unsigned int flags;
    const char* target_area;  // null: the area itself arrives
  } cases[] = {{"names free", false, 0, kDemoArea},
               {"names taken", true, 0, kDemoArea},
               {"names and streams taken", true, kStreams, kDemoArea},
               {"area overwritten", true, kOverwrite, nullptr}};
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool streams = (c.flags & kStreams) != 0;
    // Builds a source and a target, runs one import between them and returns its store work, with
    // the list reads in names_read. `made` rises with each call, so the runs use separate
    // projects: S1 with T1, S2 with T2 and so on.
    const auto work = [&](int components, std::uint64_t& names_read) {
      const std::string source_name = "S" + std::to_string(++made);
      pl::objstore::testing::StoreWork done;
      {
        const std::unique_ptr<CplProject> source = NewProject(source_name);
        EXPECT_NE(source, nullptr);
        if (source == nullptr || !AddPumps(*source, components, streams)) return done;
      }
      const std::unique_ptr<CplProject> target = NewProject("T" + std::to_string(made));
      EXPECT_NE(target, nullptr);
      if (target == nullptr || !AddPumps(*target, c.taken ? components : 0, streams)) return done;
      Told().clear();
      const std::uint64_t before = pl::lists::StrListReads();
      done = pl::objstore::testing::WorkOf([&] {
        EXPECT_EQ(target->ImportComponent(kLocation, kDemoArea, c.target_area, nullptr, nullptr, nullptr,
                                          source_name.c_str(), kDemoScenario, c.flags, 0, 0),
                  1);
      });
      names_read = pl::lists::StrListReads() - before;
      const int areas_told = c.target_area == nullptr ? 1 : 0;
      // A row of n pumps brings n components and n + 1 streams: 41 reports for 20 pumps, 401 for
      // 200. An overwritten area adds one for itself.
      EXPECT_EQ(Told().size(), static_cast<std::size_t>((streams ? 2 * components + 1 : components) + areas_told));
      CStrList areas;
      target->GetAreas(areas, 0);
      EXPECT_EQ(areas.GetLength(), 1u) << "no area made beside the target's";
      return done;
    };
    std::uint64_t names_read[2] = {};
    const pl::objstore::testing::StoreWork smaller = work(20, names_read[0]);
    // The call that measures 200 components also fills names_read[1], so the check on list reads
    // has to stay below this one.
    EXPECT_TRUE(pl::objstore::testing::GrowsLinearly(smaller, work(200, names_read[1])));
    // With no reads at all in the small run the limit would be 0; counting at least 1 keeps it at
    // 10.5.
    EXPECT_LE(names_read[1], kMaxNamesGrowth * std::max<std::uint64_t>(names_read[0], 1))
        << "names read " << names_read[0] << " -> " << names_read[1];
  }
}

}  // namespace
