// The card positions of every template the default installation ships, held
// to what the card layouts rely on: a slot placed on a card has its card
// number, first column, length and slot type ("Slot Type" alone is a value
// type, allowed), its card is 0 or later (card 0 is a component's "Q"
// card), its field ends by column 319 (the widest card), and no
// two fields of one card share a column unless the allow-list below names
// the template and the column. A component's remarks are read from R cards
// of their own, each as card 1: they share no card with the other fields.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/template_object.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/object_file.h"
#include "project/decks/field_layout.h"
#include "project/testing/home_test.h"

namespace pl::flatfiles {
namespace {

constexpr int kLastCardColumn = 319;

// Templates whose fields are alternatives at one column: the pipe
// templates "B-3" and "B-4" place either a field at column 6 or one at
// column 9, which share the columns from 9 on.
const std::set<std::pair<std::string, int>> kSharedColumns = [] {
  std::set<std::pair<std::string, int>> shared;
  for (const char* name : {"B-3", "B-4"}) {
    for (int column = 6; column <= 15; ++column) shared.insert({name, column});
  }
  return shared;
}();

class CardLayoutDataTest : public pl::project::testing::InstalledHomeTest {};

TEST_F(CardLayoutDataTest, ShippedTemplatesPlaceTheirFieldsSoundly) {
  const std::filesystem::path templates = InstallDir("TemplatesDir");
  int placed = 0;
  for (const int ip : {1, 0}) {
    const std::filesystem::path file = templates / (ip != 0 ? "ip" : "met") / "TPLMAIN.aee";
    auto opened = pl::objstore::ObjectFile::Open(file);
    ASSERT_TRUE(opened.ok()) << file << ": " << opened.status().message();
    auto names = (*opened)->ObjectNames();
    ASSERT_TRUE(names.ok()) << file;
    for (const std::string& name : *names) {
      CplTemplateObject card_template(8000, name.c_str(), ip, 0);
      ASSERT_EQ(card_template.IsValid(), 1) << name;
      CStrList slots;
      if (card_template.GetSlots(slots, 0, 0) == 0) continue;
      // (card, column) -> the slots placed there with their unit types. The
      // fields of a unit group are written on a card per unit type, so
      // fields of different unit types are alternatives at one column.
      std::map<std::pair<int, int>, std::vector<std::pair<long, std::string>>> claimed;
      for (const std::string& slot : slots.Texts()) {
        const std::string where = file.string() + ": " + name + " / " + slot;
        std::map<std::string, long> card;
        for (const char* attribute : {"Card Number", "Card Pos", "Data Length", "Slot Type"}) {
          CplString text;
          if (card_template.GetSlotAttribute(slot.c_str(), attribute, text) == 1) {
            card[attribute] = std::strtol(text, nullptr, 10);
          }
        }
        const bool positioned = card.count("Card Number") + card.count("Card Pos") + card.count("Data Length") > 0;
        if (!positioned) continue;
        ASSERT_EQ(card.size(), 4u) << where << ": a placed field needs all four card attributes";
        ++placed;
        CplString unit_type_text;
        const long unit_type = card_template.GetSlotAttribute(slot.c_str(), "Unit Type ID", unit_type_text) == 1
                                   ? std::strtol(unit_type_text, nullptr, 10)
                                   : 0;
        const long first = card["Card Pos"];
        const long last = first + card["Data Length"] - 1;
        EXPECT_GE(card["Card Number"], 0) << where;
        EXPECT_GE(first, 1) << where;
        EXPECT_LE(last, kLastCardColumn) << where;
        if (pl::decks::IsRemarkSlot(slot.c_str())) continue;
        for (long column = first; column <= last; ++column) {
          auto& there = claimed[{static_cast<int>(card["Card Number"]), static_cast<int>(column)}];
          for (const auto& [other_type, other] : there) {
            const bool alternatives = unit_type != 0 && other_type != 0 && unit_type != other_type;
            EXPECT_TRUE(alternatives || kSharedColumns.count({name, static_cast<int>(column)}) == 1)
                << where << " shares column " << column << " of card " << card["Card Number"] << " with " << other;
          }
          there.emplace_back(unit_type, slot);
        }
      }
    }
  }
  EXPECT_GT(placed, 0);
}

}  // namespace
}  // namespace pl::flatfiles
