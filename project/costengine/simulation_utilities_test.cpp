// The simulator's utilities as utility stream entries, the limit of 150
// entries and its warning, and the electricity price.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "platform/proplib/proplib.h"
#include "platform/services/error_mode.h"
#include "platform/ui/message_box.h"
#include "project/config/streams_config.h"
#include "project/core/object_file_slots.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/costed_project_test.h"

namespace pl::costengine {
namespace {

using testing::kProject;
using testing::kScenario;

// Loads simulator utilities from "PROC" into the utility streams configuration, class 2005, and
// checks the entries, the warning box and the electricity price in "OP". A test describes its
// utilities as rows, PutUtilities writes them, Load runs the import, and Entries and EntrySlot
// read the result through new configuration objects. The user mode, the message box sink and the
// property library's recorder outlive a test, so the fixture sets them before and puts them back
// after. The "UTILITY" file and its parent object are made ready before any load.
struct Utility {
  const char* name;
  const char* component;
  double price;
  const char* price_unit;
};

class UtilitiesTest : public testing::CostedProjectTest {
 protected:
  void SetUp() override {
    CostedProjectTest::SetUp();
    proplib::ResetState();
    user_mode_ = Quenlo_GetUserMode();
    // The load shows the utilities only when the mode is not 1, so the tests start from 0 whatever
    // was set before.
    Quenlo_SetUserMode(0);
    // The utility streams file of a project (the template project has none).
    if (!core::OpenFileForWriting("UTILITY").ok()) {
      ASSERT_TRUE(core::CreateObjectFile("UTILITY").ok());
    }
    ASSERT_TRUE(core::EnsureObject("UTILITY", CplProjectStreamsConfig::kParentObject).ok());
    ASSERT_TRUE(core::SaveAndCloseFile("UTILITY").ok());
    // The sink holds a pointer to this fixture, so TearDown has to put the previous one back
    // before the fixture is gone.
    previous_sink_ = ui::SetMessageBoxSink([this](const ui::MessageBoxRecord& box) { boxes_.push_back(box); });
  }
  void TearDown() override {
    ui::SetMessageBoxSink(previous_sink_);
    Quenlo_SetUserMode(user_mode_);
    proplib::ResetState();
    CostedProjectTest::TearDown();
  }
  static void PutUtilities(const std::vector<Utility>& utilities) {
    if (!core::OpenFileForWriting("PROC").ok()) {
      ASSERT_TRUE(core::CreateObjectFile("PROC").ok());
    }
    ASSERT_TRUE(core::EnsureObject("PROC", "_utility_slots_").ok());
    // The load copies just the slots named here, in this order, into every entry.
    for (const char* slot : {"UTILITY COMPONENT", "PURCHASE PRICE", "Unit Cost Units", "Unit Cost"}) {
      ASSERT_TRUE(core::PutText("PROC", "_utility_slots_", slot, "").ok());
    }
    ASSERT_TRUE(core::EnsureObject("PROC", "_utility_list_").ok());
    for (const Utility& utility : utilities) {
      // The order of this list is the order of loading, which decides who gets the last free
      // entry.
      ASSERT_TRUE(core::PutText("PROC", "_utility_list_", utility.name, "").ok());
      ASSERT_TRUE(core::EnsureObject("PROC", utility.name).ok());
      ASSERT_TRUE(core::PutText("PROC", utility.name, "UTILITY COMPONENT", utility.component).ok());
      // The price must be a number with a unit; otherwise no unit cost is derived from it.
      ASSERT_TRUE(core::PutNumber("PROC", utility.name, "PURCHASE PRICE", utility.price, utility.price_unit).ok());
      // Both cost slots are left empty in the source, so a text found in the entry was worked out
      // from the price.
      ASSERT_TRUE(core::PutText("PROC", utility.name, "Unit Cost Units", "").ok());
      ASSERT_TRUE(core::PutText("PROC", utility.name, "Unit Cost", "").ok());
    }
    ASSERT_TRUE(core::SaveAndCloseFile("PROC").ok());
  }
  std::vector<std::string> Entries() {
    CplProjectStreamsConfig config(*project_, 2005, 0);
    CStrList names;
    config.GetEntries(names);
    return names.Texts();
  }
  std::string EntrySlot(const char* entry_name, const char* slot) {
    CplProjectStreamsConfig config(*project_, 2005, 0);
    const std::unique_ptr<CplProjectConfig> entry(config.InstantiateEntry(entry_name));
    if (!entry) return "<no entry>";
    CplSlot value;
    CplString text;
    return entry->GetValue(slot, value) != 0 && value.GetValue(text) != 0 ? text.Text() : "<none>";
  }
  void Load() { CplAppTasks::zyr_util_velora_sim_utilities_Api(1, kProject, kScenario); }

