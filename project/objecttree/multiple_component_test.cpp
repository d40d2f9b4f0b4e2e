/*
 * Checks spreadsheet sets against a sample project: which objects a class id selects, what the
 * table reports, and how edited rows find their way back. A set loads its objects when it is
 * constructed, so each test creates or changes project objects before it builds the set that
 * should see them. The expected lists rest on a fixture project with one area and one component of
 * its own.
 */
#include "project/objecttree/multiple_component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/core/cpl_gui_lib.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/objecttree/project_object.h"

namespace {

using pl::objecttree::testing::kSampleArea;
using pl::objecttree::testing::kSampleComponent;

constexpr const char* kVessel = "DHT HORIZ DRUM V-1";

class MultipleComponentTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  // A new set is built on each call, so the result reflects the project as it is at that moment.
  std::vector<std::string> Names(unsigned long class_id) {
    CplMultipleComponent set(0, class_id, *project_);
    CStrList names;
    set.GetContainedObjectNames(names);
    return names.Texts();
  }

  // One row per entry: "MuObjectName" and a remark.
  struct Rows {
    CStrList names;
    CStrList values;
    CStrList facets;
    // The three row lists need equal lengths, hence two empty facets for two slots. `entry` counts
    // from 0, as the save loop does.
    void Add(int entry, const char* object, const char* remark) {
      CStrList row_names;
      CStrList row_values;
      CStrList row_facets;
      row_names.Append("MuObjectName");
      row_values.Append(object);
      row_names.Append("CpRemark");
      row_values.Append(remark);
      row_facets.Append("");
      row_facets.Append("");
      CplGUILib::AddEntryToGUILists(entry, row_names, row_values, row_facets, names, values, facets);
    }
  };
};

TEST_F(MultipleComponentTest, ClassesOutsideTheRangeAreInvalid) {
  // No class at all, then the ids just below and just above the range 25001 to 25042.
  for (const unsigned long class_id : {0ul, 25000ul, 25043ul}) {
    CplMultipleComponent set(0, class_id, *project_);
    EXPECT_EQ(set.IsValid(), 0) << class_id;
    EXPECT_STREQ(set.ObjectName(), "");
    // The count starts at 7 to show that GetData resets it even when the set holds nothing.
    unsigned long count = 7;
    CStrList names;
    CStrList values;
    CStrList facets;
    EXPECT_EQ(set.GetData(count, names, values, facets, nullptr), 1);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(set.SaveData(0, names, values, facets, nullptr), 0);
    EXPECT_EQ(set.Commit(), 0);
    EXPECT_EQ(set.GetObjAt(0), nullptr);
    // The starting text shows that a failed lookup empties the name instead of leaving it.
    CplString name("unchanged");
    EXPECT_EQ(set.GetSpreadsheetName(name), 0);
    EXPECT_STREQ(name, "");
  }

  struct Case {
    unsigned long class_id;
    const char* own_name;
    const char* sheet;
  };
  // `sheet` is the name of the first class in the group, so it differs from the set's own name
  // except for 25042, where both are the same.
  const Case cases[] = {{25005, "Spreadsheet - Area Civil", "Spreadsheet - Area Title"},
                        {25014, "Spreadsheet - Vessels Horizontal", "Spreadsheet - Vessels All"},
                        {25036, "Spreadsheet - Pumps Centrifugal Sanitary/Stock", "Spreadsheet - Pumps All"},
                        {25042, "Spreadsheet - Quoted Items", "Spreadsheet - Quoted Items"}};
  for (const Case& c : cases) {
    CplMultipleComponent set(0, c.class_id, *project_);
    EXPECT_EQ(set.IsValid(), 1);
    EXPECT_STREQ(set.ObjectName(), c.own_name);
    CplString name;
    EXPECT_EQ(set.GetSpreadsheetName(name), 1);
    EXPECT_STREQ(name, c.sheet);
  }
}

