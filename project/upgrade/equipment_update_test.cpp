// The component update: which rename rules and build-bound steps a build
// takes, and the targeted slot changes of single steps.
#include "project/upgrade/equipment_update.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/odb.h"
#include "platform/base/slot.h"
#include "platform/base/value_slot.h"
#include "platform/objstore/open_files.h"
#include "platform/units/units.h"
#include "project/bulks/bulk_status.h"
#include "project/bulks/installation_bulk.h"
#include "project/core/object_file_slots.h"
#include "project/core/update_info.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/testing/home_test.h"
#include "project/testing/old_scenario_bulks.h"

namespace pl::upgrade {
namespace {

using pl::core::UpdateObjectList;
namespace old = pl::project::testing::old_scenario;

// Spelled as a number because -1 cast to unsigned long gives this value only where that type has
// 32 bits; with 64 bits the cast would yield a far larger one.
constexpr unsigned long kUnstamped = 4294967295;

// Gives each test a fresh project P1/S1 and a small rule file of its own. Tests create components
// in that project, store slots in the old layout, run Update and read the slots back through Text.
// The list of update object numbers lives outside the fixture, so it is emptied at both ends of a
// test.
class EquipmentUpdateTest : public pl::project::testing::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    // Numbers left from another test's rule file must not decide which update objects are looked
    // up here.
    UpdateObjectNumbers(UpdateObjectList::kComponents).RemoveAll();
    // The folder names must match the "P1" and "S1" handed to CplProject below, which finds the
    // project by those names.
    const std::filesystem::path scenario = MakeInstallDir("ProjectsDir", "projects") / "P1" / "S1";
    std::filesystem::create_directories(scenario);
    const std::string proj = (scenario / "proj").string();
    ASSERT_TRUE(pl::core::CreateObjectFile(proj.c_str()).ok());
    ASSERT_TRUE(pl::core::CreateObject(proj.c_str(), "__PROJECT_OBJECT").ok());
    ASSERT_TRUE(pl::core::CreateObject(proj.c_str(), "Project File Information").ok());
    // The units have to be in the project file before the project is opened. Units() is virtual
    // and called from SetUp, not from a constructor, so a derived fixture's override takes effect
    // here.
    ASSERT_TRUE(pl::core::PutText(proj.c_str(), "Project File Information", "units of measure", Units()).ok());
    ASSERT_TRUE(pl::core::SaveAndCloseFile(proj.c_str()).ok());
    project_ = std::make_unique<CplProject>(0, "P1", "S1", 0, nullptr, nullptr, 0);
    ASSERT_EQ(project_->IsValid(), 1);

    // Rename rules of two update objects for one key.
    update_info_path_ = (dir_ / "UpdateInfo").string();
    ASSERT_TRUE(pl::core::CreateObjectFile(update_info_path_.c_str()).ok());
    for (const char* object : {"2307", "4005"}) {
      ASSERT_TRUE(pl::core::CreateObject(update_info_path_.c_str(), object).ok());
    }
    // The two rules form a chain, OldA to NewA to NewerA. A build up to 2307 runs both and ends in
    // NewerA; a build from 2308 to 4005 runs only the second, which has nothing to rename when the
    // component still holds OldA.
    AddRule("2307", "DCP CENTRIF", "OldA", "NewA");
    AddRule("4005", "DCP CENTRIF", "NewA", "NewerA");
    update_info_ = std::make_unique<CplODB>(0, update_info_path_.c_str());
  }
  void TearDown() override {
    // The rule file and the project are released before the base class takes down the home they
    // were created in.
    update_info_.reset();
    project_.reset();
    UpdateObjectNumbers(UpdateObjectList::kComponents).RemoveAll();
    HomeTest::TearDown();
  }
  virtual const char* Units() const { return "I-P"; }

  // A rule is one slot in the update object's entry for a model key: the slot's name is the old
  // name and its value the new one. The assertion leaves only this helper when it fails; the
  // calling test goes on.
  void AddRule(const char* object, const char* key, const char* from, const char* to) {
    CplGenericSlot slot(0, update_info_path_.c_str(), object, key, 1);
    ASSERT_EQ(slot.SetValue(from, to, 0), 1);
  }

