// A project object's slots written with unit conversion, its scenario's cost
// results, and its slots merged into a caller's lists.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/lists/list2.h"
#include "platform/services/cpl_result.h"
#include "platform/services/results_file_testing.h"
#include "project/core/units_startup.h"
#include "project/objecttree/objecttree_test_support.h"

// Gives the tests a typed way into updateListValues, which itself takes untyped pointers.
class ProjectObjectResultsTestAccess {
 public:
  static int UpdateListValues(CplProjectObject& object, CStrList& names, CStrList& values) {
    return object.updateListValues(&names, &values);
  }
};

namespace pl::objecttree::testing {
namespace {

using pl::services::kResultTextSize;
using pl::services::testing::WriteResultsFile;

// Adds a reader that turns a number slot into text, so that value and units are compared together.
class ProjectObjectResultsTest : public ObjectTreeTest {
 protected:
  // A number slot as "number units", or "<none>".
  static std::string NumberOf(CplProjectObject& object, const char* slot) {
    double number = 0;
    char units[256] = {};
    if (object.GetValue(slot, number, units) == 0) return "<none>";
    char number_text[400] = {};
    // Four decimals are fixed here, so the expected texts must be written that way, as in "3.0480
    // M".
    std::snprintf(number_text, sizeof number_text, "%.4f", number);
    return std::string(number_text) + ' ' + units;
  }
};

// Each case writes one number and then reads the slot back, so a refused write is also shown to
// have left the old value in place.
TEST_F(ProjectObjectResultsTest, NumbersAreWrittenInTheUnitsTheComponentKeeps) {
  ASSERT_EQ(init_units_library(0), 1);
  // The destructor ends the units library on each way out, including a failed ASSERT, which
  // returns from the test at once.
  struct UnitsLibrary {
    ~UnitsLibrary() { term_units_library(); }
  } units_library;
  ASSERT_EQ(project_->LoadUnits(1), 1);
  CplProjectObject pump(kSampleComponent, 1705, *project_, 0);
  CplProjectObject area("Area 1", 155, *project_, 0);
  // Both heights start in metres, so the later writes in feet show that the pump converts and the
  // area does not.
  ASSERT_EQ(pump.SetValue("CpHeight", 2.0, "M", 0), 1);
  ASSERT_EQ(area.SetValue("ArHeight", 2.0, "M", 0), 1);

  struct Case {
    CplProjectObject* object;
    const char* slot;
    double number;
    const char* units;  // null: none given
    int answer;
    const char* stored;
  };
  // The rows depend on their order, because later CpHeight rows expect what the first one stored.
  // 10 ft times 0.3048 is 3.0480 m, and 600 gallons per hour divided by 60 is 10 per minute.
  const Case cases[] = {
      {&pump, "CpHeight", 10.0, "FT", 1, "3.0480 M"},
      {&pump, "CpLiquidFlowRate", 600.0, "GPH", 1, "10.0000 GPM"},  // the template's units
      {&pump, "CpWeight", 5.0, "KG", 1, "5.0000 KG"},                // no units in the template
      {&pump, "CpHeight", 5.0, "KG", 0, "3.0480 M"},                 // not a length: not written
      {&area, "ArHeight", 10.0, "FT", 1, "10.0000 FT"},              // an area writes as given
      {&pump, "CpHeight", 1.0, nullptr, 0, "3.0480 M"},
      {&pump, "CpHeight", 1.0, "\nFT", 0, "3.0480 M"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.object->SetValueWithConversion(c.slot, c.number, c.units), c.answer) << c.slot << " " << c.units;
    EXPECT_EQ(NumberOf(*c.object, c.slot), c.stored) << c.slot;
  }
  // A text has nothing to convert and must arrive unchanged through the same method.
  CplSlot text("left as it is", PL_SLOT_TYPE_TEXT);
  EXPECT_EQ(pump.SetValueWithConversion("CpRemark", text), 1);
  char remark[256] = {};
  EXPECT_EQ(pump.GetValue("CpRemark", remark), 1);
  EXPECT_STREQ(remark, "left as it is");
  EXPECT_EQ(pump.SetValueWithConversion(nullptr, text), 0);
  // A line break at the start of a slot name is refused, as it is in the units above.
  EXPECT_EQ(pump.SetValueWithConversion("\nCpRemark", text), 0);
  // The project's units are unloaded here, before the guard's destructor ends the library.
  project_->UnloadUnits();
}

// Takes one results object through loading, queries, replacement and closing.
TEST_F(ProjectObjectResultsTest, ResultsFileAnswersTheComponentsQueries) {
  // Two pumps share the slot name DIRECT COSTS with different values, so a lookup that ignored the
  // component's name would show up as 9100.
  ASSERT_TRUE(WriteResultsFile(scenario_.string(),
                               {{kSampleComponent, "DIRECT COSTS", "12500", "USD", "Total direct cost"},
                                {kSampleComponent, "Equipment Cost", "8000", "USD", ""},
                                {"DCP CENTRIF   P-102", "DIRECT COSTS", "9100", "USD", ""}})
                  .ok());
  CplProjectObject pump(kSampleComponent, 1705, *project_, 0);
  CplResult* loaded = nullptr;
  ASSERT_EQ(pump.LoadResults(&loaded), 1);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(pump.GetResult(), loaded);

  char value[kResultTextSize] = {};
  char units[kResultTextSize] = {};
  char description[kResultTextSize] = {};
  EXPECT_EQ(pump.GetResultValue(*loaded, "DIRECT COSTS", value, units, description), 1);
  EXPECT_STREQ(value, "12500") << "its own value, not P-102's";
  EXPECT_STREQ(units, "USD");
  EXPECT_STREQ(description, "Total direct cost");
  EXPECT_EQ(pump.GetResultValue(*loaded, "", value, units, description), 0);
  std::vector<std::string> slots;
  EXPECT_EQ(pump.GetResultSlots(*loaded, slots), 1);
  EXPECT_EQ(slots, (std::vector<std::string>{"DIRECT COSTS", "Equipment Cost"}));

  CplProjectObject area("Area 1", 155, *project_, 0);
  EXPECT_EQ(area.GetResultSlots(*loaded, slots), 0) << "the area has no results of its own";
  // A default-constructed result is not valid, and both queries must answer 0 for it.
  CplResult none;
  EXPECT_EQ(pump.GetResultValue(none, "DIRECT COSTS", value, units, description), 0);
  EXPECT_EQ(pump.GetResultSlots(none, slots), 0);

  CplResult* opened = nullptr;
  ASSERT_EQ(pump.OpenResults(&opened), 1);
  EXPECT_EQ(pump.GetResult(), opened);
  delete loaded;  // replaced, so the caller's to delete
  EXPECT_EQ(pump.GetResultValue(*opened, "Equipment Cost", value, units, description), 1);
  EXPECT_STREQ(value, "8000");
  // Closing deletes `opened`, so unlike `loaded` it gets no delete of its own in this test.
  EXPECT_EQ(pump.CloseResults(), 1);
  EXPECT_EQ(pump.GetResult(), nullptr);
  EXPECT_EQ(pump.CloseResults(), 0);
}

// The object only forgets the results it held when it loads or opens again,
// is handed others without the delete flag, or goes: the caller it handed
// them to reads them on and deletes each once.
TEST_F(ProjectObjectResultsTest, ResultsHandedOutStayTheCallersWhenForgotten) {
  ASSERT_TRUE(WriteResultsFile(scenario_.string(), {{kSampleComponent, "DIRECT COSTS", "12500", "USD", ""}}).ok());
  CplResult* loaded = nullptr;
  CplResult* opened = nullptr;
  CplResult* outlived = nullptr;
  {
    CplProjectObject pump(kSampleComponent, 1705, *project_, 0);
    ASSERT_EQ(pump.LoadResults(&loaded), 1);
    ASSERT_EQ(pump.OpenResults(&opened), 1);
    EXPECT_EQ(pump.GetResult(), opened);
    pump.SetResult(nullptr, 0);
    EXPECT_EQ(pump.GetResult(), nullptr);
    ASSERT_EQ(pump.LoadResults(&outlived), 1);
    EXPECT_EQ(pump.GetResult(), outlived);
  }
  // A new object does the reading, since the one that handed the results out is gone by now.
  CplProjectObject pump(kSampleComponent, 1705, *project_, 0);
  for (CplResult* each : {loaded, opened, outlived}) {
    char value[kResultTextSize] = {};
    char units[kResultTextSize] = {};
    char description[kResultTextSize] = {};
    EXPECT_EQ(pump.GetResultValue(*each, "DIRECT COSTS", value, units, description), 1);
    EXPECT_STREQ(value, "12500");
    delete each;
  }
}

// Goes from no file to an empty one, to show where opening and loading part.
TEST_F(ProjectObjectResultsTest, AScenarioWithoutResultsLoadsNone) {
  CplProjectObject pump(kSampleComponent, 1705, *project_, 0);
  CplResult* result = nullptr;
  EXPECT_EQ(pump.OpenResults(&result), 0) << "no results file";
  EXPECT_EQ(pump.LoadResults(&result), 0);
  // The failed calls must not have written to the caller's pointer.
  EXPECT_EQ(result, nullptr);

  ASSERT_TRUE(WriteResultsFile(scenario_.string(), {}).ok());
  EXPECT_EQ(pump.LoadResults(&result), 0) << "the empty file of a scenario not yet evaluated";
  EXPECT_EQ(pump.GetResult(), nullptr);
  // The same empty file that would not load can be opened, and the object then holds it.
  EXPECT_EQ(pump.OpenResults(&result), 1);
  EXPECT_EQ(pump.GetResult(), result);
  EXPECT_EQ(pump.CloseResults(), 1);

  // A component that does not exist is not valid, so it fails although the results file is now
  // there.
  CplProjectObject missing("DCP CENTRIF   P-999", 1705, *project_, 0);
  EXPECT_EQ(missing.OpenResults(&result), 0);
  EXPECT_EQ(missing.CloseResults(), 0);
}

// One slot is set to a different value beforehand and one is unknown to the component, which shows
// replacing and keeping in one merge.
TEST_F(ProjectObjectResultsTest, ListValuesTakeTheComponentsSlots) {
  CplProjectObject pump(kSampleComponent, 1705, *project_, 0);
  CStrList names;
  CStrList values;
  list2_add_slot_value(&names, &values, "CpQuantity", "9");
  list2_add_slot_value(&names, &values, "Caller's own", "kept");
  ASSERT_EQ(ProjectObjectResultsTestAccess::UpdateListValues(pump, names, values), 1);
  EXPECT_STREQ(list2_get_slot_value(&names, &values, "CpQuantity"), "1");
  EXPECT_STREQ(list2_get_slot_value(&names, &values, "Caller's own"), "kept");
  EXPECT_STREQ(list2_get_slot_value(&names, &values, "CpItemDescription"), "Feed pump");

  CplProjectObject area("Area 1", 155, *project_, 0);
  EXPECT_EQ(ProjectObjectResultsTestAccess::UpdateListValues(area, names, values), 0) << "not a component";
}

}  // namespace
}  // namespace pl::objecttree::testing
