// The shipped templates of the objects a project-level deck is grouped into,
// in both unit systems: every card the grouping reads has fields on it; a
// card of several entry sets is described by its first set; the unit groups
// describe their entries by unit types of their own, within the 21 columns
// of an entry, and every unit type a unit card may carry is described.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/odb.h"
#include "platform/base/template_object.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/ui/box_recorder.h"
#include "platform/ui/text_output.h"
#include "platform/units/conversion.h"
#include "platform/units/unit_table.h"
#include "project/decks/card_group_rows.h"
#include "project/decks/card_line_matching.h"
#include "project/decks/group_card_codes.h"
#include "project/decks/match_field.h"
#include "project/decks/number_field_watch.h"
#include "project/decks/project_card_groups.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/home_test.h"

namespace {

struct PlacedSlot {
  std::string slot;
  long key;  // "Card Number", or "Unit Type ID" for unit entries
  long first;
  long last;
  long slot_type;
};

class CardGroupTemplatesDataTest : public pl::project::testing::InstalledHomeTest {
 protected:
  // The slots of a template that stand on a card, keyed by `key_attribute`.
  static std::vector<PlacedSlot> Placed(const char* name, int ip, const char* key_attribute) {
    CplTemplateObject card_template(8000, name, ip, 0);
    EXPECT_EQ(card_template.IsValid(), 1) << name;
    std::vector<PlacedSlot> placed;
    CStrList slots;
    if (card_template.GetSlots(slots, 0, 0) == 0) return placed;
    for (const std::string& slot : slots.Texts()) {
      CplString key;
      CplString pos;
      CplString length;
      CplString type;
      if (slot == "Title" || card_template.GetSlotAttribute(slot.c_str(), key_attribute, key) != 1 ||
          card_template.GetSlotAttribute(slot.c_str(), "Card Pos", pos) != 1 ||
          card_template.GetSlotAttribute(slot.c_str(), "Data Length", length) != 1) {
        continue;
      }
      card_template.GetSlotAttribute(slot.c_str(), "Slot Type", type);
      const long first = std::strtol(pos.Text(), nullptr, 10);
      placed.push_back({slot, std::strtol(key.Text(), nullptr, 10), first,
                        first + std::strtol(length.Text(), nullptr, 10) - 1, std::strtol(type.Text(), nullptr, 10)});
    }
    return placed;
  }

  // A kind of card the grouping reads: its head; the card before it that
  // starts its group (a unit card's); the object it is read by when that is
  // the object of the card before (the second card of a control center).
  struct Kind {
    std::string head;
    const char* before = nullptr;
    const char* object = nullptr;
  };
  static std::vector<Kind> Kinds();

  // `head` with the code its kind's writers begin it with where the head
  // leaves it blank ("U10AREA   MOD").
  static std::string WithCode(const std::string& head, const std::string& code) {
    std::string card = head;
    card.resize(std::max(card.size(), code.size()), ' ');
    for (std::size_t i = 0; i < code.size(); ++i) {
      if (card[i] == ' ') card[i] = code[i];
    }
    return card;
  }

