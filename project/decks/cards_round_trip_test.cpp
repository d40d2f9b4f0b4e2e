// Every shipped template that places fields on cards, in both unit systems:
// an object with each of its fields filled to fit is written as cards and
// the cards read back into an empty object give the same values. This
// catches fields that overlap, pass the card's end or sit under a card's
// code. The alternatives the readers choose between (the pipe spec or its
// material, the air cooler's fins) are left out. A unit group's fields belong
// to unit types that share the columns of an M2 card's entry: each type is
// written on a card of its own and read back the way a project deck's unit
// cards are grouped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/odb.h"
#include "platform/base/value_slot.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/object_file.h"
#include "platform/ui/box_recorder.h"
#include "platform/ui/text_output.h"
#include "project/decks/card_codes.h"
#include "project/decks/card_line_matching.h"
#include "project/decks/card_processors.h"
#include "project/decks/create_cards.h"
#include "project/decks/field_layout.h"
#include "project/decks/item_read_back.h"
#include "project/decks/number_field_watch.h"
#include "project/decks/project_card_groups.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"
#include "project/templates/template_names.h"
#include "project/testing/card_field_fill.h"
#include "project/testing/home_test.h"

namespace {

// Left out: the fields one reader keeps apart from the other of a pair.
const std::set<std::pair<std::string, std::string>> kAlternatives = {
    {"B-3", "CpCustomPipeSpec"}, {"B-3", "CpGeneralPipeMaterial"}, {"B-4", "CpPipeMaterial"},
    {"B-4", "CpCustomPipeSpec"}, {"DHE AIR COOLER", "CpFinType"},  {"DHE AIR COOLER", "CpFinMaterial"},
    {"DHE AIR COOLER", "CpFinPitch"}};

// Templates written only inside another object's deck (a component's bulk
// and NB0 cards).
const std::set<std::string> kWrittenWithComponents = {"B-12", "PID Info"};

struct Placed {
  std::string slot;
  long card;
  long first;
  long length;
  long slot_type;
  long unit_type;  // "Unit Type ID", 0 for a field of no unit type
};

class CardsRoundTripTest : public pl::project::testing::InstalledHomeTest {
 protected:
  // The class whose objects a template writes, from the class tables: the
  // first of the template's classes that has cards; 1705 (a component,
  // named by its model) for any other.
  static unsigned long ClassOf(const std::string& name) {
    for (unsigned long id = 100; id < 25000; ++id) {
      if (pl::decks::FindCardCodeRow(id) == nullptr) continue;
      for (const std::string& found : {pl::templates::ConfigTemplateName(id), pl::templates::AreaConfigTemplateName(id),
                                       pl::templates::InstallBulkTemplateName(id),
                                       pl::templates::TextFileTemplateName(id)}) {
        if (found == name) return id;
      }
    }
    if (name == "LIB Entry") return 9003;
    return name == "Pipeline Area" ? 165 : 1705;
  }

  // The names of the installation's main templates of a unit system.
  static std::vector<std::string> TemplateNames(int ip) {
    const std::filesystem::path file = InstallDir("TemplatesDir") / (ip != 0 ? "ip" : "met") / "TPLMAIN.aee";
    auto opened = pl::objstore::ObjectFile::Open(file);
    EXPECT_TRUE(opened.ok()) << file;
    if (!opened.ok()) return {};
    auto names = (*opened)->ObjectNames();
    EXPECT_TRUE(names.ok()) << file;
    return names.ok() ? std::move(*names) : std::vector<std::string>();
  }

