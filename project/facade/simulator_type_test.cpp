/*
 * Checks how simulator names turn into types and back, and how the simulation support calls act on
 * object files. The name test needs no files. The others share a fixture that makes scenario
 * P1/BaseCase and its directory the current one; they write the object files they need there, call
 * the facade, and then check its answers or read slots back. The sizing test looks at requests
 * recorded in the state of proplib, which outlives a single call, so it resets that state before
 * it starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/fs/files.h"
#include "platform/proplib/proplib.h"
#include "project/core/object_file_slots.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/facade/facade_test_support.h"
#include "project/templates/cpl_template.h"

namespace pl::facade {
namespace {

using testing::FacadeTest;
using testing::Number;
using testing::Text;

// Case is ignored, and several names may share a type. "Velora" alone gives no type although
// "Velora TRELIX" does, so a match on the first word would fail here.
TEST(SimulatorTypeTest, NamesReadAsTypes) {
  const struct {
    const char* name;
    PL_SIMULATOR_TYPE type;
  } cases[] = {{"Flowmar", PL_SIMULATOR_A},          {"VELORAX", PL_SIMULATOR_A},
               {"WinSim", PL_SIMULATOR_WINSIM},      {"chemstations", PL_SIMULATOR_CHEMSTATIONS},
               {"Velora TRELIX", PL_SIMULATOR_B},    {"Brondell's TRELIX", PL_SIMULATOR_B},
               {"SimSci", PL_SIMULATOR_SIMSCI},      {"Sorvane", PL_SIMULATOR_SORVANE},
               {"pacific simulation", PL_SIMULATOR_PACIFIC}, {"No Simulator", PL_SIMULATOR_NONE},
               {"", PL_SIMULATOR_NONE},              {"Velora", PL_SIMULATOR_NONE}};
  for (const auto& c : cases) EXPECT_EQ(CplOVRLib::GetSimulatorType(c.name), c.type) << c.name;
  EXPECT_EQ(CplOVRLib::GetSimulatorType(nullptr), PL_SIMULATOR_NONE);
  // Every stored name reads back as its own type.
  for (int type = 0; type <= 7; ++type) {
    char name[256] = {};
    ASSERT_EQ(CplOVRLib::GetSimSourceType(static_cast<PL_SIMULATOR_TYPE>(type), name), 1);
    EXPECT_EQ(CplOVRLib::GetSimulatorType(name), type) << name;
  }
  // Type 8 is one past the last stored name; the old text shows that a refused call writes
  // nothing.
  char untouched[256] = "old";
  EXPECT_EQ(CplOVRLib::GetSimSourceType(static_cast<PL_SIMULATOR_TYPE>(8), untouched), 0);
  EXPECT_STREQ(untouched, "old");

  // "column units" counts as a tower and "COLUMN2" does not, so a test for the prefix "column"
  // alone would fail.
  EXPECT_EQ(CplOVRLib::IsTower("column units"), 1);
  EXPECT_EQ(CplOVRLib::IsTower("COLUMN2"), 0);
  EXPECT_EQ(CplOVRLib::IsTower(nullptr), 0);
}

class SimulationSupportTest : public FacadeTest {
 protected:
  void SetUp() override {
    FacadeTest::SetUp();
    scenario_ = Scenario("P1", "BaseCase");
    // A fatal failure here keeps the test body from running in the wrong directory, where bare
    // file names would not be found.
    ASSERT_TRUE(pl::fs::SetCurrentDirectory(scenario_.string()).ok());
  }
  std::filesystem::path scenario_;
};

TEST_F(SimulationSupportTest, SourceTypeKeptInTheSizerOptions) {
  const std::string proc = (scenario_ / "proc").string();
  MakeObjectFile(proc, {{"other", {}}});
  ASSERT_EQ(CplOVRLib::AddSizerOptions(proc.c_str(), PL_SIMULATOR_A, "P1"), 1);
  // The options exist by now, so adding them again answers 0 and type A stays; only
  // SaveSimSourceType changes it.
  EXPECT_EQ(CplOVRLib::AddSizerOptions(proc.c_str(), PL_SIMULATOR_B, "P1"), 0);
  EXPECT_EQ(CplOVRLib::LoadSimSourceType(proc.c_str(), nullptr), PL_SIMULATOR_A);
  EXPECT_EQ(CplOVRLib::SaveSimSourceType(proc.c_str(), PL_SIMULATOR_B), 1);
  EXPECT_EQ(CplOVRLib::LoadSimSourceType(proc.c_str(), nullptr), PL_SIMULATOR_B);
  EXPECT_EQ(SlotText(proc, "PELORIN sizer options", "report name"), "P1.srp");
  // Type 9 is outside the range 0 to 7 that has names: saving still answers 1, but type B stays
  // stored.
  EXPECT_EQ(CplOVRLib::SaveSimSourceType(proc.c_str(), static_cast<PL_SIMULATOR_TYPE>(9)), 1);
  EXPECT_EQ(CplOVRLib::LoadSimSourceType(proc.c_str(), nullptr), PL_SIMULATOR_B);
  EXPECT_EQ(CplOVRLib::LoadSimSourceType((scenario_ / "missing").c_str(), nullptr), PL_SIMULATOR_NONE);
}

TEST_F(SimulationSupportTest, SimulationUnitsAgainstTheProjectUnits) {
  EXPECT_EQ(CplOVRLib::CheckSimUnitsSpecs("P1", "BaseCase"), 1);  // no "proc"
  // The unit names KG and M agree in both files while their values differ, so the answer 1 shows
  // that the values do not matter.
  MakeObjectFile(scenario_ / "ZYRUNTUN", {{"definitions object name", {Text("KG", ""), Text("M", "")}}});
  MakeObjectFile(scenario_ / "proc", {{"_units_object_", {Text("KG", "x"), Text("M", "y")}}});
  EXPECT_EQ(CplOVRLib::CheckSimUnitsSpecs("P1", "BaseCase"), 1);
  const std::string proc = (scenario_ / "proc").string();
  ASSERT_TRUE(pl::core::OpenFileForWriting(proc).ok());
  // BTU has no counterpart in "ZYRUNTUN", which turns the answer to 0. The change is saved and the
  // file closed before the check reads it.
  ASSERT_TRUE(pl::core::PutText(proc, "_units_object_", "BTU", "z").ok());
  ASSERT_TRUE(pl::core::SaveAndCloseFile(proc).ok());
  EXPECT_EQ(CplOVRLib::CheckSimUnitsSpecs("P1", "BaseCase"), 0);
  // A null project answers 1, the same as units that agree.
  EXPECT_EQ(CplOVRLib::CheckSimUnitsSpecs(nullptr, "BaseCase"), 1);
}

TEST_F(SimulationSupportTest, NewModelMapKeepsTheUsersMappings) {
  // PUMP was changed by the user and is kept. HEATER differs from the new map only in case, so the
  // new spelling wins. NEW is added, and GONE, which the new map lacks, is dropped.
  MakeObjectFile(scenario_ / "map", {{"Mapped Models (Source-PELORIN)",
                                      {Text("PUMP", "MY PUMP"), Text("HEATER", "e heat"), Text("GONE", "X")}}});
  MakeObjectFile(scenario_ / "newmap", {{"Mapped Models (Source-PELORIN)",
                                         {Text("PUMP", "CENTRIF"), Text("HEATER", "E HEAT"), Text("NEW", "N")}}});
  EXPECT_EQ(CplOVRLib::ProcessCustomMappings(0, "newmap"), 1);
  const auto map = scenario_ / "map";
  EXPECT_EQ(SlotText(map, "Mapped Models (Source-PELORIN)", "PUMP"), "MY PUMP");
  EXPECT_EQ(SlotText(map, "Mapped Models (Source-PELORIN)", "HEATER"), "E HEAT");
  EXPECT_EQ(SlotText(map, "Mapped Models (Source-PELORIN)", "NEW"), "N");
  EXPECT_EQ(SlotText(map, "Mapped Models (Source-PELORIN)", "GONE"), "<no slot>");
}

TEST_F(SimulationSupportTest, TemplatesOfConfigurationObjects) {
  MakeObjectFile(scenario_ / "sheet", {{"spreadsheet info", {Text("International", "YES")}}});
  CplValueObject standard_basis(0, (scenario_ / "sheet").c_str(), "spreadsheet info", 2205);
  // Marked valid by hand, so that the null answer below does not come from an invalid object.
  standard_basis.SetValid(1);
  // No template file is read, so a template by name or object is never valid: none is handed out.
  EXPECT_EQ(CplOVRLib::GetTemplateFile(&standard_basis, 0, (scenario_ / "sheet").c_str()), nullptr);
  EXPECT_EQ(CplOVRLib::GetTemplateFile(nullptr, 0, nullptr), nullptr);
}

TEST_F(SimulationSupportTest, SizingGoesToTheSizingLibrary) {
  pl::proplib::ResetState();
  // A project that does not exist must answer 0 and record no request.
  EXPECT_EQ(CplOVRLib::SizeComponent("work", "NOPROJECT", "BaseCase", 1, "proc", nullptr, 3), 0);
  EXPECT_TRUE(pl::proplib::CurrentState().sizing_requests.empty());
  MakeObjectFile(scenario_ / "proj", {{"__PROJECT_OBJECT", {Number("__CLASS_ID__", 101)}}});
  EXPECT_EQ(CplOVRLib::SizeComponent("work", "P1", "BaseCase", 1, "proc", nullptr, 3), 1);
  const auto requests = pl::proplib::CurrentState().sizing_requests;
  // Fatal, because the lines below index the first request.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].mode, 3);
  EXPECT_EQ(requests[0].file, "work");
  EXPECT_EQ(std::filesystem::path(requests[0].work), scenario_ / "ZYR10000") << "the scenario's, whatever is current";
  EXPECT_EQ(requests[0].task, "size");
  EXPECT_EQ(requests[0].sim_case, nullptr);
}

}  // namespace
}  // namespace pl::facade
