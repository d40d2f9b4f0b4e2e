// Drawing points and references of project objects on the demo scenario.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "project/objecttree/project_object.h"
#include "project/testing/demo_scenario.h"

namespace pl::objecttree::testing {
namespace {

using pl::project::testing::kDemoPump;

class DrawingTest : public pl::project::testing::DemoScenarioTest {
 protected:
  // Creates a new component under "Area 1". The area object is local, so it is already gone when
  // the test receives the component.
  std::unique_ptr<CplProjectObject> NewComponent(const char* name, const char* model) {
    CplProjectObject area("Area 1", 155, *project_, 0);
    return std::make_unique<CplProjectObject>(name, 1705, model, area, 1);
  }
};

TEST_F(DrawingTest, PointsOfEachKindRoundTripAndAMissingOneLeavesTheInputs) {
  CplProjectObject pump(kDemoPump, 1705, *project_, 0);
  int x = 7;
  int y = 8;
  int z = 9;
  EXPECT_EQ(pump.GetDwgInsertionPoint(PL_DWG_PID, &x, &y, &z), 0);
  // One comparison covers all three values: 7 * 100 + 8 * 10 + 9 = 789 holds here because the
  // failed read wrote none of them.
  EXPECT_EQ(x * 100 + y * 10 + z, 789) << "untouched";

  ASSERT_EQ(pump.SetDwgInsertionPoint(PL_DWG_PFD, 10, -20, 30), 1);
  ASSERT_EQ(pump.SetDwgClearance(PL_DWG_PLOT_PLAN, 1, 2, 3), 1);
  ASSERT_EQ(pump.SetDwgExtent(PL_DWG_BLOCK, 4, 5, 6), 1);
  // The point was stored for PL_DWG_PFD, so asking for PL_DWG_PID must still fail: each kind has a
  // slot of its own.
  EXPECT_EQ(pump.GetDwgInsertionPoint(PL_DWG_PID, &x, &y, &z), 0) << "another kind";
  ASSERT_EQ(pump.GetDwgInsertionPoint(PL_DWG_PFD, &x, &y, &z), 1);
  EXPECT_EQ(std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z), "10 -20 30");
  ASSERT_EQ(pump.GetDwgClearance(PL_DWG_PLOT_PLAN, x, y), 1);
  // The stored clearance is 1, 2, 3 and this overload drops z, which leaves 1 * 10 + 2 = 12.
  EXPECT_EQ(x * 10 + y, 12);
  ASSERT_EQ(pump.GetDwgExtent(PL_DWG_BLOCK, &x, &y, nullptr), 1);
  EXPECT_EQ(x * 10 + y, 45);
  char text[256] = {};
  // Reads the slot directly to pin the stored form: the kind and the word make up the slot name,
  // and the coordinates are joined by commas without spaces.
  ASSERT_EQ(pump.GetValue("__pl_PFD_Insertion Point", text), 1);
  EXPECT_STREQ(text, "10,-20,30");
  ASSERT_EQ(pump.SetValue("__pl_PID_Extent", "not a point", 0), 1);
  // The slot exists here, but its text does not parse as a point, so the getter reports 0 as it
  // does for an absent slot.
  EXPECT_EQ(pump.GetDwgExtent(PL_DWG_PID, x, y), 0);
}

TEST_F(DrawingTest, ReferenceKeysOfModelsAndPlateFinExchangers) {
  struct Case {
    const char* name;
    const char* model;
    const char* classification;
    const char* type;
    const char* reference;  // null: none
  };
  // The first row matches in mixed case, which shows that both slot comparisons ignore case. The
  // third lacks the classification, so the type alone does not select the plate fin key.
  const Case cases[] = {
      {"E-1", "C", "he", "Plate Fin", "RCPLATEFIN:PLATE FIN"},
      {"E-2", "C", "HE", "FLOAT HEAD", nullptr},  // looked up as "C"
      {"E-3", "C", nullptr, "PLATE FIN", nullptr},
      {"D-2", "DHT HORIZ DRUM", nullptr, nullptr, "RCDRUM:DRUM"},
  };
  for (const Case& c : cases) {
    const auto item = NewComponent(c.name, c.model);
    if (c.classification != nullptr) item->SetValue("cpItemClassification", c.classification, 0);
    if (c.type != nullptr) item->SetValue("cpItemType", c.type, 0);
    char name[260] = "unchanged";
    EXPECT_EQ(item->GetRefObject(PL_DWG_PFD, name, sizeof name), c.reference != nullptr ? 1 : 0) << c.name;
    if (c.reference != nullptr) {
      EXPECT_STREQ(name, c.reference) << c.name;
    }
  }
  CplProjectObject pump(kDemoPump, 1705, *project_, 0);
  char name[260] = {};
  ASSERT_EQ(pump.GetRefObject(PL_DWG_PID, name, sizeof name), 1);
  EXPECT_STREQ(name, "RCPUMP:PUMP PID");
  // One byte has room for the terminator only. The call still returns 1, so success does not mean
  // that the whole name fitted.
  char one[1] = {'x'};
  EXPECT_EQ(pump.GetRefObject(PL_DWG_PFD, one, 1), 1);
  EXPECT_STREQ(one, "");
  // Five bytes take the first four characters of "RCPUMP:PUMP" and the terminator.
  char cut[5] = {};
  EXPECT_EQ(pump.GetRefObject(PL_DWG_PFD, cut, sizeof cut), 1);
  EXPECT_STREQ(cut, "RCPU");
  EXPECT_EQ(pump.GetRefObject(PL_DWG_PFD, name, 0), 0);
  EXPECT_EQ(pump.GetRefObject(PL_DWG_PFD, nullptr, 10), 0);
}

TEST_F(DrawingTest, AStaleReferenceIsBroughtUpToDateWhenReadWithAName) {
  CplProjectObject pump(kDemoPump, 1705, *project_, 0);
  ASSERT_EQ(pump.SetDwgReferenceObject(PL_DWG_PFD, "RCPUMP:OLD PUMP", PL_REF_COMPONENT_GROUP), 1);
  PL_REF_CLASS_TYPE ref_class = PL_REF_LINE;
  // A null name still yields the class but skips the comparison with the model's current
  // reference.
  EXPECT_EQ(pump.GetDwgReferenceObject(PL_DWG_PFD, ref_class, nullptr), 1);
  char stored[256] = {};
  // The qualified call bypasses the override and shows what is really stored; an unqualified call
  // with a buffer would itself update the reference.
  ASSERT_EQ(pump.CplItemObject::GetDwgReferenceObject(PL_DWG_PFD, ref_class, stored), 1);
  EXPECT_STREQ(stored, "RCPUMP:OLD PUMP") << "no name asked, nothing repaired";

  char reference[256] = {};
  ASSERT_EQ(pump.GetDwgReferenceObject(PL_DWG_PFD, ref_class, reference), 1);
  EXPECT_STREQ(reference, "RCPUMP:PUMP");
  EXPECT_EQ(ref_class, PL_REF_COMPONENT_GROUP);
  ASSERT_EQ(pump.CplItemObject::GetDwgReferenceObject(PL_DWG_PFD, ref_class, stored), 1);
  EXPECT_STREQ(stored, "RCPUMP:PUMP");
  EXPECT_EQ(ref_class, PL_REF_COMPONENT_GROUP) << "kept its class";

  const auto tank = NewComponent("T-9", "VT  STORAGE");
  ASSERT_EQ(tank->SetDwgReferenceObject(PL_DWG_PFD, "MINE:TANK", PL_REF_PRIMITIVE_SHAPE), 1);
  ASSERT_EQ(tank->GetDwgReferenceObject(PL_DWG_PFD, ref_class, reference), 1);
  EXPECT_STREQ(reference, "MINE:TANK") << "a model without reference keeps what is stored";
  // Only the PFD reference was set for the tank, so the PID request ends at the base class read.
  EXPECT_EQ(tank->GetDwgReferenceObject(PL_DWG_PID, ref_class, reference), 0);
}

}  // namespace
}  // namespace pl::objecttree::testing
