// Areas from the flowsheets of a simulation, and the main area of a new
// project by product.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/settings/registry.h"
#include "project/core/class_ids.h"
#include "project/core/object_file_slots.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/costed_project_test.h"
#include "project/objecttree/project_object.h"

namespace pl::costengine {
namespace {

using testing::kProduct;
using testing::kProject;
using testing::kScenario;

// Each test writes the object files an import reads, runs the import, and then looks at the areas
// through the project accessor. The helpers save and close a file before returning, so the code
// under test can open it by itself. Areas are identified by display name, because their object
// names are made by the project.
class SimulationAreasTest : public testing::CostedProjectTest {
 protected:
  // The case file "proc" with the flowsheets (and the objects outside one).
  void WriteCase(const std::vector<const char*>& flowsheets, bool other_objects) {
    // The file is created only if it cannot be opened, so a second call adds to the case already
    // there.
    if (!core::OpenFileForWriting("proc").ok()) {
      ASSERT_TRUE(core::CreateObjectFile("proc").ok());
    }
    ASSERT_TRUE(core::EnsureObject("proc", "_parent_object_").ok());
    // A flowsheet is a slot of the list object; its name is the slot name and the text stays
    // empty.
    for (const char* flowsheet : flowsheets) ASSERT_TRUE(core::PutText("proc", "_parent_object_", flowsheet, "").ok());
    if (other_objects) {
      // The object is left without slots, as its presence alone asks for the miscellaneous area.
      ASSERT_TRUE(core::EnsureObject("proc", "_other_object_").ok());
    }
    ASSERT_TRUE(core::SaveAndCloseFile("proc").ok());
  }
  void PutProj(const char* object, const char* slot, const char* value) {
    ASSERT_TRUE(core::OpenFileForWriting("proj").ok());
    ASSERT_TRUE(core::EnsureObject("proj", object).ok());
    ASSERT_TRUE(core::PutText("proj", object, slot, value).ok());
    ASSERT_TRUE(core::SaveAndCloseFile("proj").ok());
  }
  // The simulation path matters only for a case with an empty flowsheet list, which these tests do
  // not build.
  int SaveCost(PL_SIMULATOR_TYPE type = PL_SIMULATOR_B) {
    char file[] = "proj";
    return CplAppTasks::zyr_save_cost_Api(1, kProject, kScenario, file, "C:\\sims\\plant.bkp", type);
  }
  // Keeps the order of the project's own list, so the tests can also check the order in which
  // areas were added.
  std::vector<std::string> Areas() {
    CStrList names;
    project_->GetAreas(names, 0);
    std::vector<std::string> areas;
    for (const std::string& name : names.Texts()) {
      CplProjectObject area(name.c_str(), classes::kAreaClass, *project_, 0);
      char display[512] = {};
      area.GetDisplayName(display);
      areas.emplace_back(display);
    }
    return areas;
  }
  // A slot of the area that shows `area` as its display name.
  std::string AreaSlot(const char* area, const char* slot) {
    CStrList names;
    project_->GetAreas(names, 0);
    for (const std::string& name : names.Texts()) {
      CplProjectObject object(name.c_str(), classes::kAreaClass, *project_, 0);
      char display[512] = {};
      if (object.GetDisplayName(display) == 0 || std::string(display) != area) continue;
      char text[512] = {};
      return object.GetValue(slot, text) != 0 ? text : "<none>";
    }
    return "<no area>";
  }
};

TEST_F(SimulationAreasTest, EachFlowsheetBecomesAnAreaOnce) {
  // Written as B, A and expected as A, B, which shows that the import sorts the flowsheets. "Area
  // 1" is in the project before the import.
  WriteCase({"B", "A"}, false);
  EXPECT_EQ(SaveCost(), 1);
  EXPECT_EQ(Areas(), (std::vector<std::string>{"Area 1", "A", "B"}));
  for (const char* area : {"A", "B"}) {
    EXPECT_EQ(AreaSlot(area, "ArAreaType"), "GRADE");
    EXPECT_EQ(AreaSlot(area, "ArAreaLength"), "50") << "an inch-pound project";
    EXPECT_EQ(AreaSlot(area, "ArAreaWidth"), "50");
    EXPECT_EQ(AreaSlot(area, "ArAreaSubAreaTitle"), area);
    EXPECT_EQ(AreaSlot(area, "CsContractorSetNumber"), "1");
    // The import writes no height, so the check only rules out that the 50 of the other sizes got
    // there.
    EXPECT_NE(AreaSlot(area, "ArAreaHeight"), "50") << "no height";
  }
  // The second run finds A and B by name and returns them instead of creating them again.
  EXPECT_EQ(SaveCost(), 1);
  EXPECT_EQ(Areas().size(), 3u) << "a repeated import adds no area";
}

TEST_F(SimulationAreasTest, DisplayNamesOtherObjectsAndMetricSizes) {
  PutProj("Project File Information", "units of measure", "METRIC");
  // The trailing space belongs to the key; without it the import would name the area A.
  PutProj("Area display names", "__AREA__A ", "Reaction");
  WriteCase({"A", "B"}, true);
  EXPECT_EQ(SaveCost(), 1);
  // The order follows the flowsheet names and not the display names: A, shown as Reaction, still
  // comes before B, and the miscellaneous area is added last.
  EXPECT_EQ(Areas(), (std::vector<std::string>{"Area 1", "Reaction", "B", "Miscellaneous Flowsheet Area"}));
  EXPECT_EQ(AreaSlot("Reaction", "ArAreaLength"), "15");
  EXPECT_EQ(AreaSlot("Miscellaneous Flowsheet Area", "ArAreaWidth"), "15");
}

TEST_F(SimulationAreasTest, NoSimulatorOrNoFlowsheetList) {
  WriteCase({"A"}, false);
  // The case does hold a flowsheet here, so the unchanged areas prove that the import stopped
  // before using it.
  EXPECT_EQ(SaveCost(PL_SIMULATOR_NONE), 1);
  EXPECT_EQ(Areas(), std::vector<std::string>{"Area 1"}) << "no simulator: no area";

  ASSERT_TRUE(core::OpenFileForWriting("proc").ok());
  // Removing the whole object makes the list unreadable, which gives 0. An object left without
  // slots would be an empty list and a success.
  ASSERT_TRUE(core::DeleteObject("proc", "_parent_object_").ok());
  ASSERT_TRUE(core::SaveAndCloseFile("proc").ok());
  EXPECT_EQ(SaveCost(), 0);
  EXPECT_EQ(Areas(), std::vector<std::string>{"Area 1"});
}

TEST_F(SimulationAreasTest, OneAreaComesBackByItsObjectName) {
  char name[] = "Utilities";
  char unused[] = "PROJ";
  char type[] = "GRADE";
  char length[] = "20";
  char width[] = "";
  char height[] = "3";
  char file[] = "proj";
  // Sized like the area name buffer of cco_add_area, which copies up to that many characters into
  // it.
  char first[128] = {};
  ASSERT_EQ(
      CplAppTasks::cco_add_area(1, kProject, kScenario, file, name, unused, type, length, width, height, 1, first, 0),
      1);
  EXPECT_EQ(AreaSlot("Utilities", "ArAreaLength"), "20");
  EXPECT_EQ(AreaSlot("Utilities", "ArAreaHeight"), "3");
  ASSERT_TRUE(core::OpenFileForReading("proj").ok());
  // The last number but two of the call was a project view of 1, hence PROJVIEW, stored under the
  // object name that came back in first.
  EXPECT_EQ(core::ReadTextOr("proj", "List of area items", first, "<none>"), "PROJVIEW");
  ASSERT_TRUE(core::CloseFile("proj").ok());
  char again[128] = {};
  // A different length on the second call shows whether an existing area is left alone: 20 must
  // remain, not 99.
  char other_length[] = "99";
  EXPECT_EQ(CplAppTasks::cco_add_area(1, kProject, kScenario, file, name, unused, type, other_length, width, height, 0,
                                      again, 0),
            1);
  EXPECT_STREQ(again, first);
  EXPECT_EQ(AreaSlot("Utilities", "ArAreaLength"), "20") << "an existing area is not changed";
}

// Runs one table of products through AddMainAreaLinks and checks the common slots for each, then
// the slots that tell the product groups apart.
TEST_F(SimulationAreasTest, MainAreaDefaultsFollowTheProduct) {
  struct Case {
    const char* product;
    int metric;
    std::vector<std::pair<const char*, const char*>> slots;  // value "<none>": not set
  };
  // The short set of defaults: the utility slots are there, but neither the control center nor the
  // pile requirement.
  const std::vector<std::pair<const char*, const char*>> plain = {
      {"ArUtilityStations", "-"}, {"ArPrimaryControlCenterReference", "<none>"}, {"ArPileDesignRequirement", "<none>"}};
  const Case cases[] = {
      {"qjx", 0, plain},
      {"Norquill", 1, plain},
      {"norquill", 0, {{"ArPrimaryControlCenterReference", "1"}, {"ArPileDesignRequirement", "PILE"}}},
      {"TRADIX", 0, {{"ArUnitSubstationSubordinateNumber", "0"}, {"ArPileDesignRequirement", "<none>"}}},
      {"Another", 1, {{"ArUtilityLengthParameter", "0"}, {"ArPileDesignRequirement", "PILE"}}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(PlRegInitializeProduct(c.product, 0), 1);
    if (CplProjectObject old("Main Area", classes::kAreaClass, *project_, 0); old.IsValid() != 0) old.Delete();
    int metric = c.metric;
    ASSERT_EQ(CplAppTasks::AddMainAreaLinks(*project_, metric), 1) << c.product;
    EXPECT_EQ(AreaSlot("Main Area", "ArAreaLength"), metric != 0 ? "15" : "50") << c.product;
    EXPECT_EQ(AreaSlot("Main Area", "ArAreaSubAreaTitle"), "Main Area") << c.product;
    EXPECT_EQ(AreaSlot("Main Area", "ArAreaType"), "GRADE") << c.product;
    for (const auto& [slot, value] : c.slots) EXPECT_EQ(AreaSlot("Main Area", slot), value) << c.product << " " << slot;
  }
  // The loop leaves its last product registered, so the usual one is put back for whatever runs
  // next.
  ASSERT_EQ(PlRegInitializeProduct(kProduct, 0), 1);
}

}  // namespace
}  // namespace pl::costengine
