// A scenario's specs deck exported, imported into a new scenario and
// exported again: the same cards, and every area and item with the same
// values. The scenario holds one area and an item of every component
// template the installation ships, in each unit system, each item named,
// with every field of its cards filled to fit and a drawing or a volumetric
// model attached. A scenario whose deck would read back different is not
// exported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/fs/path_text.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/object_file.h"
#include "platform/ui/text_output.h"
#include "project/config/config_object.h"
#include "project/decks/field_layout.h"
#include "project/libraries/eml_object.h"
#include "project/libraries/ucl_object.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/session/session_test_support.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/card_field_fill.h"
#include "project/testing/template_source.h"

namespace pl::session {
namespace {

namespace stdfs = std::filesystem;

std::string DeckText(const stdfs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A field of a card: where it stands and what it holds.
struct CardField {
  std::string slot;
  long card;
  long length;
  long slot_type;
};

// What an export generates rather than carries: the flag of an attached
// drawing ("1") or volumetric model ("2") in column 21 of a "Q" card, and the
// slots it comes from. An import attaches neither.
constexpr std::size_t kAttachedFlagColumn = 21;
constexpr const char* kAttachedSlots[] = {"__pl_PID_Is_Attached", "__pl_Vol_Mod_Is_Attached"};

bool IsAttachedSlot(const std::string& slot) {
  return std::find(std::begin(kAttachedSlots), std::end(kAttachedSlots), slot) != std::end(kAttachedSlots);
}

// The n-th item of a scenario (from 1) has a drawing attached when n is
// odd, else a volumetric model.
const char* AttachedSlotOf(int n) { return kAttachedSlots[n % 2 != 0 ? 0 : 1]; }
char AttachedFlagOf(int n) { return n % 2 != 0 ? '1' : '2'; }

// The attachment flags of the deck's "Q" cards, in deck order, and the deck
// with them blanked.
std::pair<std::string, std::string> WithoutAttachedFlags(std::string deck) {
  std::string flags;
  for (std::size_t at = 0; at < deck.size();) {
    const std::size_t end = std::min(deck.find('\n', at), deck.size());
    if (deck[at] == 'Q' && end - at >= kAttachedFlagColumn) {
      flags.push_back(std::exchange(deck[at + kAttachedFlagColumn - 1], ' '));
    }
    at = end + 1;
  }
  return {flags, deck};
}

class SpecRoundTripTest : public testing::SessionTest {
 protected:
  // The installation's main templates of a unit system whose objects start
  // with a "Q" card: the components' and the library items'.
  static std::vector<std::string> ComponentTemplates(int ip) {
    const stdfs::path file = InstallDir("TemplatesDir") / (ip != 0 ? "ip" : "met") / "TPLMAIN.aee";
    auto opened = pl::objstore::ObjectFile::Open(file);
    EXPECT_TRUE(opened.ok()) << file;
    if (!opened.ok()) return {};
    auto names = (*opened)->ObjectNames();
    std::vector<std::string> components;
    for (const std::string& name : names.ok() ? *names : std::vector<std::string>()) {
      CplTemplate item_template(8000, name.c_str(), ip, 0);
      for (const CardField& field : FieldsOf(item_template)) {
        if (field.card == 0) {
          components.push_back(name);
          break;
        }
      }
    }
    return components;
  }

  static std::vector<CardField> FieldsOf(CplTemplate& item_template) {
    std::vector<CardField> fields;
    CStrList slots;
    if (item_template.GetSlots(slots, 0, 0) == 0) return fields;
    for (const std::string& slot : slots.Texts()) {
      const auto layout = pl::decks::GetFieldLayout(item_template, slot.c_str());
      if (!layout) continue;
      fields.push_back({slot, layout->cardNumber, layout->dataLength, layout->slotType});
    }
    return fields;
  }

  static void Fill(CplValueObject& object, CplTemplate& item_template, int& seed) {
    for (const CardField& field : FieldsOf(item_template)) {
      std::string value = pl::project::testing::CardFieldFill(field.slot_type, field.length, seed++);
      // A fin type is "NONE" or a letter: the air cooler's reader keeps one
      // letter of any other (and the export refuses a longer one).
      if (field.slot == "CpFinType") value = "A";
      if (field.slot_type == 0) {
        ASSERT_EQ(object.SetValue(field.slot.c_str(), value.c_str(), 0), 1) << field.slot;
      } else {
        ASSERT_EQ(object.SetValue(field.slot.c_str(), std::strtod(value.c_str(), nullptr), "", 0), 1) << field.slot;
      }
    }
  }

  // The model key an item of the template is made with.
  static std::string ModelOf(const std::string& template_name) {
    std::string model = template_name;
    model.resize(14, ' ');
    return model;
  }

  // The scenario `name` of the template project `from`, with one area and
  // an item of every component template of the unit system.
  std::unique_ptr<CplProject> MakeScenario(const char* name, const char* from, int ip) {
    auto project = std::make_unique<CplProject>(0, name, "BaseCase", 1, from, nullptr, 0);
    EXPECT_EQ(project->IsValid(), 1) << name;
    {
      // The project's remark, its last card before the first area.
      CplProjectConfig remarks(*project, 2251, nullptr, 1);
      EXPECT_EQ(remarks.SetValue("Remarks", "Made for the round trip", 0), 1);
      EXPECT_EQ(remarks.Commit(), 1);
    }
    CplProjectObject area("Round Area", 155, *project, 1);
    EXPECT_EQ(area.IsValid(), 1);
    area.SetDefaultAreaSlots();
    int seed = 0;
    for (const char* card : {"Area Title Info", "Area Specs"}) {
      CplTemplate card_template(8000, card, ip, 0);
      Fill(area, card_template, seed);
    }
    area.SetValue("ArAreaSubAreaTitle", "Round Area", 0);
    EXPECT_EQ(area.Commit(), 1);
    int number = 0;
    for (const std::string& template_name : ComponentTemplates(ip)) {
      const std::string item_name = "RT-" + std::to_string(++number);
      CplTemplate item_template(8000, template_name.c_str(), ip, 0);
      std::unique_ptr<CplProjectObject> item;
      if (template_name == "Y") {
        item = std::make_unique<CplEMLObject>(item_name.c_str(), "Y", area, 1);
      } else if (template_name == "LIB") {
        item = std::make_unique<CplUCLObject>(item_name.c_str(), "LIB           ", area, 1);
      } else {
        item = std::make_unique<CplProjectObject>(item_name.c_str(), 1705, ModelOf(template_name).c_str(), area, 1);
      }
      EXPECT_EQ(item->IsValid(), 1) << template_name;
      Fill(*item, item_template, seed);
      // An equipment model item's code carries its equipment class.
      if (template_name == "Y") item->SetValue("CpEquipmentClass", "EXC", 0);
      item->SetValue(AttachedSlotOf(number), 1.0, "", 0);
      // A field only the reader fills ("SD" items' CpItemType) holds the item
      // type, which it reads from the type's columns.
      CStrList slots;
      item_template.GetSlots(slots, 0, 0);
      for (const std::string& slot : slots.Texts()) {
        CplString write;
        if (item_template.GetSlotAttribute(slot.c_str(), "Write To Card", write) == 1 &&
            std::strtol(write, nullptr, 10) == 0) {
          CplString type(ModelOf(template_name).substr(4).c_str());
          type.TrimRight();
          item->SetValue(slot.c_str(), type.Text(), 0);
        }
      }
      EXPECT_EQ(item->Commit(), 1) << template_name;
      items_.push_back(item->ObjectName());
    }
    // A pipeline area, the last: an import makes every area after one a
    // pipeline area too. The project is a pipeline project then.
    CplGenericObject(1, pl::fs::Join(project->Path(), "STD").c_str(), "Standard Basis Input File", 0, nullptr, 0)
        .SetValue("Pipeline Area Flag", "P", 0);
    CplProjectObject lines("Round Lines", 165, *project, 1);
    EXPECT_EQ(lines.IsValid(), 1);
    lines.SetValue("ArPipelineTitle", "Round Lines", 0);
    lines.SetValue("ArPipelineLength", 125.5, "", 0);
    EXPECT_EQ(lines.Commit(), 1);
    return project;
  }

  // Every slot of `object` in the project's file, as text.
  static std::map<std::string, std::string> SlotsOf(CplProject& project, const std::string& object) {
    CplGenericObject opened(0, project.FnWithPath().c_str(), object.c_str(), 0);
    std::map<std::string, std::string> slots;
    CStrList names;
    CStrList values;
    opened.LoadAllSlots(names, values, 0, 0);
    for (unsigned long i = 0; i < names.GetLength(); ++i) slots[names.GetTextAt(i)] = values.GetTextAt(i);
    return slots;
  }

  std::vector<std::string> items_;
};

TEST_F(SpecRoundTripTest, AScenarioComesBackAsItWentOut) {
  const CplTemplateList templates;
  pl::ui::ScopedTextCapture echo;
  for (const auto& [from, ip] : {std::pair{"US_IP", 1}, std::pair{"US_Metric", 0}}) {
    SCOPED_TRACE(from);
    items_.clear();
    const std::string suffix = ip != 0 ? "IP" : "MET";
    auto source = MakeScenario(("Source" + suffix).c_str(), from, ip);
    const stdfs::path first = dir_ / ("first" + suffix + ".txt");
    ASSERT_EQ(source->ExportToPL2000(first.string().c_str(), 1), 1);
    auto target = std::make_unique<CplProject>(0, ("Target" + suffix).c_str(), "BaseCase", 1, from, nullptr, 0);
    ASSERT_EQ(target->ImportSpecs(first.string().c_str(), PL_SPECS_PL2, 0, 1), 1) << echo.Take();
    const stdfs::path second = dir_ / ("second" + suffix + ".txt");
    ASSERT_EQ(target->ExportToPL2000(second.string().c_str(), 1), 1);
    const auto [flags, deck] = WithoutAttachedFlags(DeckText(first));
    EXPECT_NE(deck.find("\nRMade for the round trip\nU01TITLE Round Area"), std::string::npos) << deck;
    // Every item but the unit-cost library item, whose "Q" card carries no
    // flag, shows its attachment; the drawings and the models stay behind.
    std::string expected_flags;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      expected_flags.push_back(items_[i].starts_with("LIB") ? ' ' : AttachedFlagOf(static_cast<int>(i) + 1));
    }
    EXPECT_EQ(flags, expected_flags);
    const auto [flags_after, deck_after] = WithoutAttachedFlags(DeckText(second));
    EXPECT_EQ(flags_after, std::string(items_.size(), ' '));
    EXPECT_EQ(deck_after, deck);

    std::vector<std::string> objects = items_;
    objects.push_back(CplProjectObject("Round Area", 155, *source, 0).ObjectName());
    objects.push_back(CplProjectObject("Round Lines", 165, *source, 0).ObjectName());
    for (const std::string& object : objects) {
      const auto before = SlotsOf(*source, object);
      const auto after = SlotsOf(*target, object);
      ASSERT_FALSE(after.empty()) << object << " not imported";
      for (const auto& [slot, value] : before) {
        if (IsAttachedSlot(slot)) continue;
        const auto found = after.find(slot);
        EXPECT_TRUE(found != after.end() && found->second == value)
            << object << " / " << slot << ": " << value << " -> " << (found != after.end() ? found->second : "<none>");
      }
      for (const auto& [slot, value] : after) {
        EXPECT_TRUE(before.count(slot) != 0) << object << " / " << slot << " new: " << value;
      }
    }
  }
}

// Where the export writes a name, a code or a number of its own in a
// field's columns, or a name longer than its columns, the card cannot tell
// them apart: the export says which items would read back different and
// writes no deck. A template of the test places a field inside the columns
// of a "D" card's name (56 to 80), as a tray material at 51 to 58 would,
// and its description over the flag of an attached drawing (column 21),
// which the shipped pump's description is clear of. A field its reader
// keeps otherwise than it stands is refused too. An item without a "Q"
// card (nothing on its card 0) runs into the item before it.
TEST_F(SpecRoundTripTest, ADeckThatWouldReadBackDifferentIsNotWritten) {
  pl::testing::WriteTemplateObject(
      InstallDir("TemplatesDir") / "ip" / "TPLMAIN", "DXX SHARED",
      {pl::testing::CardFieldSlot("CpItemDescription", 0, 11, 30), pl::testing::CardFieldSlot("CpShared", 1, 51, 8)});
  const CplTemplateList templates;
  pl::ui::ScopedTextCapture echo;
  CplProject project(0, "Shared", "BaseCase", 1, "US_IP", nullptr, 0);
  ASSERT_EQ(project.IsValid(), 1);
  const std::string long_title = "An area title longer than its 32";
  const struct {
    const char* area;
    const char* model;
    const char* name;
    std::vector<std::pair<const char*, const char*>> values;
    bool drawing;
    const char* reads;  // what the export says of the item
  } cases[] = {
      {"Long", "DCP CENTRIF", "P-1", {{"CpItemDescription", "Feed pump"}}, false, nullptr},
      {"Long",
       "DXX SHARED",
       "T-1",
       {{"CpItemDescription", "Tower"}, {"CpShared", "SS304825"}},
       false,
       "its name reads back as \"825\""},
      {"Long",
       "DXX SHARED",
       "T-2",
       {{"CpItemDescription", "Tower"}},
       false,
       "its field CpShared (columns 51 to 58) reads back as \"T-2\""},
      {"Long",
       "SD  PAVING",
       "A name of twenty-five chr",
       {{"CpItemDescription", "Paving"}},
       false,
       "its name reads back as \"A name of twenty-five ch\""},
      {"Long", "C   FOUNDATN", "F-1", {{"CpItemDescription", "Foundation"}}, false, "its code reads back as \"C\""},
      {"Long", "DCP CENTRIF", "P-2", {{"CpItemDescription", "Feed pump"}}, true, nullptr},
      {"Long",
       "DXX SHARED",
       "T-3",
       {{"CpItemDescription", "Tower"}},
       true,
       "its field CpItemDescription (columns 11 to 40) reads back as \"Tower     1\""},
      // The air cooler's reader keeps a single letter of a fin type other
      // than "NONE", and a fin material or pitch only after such a type.
      {"Long",
       "DHE AIR COOLER",
       "E-1",
       {{"CpItemDescription", "Cooler"}, {"CpFinType", "L"}, {"CpFinMaterial", "AL"}},
       false,
       nullptr},
      {"Long", "DHE AIR COOLER", "E-2", {{"CpItemDescription", "Cooler"}, {"CpFinType", "NONE"}}, false, nullptr},
      {"Long",
       "DHE AIR COOLER",
       "E-3",
       {{"CpItemDescription", "Cooler"}, {"CpFinType", "HIGH"}},
       false,
       "its field CpFinType (columns 11 to 14) reads back as \"H\""},
      {"Long",
       "DHE AIR COOLER",
       "E-4",
       {{"CpItemDescription", "Cooler"}, {"CpFinType", "NONE"}, {"CpFinMaterial", "AL"}},
       false,
       "its field CpFinMaterial (columns 16 to 19) reads back empty"},
      // An equipment model item's code holds three letters of its equipment
      // class in the category's columns after its "Y".
      {"Long", "Y", "Y-1", {{"CpItemDescription", "Exchanger"}, {"CpEquipmentClass", "EXC"}}, false, nullptr},
      {"Long",
       "Y",
       "Y-2",
       {{"CpItemDescription", "Exchanger"}, {"CpEquipmentClass", "EXCH"}},
       false,
       "its code reads back as \"YEXC\""},
      {"Second", "DCP CENTRIF", "P-3", {{"CpItemDescription", "Feed pump"}}, false, nullptr},
      {"Second", "DCP CENTRIF", "P-4", {}, false, nullptr},
  };
  for (const char* name : {"Long", "Second"}) {
    CplProjectObject area(name, 155, project, 1);
    area.SetValue("ArAreaSubAreaTitle", name == std::string("Long") ? (long_title + " columns").c_str() : name, 0);
    ASSERT_EQ(area.Commit(), 1);
  }
  for (const auto& c : cases) {
    CplProjectObject area(c.area, 155, project, 0);
    const std::unique_ptr<CplProjectObject> item =
        c.model == std::string("Y") ? std::make_unique<CplEMLObject>(c.name, c.model, area, 1)
                                    : std::make_unique<CplProjectObject>(c.name, 1705, c.model, area, 1);
    ASSERT_EQ(item->IsValid(), 1) << c.model << c.name;
    for (const auto& [slot, value] : c.values) item->SetValue(slot, value, 0);
    // An attached drawing is a flag of the "Q" card, in column 21.
    if (c.drawing) item->SetValue("__pl_PID_Is_Attached", 1.0, "", 0);
    ASSERT_EQ(item->Commit(), 1) << c.model << c.name;
  }
  const stdfs::path deck = dir_ / "shared.txt";
  std::ofstream(deck) << "an earlier deck";
  echo.Take();
  EXPECT_EQ(project.ExportToPL2000(deck.string().c_str(), 1), 0);
  const std::string said = echo.Take();
  std::string expected = "The specs deck is not written to " + deck.string() +
                         ": an import would read these back different from the scenario:\n"
                         "  area " +
                         long_title + " columns: its name reads back as \"" + long_title + "\"\n";
  for (const auto& c : cases) {
    std::string model = c.model;
    model.resize(14, ' ');
    if (c.reads != nullptr) expected += "  " + model + c.name + ": " + c.reads + "\n";
  }
  expected += "  area Second: its items read back as 1 of the 2 written\n";
  EXPECT_NE(said.find(expected), std::string::npos) << said;
  EXPECT_EQ(DeckText(deck), "an earlier deck");
}

}  // namespace
}  // namespace pl::session
