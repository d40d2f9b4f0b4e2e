// The installation's data of the version upgrade held to its rules: the
// update information, the template design criteria and the simulators'
// default units and map files.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/base/odb.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/services/version_info.h"
#include "project/core/object_file_slots.h"
#include "project/core/update_info.h"
#include "project/testing/home_test.h"

namespace {

class UpgradeDataTest : public pl::project::testing::InstalledHomeTest {
 protected:
  // A failed listing is recorded but does not stop the test, as gtest's ASSERT macros need a
  // function returning void. The caller goes on with whatever names were read.
  static std::vector<std::string> Objects(const std::string& file) {
    CplODB odb(0, file.c_str());
    CStrList objects;
    EXPECT_EQ(odb.GetObjects(objects), 1) << file;
    return objects.Texts();
  }
  // The answer of the load is not checked here; callers that need slots test the returned list for
  // being empty.
  static std::vector<std::string> Slots(const std::string& file, const std::string& object) {
    CplODB odb(0, file.c_str());
    CStrList names;
    CStrList values;
    odb.LoadAllSlots(object.c_str(), names, values);
    return names.Texts();
  }
  static bool IsBlank(const std::string& text) { return CplString(text.c_str()).IsBlank() != 0; }
};

// Walks each object of the update file and each slot in it, loading the rename rules filed there.
// Slot names and old names are gathered on the way, because the checks after the loop are about
// the file as a whole.
TEST_F(UpgradeDataTest, UpdateInformationNamesBuildsAndHoldsWholeRenameRules) {
  const std::string file = pl::core::UpdateInfoPath();
  ASSERT_FALSE(file.empty());
  CplODB update_info(0, file.c_str());
  ASSERT_EQ(update_info.IsValid(), 1) << file;
  std::set<std::string> rule_slots;
  std::set<std::string> tray_rules;
  for (const std::string& object : Objects(file)) {
    // Must end the test here: the digit loop would pass over an empty name and std::stoi would
    // then throw.
    ASSERT_FALSE(object.empty());
    for (const char c : object) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << object;
    // Rules may be filed under the program's own build but not under a later one: for build N,
    // object N passes and N + 1 fails.
    EXPECT_LE(std::stoi(object), kProgramBuildNumber) << object;
    for (const std::string& slot : Slots(file, object)) {
      CplString trimmed(slot.c_str());
      trimmed.Trim();
      EXPECT_EQ(trimmed.str(), slot) << "a rule slot is named by a trimmed key";
      rule_slots.insert(slot);
      const std::vector<pl::core::RenameRule> rules = pl::core::LoadRenameRules(update_info, object.c_str(),
                                                                                slot.c_str());
      EXPECT_FALSE(rules.empty()) << object << " " << slot;
      for (const pl::core::RenameRule& rule : rules) {
        EXPECT_FALSE(IsBlank(rule.new_name)) << object << " " << slot << " " << rule.old_name;
        EXPECT_NE(rule.old_name, rule.new_name) << object << " " << slot;
        // Moved with its units by the upgrade's own step, after the renames.
        EXPECT_NE(rule.old_name, "CpLiquidVolumeGallonsBarrels") << object << " " << slot;
        if (slot == "DDDTTRAYED") tray_rules.insert(rule.old_name);
      }
    }
  }
  EXPECT_TRUE(rule_slots.count(pl::core::kEmlLibraryRules));
  EXPECT_TRUE(rule_slots.count(pl::core::kUclLibraryRules));
  // Set equality fails on a missing name as well as on an extra one. A name found under several
  // builds counts once.
  EXPECT_EQ(tray_rules, (std::set<std::string>{"CpNumberTraysPackedHeightTopSection",
                                               "CpNumberTraysPackedHeightBottomSect"}));
  // Each slot name was held equal to its trimmed copy above, so a blank found here lies between
  // other characters.
  bool inner_blank = false;
  for (const std::string& slot : rule_slots) inner_blank = inner_blank || slot.find(' ') != std::string::npos;
  EXPECT_TRUE(inner_blank) << "a model key with blanks inside";
}

TEST_F(UpgradeDataTest, TemplateDesignCriteriaAreInTheCurrentLayoutInBothUnitSystems) {
  const std::filesystem::path templates = InstallDir("TemplateProjectsDir");
  std::vector<std::vector<std::string>> layouts;
  for (const char* units : {"US_IP", "US_Metric"}) {
    const std::string design = (templates / units / "BaseCase" / "DESIGN").string();
    const std::vector<std::string> objects = Objects(design);
    const std::set<std::string> present(objects.begin(), objects.end());
    for (const char* object : {"Global", "Compressors", "Design Criteria File Information"}) {
      EXPECT_TRUE(present.count(object)) << units << " " << object;
    }
    // A template that still has this object fails even when the three objects above are present.
    EXPECT_FALSE(present.count("Design Criteria")) << units;
    layouts.push_back(objects);
  }
  // Vectors are compared, so the two systems must list the same objects in the same order. Both
  // elements exist, because the loop adds one per system without leaving early.
  EXPECT_EQ(layouts[0], layouts[1]);
}

// The simulators are found by walking the map directory, not from a list, so another directory
// with a DEFAULT.aee is tested without a change here.
TEST_F(UpgradeDataTest, EverySimulatorWithDefaultsHasUnitsInBothSystemsAndBothTowerMappings) {
  const std::filesystem::path units = InstallDir("UnitsRefDir");
  const std::filesystem::path maps = InstallDir("MapRefDir");
  int simulators = 0;
  for (const auto& entry : std::filesystem::directory_iterator(maps)) {
    if (!std::filesystem::exists(entry.path() / "DEFAULT.aee")) continue;
    ++simulators;
    const std::string simulator = entry.path().filename().string();
    // The object file is opened by its path without the ".aee" that the existence test above
    // needs.
    const std::vector<std::string> objects = Objects((entry.path() / "DEFAULT").string());
    const std::set<std::string> present(objects.begin(), objects.end());
    EXPECT_TRUE(present.count("Mapping TOWER Packing Type")) << simulator;
    EXPECT_TRUE(present.count("Mapping TOWER Tray Type")) << simulator;
    for (const char* system : {"ip", "met"}) {
      const std::string file = (units / simulator / system / "DEFAULT").string();
      // The units file needs this object with at least one slot, once under "ip" and once under
      // "met".
      EXPECT_FALSE(Slots(file, "definitions object name").empty()) << simulator << " " << system;
    }
  }
  // Without this, a map directory holding no DEFAULT.aee would pass with nothing checked.
  EXPECT_GT(simulators, 0);
}

}  // namespace