  // Each name passed in is a model key filled with blanks to 14 characters, followed by a tag:
  // "BELCCABLE DUCTD-1" is the key "BELCCABLE DUCT" and the tag "D-1". A wrong number of blanks
  // would shift the key, and the steps bound to it would not match. EXPECT is used because the
  // ASSERT macros cannot return from a function with a result.
  std::unique_ptr<CplProjectObject> Component(const std::string& name, unsigned long class_id = 1705) {
    auto component = std::make_unique<CplProjectObject>(name.c_str(), class_id, *project_, 1);
    EXPECT_EQ(component->IsValid(), 1) << name;
    return component;
  }
  static std::string Text(CplProjectObject& object, const char* slot) {
    char text[256] = {};
    return object.GetValue(slot, text, sizeof text) != 0 ? text : "<none>";
  }
  int Update(CplProjectObject& component, unsigned long build) {
    return DoEquipUpdate(&component, build, update_info_.get());
  }

  std::unique_ptr<CplProject> project_;
  std::string update_info_path_;
  std::unique_ptr<CplODB> update_info_;
};

// The rows stand on both sides of each bound. The sizing rename last applies at 1463, the cable
// placement change at 1654, the first rename rule at 2307 and the tray type change at 4005. Moving
// a bound by one build makes a row fail.
TEST_F(EquipmentUpdateTest, EachBuildTakesItsRulesAndSteps) {
  const struct {
    unsigned long build;
    const char* renamed;          // the slot OldA ends in
    const char* cable_placement;  // of an area light, step 5
    const char* tray_type;        // of a cable tray, step 14
    const char* sizing_value;     // of an equipment-model item, step 4
  } cases[] = {
      {1463, "NewerA", "BELOW", "T", "10"},
      {1464, "NewerA", "BELOW", "T", "<none>"},
      {1654, "NewerA", "BELOW", "T", "<none>"},
      {1655, "NewerA", "BURIED", "T", "<none>"},
      {2306, "NewerA", "BURIED", "T", "<none>"},
      {2307, "NewerA", "BURIED", "T", "<none>"},  // an update object numbered exactly B applies
      {2308, "OldA", "BURIED", "T", "<none>"},    // 4005 only: nothing named NewA yet
      {4005, "OldA", "BURIED", "T", "<none>"},
      {4006, "OldA", "BURIED", " C ", "<none>"},
      {kUnstamped, "OldA", "BURIED", " C ", "<none>"},
  };
  int row = 0;
  for (const auto& c : cases) {
    const std::string suffix = "-" + std::to_string(++row);
    // Four components are needed per row because the steps depend on the model key; the row number
    // in the tag keeps every row on objects no earlier row has changed.
    const auto pump = Component("DCP CENTRIF   P" + suffix);
    pump->SetValue("OldA", "value", 0);
    const auto light = Component("BE  AREA LIGHTL" + suffix);
    light->SetValue("CpCablePlacement", "BURIED", 0);
    const auto tray = Component("BELCELEC TRAY T" + suffix);
    // The blanks around C matter twice: the step must recognise the value in spite of them, and
    // from 4006 on the text must come back with them untouched.
    tray->SetValue("CpTrayType", " C ", 0);
    const auto model = Component("Y             M" + suffix, 9501);
    model->SetValue("Primary sizing parameter name", "FLOW", 0);
    model->SetValue("CpPrimarySizingParameter", "10", 0);

    for (CplProjectObject* component : {pump.get(), light.get(), tray.get(), model.get()}) {
      EXPECT_EQ(Update(*component, c.build), 1) << c.build;
    }
    for (const char* slot : {"OldA", "NewA", "NewerA"}) {
      // Just one of the three names may hold the value, which shows that a rename moves the slot
      // and leaves no copy under the old or the middle name.
      EXPECT_EQ(Text(*pump, slot), std::string(slot) == c.renamed ? "value" : "<none>") << c.build << " " << slot;
    }
    EXPECT_EQ(Text(*light, "CpCablePlacement"), c.cable_placement) << c.build;
    EXPECT_EQ(Text(*tray, "CpTrayType"), c.tray_type) << c.build;
    EXPECT_EQ(Text(*model, "CpPrimarySizingParameterValue"), c.sizing_value) << c.build;
    // Where the step ran, this slot has given up its 10 and taken the name FLOW; otherwise it
    // still holds the 10 stored above.
    EXPECT_EQ(Text(*model, "CpPrimarySizingParameter"), std::string(c.sizing_value) == "10" ? "FLOW" : "10") << c.build;
  }
}

