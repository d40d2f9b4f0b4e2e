// The items of an area, a component's parent area and unit operations, and
// the names objects show.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/fs/tree.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/objecttree/sim_case.h"

namespace pl::objecttree::testing {
namespace {

// Exercises what a project object answers about its surroundings: the items of an area and their
// order, a component's parent area, display names, module and unit tests, and mapped unit
// operations. Objects are set up in the project the base fixture holds as project_ and then
// questioned through the public calls. Both Names overloads reduce a listing to plain strings, so
// one expected order can be held against either form of GetEquipment. Steps within a test build on
// each other: numbers, relations and the current project set early on decide the later answers.
class NavigationTest : public ObjectTreeTest {
 protected:
  // ObjectName goes straight into a std::string, so every item passed in must have a name; a null
  // one would be undefined behaviour.
  static std::vector<std::string> Names(const TList<CplObjectInfoNode>& items) {
    std::vector<std::string> names;
    for (unsigned long i = 0; i < items.GetLength(); ++i) names.emplace_back(items.ItemAt(i)->ObjectName());
    return names;
  }
  static std::vector<std::string> Names(const CStrList& list) { return list.Texts(); }
};

TEST_F(NavigationTest, AreaItemsComeClassByClassAndSortByTheirNumbers) {
  CplProjectObject area("West", 155, *project_, 1);
  // Made out of class order; each component-class item gets an order and a
  // reference number (1-4 here), the listed item none.
  CplProjectObject ucl("UCL ITEM", 9001, area, 1);
  // Both 1705 objects must come out first and in the order made, pump before tank, because the
  // items are gathered in one pass over the children per class.
  CplProjectObject pump("DCP CENTRIF   P-201", 1705, area, 1);
  CplProjectObject listed("LISTED", 2000000, area, 1);
  CplProjectObject eml("EML ITEM", 9501, area, 1);
  CplProjectObject tank("VT  STORAGE   T-201", 1705, area, 1);
  for (CplProjectObject* item : {&ucl, &pump, &listed, &eml, &tank}) ASSERT_EQ(item->IsValid(), 1);
  // The order numbers run against the order of creation (30, 20, 10), so a listing that was not
  // sorted at all cannot pass by accident.
  ASSERT_EQ(ucl.SetValue("__pl__ORDER_NUMBER", "30", 0), 1);
  ASSERT_EQ(pump.SetValue("__pl__ORDER_NUMBER", "20", 0), 1);
  ASSERT_EQ(tank.SetValue("__pl__ORDER_NUMBER", "10", 0), 1);
  // One missing order number is enough to make the list overload fall back to reference numbers,
  // while the name overload merely drops the item.
  ASSERT_EQ(eml.DeleteAttribute("__pl__ORDER_NUMBER"), 1);
  // Numbers are compared as doubles, so 0.5 puts the tank ahead of the item whose reference number
  // is 1.
  ASSERT_EQ(tank.SetValue("__pl__REFERENCE_NUMBER", "0.5", 0), 1);

  const std::vector<std::string> in_class_order = {"DCP CENTRIF   P-201", "VT  STORAGE   T-201", "LISTED",
                                                   "UCL ITEM", "EML ITEM"};
  TList<CplObjectInfoNode> infos;
  ASSERT_EQ(area.GetEquipment(&infos, 0), 1);
  EXPECT_EQ(Names(infos), in_class_order);
  CStrList names;
  ASSERT_EQ(area.GetEquipment(names, 0), 1);
  EXPECT_EQ(Names(names), in_class_order);
  std::uint64_t class_id = 0;
  // Index 2 is the third name, LISTED.
  names.GetTextAt(2, &class_id);
  EXPECT_EQ(class_id, 2000000u) << "each name carries its class";

  CStrList sorted_names;
  ASSERT_EQ(area.GetEquipment(sorted_names, 1), 1);
  EXPECT_EQ(Names(sorted_names), (std::vector<std::string>{"VT  STORAGE   T-201", "DCP CENTRIF   P-201", "UCL ITEM"}))
      << "components with an order number only";

  // A fresh list is needed for each call: GetEquipment appends to what it is given and never
  // empties it, and infos already holds five items.
  TList<CplObjectInfoNode> by_reference;
  ASSERT_EQ(area.GetEquipment(&by_reference, 1), 1);
  EXPECT_EQ(Names(by_reference), (std::vector<std::string>{"VT  STORAGE   T-201", "UCL ITEM", "DCP CENTRIF   P-201",
                                                           "EML ITEM"}))
      << "two items lack an order number: by reference number, the listed item (none) left out";

  // With these two, all five items have an order number and the list sorts as 5, 10, 15, 20, 30.
  // LISTED takes part because this overload does not ask for a component class. The reference
  // numbers still matter: were none found, the items would come back in class order.
  ASSERT_EQ(eml.SetValue("__pl__ORDER_NUMBER", "5", 0), 1);
  ASSERT_EQ(listed.SetValue("__pl__ORDER_NUMBER", "15", 0), 1);
  TList<CplObjectInfoNode> by_order;
  ASSERT_EQ(area.GetEquipment(&by_order, 1), 1);
  EXPECT_EQ(Names(by_order), (std::vector<std::string>{"EML ITEM", "VT  STORAGE   T-201", "LISTED",
                                                       "DCP CENTRIF   P-201", "UCL ITEM"}));

  CplProjectObject empty("Empty", 155, *project_, 1);
  CStrList none;
  EXPECT_EQ(empty.GetEquipment(none, 0), 0) << "an area without children";
  EXPECT_EQ(pump.GetEquipment(none, 0), 0) << "not an area";
  CplProjectObject gone("Gone", 155, *project_, 0);
  EXPECT_EQ(gone.GetEquipment(&infos, 0), 0);
}

TEST_F(NavigationTest, ParentAreaIsOpenedInTheComponentsOwnProject) {
  CplProjectObject pipeline("Line A", 165, *project_, 1);
  CplProjectObject pipe("DCP CENTRIF   P-301", 1705, pipeline, 1);
  CplProjectObject in_pipeline("DCP CENTRIF   P-301", 1705, *project_, 0);
  CplProjectObject* area = nullptr;
  // On success the caller owns the returned object, hence the unique_ptr around it.
  ASSERT_EQ(in_pipeline.GetParentAreaObject(&area), 1);
  std::unique_ptr<CplProjectObject> owned(area);
  EXPECT_EQ(owned->ClassId(), 165u) << "found through the pipeline area";
  char name[512] = {};
  // The first call copies the area's object name, the second opens the area and asks for its
  // display name. Neither takes a buffer size, so the caller must supply the full name buffer.
  EXPECT_EQ(in_pipeline.GetParentAreaObjectName(name), 1);
  EXPECT_STREQ(name, pipeline.ObjectName());
  EXPECT_EQ(in_pipeline.GetParentAreaName(name), 1);
  EXPECT_STREQ(name, "Line A");

  // Another project with the same area is current, as in a merge.
  ASSERT_TRUE(pl::fs::CopyTree((cache_ / "P1").string(), (cache_ / "P2").string(), cache_.string()).ok());
  ASSERT_EQ(CplOVRLib::SetCurrentProjectScenario("P2", "BaseCase"), 1);
  // The pump belongs to project_ (P1) although P2 is now current. The parent area has to be opened
  // from the component's own project and scenario names, or the copy of the area in P2 would be
  // returned.
  CplProjectObject pump(kSampleComponent, 1705, *project_, 0);
  ASSERT_EQ(pump.GetParentAreaObject(&area), 1);
  // Until here owned still holds the pipeline area; reset deletes it and takes over the new
  // object.
  owned.reset(area);
  EXPECT_STREQ(owned->ProjectName(), "P1");
  EXPECT_EQ(std::filesystem::path(owned->FnWithPath()).parent_path(), scenario_);

  // Made directly under the project, so there is no parent area to find and neither the pointer
  // nor the buffer may be written.
  CplProjectObject orphan("DCP CENTRIF   P-999", 1705, *project_, 1);
  area = nullptr;
  EXPECT_EQ(orphan.GetParentAreaObject(&area), 0);
  EXPECT_EQ(area, nullptr);
  std::strcpy(name, "untouched");
  EXPECT_EQ(orphan.GetParentAreaObjectName(name), 0);
  EXPECT_STREQ(name, "untouched");
  CplProjectObject the_area("Area 1", 155, *project_, 0);
  EXPECT_EQ(the_area.GetParentAreaObjectName(name), 0) << "only components have a parent area";
}

TEST_F(NavigationTest, DisplayNames) {
  CplProjectObject area("Area 1", 155, *project_, 0);
  CplProjectObject plain("PLAIN", 155, *project_, 1);
  ASSERT_EQ(plain.DeleteAttribute("Display Name"), 1);
  CplProjectObject pump(kSampleComponent, 1705, *project_, 0);
  CplProjectObject unnamed("DCP CENTRIF   P-302", 1705, *project_, 1);
  // Nothing follows the 14-character prefix that is dropped from P-302's name, so the whole name
  // is shown, trailing blanks included.
  CplProjectObject key_only("DCP CENTRIF   ", 1705, *project_, 1);
  CplProjectObject blank("DCP CENTRIF   P-303", 1705, *project_, 1);
  // An empty display name is not treated like a missing one: the call answers 0 instead of falling
  // back to the object name.
  ASSERT_EQ(blank.SetValue("Display Name", "", 0), 1);
  CplProjectObject listed("LISTED", 2000000, *project_, 1);
  struct Case {
    CplProjectObject* object;
    const char* shown;  // null: answers 0, buffer untouched
  };
  const Case cases[] = {
      {&area, "Area 1"},   {&plain, "PLAIN "}, {&pump, "P-101"},     {&unnamed, "P-302"},
      {&key_only, "DCP CENTRIF   "}, {&blank, nullptr},  {&listed, nullptr},
  };
  for (const Case& c : cases) {
    // The marker is written anew for each case, so a call that answers 0 can be seen to leave the
    // buffer alone.
    char name[512] = "untouched";
    EXPECT_EQ(c.object->GetDisplayName(name), c.shown ? 1 : 0) << c.object->ObjectName();
    EXPECT_STREQ(name, c.shown ? c.shown : "untouched") << c.object->ObjectName();
  }
}

TEST_F(NavigationTest, ModuleAreasAndUnits) {
  CplProjectObject module("Module", 155, *project_, 1);
  // Lower case on purpose: the area type is compared without regard to case.
  ASSERT_EQ(module.SetValue("ArAreaType", "module", 0), 1);
  CplProjectObject specs("Specs", 155, *project_, 1);
  ASSERT_EQ(specs.SetValue("ArAreaType", "SPECS", 0), 1);
  CplProjectObject pipeline("Line", 165, *project_, 1);
  // The type text is right here, so only the class test can turn the pipeline area down.
  ASSERT_EQ(pipeline.SetValue("ArAreaType", "MODULE", 0), 1);
  EXPECT_EQ(module.IsAreaModule(), 1);
  EXPECT_EQ(specs.IsAreaModule(), 0);
  EXPECT_EQ(pipeline.IsAreaModule(), 0) << "areas of class 155 only";
  // The units are read from the project file behind the object, not from the object itself. A 0
  // also stands for units that could not be read.
  EXPECT_EQ(module.IsUnitMetric(), 0) << "the sample project is inch-pound";
}

TEST_F(NavigationTest, UnitOperationsAndFlowsheetsOfAComponent) {
  CplProjectObject pump(kSampleComponent, 1705, *project_, 0);
  CStrList found;
  found.Append("stale");
  EXPECT_EQ(pump.GetUnitOps(found), 0) << "no mapping object yet";
  EXPECT_EQ(pump.GetFlowsheetArea(found), 0);
  EXPECT_EQ(found.GetLength(), 0u) << "emptied all the same";

  // Each slot is a unit operation and its text lists the mapped components, one per line. The pump
  // stands in B1 and B2, so both must be found, B1 although it names a second component too.
  Put("projmap", "Mapped Names (Source-PELORIN)",
      {{"B1", "DCP CENTRIF   P-101\nVT  STORAGE   T-1"}, {"B2", "DCP CENTRIF   P-101"}, {"B3", "OTHER"}});
  Put("proc", "B2", {{"__CLASS_ID__", "405"}});
  CplSimCase sim_case(0, "proc", "P1", "BaseCase", 0, PL_SIMULATOR_B);
  ASSERT_EQ(sim_case.IsValid(), 1);
  CplSimCaseObject b1("B1", 405, sim_case, 0);
  CplSimCaseObject b2("B2", 405, sim_case, 0);
  ASSERT_EQ(b1.IsValid(), 1);
  ASSERT_EQ(b2.IsValid(), 1);
  ASSERT_EQ(b1.SetRelative(1000000, "FS1", 205, "proc", 0), 1);
  ASSERT_EQ(b2.SetRelative(1000000, "FS1", 205, "proc", 0), 1);

  ASSERT_EQ(pump.GetUnitOps(found), 1);
  EXPECT_EQ(found.Texts(), (std::vector<std::string>{"B1", "B2"}));
  ASSERT_EQ(pump.GetFlowsheetArea(found), 1);
  EXPECT_EQ(found.Texts(), (std::vector<std::string>{"FS1", "FS1"})) << "once per unit operation";

  // Once the mapping object exists, a component nobody maps answers 1 with an empty list, unlike
  // the 0 before it existed. The flowsheet call still answers 0, having no unit operation to start
  // from.
  CplProjectObject unmapped("DCP CENTRIF   P-402", 1705, *project_, 1);
  EXPECT_EQ(unmapped.GetUnitOps(found), 1);
  EXPECT_EQ(found.GetLength(), 0u);
  EXPECT_EQ(unmapped.GetFlowsheetArea(found), 0);
  CplProjectObject area("Area 1", 155, *project_, 0);
  EXPECT_EQ(area.GetUnitOps(found), 0) << "components only";

  CplString flowsheet;
  EXPECT_EQ(b1.GetParentFlowsheet(flowsheet), 1);
  Put("proc", "FS1", {{"__CLASS_ID__", "205"}});
  CplSimCaseObject fs("FS1", 205, sim_case, 0);
  ASSERT_EQ(fs.IsValid(), 1);
  EXPECT_EQ(fs.GetParentFlowsheet(flowsheet), 0) << "a flowsheet is no unit operation";
}

}  // namespace
}  // namespace pl::objecttree::testing