  static std::vector<Placed> FieldsOf(CplTemplate& card_template) {
    std::vector<Placed> fields;
    CStrList slots;
    if (card_template.GetSlots(slots, 0, 0) == 0) return fields;
    for (const std::string& slot : slots.Texts()) {
      // Remarks travel on R cards of their own (ComponentRemarksReadBackAsWritten).
      if (pl::decks::IsRemarkSlot(slot.c_str())) continue;
      long values[4] = {};
      bool complete = true;
      int i = 0;
      for (const char* attribute : {"Card Number", "Card Pos", "Data Length", "Slot Type"}) {
        CplString text;
        complete = complete && card_template.GetSlotAttribute(slot.c_str(), attribute, text) == 1;
        values[i++] = std::strtol(text, nullptr, 10);
      }
      CplString unit_type;
      if (card_template.GetSlotAttribute(slot.c_str(), "Unit Type ID", unit_type) != 1) unit_type = "0";
      if (complete) {
        fields.push_back({slot, values[0], values[1], values[2], values[3], std::strtol(unit_type, nullptr, 10)});
      }
    }
    return fields;
  }

  // The fields written and read together: the fields of no unit type, then
  // those of each unit type on their own.
  static std::vector<std::vector<Placed>> RunsOf(const std::vector<Placed>& fields) {
    std::map<long, std::vector<Placed>> by_type;
    for (const Placed& field : fields) by_type[field.unit_type].push_back(field);
    std::vector<std::vector<Placed>> runs;
    for (auto& [unit_type, run] : by_type) runs.push_back(std::move(run));
    return runs;
  }
};

TEST_F(CardsRoundTripTest, EveryTemplatesFieldsReadBackAsWritten) {
  CplTemplateList list;
  pl::ui::ScopedTextCapture echo;
  int templates_checked = 0;
  int unit_decks = 0;
  for (const int ip : {1, 0}) {
    for (const std::string& name : TemplateNames(ip)) {
      if (kWrittenWithComponents.count(name) != 0) continue;
      CplTemplate card_template(8000, name.c_str(), ip, 0);
      ASSERT_EQ(card_template.IsValid(), 1) << name;
      const std::vector<Placed> fields = FieldsOf(card_template);
      if (fields.empty()) continue;
      const unsigned long class_id = ClassOf(name);
      const std::string template_where =
          name + (ip != 0 ? " (ip, class " : " (met, class ") + std::to_string(class_id) + ")";

      for (const std::vector<Placed>& run : RunsOf(fields)) {
        const long unit_type = run.front().unit_type;
        const std::string where =
            unit_type == 0 ? template_where : template_where + ", unit type " + std::to_string(unit_type);
        CplGenericObjectInMemory object(1, (dir_ / "objects").c_str());
        object.SetObjectName(name.c_str());
        object.SetClassId(class_id);
        std::map<std::string, std::string> written;
        int seed = 0;
        for (const Placed& field : run) {
          const std::string value = pl::project::testing::CardFieldFill(field.slot_type, field.length, seed++);
          if (field.slot_type == 0) {
            ASSERT_EQ(object.SetValue(field.slot.c_str(), value.c_str(), 0), 1);
          } else {
            ASSERT_EQ(object.SetValue(field.slot.c_str(), std::strtod(value.c_str(), nullptr), "", 0), 1);
          }
          CplString write;
          if (card_template.GetSlotAttribute(field.slot.c_str(), "Write To Card", write) == 1 &&
              std::strtol(write, nullptr, 10) == 0) {
            continue;  // placed for the readers only
          }
          CplString default_text;
          const bool has_default = card_template.GetSlotAttribute(field.slot.c_str(), "Def Text", default_text) == 1;
          if (kAlternatives.count({name, field.slot}) == 0)
            written[field.slot] = has_default ? default_text.str() : value;
        }

        std::string deck;
        ASSERT_EQ(pl::decks::CreateCards(&object, &card_template, deck), 1) << where;
        std::vector<std::string> lines;
        std::istringstream cards(deck);
        for (std::string line; std::getline(cards, line);) lines.push_back(line);
        // Cards without fields are dropped from most decks and kept in full
        // ones: a line is the next used card, or simply the next card.
        std::set<long> used;
        for (const Placed& field : run) used.insert(class_id == 1705 ? field.card : std::max(field.card, 1L));
        std::vector<long> card_of_line(used.begin(), used.end());
        if (lines.size() != card_of_line.size()) {
          card_of_line.clear();
          for (std::size_t i = 0; i < lines.size(); ++i) card_of_line.push_back(static_cast<long>(i) + 1);
        }

        CplGenericObjectInMemory read(1, (dir_ / "read").c_str());
        CStrList slots;
        ASSERT_EQ(card_template.GetSlots(slots, 0, 0), 1);
        // A unit type's card is grouped as the unit card after an input-units
        // card of a project deck, into that group's entry of the unit group.
        std::optional<CplODB> groups;
        std::optional<CplGenericSlot> entry;
        if (unit_type != 0) {
          CStrList unit_cards;
          unit_cards.Append("M1");
          for (const std::string& line : lines) unit_cards.Append(line.c_str());
          groups.emplace(1, (dir_ / ("groups" + std::to_string(++unit_decks))).c_str(), 1);
          ASSERT_EQ(groups->Open(1), 1);
          pl::ui::ScopedBoxRecorder boxes;
          pl::decks::NumberFieldWatch watch;
          ASSERT_EQ(ProcessProjectCardUsingGroups(&unit_cards, &*groups, ip), 1);
          const auto noted = watch.Take();
          EXPECT_FALSE(noted) << where << ": " << noted->what << "\n" << deck;
          EXPECT_TRUE(boxes.boxes().empty()) << where << ": " << boxes.boxes().front().text;
          entry.emplace(1, groups->DB(), "Input Units [1]", name.c_str());
        } else {
          for (std::size_t i = 0; i < lines.size(); ++i) {
            ProcessLineForIdiomMatchGroup(lines[i].c_str(), &read, &card_template, slots,
                                          static_cast<int>(card_of_line[i]), 1, 0, nullptr);
          }
          // The cards of a project-level or area deck are read again into
          // group entries, whole.
          if (class_id != 1705 && class_id != 9003) {
            groups.emplace(1, (dir_ / ("grouped" + std::to_string(++unit_decks))).c_str(), 1);
            ASSERT_EQ(groups->Open(1), 1);
            pl::decks::NumberFieldWatch watch;
            for (std::size_t i = 0; i < lines.size(); ++i) {
              ProcessLineForIdiomMatchGroup(lines[i].c_str(), &*groups, &card_template, slots,
                                            static_cast<int>(card_of_line[i]), "Group [1]", name.c_str(), 1);
            }
            const auto noted = watch.Take();
            EXPECT_FALSE(noted) << where << ": " << noted->what << "\n" << deck;
            entry.emplace(1, groups->DB(), "Group [1]", name.c_str());
          }
        }
        for (const auto& [slot, value] : written) {
          // Read into the object, into a group entry, or both.
          std::vector<std::pair<const char*, std::string>> texts;
          char text[400] = {};
          if (unit_type == 0) {
            ASSERT_EQ(read.GetValue(slot.c_str(), text, sizeof text), 1) << where << ": " << slot << " not read from\n"
                                                                         << deck;
            texts.emplace_back("read", text);
          }
          if (entry) {
            ASSERT_EQ(entry->GetValue(slot.c_str(), text, sizeof text), 1)
                << where << ": " << slot << " not grouped from\n"
                << deck;
            texts.emplace_back("grouped", text);
          }
          const bool number = value.find_first_not_of("0123456789.") == std::string::npos;
          for (const auto& [how, got] : texts) {
            if (number) {
              EXPECT_DOUBLE_EQ(std::strtod(got.c_str(), nullptr), std::strtod(value.c_str(), nullptr))
                  << where << ": " << slot << " " << how << "\n"
                  << deck;
            } else {
              EXPECT_EQ(got, value) << where << ": " << slot << " " << how << "\n" << deck;
            }
          }
        }
        if (groups) groups->Close(0);
      }
      ++templates_checked;
    }
  }
  EXPECT_GT(templates_checked, 100);
}

// A component's two remarks go out as R cards before its other cards and
// come back through the equipment cards' reader, in every shipped component
// template: a remark filling its whole field included.
TEST_F(CardsRoundTripTest, ComponentRemarksReadBackAsWritten) {
  CplTemplateList list;
  pl::ui::ScopedTextCapture echo;
  const std::string first = "FIRST REMARK OF THE ITEM";
  int components = 0;
  for (const int ip : {1, 0}) {
    for (const std::string& name : TemplateNames(ip)) {
      // The equipment-model and unit-cost library items have writers of their own.
      if (kWrittenWithComponents.count(name) != 0 || ClassOf(name) != 1705 || name == "Y" || name == "LIB") continue;
      CplTemplate card_template(8000, name.c_str(), ip, 0);
      if (card_template.IsValid() == 0 || FieldsOf(card_template).empty()) continue;
      const std::string where = name + (ip != 0 ? " (ip)" : " (met)");
      const auto remark = pl::decks::GetFieldLayout(card_template, "CpRemarks2");
      ASSERT_TRUE(remark.has_value()) << where;
      const std::string longest = pl::project::testing::CardFieldFill(0, remark->dataLength, 0);
      CplGenericObjectInMemory object(1, (dir_ / "objects").c_str());
      object.SetObjectName(name.c_str());
      object.SetClassId(1705);
      ASSERT_EQ(object.SetValue("CpRemarks1", first.c_str(), 0), 1);
      ASSERT_EQ(object.SetValue("CpRemarks2", longest.c_str(), 0), 1);
      std::string deck;
      ASSERT_EQ(pl::decks::CreateCards(&object, &card_template, deck), 1) << where;

      CStrList cards;
      std::istringstream lines(deck);
      for (std::string line; std::getline(lines, line);) cards.Append(line.c_str());
      CplGenericObjectInMemory read(1, (dir_ / "read").c_str());
      read.SetObjectName(name.c_str());
      read.SetClassId(1705);
      ASSERT_EQ(ProcessEquipCards(&card_template, &cards, &read), 1) << where;
      char text[400] = {};
      EXPECT_EQ(read.GetValue("CpRemarks1", text, sizeof text), 1) << where << "\n" << deck;
      EXPECT_EQ(text, first) << where << "\n" << deck;
      text[0] = '\0';
      EXPECT_EQ(read.GetValue("CpRemarks2", text, sizeof text), 1) << where << "\n" << deck;
      EXPECT_EQ(text, longest) << where << "\n" << deck;
      ++components;
    }
  }
  EXPECT_GE(components, 16);
}

// A component the import or a merge numbered apart ("#2#P-1") goes out
// under the name its cards give it, which an import numbers again; any other
// name its cards do not give is read back different.
TEST_F(CardsRoundTripTest, ANameNumberedApartReadsBackAsTheNameItWasGiven) {
  CplTemplateList list;
  pl::ui::ScopedTextCapture echo;
  CplTemplate card_template(8000, "DCP CENTRIF", 1, 0);
  ASSERT_EQ(card_template.IsValid(), 1);
  CplGenericObjectInMemory written(1, (dir_ / "objects").c_str());
  written.SetObjectName("DCP CENTRIF   P-1");
  written.SetClassId(1705);
  std::string deck;
  ASSERT_EQ(pl::decks::CreateCards(&written, &card_template, deck), 1);
  // The export puts the card file's "Q" card before the item's cards.
  deck = "Q\n" + deck;
  const struct {
    const char* name;
    bool read_back;
  } cases[] = {{"DCP CENTRIF   P-1", true},       {"DCP CENTRIF   #2#P-1", true},  {"DCP CENTRIF   #12#P-1", true},
               {"DCP CENTRIF   #2#P-9", false},   {"DCP CENTRIF   #x#P-1", false}, {"DCP CENTRIF   ##P-1", false},
               {"DCP CENTRIF   P-1#2#", false}};
  for (const auto& c : cases) {
    CplGenericObjectInMemory item(1, (dir_ / "items").c_str());
    item.SetObjectName(c.name);
    item.SetClassId(1705);
    const auto misread = pl::decks::ItemCardsMisread(deck, item, card_template);
    EXPECT_EQ(!misread.has_value(), c.read_back) << c.name << ": " << misread.value_or("") << "\n" << deck;
  }
}

}  // namespace
