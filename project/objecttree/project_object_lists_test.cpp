// The area and item lists of a project and the process-wide look-up lists,
// on the demo scenario (the area "Area 1" with a pump, a drum and a tower).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "platform/lists/cpl_string.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_object.h"
#include "project/testing/demo_scenario.h"

namespace pl::objecttree {
namespace {

using pl::project::testing::kDemoArea;
using pl::project::testing::kDemoDrum;
using pl::project::testing::kDemoProject;
using pl::project::testing::kDemoPump;
using pl::project::testing::kDemoScenario;
using pl::project::testing::kDemoTower;

std::vector<std::string> Names(const CStrList& list) { return list.Texts(); }
// Gives the info form the same shape as the string form, in list order, so that tests can compare
// the two directly.
std::vector<std::string> Names(const TList<CplObjectInfoNode>& list) {
  std::vector<std::string> names;
  for (unsigned long i = 0; i < list.GetLength(); ++i) names.emplace_back(list.ItemAt(i)->ObjectName());
  return names;
}

class ProjectListsTest : public pl::project::testing::DemoScenarioTest {
 protected:
  void SetUp() override {
    // The look-up lists are shared by the whole process, so they are dropped before and after each
    // test; otherwise one test could find items listed by another.
    CplProject::DeleteObjectList();
    DemoScenarioTest::SetUp();
  }
  void TearDown() override {
    CplProject::DeleteObjectList();
    DemoScenarioTest::TearDown();
  }

  std::unique_ptr<CplProject> Accessor() const {
    // A second accessor on the same scenario, used to show what ends with one accessor and what
    // outlives it.
    return std::make_unique<CplProject>(0, kDemoProject, kDemoScenario, 0, nullptr, nullptr, 0);
  }

  // Sets text slots of an object; an empty value removes the slot.
  static void Set(CplProjectObject& object, const std::vector<std::pair<const char*, const char*>>& slots) {
    // A fatal assertion in a helper leaves only the helper, so the calling test carries on after a
    // failure here.
    ASSERT_EQ(object.IsValid(), 1);
    for (const auto& [slot, value] : slots) {
      if (*value == '\0') {
        // The result is not asserted, so removing a slot that is already absent does not fail the
        // test.
        object.DeleteAttribute(slot);
      } else {
        ASSERT_EQ(object.SetValue(slot, value, 0), 1) << slot;
      }
    }
  }

  static std::string Text(CplProjectObject& object, const char* slot) {
    CplSlot value;
    CplString text;
    // The marker keeps an absent or unreadable slot apart from one that holds empty text.
    if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return "(none)";
    return text.Text();
  }

  // Two areas beside "Area 1", which is given group 5: "North" (group 2,
  // reference 7, area reference 3) and "South" (group 1, reference 9, area
  // reference 4).
  void MakeNumberedAreas() {
    CplProjectObject area(kDemoArea, 155, *project_, 0);
    CplProjectObject north("North", 155, *project_, 1);
    CplProjectObject south("South", 155, *project_, 1);
    Set(area, {{"ArReportGroupNumber", "5"}, {"__pl__REFERENCE_NUMBER", "1"}, {"ArAreaReferenceNumber", "1"}});
    Set(north, {{"ArReportGroupNumber", "2"}, {"__pl__REFERENCE_NUMBER", "7"}, {"ArAreaReferenceNumber", "3"}});
    Set(south, {{"ArReportGroupNumber", "1"}, {"__pl__REFERENCE_NUMBER", "9"}, {"ArAreaReferenceNumber", "4"}});
    // The object names are kept as members because the area objects end with this function, and
    // the listings return object names rather than the plain "North" and "South".
    north_ = north.ObjectName();
    south_ = south.ObjectName();
    area_ = area.ObjectName();
  }

  // Reference and order numbers of the three components.
  void NumberComponents(const char* pump_order) {
    CplProjectObject pump(kDemoPump, 1705, *project_, 0);
    CplProjectObject drum(kDemoDrum, 1705, *project_, 0);
    CplProjectObject tower(kDemoTower, 1705, *project_, 0);
    // The numbers make the two orders opposite: by reference it is drum 10, tower 20, pump 30,
    // while with pump order "1" it is pump 1, tower 2, drum 3. A wrong sort key therefore shows at
    // once.
    Set(pump, {{"__pl__REFERENCE_NUMBER", "30"}, {"__pl__ORDER_NUMBER", pump_order}});
    Set(drum, {{"__pl__REFERENCE_NUMBER", "10"}, {"__pl__ORDER_NUMBER", "3"}});
    Set(tower, {{"__pl__REFERENCE_NUMBER", "20"}, {"__pl__ORDER_NUMBER", "2"}});
  }

