// The flat-file update by class and version (steel items and their new
// galvanized entry, indirect accounts moved from their old slot, the unit
// system of civil and pipe-specification files) and the walk over a
// scenario's external files (old steel file renamed, merges, imports).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "platform/fs/files.h"
#include "platform/proplib/proplib.h"
#include "platform/ui/box_recorder.h"
#include "project/config/config_in_memory.h"
#include "project/config/config_object.h"
#include "project/flatfiles/flat_kinds_test_support.h"
#include "project/objecttree/cpl_project.h"
#include "project/testing/old_flat_files.h"
#include "project/upgrade/flat_file_update.h"

namespace pl::upgrade {
namespace {

using pl::project::testing::old_scenario::OldCivilFile;
using pl::project::testing::old_scenario::OldIndirectsFile;
using pl::project::testing::old_scenario::OldPipeSpecFile;
using pl::project::testing::old_scenario::OldSteelFile;

class FlatFileUpdateTest : public pl::flatfiles::testing::FlatKindsTest {
 protected:
  // A null project places the file outside any project, the case in which pipe specifications take
  // their units from the directory name.
  std::unique_ptr<CplProjectConfig> Config(unsigned long class_id, const std::string& path,
                                           const char* project = "P1") {
    return std::make_unique<CplProjectConfig>(0, class_id, path.c_str(), nullptr, project, "BaseCase", 0,
                                              std::filesystem::path(path).parent_path().string().c_str());
  }
  static std::string EntryText(CplProjectConfig& config, const char* entry, const char* slot) {
    const std::unique_ptr<CplProjectConfigItemInMemory> item(
        config.GetFFSpecsObj()->GetSpecsSet()->InstantiateEntry(entry));
    char text[256] = {};
    if (item == nullptr || item->GetValue(slot, text, sizeof text) == 0) return "<none>";
    return text;
  }
  static void SetEntryText(CplProjectConfig& config, const char* entry, const char* slot, const char* value) {
    const std::unique_ptr<CplProjectConfigItemInMemory> item(
        config.GetFFSpecsObj()->GetSpecsSet()->InstantiateEntry(entry));
    // ASSERT leaves only this helper, not the calling test, so a failed setup is reported but the
    // test runs on.
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->SetValue(slot, value, 0), 1);
    item->Commit();
  }
  static std::string Units(CplProjectConfig& config) {
    // The units object is only borrowed from the flat file and is not deleted here, unlike the
    // items above.
    CplProjectConfigInMemory* units = config.GetFFSpecsObj()->GetUOMObject();
    char text[64] = {};
    if (units == nullptr || units->GetValue("GpExLibUnitsOfMeasure", text, sizeof text) == 0) return "<none>";
    return text;
  }
};

// Files stamped 2613 and unstamped ones are updated: 14 items grow to 15 by the galvanized one,
// while a file that already has 15 keeps that count. One stamped 2614 keeps its 14 items and old
// descriptions.
TEST_F(FlatFileUpdateTest, OldSteelFilesGetNewDescriptionsAndTheGalvanizedItem) {
  const struct {
    int version;
    int items;
    const char* handrails;
    std::size_t entries_after;
  } cases[] = {
      {2613, 14, "Handrails (17 LB/FT)", 15},
      {-1, 14, "Handrails (17 LB/FT)", 15},
      {2613, 15, "Handrails (17 LB/FT)", 15},
      {2614, 14, "handrails (10 lb/ft)", 14},
  };
  for (const auto& c : cases) {
    const auto build = c.version < 0 ? pl::project::testing::old_scenario::kUnstamped : c.version;
    const auto config = Config(22018, Put("STLMAT.DAT", OldSteelFile(build, c.items)));
    ASSERT_EQ(config->IsValid(), 1);
    EXPECT_EQ(DoFlatFileUpdate(config.get(), 0), 1) << c.version;
    EXPECT_EQ(pl::flatfiles::testing::EntriesOf(*config->GetFFSpecsObj()).size(), c.entries_after) << c.version;
    EXPECT_EQ(EntryText(*config, "Item 1", "ExSteelItemDescription"), c.handrails) << c.version;
    // The comparison uses the table's signed number, so -1, which stands for an unstamped file,
    // counts as old together with 2613.
    const bool updated = c.version < 2614;
    EXPECT_EQ(EntryText(*config, "Item 3", "ExSteelItemDescription"),
              updated ? "Platforms (22 LB/SF)" : "platforms (20.62 lb/sf)");
    if (c.items == 14 && updated) {
      EXPECT_EQ(EntryText(*config, "Item 15", "ExSteelItemNumber"), "15");
      EXPECT_EQ(EntryText(*config, "Item 15", "ExSteelCostYear"), "2009");
      // Searching backwards from position 0 matches only at the start of the text, so this checks
      // that the file on disk opens with the new stamp.
      EXPECT_EQ(ReadBack("STLMAT.DAT").rfind("#VERSION_NUM4299\n", 0), 0u) << c.version;
    }
  }
}

// Version 1656 still has its accounts moved, 1657 is left alone, and an unstamped file is treated
// as old. The value must end up in exactly one of the two slots, so both are checked.
TEST_F(FlatFileUpdateTest, IndirectAccountsMoveFromTheOldSlotUpToVersion1656) {
  for (const int version : {1656, 1657, -1}) {
    const auto build = version < 0 ? pl::project::testing::old_scenario::kUnstamped : version;
    const auto config = Config(22004, Put("INDIRECT.DAT", OldIndirectsFile(build)));
    ASSERT_EQ(config->IsValid(), 1);
    SetEntryText(*config, "Item 1", "InCodeOfAccountOldPos", "9110");
    EXPECT_EQ(DoFlatFileUpdate(config.get(), 0), 1) << version;
    const bool moved = version != 1657;
    EXPECT_EQ(EntryText(*config, "Item 1", "InCodeOfAccount"), moved ? "9110" : "<none>") << version;
    EXPECT_EQ(EntryText(*config, "Item 1", "InCodeOfAccountOldPos"), moved ? "<none>" : "9110") << version;
  }
}

TEST_F(FlatFileUpdateTest, CivilFilesWithBothUnitLettersBecomeInchPoundWithAMessage) {
  const struct {
    std::vector<const char*> letters;
    const char* units;
    std::size_t messages;
  } cases[] = {
      {{"I", "M"}, "I-P", 1},
      {{"M"}, "METRIC", 0},
      {{"I"}, "I-P", 0},
      {{"X"}, "<none>", 0},
  };
  for (const auto& c : cases) {
    std::string text = OldCivilFile(1656);
    // Repeats the lines after the version line so that there is an item for the second letter.
    // With two letters the loop runs once; a third would append the already doubled text.
    for (std::size_t i = 1; i < c.letters.size(); ++i) text += text.substr(text.find('\n') + 1);
    const auto config = Config(22005, Put("CIVMATMH.DAT", text));
    ASSERT_EQ(config->IsValid(), 1);
    for (std::size_t i = 0; i < c.letters.size(); ++i) {
      SetEntryText(*config, ("Item " + std::to_string(i + 1)).c_str(), "ExCivilUnitsOfMeasure", c.letters[i]);
    }
    pl::ui::ScopedBoxRecorder boxes;
    EXPECT_EQ(DoFlatFileUpdate(config.get(), 0), 0);
    EXPECT_EQ(Units(*config), c.units) << c.letters.size();
    EXPECT_EQ(EntryText(*config, "Item 1", "ExCivilUnitsOfMeasure"), "<none>");
    // Must be an ASSERT, because the first box is read below and would not exist in an empty list.
    ASSERT_EQ(boxes.boxes().size(), c.messages);
    if (c.messages != 0) {
      EXPECT_NE(boxes.boxes()[0].text.find("Mixed mode is no longer supported"), std::string::npos);
    }
  }
}

// The last directory name decides, without regard to case: Met and MET give METRIC, ip gives I-P,
// and the name "other" leaves the units unset and answers 0.
TEST_F(FlatFileUpdateTest, PipeSpecificationsOutsideAProjectTakeTheUnitsOfTheirDirectory) {
  const struct {
    const char* directory;
    const char* units;
    int answer;
  } cases[] = {{"lib/Met", "METRIC", 1}, {"lib/MET", "METRIC", 1}, {"lib/ip", "I-P", 1}, {"lib/other", "<none>", 0}};
  for (const auto& c : cases) {
    const std::filesystem::path file = dir_ / c.directory / "PIPESPEC.DAT";
    pl::fs::testing::PutFile(file, OldPipeSpecFile(1800));
    const auto config = Config(22011, file.string(), nullptr);
    ASSERT_EQ(config->IsValid(), 1) << c.directory;
    EXPECT_EQ(DoFlatFileUpdate(config.get(), 0), c.answer) << c.directory;
    EXPECT_EQ(Units(*config), c.units) << c.directory;
  }
  // The directory name would qualify here, so the 0 comes from version 1801, one past the 1800
  // that is still updated above.
  const std::filesystem::path newer = dir_ / "lib/Met2/met" / "PIPESPEC.DAT";
  pl::fs::testing::PutFile(newer, OldPipeSpecFile(1801));
  const auto config = Config(22011, newer.string(), nullptr);
  EXPECT_EQ(DoFlatFileUpdate(config.get(), 0), 0);
}

TEST_F(FlatFileUpdateTest, OtherClassesAndMissingConfigurationsAnswer0) {
  EXPECT_EQ(DoFlatFileUpdate(nullptr, 0), 0);
  const auto currency = Config(22010, (scenario_ / "CURRENCY.DAT").string());
  EXPECT_EQ(DoFlatFileUpdate(currency.get(), 0), 0);
  EXPECT_EQ(DoUpdateInsulationFiles(currency.get(), 2205), 0);
  EXPECT_EQ(DoUpdateInsulationFiles(nullptr, 22010), 0);
}

}  // namespace
}  // namespace pl::upgrade
