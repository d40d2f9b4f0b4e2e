/*
 * Checks the rewriting of 'Q' lines on plain strings, and whole merges between two projects. The
 * merge fixture opens a target and a source project for each test; the tests fill them with small
 * areas and pumps, run a merge and then open the results in the target by name. Host notices are
 * gathered through a callback into a global vector, message boxes and progress lines through
 * recorders. The merge flag and the progress sink outlive a test, so tests that set them also set
 * them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/lists/str_list.h"
#include "platform/ui/box_recorder.h"
#include "platform/ui/progress_recorder.h"
#include "project/core/class_ids.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/session/merge_cards.h"
#include "project/session/session_test_support.h"

namespace {

using pl::classes::kAreaClass;
using pl::classes::kComponentClass;
using pl::classes::kPipelineAreaClass;

std::string Text(CplValueObject& object, const char* slot) {
  char text[512] = {};
  return object.GetValue(slot, text, sizeof text) != 0 ? text : "";
}

// Global because the callback is a plain function with no object to write to; SetUp empties it
// before each merge test.
std::vector<std::pair<std::string, int>> g_merge_told;
void TellMerged(const char* name, enumPlAPICallbackReason reason) { g_merge_told.emplace_back(name, reason); }

TEST(QCardTest, NumbersGoOverTheirColumnsOfTheFirstQLineOnly) {
  const std::string long_line(170, '.');
  struct Case {
    const char* what;
    std::string cards;
    std::string internal;
    std::string expected;
  } cases[] = {
      {"a line under 45 characters keeps its text", "Q" + std::string(40, '.'), "12", "Q" + std::string(40, '.')},
      {"no 'Q' line", "T1\nU01", "12", "T1\nU01"},
      {"all three numbers on 170 characters", "Q" + long_line.substr(1),
       "12", "Q" + long_line.substr(1, 43) + "12   " + long_line.substr(49, 20) + "7    " + long_line.substr(74, 91) +
                 "3    "},
      {"a six-digit number is cut to its five columns", "Q" + std::string(59, '.'), "123456",
       "Q" + std::string(43, '.') + "12345" + std::string(11, '.')},
      {"only the first 'Q' line", "T1\nQ" + std::string(49, '.') + "\nQ" + std::string(49, '.'), "9",
       "T1\nQ" + std::string(43, '.') + "9    ." + "\nQ" + std::string(49, '.')},
      {"a field the line reaches only in part", "Q" + std::string(46, '.'), "12345", "Q" + std::string(43, '.') + "123"},
  };
  // The fields lie at offsets 44, 69 and 165, five columns each: 'Q' and 43 characters come before
  // the first, and 165 + 5 makes up the 170 of the longest line. With 47 characters, offsets 44 to
  // 46 exist and '12345' leaves '123'.
  for (Case& c : cases) {
    pl::session::RenumberQCard(c.cards, c.internal, "7", "3");
    EXPECT_EQ(c.cards, c.expected) << c.what;
  }
}

// The description the merge gives a copied component goes onto its first
// 'Q' line where its template places it, the line lengthened to reach it.
TEST(QCardTest, TheDescriptionGoesOverItsColumnsOfTheFirstQLine) {
  struct Case {
    const char* what;
    std::string cards;
    std::string text;
    std::string expected;
  } cases[] = {
      {"a short line is lengthened", "Q", "P-9", "Q" + std::string(4, ' ') + "P-9  "},
      {"over what the line holds", "Q" + std::string(12, '.'), "P-9", "Q" + std::string(4, '.') + "P-9  ..."},
      {"cut to its columns", "Q", "LONGER", "Q    LONGE"},
      {"only the first 'Q' line", "T1\nQ\nQ", "A", "T1\nQ    A    \nQ"},
      {"no 'Q' line", "T1\nU01", "A", "T1\nU01"},
  };
  for (Case& c : cases) {
    // Offset 5 and width 5: a lone 'Q' is followed by four blanks, then 'P-9' and two more blanks,
    // ten characters in all.
    pl::session::PlaceOnQCard(c.cards, 5, 5, c.text);
    EXPECT_EQ(c.cards, c.expected) << c.what;
  }
}

// Each test gets two project objects of its own, one to merge into and one to merge from.
class MergeTest : public pl::session::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    target_ = std::make_unique<CplProject>(0, "T1", "BaseCase", 1, "US_IP", nullptr, 0);
    source_ = std::make_unique<CplProject>(0, "S1", "BaseCase", 1, "US_IP", nullptr, 0);
    ASSERT_EQ(target_->IsValid(), 1);
    ASSERT_EQ(source_->IsValid(), 1);
    g_merge_told.clear();
  }
  void TearDown() override {
    target_.reset();
    source_.reset();
    SessionTest::TearDown();
  }

  // A `number` of 0 leaves the group number slot unset, as for the pipeline areas here. The area
  // is committed before it is returned, and the object stays open for adding components.
  static std::unique_ptr<CplProjectObject> AddArea(CplProject& project, const char* name, const char* title,
                                                   int number, unsigned long class_id = kAreaClass) {
    auto area = std::make_unique<CplProjectObject>(name, class_id, project, 1);
    EXPECT_EQ(area->IsValid(), 1) << name;
    area->SetValue("ArReportGroupTitle", title, 0);
    if (number != 0) area->SetValue("ArReportGroupNumber", static_cast<double>(number), "", 0);
    // A slot the merge does not treat specially; it shows that ordinary values are copied.
    area->SetValue("ArAreaLength", "15", 0);
    area->Commit();
    return area;
  }

  static std::string AddPump(CplProjectObject& area, const char* name, const char* cards = nullptr) {
    CplProjectObject pump(name, kComponentClass, "DCP CENTRIF", area, 1);
    EXPECT_EQ(pump.IsValid(), 1) << name;
    // The display name is set to the full object name, which begins with the model key, so the
    // merge builds the copy's name from it. The return value is that full name, not `name`.
    pump.SetValue("Display Name", pump.ObjectName(), 0);
    pump.SetValue("CpRemark", "kept", 0);
    if (cards != nullptr) pump.SetValue("cards", cards, 0);
    pump.Commit();
    return pump.ObjectName();
  }

  // The target's area whose display name is `name`, or null.
  std::unique_ptr<CplProjectObject> TargetArea(const char* name, unsigned long class_id = kAreaClass) {
    // The last argument 0 opens an existing area where 1 would create one, so an absent area is
    // seen by its invalid object.
    auto area = std::make_unique<CplProjectObject>(name, class_id, *target_, 0);
    return area->IsValid() != 0 ? std::move(area) : nullptr;
  }

  // The two report group lists cannot be reached from here, being in an unnamed namespace; what
  // they hold shows in the titles a merge gives.
  static bool MergeListsEmpty() {
    return CplProject::m_nAreaList.IsEmpty() != 0 && CplProject::m_nAreaDispNames.IsEmpty() != 0 &&
           CplProject::m_nEquipments.IsEmpty() != 0;
  }

  std::unique_ptr<CplProject> target_;
  std::unique_ptr<CplProject> source_;
};

TEST_F(MergeTest, AreasAndComponentsArriveUnderFreeNamesAndAreToldToTheHost) {
  AddArea(*target_, "Feed", "Units", 1);
  {
    CplProjectObject target_area("Feed", kAreaClass, *target_, 0);
    AddPump(target_area, "P-1");
  }
  {
    auto feed = AddArea(*source_, "Feed", "Units", 4);
    AddPump(*feed, "P-1");
    AddPump(*feed, "P-2");
    AddArea(*source_, "Pipes", "Pipe", 0, kPipelineAreaClass);
  }
  target_->SetCallback(&TellMerged);
  // With the flag set, the name generators test new names against the merge lists. It is not tied
  // to one project, so it is set back right after.
  CplProject::SetMergeParameter(1);
  EXPECT_EQ(target_->MergeProject(source_.get()), 1);
  CplProject::SetMergeParameter(0);

  EXPECT_TRUE(MergeListsEmpty());
  const auto merged = TargetArea("Feed#1");
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(Text(*merged, "ArAreaLength"), "15");
  EXPECT_EQ(Text(*merged, "ArAreaSubAreaTitle"), "Feed#1");
  EXPECT_EQ(Text(*merged, "ArReportGroupTitle"), "Units#1");
  // The target's own 'P-1' lies in another area, 'Feed', and still forces a variant: component
  // names are tested across the whole project.
  CplProjectObject first_copy("DCP CENTRIF   #1#P-1", kComponentClass, *merged, 0);
  ASSERT_EQ(first_copy.IsValid(), 1);
  EXPECT_EQ(Text(first_copy, "Display Name"), first_copy.ObjectName());
  EXPECT_EQ(Text(first_copy, "CpRemark"), "kept");

  const auto pipes = TargetArea("Pipes", kPipelineAreaClass);
  ASSERT_NE(pipes, nullptr);
  // Only the commit's fixed group of pipeline areas, no number of the merge.
  EXPECT_EQ(Text(*pipes, "ArReportGroupNumber"), "91");
  EXPECT_EQ(Text(*pipes, "ArPipelineTitle"), "Pipes");

  // Areas in ascending order of their source group number (none counts 0).
  const std::vector<std::pair<std::string, int>> told = {{pipes->ObjectName(), 2},
                                                         {merged->ObjectName(), 2},
                                                         {"DCP CENTRIF   #1#P-1", 1},
                                                         {"DCP CENTRIF   P-2", 1}};
  // 'Pipes' was added last but has no number, so it counts as 0 and comes ahead of 'Feed' with 4.
  // 'P-2' was free and keeps its name. Reason 2 goes with areas and 1 with components.
  EXPECT_EQ(g_merge_told, told);
  EXPECT_EQ(first_copy.ObjectName(), told[2].first);
}

// The target holds 'T', so A and B both become 'T#1' and share the number stored for source title
// 'T'. C has source number 2, below 5, and therefore draws its new number first.
TEST_F(MergeTest, SourceAreasOfOneTitleShareOneVariantAndOneNewGroupNumber) {
  AddArea(*target_, "Own", "T", 1);
  AddArea(*source_, "A", "T", 5);
  AddArea(*source_, "B", "T", 5);
  AddArea(*source_, "C", "Other", 2);
  EXPECT_EQ(target_->MergeProject(source_.get()), 1);

  const auto a = TargetArea("A");
  const auto b = TargetArea("B");
  const auto c = TargetArea("C");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(Text(*a, "ArReportGroupTitle"), "T#1");
  EXPECT_EQ(Text(*b, "ArReportGroupTitle"), "T#1");
  EXPECT_EQ(Text(*c, "ArReportGroupTitle"), "Other");
  EXPECT_EQ(Text(*a, "ArReportGroupNumber"), Text(*b, "ArReportGroupNumber"));
  EXPECT_NE(Text(*a, "ArReportGroupNumber"), Text(*c, "ArReportGroupNumber"));
  // Groups are merged in ascending order of their source number.
  EXPECT_LT(std::stod(Text(*c, "ArReportGroupNumber")), std::stod(Text(*a, "ArReportGroupNumber")));
}

TEST_F(MergeTest, AFreeDisplayNameIsKeptWhenItsObjectNameIsTaken) {
  {
    // Display name and object name are made to differ: the object name still stems from 'X', while
    // 'X' is free again as a display name.
    auto own = AddArea(*target_, "X", "T", 1);
    own->SetValue("Display Name", "Renamed", 0);
    own->Commit();
  }
  AddArea(*source_, "X", "T", 1);
  target_->SetCallback(&TellMerged);
  EXPECT_EQ(target_->MergeProject(source_.get()), 1);
  ASSERT_EQ(g_merge_told.size(), 1U);
  EXPECT_NE(g_merge_told[0].first, "__AREA__X ");
  CplProjectObject merged(g_merge_told[0].first.c_str(), kAreaClass, *target_, 0);
  ASSERT_EQ(merged.IsValid(), 1);
  EXPECT_EQ(Text(merged, "Display Name"), "X");
}

TEST_F(MergeTest, LimitsRefuseWithTheirMessageAndLeaveNoListFilled) {
  // 200 areas and 100 names make exactly 300 and pass; the 101st name makes 301. The source has no
  // such areas, so nothing is merged and the limit alone is tested.
  for (int i = 0; i < 200; ++i) AddArea(*target_, ("A" + std::to_string(i)).c_str(), "T", 1);
  CStrList hundred;
  for (int i = 0; i < 100; ++i) hundred.Append(("N" + std::to_string(i)).c_str());
  pl::ui::ScopedBoxRecorder boxes;
  target_->MergeAreas(hundred, source_.get());
  EXPECT_TRUE(boxes.boxes().empty());

  hundred.Append("N100");
  target_->MergeAreas(hundred, source_.get());
  ASSERT_EQ(boxes.boxes().size(), 1U);
  EXPECT_EQ(boxes.boxes()[0].text, "Number of Areas exceed the limit of 300.Merging aborted");
  EXPECT_TRUE(MergeListsEmpty());
}

TEST_F(MergeTest, ReportGroupsPastNinetyAreRefusedAndALaterMergeSeesNoStaleTitle) {
  // 90 titles in the target and two in the source make 92. 'G5' is on both sides and counts on
  // each.
  for (int i = 0; i < 90; ++i) AddArea(*target_, ("A" + std::to_string(i)).c_str(), ("G" + std::to_string(i)).c_str(), 1);
  AddArea(*source_, "New", "G5", 3);
  AddArea(*source_, "Fresh", "Solo", 4);
  pl::ui::ScopedBoxRecorder boxes;
  EXPECT_EQ(target_->MergeProject(source_.get()), 0);
  ASSERT_EQ(boxes.boxes().size(), 1U);
  EXPECT_EQ(boxes.boxes()[0].text, "Number of Report Groups exceed the limit of 90.Merging aborted");
  EXPECT_EQ(TargetArea("New"), nullptr);
  EXPECT_TRUE(MergeListsEmpty());

  // A merge from a fresh target tests titles against its own areas only.
  CplProject other(0, "T2", "BaseCase", 1, "US_IP", nullptr, 0);
  CStrList one;
  one.Append("New");
  // 'G5' must arrive without a '#1'; a title left from the refused merge would make it look taken.
  other.MergeAreas(one, source_.get());
  CplProjectObject merged("New", kAreaClass, other, 0);
  ASSERT_EQ(merged.IsValid(), 1);
  EXPECT_EQ(Text(merged, "ArReportGroupTitle"), "G5");
}

TEST_F(MergeTest, TheQCardTakesTheNewComponentsNumbersAndTemplatesComeOnlyFromAnArea) {
  const std::string card = "Q" + std::string(169, '.');
  {
    auto area = AddArea(*source_, "Feed", "Units", 1);
    AddPump(*area, "P-9", card.c_str());
    AddArea(*source_, "Pipes", "Pipe", 0, kPipelineAreaClass);
  }
  auto recording = std::make_shared<pl::ui::RecordingProgress>();
  const auto previous = pl::ui::SetProgressSink(recording);
  const auto* before = CplProject::GetMemObjList();
  CStrList pipes;
  pipes.Append("Pipes");
  // A merge of pipeline areas alone must leave the list pointer as it was; the merge of 'Feed'
  // below then has to replace it.
  target_->MergeAreas(pipes, source_.get());
  EXPECT_EQ(CplProject::GetMemObjList(), before);
  CStrList feed;
  feed.Append("Feed");
  target_->MergeAreas(feed, source_.get());
  pl::ui::SetProgressSink(previous);
  ASSERT_NE(CplProject::GetMemObjList(), nullptr);
  EXPECT_NE(CplProject::GetMemObjList(), before);

  const auto area = TargetArea("Feed");
  ASSERT_NE(area, nullptr);
  CplProjectObject pump("DCP CENTRIF   P-9", kComponentClass, *area, 0);
  ASSERT_EQ(pump.IsValid(), 1);
  std::string cards = Text(pump, "cards");
  ASSERT_EQ(cards.size(), card.size());
  std::string expected = card;
  // The expected card is made with the numbers read from the copy, so this checks whose numbers
  // were used; the columns are checked in QCardTest.
  pl::session::RenumberQCard(expected, Text(pump, "__pl__INTERNAL_NUMBER"), Text(pump, "__pl__ORDER_NUMBER"),
                             Text(pump, "__pl__REFERENCE_NUMBER"));
  EXPECT_EQ(cards, expected);
  EXPECT_NE(cards, card);
  EXPECT_EQ(recording->shown.back(), "close");
  EXPECT_NE(std::find(recording->shown.begin(), recording->shown.end(), "100 4 Component DCP CENTRIF   P-9"),
            recording->shown.end());
}

TEST_F(MergeTest, ComponentsShownWithoutTheirModelKeyKeepTheirOwnNames) {
  {
    auto area = AddArea(*source_, "Feed", "Units", 1);
    for (const char* name : {"P-1", "P-2"}) {
      CplProjectObject pump(name, kComponentClass, "DCP CENTRIF", *area, 1);
      ASSERT_EQ(pump.IsValid(), 1);
      // This display name lacks the model key and is shorter than it. A tail cut from it would be
      // empty for both pumps, and their copies could not be told apart by name.
      pump.SetValue("Display Name", name, 0);
      pump.Commit();
    }
  }
  EXPECT_EQ(target_->MergeProject(source_.get()), 1);
  const auto area = TargetArea("Feed");
  ASSERT_NE(area, nullptr);
  CStrList pumps;
  area->GetEquipment(pumps, 0);
  EXPECT_EQ(pumps.Texts(), (std::vector<std::string>{"DCP CENTRIF   P-1", "DCP CENTRIF   P-2"}));
}

TEST_F(MergeTest, ANegativeProgressWritesNoComponentLines) {
  auto area = AddArea(*source_, "Feed", "Units", 1);
  AddPump(*area, "P-1");
  auto recording = std::make_shared<pl::ui::RecordingProgress>();
  const auto previous = pl::ui::SetProgressSink(recording);
  CStrList unused;
  // Called without MergeProject around it, so no area line is written and the lists stay filled;
  // the test empties CplProject's own below.
  EXPECT_EQ(target_->MergeArea(area.get(), source_.get(), unused, unused, -1), 1);
  pl::ui::SetProgressSink(previous);
  EXPECT_TRUE(recording->shown.empty());
  CplProject::m_nAreaList.RemoveAll();
  CplProject::m_nAreaDispNames.RemoveAll();
  CplProject::m_nEquipments.RemoveAll();
}

}  // namespace