  std::string north_, south_, area_;
};

TEST_F(ProjectListsTest, AreasSortByReportGroupAndReferenceNumber) {
  MakeNumberedAreas();
  CStrList stored;
  ASSERT_EQ(project_->GetAreas(stored, 0), 1);
  // Without sorting the areas come as stored, Area 1 first, although its group 5 puts it last in
  // the sorted list.
  EXPECT_EQ(Names(stored), (std::vector<std::string>{area_, north_, south_}));
  CStrList sorted;
  ASSERT_EQ(project_->GetAreas(sorted, 1), 1);
  EXPECT_EQ(Names(sorted), (std::vector<std::string>{south_, north_, area_})) << "1x100000+9 < 2x100000+7 < 5x100000+1";
  TList<CplObjectInfoNode> infos;
  ASSERT_EQ(project_->GetAreas(&infos, 1), 1);
  EXPECT_EQ(Names(infos), Names(sorted));
  EXPECT_EQ(project_->GetAreas(nullptr, 1), 0);

  // A scenario that does not exist makes the listing return 0 and leaves the caller's list empty.
  CplProject gone(0, kDemoProject, "NoSuchScenario", 0, nullptr, nullptr, 0);
  CStrList none;
  EXPECT_EQ(gone.GetAreas(none, 1), 0);
  EXPECT_EQ(none.GetLength(), 0u);
}

TEST_F(ProjectListsTest, AMissingReportGroupIsWrittenAsOneAndSortsAsGroupOne) {
  MakeNumberedAreas();
  {
    CplProjectObject area(kDemoArea, 155, *project_, 0);
    // The empty text removes the group slot. Reference 10 is chosen to place the area just behind
    // South, which has group 1 and reference 9.
    Set(area, {{"ArReportGroupNumber", ""}, {"__pl__REFERENCE_NUMBER", "10"}});
  }
  CStrList stored;
  ASSERT_EQ(project_->GetAreas(stored, 0), 1);
  CplProjectObject area(kDemoArea, 155, *project_, 0);
  EXPECT_EQ(Text(area, "ArReportGroupNumber"), "(none)") << "an unsorted listing writes nothing";
  CStrList sorted;
  ASSERT_EQ(project_->GetAreas(sorted, 1), 1);
  // The keys are 100009 for South, 100010 for Area 1 with its assumed group 1, and 200007 for
  // North.
  EXPECT_EQ(Names(sorted), (std::vector<std::string>{south_, area_, north_})) << "1x100000+9 < 1x100000+10";
  // Sorting is not a pure read: it stores the assumed group in the area. The object opened before
  // the sort already sees the new value.
  EXPECT_EQ(Text(area, "ArReportGroupNumber"), "1");
}

TEST_F(ProjectListsTest, ItemsSortByOrderNumberUnlessOneLacksIt) {
  const std::vector<std::string> by_order = {kDemoPump, kDemoTower, kDemoDrum};
  const std::vector<std::string> by_reference = {kDemoDrum, kDemoTower, kDemoPump};
  // The flag exists only in the info form, so the second case changes just that list. In the third
  // the pump has no order number, and both lists fall back to reference numbers for all three
  // items, not for the pump alone.
  const struct {
    const char* pump_order;  // "" removes it
    int by_reference_flag;
    std::vector<std::string> names;  // both forms
    std::vector<std::string> infos;
  } cases[] = {
      {"1", 0, by_order, by_order},
      {"1", 1, by_order, by_reference},
      {"", 0, by_reference, by_reference},
  };
  for (const auto& c : cases) {
    NumberComponents(c.pump_order);
    CStrList names;
    ASSERT_EQ(project_->GetEquipment(names, nullptr, 1), 1);
    EXPECT_EQ(Names(names), c.names) << c.pump_order << c.by_reference_flag;
    TList<CplObjectInfoNode> infos;
    // An empty area name here and a null one in the string form both ask for the items of the
    // whole project.
    ASSERT_EQ(project_->GetEquipment(&infos, "", 1, c.by_reference_flag), 1);
    EXPECT_EQ(Names(infos), c.infos) << c.pump_order << c.by_reference_flag;
  }
  CStrList stored;
  ASSERT_EQ(project_->GetEquipment(stored, nullptr, 0), 1);
  // The unsorted listing is checked by count only, so the test does not tie itself to a stored
  // order.
  EXPECT_EQ(stored.GetLength(), 3u);
}

TEST_F(ProjectListsTest, PipelineAreasAreListedByNameOnlyInAPipelineProject) {
  // Class 165 makes this a pipeline area, unlike the class 155 used for the other areas in these
  // tests.
  CplProjectObject pipeline("Pipe A", 165, *project_, 1);
  ASSERT_EQ(pipeline.IsValid(), 1);
  CplProjectObject line("P-500", 1705, "DCP CENTRIF", pipeline, 1);
  ASSERT_EQ(line.IsValid(), 1);

  CStrList names;
  ASSERT_EQ(project_->GetEquipment(names, nullptr, 0), 1);
  EXPECT_EQ(names.IsMember(line.ObjectName()), 1) << "the string form walks pipeline areas";
  TList<CplObjectInfoNode> infos;
  ASSERT_EQ(project_->GetEquipment(&infos, nullptr, 0, 0), 1);
  EXPECT_EQ(Names(infos), (std::vector<std::string>{kDemoPump, kDemoDrum, kDemoTower})) << "the info form does not";

  CStrList by_name;
  // The area exists and has an item, yet asking for it by name gives 0 until the project is
  // flagged as a pipeline project below.
  EXPECT_EQ(project_->GetEquipment(by_name, "Pipe A", 0), 0) << "not a pipeline project";
  EXPECT_EQ(by_name.GetLength(), 0u);
  {
    // The inner block ends the basis object before the project lists again, so the flag is set and
    // the object closed by then.
    CplGenericObject basis(1, (std::string(project_->Path()) + "/STD").c_str(), "Standard Basis Input File", 1, nullptr,
                           1);
    ASSERT_EQ(basis.SetValue("Pipeline Area Flag", "P", 0), 1);
  }
  ASSERT_EQ(project_->GetEquipment(by_name, "Pipe A", 0), 1);
  EXPECT_EQ(Names(by_name), (std::vector<std::string>{line.ObjectName()}));
  CStrList area_items;
  // With the flag set, an ordinary area can still be listed by its name.
  ASSERT_EQ(project_->GetEquipment(area_items, kDemoArea, 0), 1);
  EXPECT_EQ(area_items.GetLength(), 3u);
}

TEST_F(ProjectListsTest, DisplayNamesLongerThanAModelKeyLoseTheirFirstFourteenCharacters) {
  CplProjectObject drum(kDemoDrum, 1705, *project_, 0);
  CplProjectObject tower(kDemoTower, 1705, *project_, 0);
  // Exactly 14 characters is the limit case: the name is not longer than a model key, so it stays
  // whole. The tower's 20 characters lose the first 14 and keep "OPQRST".
  Set(drum, {{"Display Name", "ABCDEFGHIJKLMN"}});
  Set(tower, {{"Display Name", "ABCDEFGHIJKLMNOPQRST"}});
  CStrList names;
  CStrList shown;
  ASSERT_EQ(project_->GetEquipmentWithDisplayName(names, shown), 1);
  ASSERT_EQ(names.GetLength(), shown.GetLength());
  // The two lists are parallel, so the position of an object name in one selects its display name
  // in the other, without relying on the listing order.
  const long drum_at = names.GetIndex(kDemoDrum);
  const long tower_at = names.GetIndex(kDemoTower);
  ASSERT_GE(drum_at, 0);
  ASSERT_GE(tower_at, 0);
  EXPECT_STREQ(shown.GetTextAt(drum_at), "ABCDEFGHIJKLMN");
  EXPECT_STREQ(shown.GetTextAt(tower_at), "OPQRST");
}

TEST_F(ProjectListsTest, LookUpsFindItemsByReferenceAndAreasByGroupAndAreaReference) {
  MakeNumberedAreas();
  NumberComponents("1");
  // A look-up does not build the lists itself: before InitObjectList it finds nothing, even for a
  // number that is in use.
  EXPECT_EQ(project_->FindObjectByRefID(10), nullptr) << "before the lists are built";
  EXPECT_EQ(project_->FindAreaObjByRefID(1, 4), nullptr);

  ASSERT_EQ(project_->InitObjectList(), 1);
  // Each look-up hands back an object that the caller has to delete, hence the unique_ptr.
  const std::unique_ptr<CplProjectObject> drum(project_->FindObjectByRefID(10));
  ASSERT_NE(drum, nullptr);
  EXPECT_STREQ(drum->ObjectName(), kDemoDrum);
  EXPECT_EQ(project_->FindObjectByRefID(11), nullptr);
  // The area key joins group and area reference: group 1 with reference 4 gives "1004", group 2
  // with 3 gives "2003", and the keys are held in ascending order.
  EXPECT_EQ(std::vector<std::string>(CplProject::m_lAreaRefIDs.Texts()),
            (std::vector<std::string>{"1004", "2003", "5001"}));
  const struct {
    unsigned int group, reference;
    std::string area;  // "" none
  } areas[] = {{1, 4, south_}, {2, 3, north_}, {5, 1, area_}, {4, 1, ""}};
  // The last row pairs group 4 with reference 1, numbers that each occur in some area but not
  // together, so both parts have to match.
  for (const auto& a : areas) {
    const std::unique_ptr<CplProjectObject> found(project_->FindAreaObjByRefID(a.group, a.reference));
    EXPECT_EQ(found ? std::string(found->ObjectName()) : "", a.area) << a.group << "/" << a.reference;
  }
  // Every area's items, areas sorted: only "Area 1" has items.
  EXPECT_EQ(Names(*CplProject::GetObjList()), (std::vector<std::string>{kDemoPump, kDemoTower, kDemoDrum}));
  // One call drops both lists, the items and the areas, and both look-ups return null again.
  CplProject::DeleteObjectList();
  EXPECT_EQ(project_->FindObjectByRefID(10), nullptr);
  EXPECT_EQ(project_->FindAreaObjByRefID(1, 4), nullptr);
}

TEST_F(ProjectListsTest, TheItemListLivesAsLongAsTheAccessorThatBuiltIt) {
  NumberComponents("1");
  ASSERT_EQ(project_->InitObjectList(), 1);
  // A borrowed pointer, kept only to recognise the list later; it must not be followed once the
  // accessor that built the list is gone.
  TList<CplObjectInfoNode>* built = CplProject::GetObjList();
  ASSERT_NE(built, nullptr);
  // A listing of one area opens and drops an accessor of its own.
  CStrList names;
  ASSERT_EQ(project_->GetEquipment(names, kDemoArea, 0), 1);
  Accessor().reset();
  // Comparing the pointers shows that the list was neither dropped nor rebuilt when the other
  // accessors ended.
  EXPECT_EQ(CplProject::GetObjList(), built);
  const std::unique_ptr<CplProjectObject> tower(project_->FindObjectByRefID(20));
  ASSERT_NE(tower, nullptr);
  EXPECT_STREQ(tower->ObjectName(), kDemoTower);

  CplProjectObject area(kDemoArea, 155, *project_, 0);
  // The new numbers reach the look-up only through the InitObjectList call that follows, which has
  // to run while project_ still exists.
  Set(area, {{"ArReportGroupNumber", "6"}, {"ArAreaReferenceNumber", "2"}});
  ASSERT_EQ(project_->InitObjectList(), 1);
  project_.reset();
  EXPECT_EQ(CplProject::GetObjList(), nullptr) << "gone with its builder";
  const auto other = Accessor();
  EXPECT_EQ(other->FindObjectByRefID(20), nullptr);
  // The area list does not depend on its builder: a different accessor still finds group 6 with
  // reference 2, while the item look-up above already returns null.
  const std::unique_ptr<CplProjectObject> found(other->FindAreaObjByRefID(6, 2));
  ASSERT_NE(found, nullptr) << "the areas stay";
}

}  // namespace
}  // namespace pl::objecttree
