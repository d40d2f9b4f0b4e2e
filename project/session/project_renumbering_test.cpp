/*
 * Pins down how a project's areas and pumps get new group, reference and order numbers, and where
 * the counters for the next new number end up. The fixture opens the sample project and detaches
 * its areas; a test then makes its own, calls a renumbering or reordering method and compares the
 * slots read back through newly opened objects. Areas have to be made before their items, because
 * an item is made inside an area opened by name and class. The counters are slots of the project
 * object itself. The last test goes through the flat functions, which take the project and
 * scenario by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "platform/lists/tlist.h"
#include "project/api/pl_api.h"
#include "project/core/relation_types.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_object.h"
#include "project/session/session_test_support.h"

namespace pl::session {
namespace {

using pl::relation_types::kChildrenRelation;

constexpr unsigned long kArea = 155;
constexpr unsigned long kPipeline = 165;
constexpr unsigned long kComponent = 1705;

// A slot that cannot be read gives nullopt rather than 0, so a missing number never passes for a
// stored zero.
std::optional<double> NumberOf(CplValueObject& object, const char* slot) {
  double number = 0;
  char units[256] = {};
  if (object.GetValue(slot, number, units) == 0) return std::nullopt;
  return number;
}

// The "-" marks a slot that cannot be read and keeps it apart from one holding empty text.
std::string TextOf(CplValueObject& object, const char* slot) {
  CplSlot value;
  if (object.GetValue(slot, value) == 0) return "-";
  CplString text;
  value.GetValue(text);
  return text.str();
}

// The sample project P1 with its own area taken off the project, so that
// each test lays out the areas and items it needs.
class RenumberingTest : public testing::SessionTest {
 protected:
  void SetUp() override {
    testing::SessionTest::SetUp();
    project_ = std::make_unique<CplProject>(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
    ASSERT_EQ(project_->IsValid(), 1);
    DetachAreas();
  }
  void TearDown() override {
    // The project goes before the base class takes the session down, the reverse of the order in
    // SetUp.
    project_.reset();
    testing::SessionTest::TearDown();
  }

  // Takes off each child of the project, whatever its class. The list is fetched once, before the
  // first removal, and is owned here. Only the relation is named for removal, not the area object,
  // so tests that lay out areas again use new names.
  void DetachAreas() {
    const std::unique_ptr<TList<CplObjectInfoNode>> areas(project_->GetRelatives(kChildrenRelation, 0));
    if (!areas) return;  // no child left
    for (unsigned long i = 0; i < areas->GetLength(); ++i) {
      const CplObjectInfoNode* area = areas->ItemAt(i);
      ASSERT_EQ(project_->DeleteRelation(kChildrenRelation, area->ObjectName(), area->ClassId(), area->Fn()), 1);
    }
  }

  // An area with its report group and reference number as texts (null:
  // the slot is left out).
  void MakeArea(const char* name, unsigned long area_class, const char* group, const char* reference) {
    // The last argument is 1 where an object is made and 0 where one is opened that should be
    // there already, as in MakeItem and AreaNumbers.
    CplProjectObject area(name, area_class, *project_, 1);
    ASSERT_EQ(area.IsValid(), 1) << name;
    Put(area, "ArReportGroupNumber", group);
    Put(area, "__pl__REFERENCE_NUMBER", reference);
  }

  // A pump of `area` with its order and reference numbers (missing when
  // not given).
  void MakeItem(const char* area_name, unsigned long area_class, const char* name, std::optional<double> order,
                std::optional<double> reference) {
    CplProjectObject area(area_name, area_class, *project_, 0);
    ASSERT_EQ(area.IsValid(), 1) << area_name;
    // The area is passed as the owner in place of the project, which puts the item under that
    // area.
    CplProjectObject item(name, kComponent, area, 1);
    ASSERT_EQ(item.IsValid(), 1) << name;
    Put(item, "__pl__ORDER_NUMBER", order);
    Put(item, "__pl__REFERENCE_NUMBER", reference);
  }

  static void Put(CplValueObject& object, const char* slot, const char* text) {
    if (text == nullptr) {
      // Deleting makes sure the slot is missing even if making the object gave it a value; the
      // result is ignored, as there may be nothing to delete.
      object.DeleteAttribute(slot);
      return;
    }
    ASSERT_EQ(object.SetValue(slot, text, 0), 1) << slot;
  }
  static void Put(CplValueObject& object, const char* slot, std::optional<double> number) {
    if (!number) {
      object.DeleteAttribute(slot);
      return;
    }
    ASSERT_EQ(object.SetValue(slot, *number, "", 0), 1) << slot;
  }

  // "group/area reference/reference" of an area.
  std::string AreaNumbers(const char* name, unsigned long area_class) {
    CplProjectObject area(name, area_class, *project_, 0);
    if (area.IsValid() == 0) return "not there";
    return TextOf(area, "ArReportGroupNumber") + "/" + TextOf(area, "ArAreaReferenceNumber") + "/" +
           TextOf(area, "__pl__REFERENCE_NUMBER");
  }

  std::optional<double> ItemNumber(const char* name, const char* slot) {
    // Opened through the project, so the caller need not know the item's area.
    CplProjectObject item(name, kComponent, *project_, 0);
    if (item.IsValid() == 0) return std::nullopt;
    return NumberOf(item, slot);
  }

  std::optional<double> Counter(const char* counter) { return NumberOf(*project_, counter); }

  std::unique_ptr<CplProject> project_;
};

struct AreaSpec {
  const char* name;
  unsigned long area_class;
  const char* group;
  const char* reference;
  const char* expected;  // group/area reference/reference after renumbering
};

struct AreaCase {
  const char* what;
  std::vector<AreaSpec> areas;
  // The project's two counters expected after the case: the next free group number and the next
  // free area reference number.
  double next_group;
  double next_area;
};

// Areas sort by group, then by reference number. In the first case that gives B (3, 2), A (3, 5),
// C (7, 1) and L (91, 1). Groups 3 and 7 become 1 and 2, the middle number restarts in each group,
// and the last runs from 1 to 4 through all areas. L keeps 91 and uses up no group number, so the
// next is 3. When 91 is the lowest group it does use up number 1: in the third case, group 95
// becomes 2.
TEST_F(RenumberingTest, AreasTakeConsecutiveGroupsAndNumbersAndKeepThePipelineGroup) {
  const AreaCase cases[] = {
      {"groups 3, 3, 7 and a pipeline area",
       {{"A", kArea, "3", "5", "1/2/2"},
        {"B", kArea, "3", "2", "1/1/1"},
        {"C", kArea, "7", "1", "2/1/3"},
        {"L", kPipeline, "91", "1", "91/1/4"}},
       3,
       5},
      {"only pipeline areas", {{"L1", kPipeline, "91", "2", "91/2/2"}, {"L2", kPipeline, "91", "1", "91/1/1"}}, 2, 3},
      {"91 is the lowest group, then 95",
       {{"L", kPipeline, "91", "1", "91/1/1"}, {"A", kArea, "95", "1", "2/1/2"}},
       3,
       3},
      {"an area without a group sorts with group 1",
       {{"A", kArea, nullptr, "2", "1/2/2"}, {"B", kArea, "1", "1", "1/1/1"}, {"C", kArea, "4", "1", "2/1/3"}},
       3,
       4},
  };
  int case_number = 0;
  for (const AreaCase& c : cases) {
    // Each case lays out areas of its own names.
    DetachAreas();
    // The prefix makes "1A" and "2L1" of the names, so no case meets the areas of an earlier one.
    const std::string prefix = std::to_string(++case_number);
    for (const AreaSpec& area : c.areas) {
      MakeArea((prefix + area.name).c_str(), area.area_class, area.group, area.reference);
    }
    EXPECT_EQ(project_->RenumberAreas(), 1) << c.what;
    for (const AreaSpec& area : c.areas) {
      EXPECT_EQ(AreaNumbers((prefix + area.name).c_str(), area.area_class), area.expected)
          << c.what << ": " << area.name;
    }
    // Counter gives an optional, so a counter that is missing fails the comparison too.
    EXPECT_EQ(Counter("NextNewReportGroupNumber"), c.next_group) << c.what;
    EXPECT_EQ(Counter("NextNewAreaInternalNumber"), c.next_area) << c.what;
  }
}

TEST_F(RenumberingTest, WithoutAreasTheCountersStartAgainUnlessTheChildrenCannotBeRead) {
  // One area leaves both counters at 2, the state the next two steps start from.
  MakeArea("A", kArea, "4", "1");
  ASSERT_EQ(project_->RenumberAreas(), 1);
  DetachAreas();
  EXPECT_EQ(project_->RenumberAreas(), 1) << "no children at all";
  EXPECT_EQ(Counter("NextNewReportGroupNumber"), 2) << "unchanged";
  EXPECT_EQ(Counter("NextNewAreaInternalNumber"), 2) << "unchanged";

  // A child that is no area makes the list readable but leaves nothing to number. The group
  // counter restarts at 2, the value it already had, so it is the area counter's fall from 2 to 1
  // that shows the restart.
  ASSERT_EQ(project_->SetRelative(kChildrenRelation, "S-0", 3305, "ovrproj", 0), 1);
  EXPECT_EQ(project_->RenumberAreas(), 1) << "children, none of them an area";
  EXPECT_EQ(Counter("NextNewReportGroupNumber"), 2);
  EXPECT_EQ(Counter("NextNewAreaInternalNumber"), 1);
}

// Groups 101 to 192 each hold one area and become 1 to 92. Ordinary areas do not skip 91, so A91
// gets the number that pipeline areas keep.
TEST_F(RenumberingTest, GroupNumbersRunThroughThePipelineGroupWhenThereAreMoreThanNinety) {
  for (int i = 1; i <= 92; ++i) {
    const std::string name = "A" + std::to_string(i);
    MakeArea(name.c_str(), kArea, std::to_string(100 + i).c_str(), "1");
  }
  EXPECT_EQ(project_->RenumberAreas(), 1);
  EXPECT_EQ(AreaNumbers("A1", kArea), "1/1/1");
  EXPECT_EQ(AreaNumbers("A91", kArea), "91/1/91");
  EXPECT_EQ(AreaNumbers("A92", kArea), "92/1/92");
  EXPECT_EQ(Counter("NextNewReportGroupNumber"), 93);
}

struct ItemSpec {
  const char* area;
  unsigned long area_class;
  const char* name;
  std::optional<double> order;
  // The numbers the item starts with; nullopt leaves the slot out.
  std::optional<double> reference;
  std::optional<double> reference_after;
  std::optional<double> order_after;
};

// Items are sorted across all areas, the pipeline area included: P-2 (1), P-4 (2, from its
// reference number), P-1 (2.5), P-3 (3) and P-5 (12) take 1 to 5, and the next component number is
// 6. Order numbers stay as they were, except that P-4 now has one.
TEST_F(RenumberingTest, ItemsTakeReferenceNumbersInOrderNumberOrder) {
  MakeArea("A", kArea, "1", "1");
  MakeArea("B", kArea, "2", "2");
  MakeArea("L", kPipeline, "91", "3");
  const ItemSpec items[] = {
      {"A", kArea, "P-1", 2.5, 7, 3, 2.5},        {"A", kArea, "P-2", 1, 9, 1, 1}, {"B", kArea, "P-3", 3, 1, 4, 3},
      {"B", kArea, "P-4", std::nullopt, 2, 2, 2},  // takes its reference number as order number first
      {"L", kPipeline, "P-5", 12, 4, 5, 12},
  };
  for (const ItemSpec& item : items) MakeItem(item.area, item.area_class, item.name, item.order, item.reference);
  EXPECT_EQ(project_->RenumberEquipment(), 1);
  for (const ItemSpec& item : items) {
    EXPECT_EQ(ItemNumber(item.name, "__pl__REFERENCE_NUMBER"), item.reference_after) << item.name;
    EXPECT_EQ(ItemNumber(item.name, "__pl__ORDER_NUMBER"), item.order_after) << item.name;
  }
  EXPECT_EQ(Counter("NextNewComponentNumber"), 6);
}

// An item's place is its rank by order number. P-2 is second and 2.7 has the integer part 2, so it
// keeps its fraction; P-3 is third with 4 and becomes 3. The four items of the ordinary area take
// places 1 to 4, which puts the counter at 5, while P-5 keeps 9.
TEST_F(RenumberingTest, ReorderingKeepsAnOrderNumberWhoseIntegerPartIsItsPlace) {
  MakeArea("A", kArea, "1", "1");
  MakeArea("L", kPipeline, "91", "2");
  const ItemSpec items[] = {
      {"A", kArea, "P-1", 1, 1, 1, 1},
      {"A", kArea, "P-2", 2.7, 2, 2, 2.7},
      {"A", kArea, "P-3", 4, 3, 3, 3},
      {"A", kArea, "P-4", std::nullopt, 12, 12, 12},  // its reference number first, then its place
      {"L", kPipeline, "P-5", 9, 5, 5, 9},            // pipeline areas are not reordered
  };
  for (const ItemSpec& item : items) MakeItem(item.area, item.area_class, item.name, item.order, item.reference);
  EXPECT_EQ(project_->ReorderAll(), 1);
  // P-4's order number 12 sorts it last: it becomes 4.
  const double orders[] = {1, 2.7, 3, 4, 9};
  // The order numbers are compared with the array above, which holds the final places; the
  // reference numbers must come through unchanged.
  for (std::size_t i = 0; i < std::size(items); ++i) {
    EXPECT_EQ(ItemNumber(items[i].name, "__pl__ORDER_NUMBER"), orders[i]) << items[i].name;
    EXPECT_EQ(ItemNumber(items[i].name, "__pl__REFERENCE_NUMBER"), items[i].reference_after) << items[i].name;
  }
  EXPECT_EQ(Counter("NextNewOrderNumber"), 5);
}

TEST_F(RenumberingTest, WithoutItemsTheCountersStartAgain) {
  // The area has no items, so both item counters restart at 1.
  MakeArea("A", kArea, "4", "1");
  EXPECT_EQ(project_->RenumberEquipment(), 1);
  EXPECT_EQ(Counter("NextNewComponentNumber"), 1);
  EXPECT_EQ(project_->ReorderEquipment(), 1);
  EXPECT_EQ(Counter("NextNewOrderNumber"), 1);
}

// An item listed in its area that cannot be opened gets no key: the items
// that have one are renumbered, and the counters stay as they were.
TEST_F(RenumberingTest, AnItemThatCannotBeOpenedFailsAndLeavesTheCounters) {
  MakeArea("A", kArea, "5", "1");
  MakeItem("A", kArea, "P-1", 7, std::nullopt);
  {
    // Lists a component in the area without making an object for it. The inner block closes this
    // area object before the reordering reads the list.
    CplProjectObject area("A", kArea, *project_, 0);
    ASSERT_EQ(area.SetRelative(kChildrenRelation, "DCP CENTRIF   GHOST", kComponent, "proj", 0), 1);
  }
  // Kept as an optional, so a counter that was missing before must still be missing afterwards.
  const std::optional<double> next_order = Counter("NextNewOrderNumber");
  EXPECT_EQ(project_->ReorderEquipment(), 0);
  EXPECT_EQ(ItemNumber("P-1", "__pl__ORDER_NUMBER"), 1);
  EXPECT_EQ(Counter("NextNewOrderNumber"), next_order);

  const std::optional<double> next_component = Counter("NextNewComponentNumber");
  // The 0 comes from the items alone: group 5 has become 1, and P-1, which had no reference
  // number, has 1.
  EXPECT_EQ(project_->RenumberAll(), 0);
  EXPECT_EQ(AreaNumbers("A", kArea), "1/1/1") << "the areas are renumbered all the same";
  EXPECT_EQ(Counter("NextNewReportGroupNumber"), 2);
  EXPECT_EQ(ItemNumber("P-1", "__pl__REFERENCE_NUMBER"), 1);
  EXPECT_EQ(Counter("NextNewComponentNumber"), next_component);
}

// The third argument asks for the areas, the fourth for the items. With neither, the answer is 0
// and P-1 keeps 8; with the items alone it gets 1 and the area's numbers stay the same; with the
// areas alone, group 5 and reference 3 both become 1.
TEST_F(RenumberingTest, TheFlatFunctionRenumbersWhatItIsAskedTo) {
  MakeArea("A", kArea, "5", "3");
  MakeItem("A", kArea, "P-1", 4, 8);
  const std::string before = AreaNumbers("A", kArea);
  EXPECT_EQ(plRenumberProject("P1", "BaseCase", 0, 0), 0);
  EXPECT_EQ(ItemNumber("P-1", "__pl__REFERENCE_NUMBER"), 8);
  EXPECT_EQ(plRenumberProject("P1", "BaseCase", 0, 1), 1);
  EXPECT_EQ(AreaNumbers("A", kArea), before);
  EXPECT_EQ(ItemNumber("P-1", "__pl__REFERENCE_NUMBER"), 1);
  EXPECT_EQ(plRenumberProject("P1", "BaseCase", 1, 0), 1);
  EXPECT_EQ(AreaNumbers("A", kArea), "1/1/1");
  EXPECT_EQ(plIsProjectNumbered("P1", "BaseCase"), 1);
  EXPECT_EQ(plRenumberProject("P1", "BaseCase", 1, 1), 1);
}

}  // namespace
}  // namespace pl::session