// A component that counts its commits.
class CountingComponent : public CplProjectObject {
 public:
  using CplProjectObject::CplProjectObject;
  // Counts, then passes the call on, so the component is still stored as usual.
  int Commit() override {
    ++commits;
    return CplProjectObject::Commit();
  }
  int commits = 0;
};

// Once one update object has renamed a slot, each later one that has rules for the key commits
// too, even if it renames nothing itself. Without an earlier rename, an update object that finds
// none of its slots commits nothing.
TEST_F(EquipmentUpdateTest, EveryLaterMatchingUpdateObjectCommitsAgain) {
  // 4100 renames nothing this component holds.
  ASSERT_TRUE(pl::core::CreateObject(update_info_path_.c_str(), "4100").ok());
  // 4100 is the highest number in the rule file, so it comes after the two renaming objects and
  // can only add a commit caused by their change.
  AddRule("4100", "DCP CENTRIF", "Absent", "Other");
  const struct {
    unsigned long build;
    bool holds_old_a;
    int commits;
  } cases[] = {
      {2307, true, 3},   // 2307 renames, 4005 renames again, 4100 only commits
      {4005, true, 0},   // 4005 finds no NewA: nothing changed, nothing committed
      {2308, false, 0},  // no rule applies
  };
  int row = 0;
  for (const auto& c : cases) {
    CountingComponent pump(("DCP CENTRIF   C-" + std::to_string(++row)).c_str(), 1705, *project_, 1);
    ASSERT_EQ(pump.IsValid(), 1);
    // The counter is not reset after this call. The row that stores OldA and still expects 0
    // therefore relies on SetValue with a last argument of 0 not committing.
    if (c.holds_old_a) pump.SetValue("OldA", "value", 0);
    EXPECT_EQ(Update(pump, c.build), 1);
    EXPECT_EQ(pump.commits, c.commits) << c.build;
  }
}

// Build 1000 lies within the range of the tray type step, which would turn C into T, so an
// unchanged C proves that the update stopped before its steps. Both a null pointer and a file that
// was never created are tried.
TEST_F(EquipmentUpdateTest, WithoutAValidUpdateInfoFileNothingIsDone) {
  const auto tray = Component("BELCELEC TRAY T-1");
  tray->SetValue("CpTrayType", "C", 0);
  EXPECT_EQ(DoEquipUpdate(tray.get(), 1000, nullptr), 0);
  CplODB absent(0, (dir_ / "absent").c_str());
  EXPECT_EQ(DoEquipUpdate(tray.get(), 1000, &absent), 0);
  EXPECT_EQ(Text(*tray, "CpTrayType"), "C");
}

// A missing units slot and a blank one are different cases. Without the slot, "1200 GALLONS"
// arrives in the new slot and reads as 1200; with a blank or empty one, no volume can be read
// afterwards. In all three rows both old slots are gone.
TEST_F(EquipmentUpdateTest, StorageVolumesMoveWithTheirUnits) {
  const struct {
    const char* units;  // null: no "CpVolumeUnits"
    const char* volume;
  } cases[] = {{nullptr, "1200"}, {" ", "<none>"}, {"", "<none>"}};
  int row = 0;
  for (const auto& c : cases) {
    const auto tank = Component("DVT STORAGE   T-" + std::to_string(++row));
    tank->SetValue("CpLiquidVolumeGallonsBarrels", "1200 GALLONS", 0);
    // Null means the slot is not written at all, while "" writes it with an empty value; the first
    // and last rows depend on this difference.
    if (c.units != nullptr) tank->SetValue("CpVolumeUnits", c.units, 0);
    EXPECT_EQ(Update(*tank, 2599), 1);
    EXPECT_EQ(Text(*tank, "CpLiquidVolume"), c.volume) << row;
    EXPECT_EQ(Text(*tank, "CpLiquidVolumeGallonsBarrels"), "<none>") << row;
    EXPECT_EQ(Text(*tank, "CpVolumeUnits"), "<none>") << row;
  }
}