  std::vector<ui::MessageBoxRecord> boxes_;
  int user_mode_ = 0;
  ui::BoxSink previous_sink_;
};

TEST_F(UtilitiesTest, UnitCostsFollowTheFirstUnitWordOfThePrice) {
  // The search for a unit word is case-sensitive and runs on the adjusted unit text: "$/MMBtu" is
  // found by BTU and "$/kcf" by CF, while "$/gal" holds none of LB, BTU and CF.
  PutUtilities({{"LP STEAM", "STEAM", 4.5, "$/lb"},
                {"FUEL", "FUEL GAS", 3.25, "$/MMBtu"},
                {"AIR", "AIR", 0.5, "$/kcf"},
                {"CHILLED", "WATER", 0.125, "$/gal"}});
  Load();
  EXPECT_EQ(Entries(), (std::vector<std::string>{"LP STEAM", "FUEL", "AIR", "CHILLED"}));
  // The price keeps its own unit "$/lb"; only the unit cost slots use the project's cost unit.
  EXPECT_EQ(EntrySlot("LP STEAM", "PURCHASE PRICE"), "4.50E+00\n$/lb") << "the price as two texts";
  EXPECT_EQ(EntrySlot("LP STEAM", "UTILITY COMPONENT"), "STEAM");
  const std::pair<const char*, const char*> units[] = {
      {"LP STEAM", "COST/LB"}, {"FUEL", "COST/BTU"}, {"AIR", "COST/CF"}, {"CHILLED", ""}};
  for (const auto& [entry, unit] : units) EXPECT_EQ(EntrySlot(entry, "Unit Cost Units"), unit) << entry;
  // Dollars per pound to COST/LB leaves the number alone, so 4.5 is written as "4.50E+00".
  EXPECT_EQ(EntrySlot("LP STEAM", "Unit Cost"), "4.50E+00");
  EXPECT_EQ(EntrySlot("CHILLED", "Unit Cost"), "") << "no unit word: written empty";
  EXPECT_TRUE(boxes_.empty());
  // One call for four utilities: the display comes after the loop, not with each entry.
  EXPECT_EQ(proplib::CurrentState().calls, std::vector<std::string>{"PlapiUiguidisp|2005"});

  // A second load writes into the existing entries and adds none; in user
  // mode 1 the utilities are not shown.
  proplib::ResetState();
  Quenlo_SetUserMode(1);
  Load();
  EXPECT_EQ(Entries().size(), 4u);
  EXPECT_TRUE(proplib::CurrentState().calls.empty());

  // Developing the utility streams commits them: the utility processing runs.
  proplib::ResetState();
  EXPECT_EQ(CplAppTasks::DevelopUpdate_Api(2005, 1, kProject, kScenario), 1);
  const std::vector<std::string> calls = proplib::CurrentState().calls;
  ASSERT_FALSE(calls.empty());
  // Compares only the start of the recorded call, the function's name; what follows the bar is
  // left open.
  EXPECT_EQ(calls.front().rfind("api_util_main_function|", 0), 0u) << calls.front();
  // An unknown project gives 0 before any configuration is built.
  EXPECT_EQ(CplAppTasks::DevelopUpdate_Api(2005, 1, "No such project", kScenario), 0);
}

TEST_F(UtilitiesTest, ElectricityIsNoEntryAndTheLimitIsReportedOnce) {
  {
    CplProjectStreamsConfig config(*project_, 2005, 0);
    ASSERT_EQ(config.IsValid(), 1);
    // 149 entries leave room for exactly one more. The block ends the configuration's life before
    // the load opens its own.
    for (int i = 1; i <= 149; ++i) ASSERT_EQ(config.AddEntry(("U" + std::to_string(i)).c_str()), 1) << i;
  }
  if (!core::OpenFileForWriting("OP").ok()) {
    ASSERT_TRUE(core::CreateObjectFile("OP").ok());
  }
  ASSERT_TRUE(core::EnsureObject("OP", "Operating Unit Costs").ok());
  ASSERT_TRUE(core::PutText("OP", "Operating Unit Costs", "Electricity", "0.05\nCOST/KWH").ok());
  ASSERT_TRUE(core::SaveAndCloseFile("OP").ok());
  // POWER has to come before LP STEAM: the limit is checked ahead of the component, and at 149
  // entries it still passes, sets the price and uses no entry. LP STEAM then becomes the 150th,
  // and HP STEAM and COOLING meet a full configuration.
  PutUtilities({{"POWER", "Electricity", 0.0825, "$/KWH"},
                {"LP STEAM", "STEAM", 4.5, "$/lb"},
                {"HP STEAM", "STEAM", 6, "$/lb"},
                {"COOLING", "WATER", 0.1, "$/lb"}});
  Load();
  const std::vector<std::string> entries = Entries();
  ASSERT_EQ(entries.size(), 150u);
  EXPECT_EQ(entries.back(), "LP STEAM") << "the 150th entry";
  ASSERT_TRUE(core::OpenFileForReading("OP").ok());
  EXPECT_EQ(core::ReadTextOr("OP", "Operating Unit Costs", "Electricity", ""), "8.25E-02\nCOST/KWH");
  ASSERT_TRUE(core::CloseFile("OP").ok());
  // Two utilities are refused but one box appears, because the names are collected and shown after
  // the loop.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Loading Utility Resources");
  EXPECT_EQ(boxes_[0].icon, ui::BoxIcon::kWarning);
  EXPECT_EQ(boxes_[0].text,
            "Velora Pelorin has a limit of 150 utility resources.  \nThe following resources were not loaded: \n"
            " \nHP STEAM\nCOOLING");
}

}  // namespace
}  // namespace pl::costengine