  // What the grouping notes of `line`, read after the card before it into
  // `file`.
  static std::optional<pl::decks::RefusedNumberField> Read(CplODB& file, const Kind& kind, const std::string& line,
                                                           int ip) {
    CStrList cards;
    if (kind.before != nullptr) cards.Append(kind.before);
    cards.Append(line.c_str());
    pl::decks::NumberFieldWatch watch;
    EXPECT_EQ(ProcessProjectCardUsingGroups(&cards, &file, ip), 1);
    return watch.Take();
  }
};

// One card of each row that groups a card (the control-center continuation
// card reads the object of the card before it, checked with its first card).
const char* const kGroupedCards[] = {
    "A1",     "A2",      "CD1",     "CD2",     "CD3",     "CSX",     "CS E",    "CS P",    "CS I",
    "DRWG1",  "DRWG2",   "EN D",    "EN P",    "ER",      "GP1",     "GP2",     "G CIVIL", "G EQUIP",
    "G ELEC", "G ELEC1", "G ELEC2", "G INSTR", "G INSUL", "G PAINT", "G PIPE",  "G PIPE1", "G PIPEC",
    "G PIPED", "G STEEL", "I 1",    "I 2",     "I 3",     "M1",      "M3",      "PB",      "PC CTL",
    "PC CTL         PLC",  "PC CTL         ESD",  "PC OPS",  "PC1OPS",  "PD       L", "PD       M",
    "PD       U", "PS 1",  "PS 2",   "PS 3",    "PS 4",    "R",       "T 1",     "T 2",     "T 3",
    "T 4",    "T 5",     "U01",     "U02",     "U03",     "U04",     "U05",     "U06",     "U07",
    "U08",    "U09",     "U10",     "U10       MOD",       "U11MOD1", "U11MOD2", "W1",      "W2",
    "W3",     "W4",      "X1",      "X2",      "X3",      "X4"};

std::vector<CardGroupTemplatesDataTest::Kind> CardGroupTemplatesDataTest::Kinds() {
  std::vector<Kind> kinds;
  for (const char* card : kGroupedCards) kinds.push_back({card});
  kinds.push_back({"M2", "M1"});
  kinds.push_back({"M4", "M3"});
  kinds.push_back({"PC1CTL", "PC CTL", "Process Control Center"});
  return kinds;
}

TEST_F(CardGroupTemplatesDataTest, EveryGroupedCardHasFieldsAndEntrySetsTheirFirstSet) {
  for (const int ip : {1, 0}) {
    for (const char* card : kGroupedCards) {
      const pl::decks::CardGroupRow row = pl::decks::ChooseCardGroupRow(card);
      const std::string where = std::string(card) + " -> " + row.object + (ip != 0 ? " (ip)" : " (met)");
      ASSERT_FALSE(row.object.empty()) << where;
      int on_card = 0;
      for (const PlacedSlot& placed : Placed(row.object.c_str(), ip, "Card Number")) {
        EXPECT_LE(placed.last, pl::decks::kCardColumns) << where << " / " << placed.slot;
        if (placed.key != row.card) continue;
        ++on_card;
        // The account templates also describe the code-of-accounts deck's
        // cards, whose further fields lie past the first set.
        const bool account = row.object == "Account Definition" || row.object == "Account Allocation";
        const bool in_first_set = placed.first < row.sets_start + row.sets_width;
        // Every entry set is read behind the card's columns before the first
        // set, so a field there is read with each set.
        if (row.action == pl::decks::CardAction::kSeveralSets && (!account || in_first_set)) {
          EXPECT_TRUE(placed.last < row.sets_start || placed.first >= row.sets_start) << where << " / " << placed.slot;
          EXPECT_LT(placed.last, row.sets_start + row.sets_width) << where << " / " << placed.slot;
        }
      }
      // The account templates are filled where the code of accounts is.
      if (row.object != "Account Definition" && row.object != "Account Allocation") {
        EXPECT_GE(on_card, 1) << where << " has no field on card " << row.card;
      }
    }
  }
}

// Every kind of card the grouping reads, in both unit systems, as its
// writers begin it (with a value in its first entry set where it carries
// several), reads whole; with a value right after its code, in the middle
// of the columns between its code and its first field, or just before that
// field, it is noted with the value's column on its line. The kinds whose
// first field follows their code directly have no such columns.
TEST_F(CardGroupTemplatesDataTest, AValueBetweenACardsCodeAndItsFirstFieldIsNoted) {
  CplTemplateList templates;
  pl::ui::ScopedTextCapture output;
  pl::ui::ScopedBoxRecorder boxes;
  CplODB file(1, (dir_ / "GROUPS").c_str(), 1);
  ASSERT_EQ(file.Open(1), 1);
  int gaps = 0;
  for (const int ip : {1, 0}) {
    for (const Kind& kind : Kinds()) {
      const pl::decks::CardGroupRow row = pl::decks::ChooseCardGroupRow(kind.head);
      const std::string object = kind.object != nullptr ? kind.object : row.object;
      const std::string where = kind.head + (ip != 0 ? " (ip)" : " (met)");
      std::string card = kind.head;
      std::size_t code_end = 2;    // "M2", "M4"
      std::size_t first_read = 4;  // the type number of the first unit entry
      if (row.action != pl::decks::CardAction::kUnitTypes) {
        const std::optional<std::string> code = pl::decks::GroupCardCode(object, row.card);
        ASSERT_TRUE(code) << where << " has no code";
        // The custom pipe card is read by the layout of a pipe-spec line,
        // which its writers begin with "|" and its name at column 3.
        if (object == "Piping Custom Specs") continue;
        code_end = code->size();
        card = WithCode(card, *code);
        const bool sets = row.action == pl::decks::CardAction::kSeveralSets;
        std::optional<PlacedSlot> filled;
        first_read = 0;
        for (const PlacedSlot& placed : Placed(object.c_str(), ip, "Card Number")) {
          if (placed.key != row.card || (sets && placed.first >= row.sets_start + row.sets_width)) continue;
          if (first_read == 0 || static_cast<std::size_t>(placed.first) < first_read) first_read = placed.first;
          if (sets && placed.first >= row.sets_start && (!filled || placed.first < filled->first)) filled = placed;
        }
        for (const auto& [from, to] : pl::decks::GroupWriterColumns(card)) first_read = std::min(first_read, from);
        ASSERT_GT(first_read, code_end) << where << ": the first field begins within the code " << *code;
        if (sets) {
          // An entry set is read when it holds a value: one in a field of
          // the first set, apart from the field's first column.
          ASSERT_TRUE(filled) << where;
          const auto at = static_cast<std::size_t>(filled->first + (filled->last > filled->first ? 1 : 0));
          card.resize(std::max(card.size(), at), ' ');
          card[at - 1] = filled->slot_type >= 1 && filled->slot_type <= 7 ? '1' : 'A';
        }
      }
      const auto read = [&](const std::string& line) { return Read(file, kind, line, ip); };
      const auto whole = read(card);
      EXPECT_FALSE(whole) << where << ": \"" << card << "\": " << whole->what;
      for (const std::size_t column :
           std::set<std::size_t>{code_end + 1, (code_end + first_read) / 2, first_read - 1}) {
        if (column <= code_end || column >= first_read) continue;
        std::string line = card;
        line.resize(std::max(line.size(), column), ' ');
        line[column - 1] = '7';
        // A value in a column that tells the card's kind ("G PIPE1") makes
        // a card of another kind; one against the first field's value
        // ("U10AREA  7MOD") is that value, begun before its field.
        const pl::decks::CardGroupRow as_read = pl::decks::ChooseCardGroupRow(line);
        if (as_read.action != row.action || as_read.object != row.object || as_read.card != row.card ||
            (column < line.size() && line[column] != ' ')) {
          continue;
        }
        const auto noted = read(line);
        ++gaps;
        if (!noted) {
          ADD_FAILURE() << where << ": \"" << line << "\" read, its 7 at column " << column << " lost";
          continue;
        }
        EXPECT_EQ(noted->card, line) << where;
        EXPECT_EQ(noted->what, "column " + std::to_string(column) +
                                   ": \"7\" stands between the card's code and its first field, where none reads it")
            << where << ": \"" << line << "\"";
      }
    }
  }
  EXPECT_GT(gaps, 100);
}

// Every two fields of a kind of card the grouping reads that abut, the
// second a number field (one entry set's last field and the next set's
// first among them; a unit card's by every unit type), in both unit
// systems: a value that runs over the first field's last column into the
// second, whose other columns stay blank, is noted with both fields and the
// value's columns; the card with the value within its field reads whole.
TEST_F(CardGroupTemplatesDataTest, AValueRunningOverItsFieldIntoTheNextIsNoted) {
  CplTemplateList templates;
  pl::ui::ScopedTextCapture output;
  pl::ui::ScopedBoxRecorder boxes;
  CplODB file(1, (dir_ / "GROUPS").c_str(), 1);
  ASSERT_EQ(file.Open(1), 1);
  // A card of a kind as its writers begin it, the fields on it in column
  // order (each entry set's own), and where its code ends; an entry set is
  // read with the card's columns before the sets when it holds a value, and
  // `entry` is one in the first set.
  struct Card {
    std::string text;
    std::vector<PlacedSlot> fields;
    std::size_t code_end;
    std::optional<PlacedSlot> entry;
  };
  int pairs = 0;
  int across_sets = 0;
  for (const int ip : {1, 0}) {
    for (const Kind& kind : Kinds()) {
      const pl::decks::CardGroupRow row = pl::decks::ChooseCardGroupRow(kind.head);
      std::vector<Card> cards;
      if (row.action == pl::decks::CardAction::kUnitTypes) {
        for (int type = 1; type <= 48; ++type) {
          Card card{kind.head + (type < 10 ? " 0" : " ") + std::to_string(type), {}, 2, std::nullopt};
          for (const PlacedSlot& placed : Placed(pl::decks::UnitGroupOfType(type), ip, "Unit Type ID")) {
            if (placed.key == type) card.fields.push_back(placed);
          }
          cards.push_back(std::move(card));
        }
      } else {
        const std::string object = kind.object != nullptr ? kind.object : row.object;
        // The custom pipe card is read by the layout of a pipe-spec line.
        if (object == "Piping Custom Specs") continue;
        const std::optional<std::string> code = pl::decks::GroupCardCode(object, row.card);
        ASSERT_TRUE(code) << kind.head;
        Card card{WithCode(kind.head, *code), {}, code->size(), std::nullopt};
        const bool sets = row.action == pl::decks::CardAction::kSeveralSets;
        for (const PlacedSlot& placed : Placed(object.c_str(), ip, "Card Number")) {
          if (placed.key != row.card) continue;
          if (sets && placed.first >= row.sets_start && (!card.entry || placed.first < card.entry->first)) {
            card.entry = placed;
          }
          for (int set = 0; set < (sets && placed.first >= row.sets_start ? row.sets : 1); ++set) {
            PlacedSlot in_set = placed;
            in_set.first += set * row.sets_width;
            in_set.last += set * row.sets_width;
            card.fields.push_back(in_set);
          }
        }
        cards.push_back(std::move(card));
      }
      for (Card& card : cards) {
        std::sort(card.fields.begin(), card.fields.end(),
                  [](const PlacedSlot& a, const PlacedSlot& b) { return a.first < b.first; });
        for (std::size_t i = 1; i < card.fields.size(); ++i) {
          const PlacedSlot& over = card.fields[i - 1];
          const PlacedSlot& into = card.fields[i];
          if (over.last + 1 != into.first || into.slot_type < 1 || into.slot_type > 7 ||
              static_cast<std::size_t>(over.last) <= card.code_end) {
            continue;
          }
          const std::string where = card.text + " " + over.slot + " / " + into.slot + (ip != 0 ? " (ip)" : " (met)");
          std::string line = card.text;
          line.resize(std::max(line.size(), static_cast<std::size_t>(into.first)), ' ');
          line[over.last - 1] = '1';
          if (card.entry && into.last < card.entry->first) {
            line.resize(std::max(line.size(), static_cast<std::size_t>(card.entry->last)), ' ');
            line[card.entry->last - 1] = '1';
          }
          const auto whole = Read(file, kind, line, ip);
          EXPECT_FALSE(whole) << where << ": \"" << line << "\": " << whole->what;
          line[into.first - 1] = '5';
          const pl::decks::CardGroupRow as_read = pl::decks::ChooseCardGroupRow(line);
          if (as_read.action != row.action || as_read.object != row.object || as_read.card != row.card) continue;
          ++pairs;
          if (row.action == pl::decks::CardAction::kSeveralSets && over.first < row.sets_start + row.sets_width &&
              into.first >= row.sets_start + row.sets_width) {
            ++across_sets;
          }
          const auto noted = Read(file, kind, line, ip);
          if (!noted) {
            ADD_FAILURE() << where << ": \"" << line << "\" read, \"15\" split between the fields";
            continue;
          }
          EXPECT_EQ(noted->card, line) << where;
          EXPECT_EQ(noted->what, over.slot + " \"15\" at columns " + std::to_string(over.last) + "-" +
                                     std::to_string(into.first) + " runs past its field into " + into.slot +
                                     " at column " + std::to_string(into.first))
              << where;
        }
      }
    }
  }
  EXPECT_GT(pairs, 50);
  EXPECT_GT(across_sets, 4);
}

// Every kind of card the grouping reads, in both unit systems, with one
// column of its code changed so that no row takes it (every kind of odd
// card reached), or begun after blanks, or with its code letter in lower
// case: noted with its columns, the card being lost else. A card its change
// makes one of a letter no row knows, another deck's card, is only counted;
// one its change makes of another kind is read as that kind. The scheduler
// deck's cards, which no row takes either, are passed over.
TEST_F(CardGroupTemplatesDataTest, ADamagedCodeOfAKnownKindIsNoted) {
  CplTemplateList templates;
  pl::ui::ScopedTextCapture output;
  pl::ui::ScopedBoxRecorder boxes;
  CplODB file(1, (dir_ / "GROUPS").c_str(), 1);
  ASSERT_EQ(file.Open(1), 1);
  std::set<std::string> odd_kinds;
  int changed = 0;
  for (const int ip : {1, 0}) {
    for (const Kind& kind : Kinds()) {
      const pl::decks::CardGroupRow row = pl::decks::ChooseCardGroupRow(kind.head);
      const std::string object = kind.object != nullptr ? kind.object : row.object;
      const std::optional<std::string> code = pl::decks::GroupCardCode(object, row.card);
      const std::string card = code && object != "Piping Custom Specs" ? WithCode(kind.head, *code) : kind.head;
      const std::size_t code_end = code && object != "Piping Custom Specs" ? code->size() : kind.head.size();
      const std::string where = card + (ip != 0 ? " (ip)" : " (met)");
      const auto expect_noted = [&](const std::string& line, const std::string& what) {
        ++changed;
        const auto noted = Read(file, kind, line, ip);
        if (!noted) {
          ADD_FAILURE() << where << ": \"" << line << "\" passed over";
          return;
        }
        EXPECT_EQ(noted->card, line) << where;
        EXPECT_EQ(noted->what, what) << where << ": \"" << line << "\"";
      };
      for (std::size_t column = 1; column <= code_end; ++column) {
        std::string line = card;
        line[column - 1] = line[column - 1] == '7' ? '8' : '7';
        const pl::decks::CardGroupRow as_read = pl::decks::ChooseCardGroupRow(line);
        if (as_read.action == pl::decks::CardAction::kUnknown) {
          EXPECT_FALSE(Read(file, kind, line, ip)) << where << ": \"" << line << "\" noted";
        }
        if (as_read.action != pl::decks::CardAction::kMessage && as_read.action != pl::decks::CardAction::kOutputLine) {
          continue;
        }
        std::string said = as_read.message;
        said = said.substr(0, said.find('\n'));
        if (said.ends_with('.')) said.pop_back();
        odd_kinds.insert(said);
        const auto through = static_cast<std::size_t>(as_read.chosen_through);
        expect_noted(line, "columns 1-" + std::to_string(through) + ": \"" + line.substr(0, through) +
                               "\" is the code of no kind of card (" + said + ")");
      }
      // The code as the card spells it, or its first word.
      const std::string own_code = card.substr(
          0, code && object != "Piping Custom Specs" ? code->size() : std::min(card.find(' '), card.size()));
      expect_noted("  " + card, "columns 1-2: blanks stand before the card's code \"" + own_code + "\"");
      std::string lower = card;
      lower.front() = static_cast<char>(lower.front() - 'A' + 'a');
      expect_noted(lower,
                   "column 1: the card's code \"" + lower.substr(0, own_code.size()) + "\" begins in lower case");
    }
  }
  // The scheduler deck's cards share the project deck's letters, and no
  // group takes them: another deck's cards, passed over.
  for (const char* schedule_card :
       {"PSPAN-TSS                      GHRX", "T1    PLANT SCHEDULE", "P     10  20", "AME   PIPING", "AMC"}) {
    const pl::decks::CardGroupRow row = pl::decks::ChooseCardGroupRow(schedule_card);
    EXPECT_EQ(row.action, pl::decks::CardAction::kMessage) << schedule_card;
    for (const int ip : {1, 0}) EXPECT_FALSE(Read(file, {schedule_card}, schedule_card, ip)) << schedule_card;
  }
  // Every message of an odd card the grouping gives.
  EXPECT_EQ(odd_kinds.size(), 18u);
  EXPECT_GT(changed, 300);
}

TEST_F(CardGroupTemplatesDataTest, UnitGroupsDescribeEntriesOfTheirOwnTypes) {
  // A unit entry is read as three blanks and its 18 columns; its type
  // number stands in columns 4 and 5.
  constexpr long kEntryColumns = 21;
  for (const int ip : {1, 0}) {
    for (const char* group : {"Length and Area", "Volume", "Mass and Unit Mass", "Pressure", "Velocity and Flow Rate",
                              "Electrical", "Power", "Viscosity"}) {
      const std::vector<PlacedSlot> placed_slots = Placed(group, ip, "Unit Type ID");
      EXPECT_FALSE(placed_slots.empty()) << group << (ip != 0 ? " (ip)" : " (met)");
      for (const PlacedSlot& placed : placed_slots) {
        const std::string where = std::string(group) + " / " + placed.slot + (ip != 0 ? " (ip)" : " (met)");
        const char* own = pl::decks::UnitGroupOfType(static_cast<int>(placed.key));
        ASSERT_NE(own, nullptr) << where;
        EXPECT_STREQ(own, group) << where << " has type " << placed.key;
        EXPECT_GE(placed.first, 6) << where << " overlaps the type number";
        EXPECT_LE(placed.last, kEntryColumns) << where;
      }
    }
  }
}

// Each unit type of a unit card has, in the group the card's type number
// selects, a user unit (its name from column 7, its display name ending in
// the unit it is defined in) and a number field for the factor after it. The
// unit is one the installation knows, of the same kind in both unit systems.
TEST_F(CardGroupTemplatesDataTest, EveryUnitTypeHasAUnitAndItsFactor) {
  auto table = pl::units::UnitTable::Load((InstallDir("TemplatesDir") / "units.txt").string());
  ASSERT_TRUE(table.ok());
  std::map<int, pl::units::Dimension> ip_dimension;
  for (const int ip : {1, 0}) {
    for (int type = 1; type <= 48; ++type) {
      const char* group = pl::decks::UnitGroupOfType(type);
      ASSERT_NE(group, nullptr) << type;
      const std::string where =
          std::string(group) + ", unit type " + std::to_string(type) + (ip != 0 ? " (ip)" : " (met)");
      CplTemplate card_template(8000, group, ip, 0);
      ASSERT_EQ(card_template.IsValid(), 1) << where;
      CStrList slots;
      ASSERT_EQ(card_template.GetSlots(slots, 0, 0), 1) << where;
      CplString unit_slot;
      ASSERT_EQ(GetUnitNameSlot(&card_template, slots, type, unit_slot), 1) << where << " has no unit at column 7";
      CplString display_name;
      CplString unit;
      CplString conversion_slot;
      CplString unit_type;
      ASSERT_EQ(card_template.GetUOMSlotInfo(unit_slot, display_name, unit, conversion_slot, unit_type), 1)
          << where << ": " << unit_slot.str();
      EXPECT_EQ(std::strtol(unit_type, nullptr, 10), type) << where;

      std::map<std::string, PlacedSlot> placed;
      for (const PlacedSlot& slot : Placed(group, ip, "Unit Type ID")) {
        if (slot.key == type) placed.emplace(slot.slot, slot);
      }
      ASSERT_EQ(placed.count(unit_slot.str()), 1u) << where;
      ASSERT_EQ(placed.count(conversion_slot.str()), 1u) << where << ": " << conversion_slot.str() << " not placed";
      EXPECT_GT(placed.at(conversion_slot.str()).first, placed.at(unit_slot.str()).last) << where;
      CplString factor_type;
      ASSERT_EQ(card_template.GetSlotAttribute(conversion_slot, "Slot Type", factor_type), 1) << where;
      const long factor_slot_type = std::strtol(factor_type, nullptr, 10);
      EXPECT_TRUE(factor_slot_type >= 1 && factor_slot_type <= 7) << where << ": the factor is a number";

      const std::optional<pl::units::UnitDef> known = pl::units::ResolveUnit(*table, unit.str());
      ASSERT_TRUE(known.has_value()) << where << ": unknown unit \"" << unit.str() << "\"";
      if (ip != 0) {
        ip_dimension[type] = known->dimension;
      } else {
        EXPECT_EQ(known->dimension, ip_dimension[type]) << where << ": " << unit.str() << " is of another kind";
      }
    }
  }
}

}  // namespace