// Build 2399 falls within the range of every step tried here, so one call with the same build
// serves all five components. Each of them carries the key and the slot of a single step.
TEST_F(EquipmentUpdateTest, TargetedStepsChangeTheirSlots) {
  const auto duct = Component("BELCCABLE DUCTD-1");
  duct->SetValue("CpBuriedDepth", "10", 0);
  const auto blank_duct = Component("BELCCABLE DUCTD-2");
  blank_duct->SetValue("CpBuriedDepth", "  ", 0);
  const auto mcc = Component("BELSMCC       M-1");
  mcc->SetValue("CpDriverPower", "75", 0);
  const auto pump = Component("DCP IN LINE   P-1");
  // The leading blank checks that the driver type is recognised without regard to blanks before
  // it.
  pump->SetValue("CpDriverType", " STD", 0);
  const auto dryer = Component("EAD AIR DRYER A-1");
  dryer->SetValue("CpGasFlowrate", "300", 0);
  for (CplProjectObject* component : {duct.get(), blank_duct.get(), mcc.get(), pump.get(), dryer.get()}) {
    EXPECT_EQ(Update(*component, 2399), 1);
  }
  EXPECT_EQ(Text(*duct, "CpBuriedDepth"), "12");
  // A blank depth counts as not given: it is left as two spaces and not replaced by 12.
  EXPECT_EQ(Text(*blank_duct, "CpBuriedDepth"), "  ");
  EXPECT_EQ(Text(*mcc, "CpStarterPowerItem1"), "75");
  EXPECT_EQ(Text(*mcc, "CpDriverPower"), "<none>");
  // This slot was never stored above; the step for this key adds it with 0.
  EXPECT_EQ(Text(*mcc, "CpNumberofFutureSpaces"), "0");
  EXPECT_EQ(Text(*pump, "CpDriverType"), "MOTOR");
  EXPECT_EQ(Text(*dryer, "CpAirFlowrate"), "300");
  EXPECT_EQ(Text(*dryer, "CpGasFlowrate"), "<none>");
}

// The count of 4 moves to CpQuantity and CpNumberItems gets a substitute. That is "?" only if the
// option is Y and the card slot holds more than blanks; an option of N, a missing slot or one of
// blanks alone gives "1".
TEST_F(EquipmentUpdateTest, ItemCountsBecomeQuantitiesAndAPlaceholderOnlyWithBulkCardsAndOptionY) {
  const struct {
    const char* option;
    const char* cards;
    const char* items;
  } cases[] = {{"Y", "NB1 CARD", "?"}, {"N", "NB1 CARD", "1"}, {"Y", nullptr, "1"}, {"Y", "   ", "1"}};
  int row = 0;
  for (const auto& c : cases) {
    const auto item = Component("C             Q-" + std::to_string(++row));
    item->SetValue("CpNumberItems", "4", 0);
    item->SetValue("CpQuantityAdjustmentOption", c.option, 0);
    if (c.cards != nullptr) item->SetValue("__$$__ALL_NB_CARDS_", c.cards, 0);
    item->SetValue("CpCodeOfAccountOldPos", "120", 0);
    EXPECT_EQ(Update(*item, 1664), 1);
    EXPECT_EQ(Text(*item, "CpQuantity"), "4") << row;
    EXPECT_EQ(Text(*item, "CpNumberItems"), c.items) << row;
    // An upgrade run again, as after a kill, moves the count only once.
    EXPECT_EQ(Update(*item, 1664), 1);
    // A second move would carry the "1" or "?" left by the first run into CpQuantity and lose the
    // 4.
    EXPECT_EQ(Text(*item, "CpQuantity"), "4") << row;
    EXPECT_EQ(Text(*item, "CpNumberItems"), c.items) << row;
    // The account code must also outlast the second run, which no longer finds the old slot to
    // take it from.
    EXPECT_EQ(Text(*item, "CpCodeOfAccount"), "120") << row;
    EXPECT_EQ(Text(*item, "CpCodeOfAccountOldPos"), "<none>") << row;
  }
}

