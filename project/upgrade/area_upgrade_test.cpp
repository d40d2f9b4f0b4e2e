/*
 * Checks the area upgrade through the facade by writing old slot values into the sample area,
 * running the update at a chosen build and reading the slots back. One test covers the index
 * moves, using an unstamped build so that no other step runs. The other walks a table of builds
 * around the limits 2300 and 3000, with and without the combined insulation file. Since its cases
 * reuse one area, each must first clear the slots an earlier case may have written.
 */
#include "project/upgrade/area_upgrade.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/fs/test_files.h"
#include "project/config/area_item_set.h"
#include "project/core/build_stamps.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/testing/old_scenario.h"

namespace {

namespace old = pl::project::testing::old_scenario;
using pl::objecttree::testing::kSampleArea;

// All bits set, so it stays the largest value when the update narrows it to 32 bits.
constexpr unsigned long kUnstamped = static_cast<unsigned long>(-1);

class AreaUpgradeTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  // Runs the area update on the sample area at `build`.
  void Update(unsigned long build) {
    // The area lives only for this call; the helpers below bind the file again and read what was
    // stored, not what this object holds.
    CplProjectObject area(kSampleArea, 155, *project_, 0);
    ASSERT_EQ(area.IsValid(), 1);
    EXPECT_EQ(CplOVRLib::DoAreaUpdate(&area, build, nullptr), 1);
  }
  std::string Area(const char* slot) { return Slot("proj", kSampleArea, slot); }
  // A value of an entry of the area's index set `set_class`.
  std::string Entry(unsigned long set_class, const char* entry, const char* slot) {
    CplProjectObject area(kSampleArea, 155, *project_, 0);
    CplAreaConfigItemSet set(set_class, &area, 0);
    const std::unique_ptr<CplProjectConfigItem> item(set.InstantiateEntry(entry));
    char text[256] = {};
    if (!item || item->SlotObject() == nullptr || item->SlotObject()->GetValue(slot, text, sizeof text) == 0) {
      return "<none>";
    }
    return text;
  }
};

TEST_F(AreaUpgradeTest, IndexPositionsMoveToTheirCurrentSlotsWhateverTheBuild) {
  // The three groups after the object name are the area's own slots, its material index entries
  // and its man-hour index entries.
  ASSERT_TRUE(old::WriteArea(scenario_, {kSampleArea,
                                         {},
                                         {{"Steel", {{"IxMaterialToCodeOfAccountOldPos", "500", ""}}},
                                          {"Pipe", {{"IxMaterialFromCodeOfAccount", "300", ""}}}},
                                         {{"Civil", {{"IxLaborFromCodeOfAccountOldPos", "100", ""},
                                                     {"IxLaborToCodeOfAccountOldPos", "199", ""}}}}})
                  .ok());
  Update(kUnstamped);
  EXPECT_EQ(Entry(2363, "Steel", "IxMaterialToCodeOfAccount"), "500");
  EXPECT_EQ(Entry(2363, "Steel", "IxMaterialToCodeOfAccountOldPos"), "<none>");
  // Steel had no old lower position, and moving a slot that is missing must not create an empty
  // one.
  EXPECT_EQ(Entry(2363, "Steel", "IxMaterialFromCodeOfAccount"), "<none>");
  EXPECT_EQ(Entry(2363, "Pipe", "IxMaterialFromCodeOfAccount"), "300");  // committed unchanged
  EXPECT_EQ(Entry(2362, "Civil", "IxLaborFromCodeOfAccount"), "100");
  EXPECT_EQ(Entry(2362, "Civil", "IxLaborToCodeOfAccount"), "199");
  EXPECT_EQ(Entry(2362, "Civil", "IxLaborFromCodeOfAccountOldPos"), "<none>");
}

// The expected columns show three rules: the schedule's first letter picks hot or cold, the
// combined file decides between a table name and the old text, and the wind flag is deleted below
// 3000 whatever its value. The row with "X" expects an empty hot slot, not a missing one, because
// no older table belongs to that letter. The pairs 2299/2300 and 2999/3000 pin both limits as
// exclusive.
TEST_F(AreaUpgradeTest, InsulationScheduleAndWindFlagChangeOnlyForOlderBuilds) {
  struct Case {
    unsigned long build;
    bool combined_file;  // "INSSPC.DAT" in the scenario
    const char* schedule;
    const char* wind;
    const char* hot;
    const char* cold;
    const char* seismic;
    const char* wind_after;
  };
  const Case cases[] = {
      {2200, true, "HIGH TEMP", "none", "HeavySched", "<no slot>", "SEIS", "<no slot>"},
      {2200, true, "C1", "YES", "<no slot>", "ColdSched", "<no slot>", "<no slot>"},
      {2200, true, "X", "NONE", "", "<no slot>", "SEIS", "<no slot>"},
      {2200, false, "HIGH TEMP", "None", "HIGH TEMP", "<no slot>", "SEIS", "<no slot>"},
      {2200, false, "COLD", "", "<no slot>", "COLD", "<no slot>", "<no slot>"},
      {2299, false, "H", "no", "H", "<no slot>", "<no slot>", "<no slot>"},
      {2300, true, "HIGH TEMP", "none", "<no slot>", "<no slot>", "SEIS", "<no slot>"},
      {2999, true, "HIGH TEMP", "none", "<no slot>", "<no slot>", "SEIS", "<no slot>"},
      {3000, true, "HIGH TEMP", "none", "<no slot>", "<no slot>", "<no slot>", "none"},
      {kUnstamped, true, "HIGH TEMP", "none", "<no slot>", "<no slot>", "<no slot>", "none"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path combined = scenario_ / "INSSPC.DAT";
    if (c.combined_file) {
      pl::fs::testing::PutFile(combined, "O  metric\n");
    } else {
      // Removing a file that is not there is no error, so successive cases without it need no
      // check.
      std::filesystem::remove(combined);
    }
    ASSERT_TRUE(old::WriteArea(scenario_, {kSampleArea,
                                           {{"ArInsulationSchedule", c.schedule, ""},
                                            {"ArVesselWindDesignRequired", c.wind, ""}},
                                           {},
                                           {}})
                    .ok());
    ASSERT_TRUE(pl::core::OpenFileForWriting(File("proj")).ok());
    // These are the slots the upgrade writes. Left over from the case before, "HeavySched" would
    // show up where the next case expects no hot schedule.
    for (const char* slot : {"ArHotInsulationSchedule", "ArColdInsulationSchedule", "ArWindSeismicDesign"}) {
      pl::IgnoreFailure(pl::core::DeleteSlot(File("proj"), kSampleArea, slot), "not there in the first case");
    }
    ASSERT_TRUE(pl::core::SaveAndCloseFile(File("proj")).ok());
    // Runs after the file has been saved and closed, so the update sees the cleared slots.
    Update(c.build);
    const std::string label = std::to_string(c.build) + " " + c.schedule;
    EXPECT_EQ(Area("ArHotInsulationSchedule"), c.hot) << label;
    EXPECT_EQ(Area("ArColdInsulationSchedule"), c.cold) << label;
    EXPECT_EQ(Area("ArInsulationSchedule"), c.schedule) << label;  // the old slot stays
    EXPECT_EQ(Area("ArWindSeismicDesign"), c.seismic) << label;
    EXPECT_EQ(Area("ArVesselWindDesignRequired"), c.wind_after) << label;
  }
}

}  // namespace