TEST_F(MultipleComponentTest, AreaSetsSeparateModulesAndLeaveOutPipelineAreas) {
  CplProjectObject module("Mod", 155, *project_, 1);
  ASSERT_EQ(module.IsValid(), 1);
  ASSERT_EQ(module.SetValue("ArAreaType", "module", 0), 1);
  // An area of class 165, which none of the area sets below may list.
  CplProjectObject pipes("Pipes", 165, *project_, 1);
  const std::string module_name = module.ObjectName();

  // 25012 takes only the module and 25011 only the other area, while 25002 holds both, which gives
  // the size of 2 below.
  EXPECT_EQ(Names(25012), std::vector<std::string>{module_name});
  EXPECT_EQ(Names(25011), std::vector<std::string>{kSampleArea});
  const std::vector<std::string> all = Names(25002);
  EXPECT_EQ(all.size(), 2u);
  for (const std::string& name : all) EXPECT_NE(name, pipes.ObjectName());

  // With titles, an area of report group 91 is left out.
  ASSERT_EQ(module.SetValue("ArReportGroupNumber", "91", 0), 1);
  CplMultipleComponent titled(0, 25001, *project_);
  unsigned long count = 0;
  CStrList names;
  CStrList values;
  CStrList facets;
  CStrList titles;
  EXPECT_EQ(titled.GetData(count, names, values, facets, &titles), 1);
  // Two areas are held and one is hidden, so one title and a count of 1 remain.
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(titles.GetLength(), 1u);
  // Reading runs under another class id for this set; the id has to be back afterwards.
  EXPECT_EQ(titled.ClassId(), 25001u);

  // An area set from one area is valid and holds nothing.
  CplProjectObject area(kSampleArea, 155, *project_, 0);
  CplMultipleComponent from_area(0, 25002, area);
  EXPECT_EQ(from_area.IsValid(), 1);
  // Commit gives 0 because no list was loaded at all. A set that was loaded but found nothing,
  // such as 25022 in the next test, gives 1.
  EXPECT_EQ(from_area.Commit(), 0);
}

TEST_F(MultipleComponentTest, ComponentSetsTakeTheirModelsAndWriteRowsBack) {
  CplProjectObject area(kSampleArea, 155, *project_, 0);
  CplProjectObject vessel(kVessel, 1705, area, 1);
  ASSERT_EQ(vessel.IsValid(), 1);

  // The pump set must not pick up the new vessel, nor the vessel set the sample component.
  EXPECT_EQ(Names(25023), std::vector<std::string>{kSampleComponent});
  EXPECT_EQ(Names(25013), std::vector<std::string>{kVessel});
  // Fired heaters have no model test: an empty set, committed as such.
  EXPECT_EQ(Names(25022), std::vector<std::string>{});
  EXPECT_EQ(CplMultipleComponent(0, 25022, *project_).Commit(), 1);
  CplMultipleComponent vessels_of_area(0, 25014, area);
  CStrList in_area;
  vessels_of_area.GetContainedObjectNames(in_area);
  EXPECT_EQ(in_area.Texts(), std::vector<std::string>{kVessel});

  CplMultipleComponent pumps(0, 25023, *project_);
  unsigned long count = 0;
  CStrList names;
  CStrList values;
  CStrList facets;
  ASSERT_EQ(pumps.GetData(count, names, values, facets, nullptr), 1);
  EXPECT_EQ(count, 1u);
  EXPECT_GE(names.GetIndex("MuObjectName"), 0);

  Rows rows;
  rows.Add(0, kSampleComponent, "edited");
  // The set holds one object, so counts of 2 and 0 are both refused before any row is looked at.
  EXPECT_EQ(pumps.SaveData(2, rows.names, rows.values, rows.facets, nullptr), 0);
  EXPECT_EQ(pumps.SaveData(0, rows.names, rows.values, rows.facets, nullptr), 0);
  ASSERT_EQ(pumps.SaveData(1, rows.names, rows.values, rows.facets, nullptr), 1);
  long position = -1;
  CplProjectObject* pump = pumps.FindObjByObjectName(kSampleComponent, position);
  ASSERT_NE(pump, nullptr);
  EXPECT_EQ(position, 0);
  char text[512] = {};
  ASSERT_EQ(pump->GetValue("CpRemark", text, sizeof text), 1);
  EXPECT_STREQ(text, "edited");
  // The name served to find the object and was then removed with the context data, so it never
  // became a slot of the object.
  EXPECT_EQ(pump->GetValue("MuObjectName", text, sizeof text), 0) << "context rows are not stored";

  Rows nobody;
  nobody.Add(0, "NOBODY", "lost");
  // The count matches, so the call succeeds, but the row names no object and its remark goes
  // nowhere.
  EXPECT_EQ(pumps.SaveData(1, nobody.names, nobody.values, nobody.facets, nullptr), 1);
  ASSERT_EQ(pump->GetValue("CpRemark", text, sizeof text), 1);
  EXPECT_STREQ(text, "edited");
  EXPECT_EQ(pumps.FindObjByObjectName("NOBODY", position), nullptr);
  // The position was 0 after the earlier search, so -1 shows that a failed search resets it.
  EXPECT_EQ(position, -1);
}

}  // namespace