// With the steps in the other order, POWER would overwrite 250 before it was saved.
TEST_F(EquipmentUpdateTest, FixEMLUpdateMovesTheValueBeforeTheName) {
  const auto model = Component("Y             M-1", 9501);
  model->SetValue("CpPrimarySizingParameter", "250", 0);
  model->SetValue("Primary sizing parameter name", "POWER", 0);
  EXPECT_EQ(FixEMLUpdate(*model), 1);
  EXPECT_EQ(Text(*model, "CpPrimarySizingParameterValue"), "250");
  EXPECT_EQ(Text(*model, "CpPrimarySizingParameter"), "POWER");
  EXPECT_EQ(Text(*model, "Primary sizing parameter name"), "<none>");
  // The missing name slot is what stops a repeat. If the moves ran again, POWER would be taken for
  // the value and moved into CpPrimarySizingParameterValue.
  EXPECT_EQ(FixEMLUpdate(*model), 0);  // no name left: unchanged
  EXPECT_EQ(Text(*model, "CpPrimarySizingParameter"), "POWER");
  EXPECT_EQ(FixEMLUpdate(static_cast<CplEMLObject*>(nullptr)), 0);
}

// C is kept and stored without its blanks, X stays, and an empty, unknown or missing value becomes
// X. The last row, one build past the bound, keeps its Q.
TEST_F(EquipmentUpdateTest, PushButtonWireSupportKeepsCAndOtherwiseBecomesX) {
  const struct {
    const char* value;  // null: no slot
    unsigned long build;
    const char* after;
  } cases[] = {{"C", 1611, "C"},   {" C ", 1611, "C"}, {"X", 1611, "X"}, {"", 1611, "X"},
               {"Q", 1611, "X"},   {nullptr, 1611, "X"}, {"Q", 1612, "Q"}};
  int row = 0;
  for (const auto& c : cases) {
    const auto component = Component("DCP CENTRIF   E-" + std::to_string(++row));
    old::OldBulk written{7185, {}, "NB31 ELECTRICAL"};
    if (c.value != nullptr) written.values.push_back({"CpPushButtonWireSupport", c.value, ""});
    // The bulk is written straight into the component's stored object, so the old value gets there
    // without passing through CplInstallationBulk.
    ASSERT_TRUE(old::WriteBulk(component->Path(), component->ObjectName(), written).ok());
    // Checks the starting point: the bulk just written has to be reported for this component
    // before the update, or the row would not exercise the step.
    EXPECT_EQ(pl::bulks::GetBulkEditStatus(7185, component.get()), 1) << row;
    EXPECT_EQ(Update(*component, c.build), 1);
    // Created only after the update, so that it reads what the update stored.
    CplInstallationBulk bulk(7185, *component, 0);
    char value[32] = {};
    ASSERT_EQ(bulk.GetValue("CpPushButtonWireSupport", value, sizeof value), 1) << row;
    EXPECT_STREQ(value, c.after) << row;
  }
}

// A filled option ends up on the component, while a blank one is dropped and creates no slot
// there. In both rows the adjustment bulk no longer offers the option afterwards.
TEST_F(EquipmentUpdateTest, InstallationOptionsMoveFromTheAdjustmentBulkToTheComponent) {
  const struct {
    const char* option;
    const char* on_component;
  } cases[] = {{"Y", "Y"}, {" ", "<none>"}};
  int row = 0;
  for (const auto& c : cases) {
    const auto component = Component("DCP CENTRIF   A-" + std::to_string(++row));
    ASSERT_TRUE(old::WriteBulk(component->Path(), component->ObjectName(),
                               {7105, {{"CpInstallationOption", c.option, ""}}, "NB1 ADJUSTMENT"})
                    .ok());
    EXPECT_EQ(Update(*component, 2706), 1);
    EXPECT_EQ(Text(*component, "CpInstallationOption"), c.on_component) << row;
    CplInstallationBulk bulk(7105, *component, 0);
    char value[32] = {};
    // Either outcome is accepted: the bulk may be gone altogether, or still be there without this
    // slot. GetValue is called only on a valid bulk.
    EXPECT_EQ(bulk.IsValid() != 0 && bulk.GetValue("CpInstallationOption", value, sizeof value) != 0, false) << row;
  }
}

// The installation's own update information and tower template: the rules
// of 2306 name both tray slots of "DDDTTRAYED", and the template lists the
// packings under "PACKING MATLS...".
class InstalledEquipmentUpdateTest : public pl::project::testing::InstalledHomeTest {
 protected:
  void SetUp() override {
    InstalledHomeTest::SetUp();
    // The installed rule file has its own set of update objects, so numbers gathered from the
    // small file of the other fixture must not carry over.
    UpdateObjectNumbers(UpdateObjectList::kComponents).RemoveAll();
    project_ = std::make_unique<CplProject>(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
    ASSERT_EQ(project_->IsValid(), 1);
    update_info_ = std::make_unique<CplODB>(0, pl::core::UpdateInfoPath().c_str());
    // Checked here because DoEquipUpdate returns 0 without a valid file, which would otherwise
    // show up only as a failure inside each test.
    ASSERT_EQ(update_info_->IsValid(), 1);
  }
  void TearDown() override {
    update_info_.reset();
    project_.reset();
    UpdateObjectNumbers(UpdateObjectList::kComponents).RemoveAll();
    InstalledHomeTest::TearDown();
  }

  std::unique_ptr<CplProject> project_;
  std::unique_ptr<CplODB> update_info_;
};

// The shipped rename rules leave the storage volume to its unit-aware move.
TEST_F(InstalledEquipmentUpdateTest, AStorageVolumeMovesWithItsUnitsUnderTheShippedRules) {
  CplProjectObject tank("DVT STORAGE   T-1", 1705, *project_, 1);
  ASSERT_EQ(tank.IsValid(), 1);
  tank.SetValue("CpLiquidVolumeGallonsBarrels", "1000", 0);
  tank.SetValue("CpVolumeUnits", "GALLONS", 0);
  EXPECT_EQ(DoEquipUpdate(&tank, 2500, update_info_.get()), 1);
  // Read as a slot and not as text, since the point is that the volume arrives as a number
  // carrying units of its own. Neither the amount nor the spelling of the units is checked.
  CplSlot volume;
  ASSERT_EQ(tank.GetValue("CpLiquidVolume", volume), 1);
  EXPECT_TRUE(volume.IsNumber());
  EXPECT_STRNE(volume.Units(), "");
  char text[64] = {};
  EXPECT_EQ(tank.GetValue("CpVolumeUnits", text, sizeof text), 0) << text;
  EXPECT_EQ(tank.GetValue("CpLiquidVolumeGallonsBarrels", text, sizeof text), 0) << text;
}

// Each section is decided by its own material. In the first row PALL is a listed packing, so the
// 12 becomes a packing height, while CS is not, so the 20 becomes a tray count. A section without
// a material counts as trayed.
TEST_F(InstalledEquipmentUpdateTest, ATrayedTowerIsSplitOnceByItsTwoTrayRules) {
  const struct {
    const char* top_material;  // null: none
    const char* bottom_material;
    const char* top_slot;  // where the top section's count goes
    const char* bottom_slot;
  } cases[] = {
      {"PALL", "CS", "CpPackingHeightTopSection", "CpNumberTraysBottomSection"},
      {"SS", "STRUCT", "CpNumberTraysTopSection", "CpPackingHeightBottomSection"},
      {"RASCHIG", "PALL", "CpPackingHeightTopSection", "CpPackingHeightBottomSection"},
      {nullptr, nullptr, "CpNumberTraysTopSection", "CpNumberTraysBottomSection"},
  };
  // All four possible targets are read in each row, so a count that also landed in the wrong slot
  // is noticed.
  const char* const kTargets[] = {"CpPackingHeightTopSection", "CpNumberTraysTopSection",
                                  "CpPackingHeightBottomSection", "CpNumberTraysBottomSection"};
  int row = 0;
  for (const auto& c : cases) {
    CplProjectObject tower(("DDDTTRAYED    T-" + std::to_string(++row)).c_str(), 1705, *project_, 1);
    ASSERT_EQ(tower.IsValid(), 1);
    if (c.top_material != nullptr) tower.SetValue("CpTrayMaterialPackingTopSection", c.top_material, 0);
    if (c.bottom_material != nullptr) tower.SetValue("CpTrayMaterialPackingBottomSection", c.bottom_material, 0);
    tower.SetValue("CpNumberTraysPackedHeightTopSection", "12", 0);
    // This name ends in "Sect", unlike that of the top section; written out in full it would be a
    // different slot, and the split would not find the count.
    tower.SetValue("CpNumberTraysPackedHeightBottomSect", "20", 0);
    EXPECT_EQ(DoEquipUpdate(&tower, 2306, update_info_.get()), 1);
    char text[64] = {};
    for (const char* target : kTargets) {
      // Turning one side into a std::string makes this compare the characters; two plain pointers
      // would be compared by address.
      const char* expected = target == std::string(c.top_slot)      ? "12"
                             : target == std::string(c.bottom_slot) ? "20"
                                                                    : nullptr;
      // Cleared so that a failed read cannot show the text of the previous target.
      text[0] = '\0';
      EXPECT_EQ(tower.GetValue(target, text, sizeof text), expected != nullptr ? 1 : 0) << row << " " << target;
      if (expected != nullptr) {
        EXPECT_STREQ(text, expected) << row << " " << target;
      }
    }
    for (const char* old_slot : {"CpNumberTraysPackedHeightTopSection", "CpNumberTraysPackedHeightBottomSect"}) {
      EXPECT_EQ(tower.GetValue(old_slot, text, sizeof text), 0) << row << " " << old_slot;
    }
  }
}

// Runs the same setup with a metric project, for the steps whose result depends on the project's
// units. The units table is loaded after the base setup and released before the base teardown.
class MetricEquipmentUpdateTest : public EquipmentUpdateTest {
 protected:
  // The units library converts a width stored in other units to millimetres.
  void SetUp() override {
    EquipmentUpdateTest::SetUp();
    // The table is read from the source tree, so the test run has to supply its location in this
    // variable.
    const char* source = std::getenv("PL_TEST_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "PL_TEST_SOURCE_DIR (the source tree) is not set";
    ASSERT_TRUE(pl::units::Initialize(std::string(source) + "/platform/units/data/units.txt").ok());
  }
  void TearDown() override {
    pl::units::Terminate();
    EquipmentUpdateTest::TearDown();
  }
  const char* Units() const override { return "METRIC"; }
};

// Widths above 900 mm are cut to 900, and the comparison is made in millimetres whatever units the
// slot uses. 1.2 M is 1200 mm, so it is cut and written back as 0.9 M, while 0.6 M is 600 mm and
// stays.
TEST_F(MetricEquipmentUpdateTest, MetricTraysNarrowerThan900MillimetresStay) {
  const struct {
    double width;
    const char* units;
    double after;  // in the slot's own units
  } cases[] = {{1000, "MM", 900}, {900, "MM", 900}, {600, "MM", 600}, {1.2, "M", 0.9}, {0.6, "M", 0.6}};
  int row = 0;
  for (const auto& c : cases) {
    const auto tray = Component("BINSINST TRAY T-" + std::to_string(++row));
    tray->SetValue("CpTrayWidth", c.width, c.units, 0);
    EXPECT_EQ(Update(*tray, 4005), 1);
    double width = 0;
    char units[32] = {};
    ASSERT_EQ(tray->GetValue("CpTrayWidth", width, units), 1);
    // A tolerance is needed because a width in metres goes through a conversion, and 0.9 has no
    // exact binary form.
    EXPECT_NEAR(width, c.after, 1e-9) << c.width << " " << c.units;
    EXPECT_STREQ(units, c.units);
  }
  const auto duct = Component("BELCCABLE DUCTD-1");
  duct->SetValue("CpBuriedDepth", "10", 0);
  EXPECT_EQ(Update(*duct, 3513), 1);
  // The same starting depth of 10 becomes 12 in the test with an I-P project; the metric project
  // gets 305.
  EXPECT_EQ(Text(*duct, "CpBuriedDepth"), "305");
}

}  // namespace
}  // namespace pl::upgrade
