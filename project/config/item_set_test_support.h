// The fixture of the item-set tests: the inch-pound template project's base
// case copied into the projects cache as "P1", its standard basis "STD" the
// file the sets live in. Entries are added with a one-line deck seeded into
// their card slot (no card is made from values here) and their values.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/fs/tree.h"
#include "platform/util/string_lib.h"
#include "project/config/project_config.h"
#include "project/decks/object_cards.h"
#include "project/testing/home_test.h"

namespace pl::config::testing {

// A value given to an entry: a text, or a number without units.
using Value = std::variant<const char*, double>;
using Values = std::vector<std::pair<const char*, Value>>;

class ItemSetTest : public pl::project::testing::InstalledHomeTest {
 protected:
  void SetUp() override {
    InstalledHomeTest::SetUp();
    scenario_ = cache_ / "P1" / "BaseCase";
    const auto source = InstallDir("TemplateProjectsDir") / "US_IP" / "BaseCase";
    ASSERT_TRUE(pl::fs::CopyTree(source.string(), scenario_.string(), cache_.string()).ok());
    std_ = (scenario_ / "STD").string();
    CplProjectConfigItemSet::ClearCWFMap();
  }
  void TearDown() override {
    CplProjectConfigItemSet::ClearCWFMap();
    InstalledHomeTest::TearDown();
  }

  // The set of a class in the standard basis, made when missing.
  std::unique_ptr<CplProjectConfigItemSet> Set(unsigned long class_id) const {
    auto set = std::make_unique<CplProjectConfigItemSet>(1, class_id, std_.c_str(), nullptr, nullptr, "P1", "BaseCase",
                                                         1, nullptr);
    EXPECT_EQ(set->IsValid(), 1) << class_id;
    return set;
  }

  // Adds the entry with its values and, when `deck` is given, its deck.
  static void Add(CplProjectConfigItemSet& set, const char* name, const char* deck, const Values& values = {}) {
    ASSERT_EQ(set.AddEntry(name), 1) << name;
    Put(set, name, values);
    if (deck == nullptr) return;
    const std::unique_ptr<CplProjectConfigItem> item(set.InstantiateEntry(name));
    CplString slot;
    ASSERT_EQ(item->GetCardSlot(slot), 1);
    ASSERT_EQ(pl::decks::SetObjectCardsForSlot(set.FnWithPath().c_str(), set.ObjectName(), deck, slot), 1);
  }

  static void Put(CplProjectConfigItemSet& set, const char* name, const Values& values) {
    const std::unique_ptr<CplProjectConfigItem> item(set.InstantiateEntry(name));
    ASSERT_NE(item, nullptr) << name;
    ASSERT_EQ(item->IsValid(), 1) << name;
    for (const auto& [slot, value] : values) {
      const int stored = std::holds_alternative<double>(value) ? item->SetValue(slot, std::get<double>(value), "", 0)
                                                               : item->SetValue(slot, std::get<const char*>(value), 0);
      ASSERT_EQ(stored, 1) << name << " " << slot;
    }
    ASSERT_EQ(item->Commit(), 1);
  }

  static std::vector<std::string> Entries(CplProjectConfigItemSet& set) {
    CStrList names;
    set.GetEntries(names);
    return names.Texts();
  }

  // The set of a class when it exists (null otherwise).
  std::unique_ptr<CplProjectConfigItemSet> Existing(unsigned long class_id) const {
    auto set = std::make_unique<CplProjectConfigItemSet>(1, class_id, std_.c_str(), nullptr, nullptr, "P1", "BaseCase",
                                                         0, nullptr);
    return set->IsValid() != 0 ? std::move(set) : nullptr;
  }
  std::vector<std::string> EntriesOf(unsigned long class_id) const {
    auto set = Existing(class_id);
    return set ? Entries(*set) : std::vector<std::string>{"<no set>"};
  }
  // A value of an entry; "<none>" when the entry or value is missing.
  std::string EntryValue(unsigned long class_id, const char* entry, const char* field) const {
    auto set = Existing(class_id);
    if (!set) return "<no set>";
    const std::unique_ptr<CplProjectConfigItem> item(set->InstantiateEntry(entry));
    char text[512] = "";
    if (!item || item->GetValue(field, text, sizeof text) == 0) return "<none>";
    std::string value = text;
    return value.substr(0, value.find('\n'));
  }
  // The values of one field across the entries of a set, in entry order.
  std::vector<std::string> FieldColumn(unsigned long class_id, const char* field) const {
    std::vector<std::string> column;
    for (const std::string& entry : EntriesOf(class_id)) column.push_back(EntryValue(class_id, entry.c_str(), field));
    return column;
  }
  // A value of a configuration object of the standard basis.
  std::string ObjectValue(const char* object, const char* field) const {
    CplGenericObject holder(1, std_.c_str(), object);
    char text[512] = "";
    if (holder.IsValid() == 0 || holder.GetValue(field, text, sizeof text) == 0) return "<none>";
    std::string value = text;
    return value.substr(0, value.find('\n'));
  }

  // The deck in a card slot of an object of the standard basis; "" for none.
  std::string Deck(const char* object, const std::string& slot) const {
    char* deck = pl::decks::GetObjectCardsForSlot(std_.c_str(), object, slot.c_str());
    if (deck == nullptr) return "";
    std::string text = deck;
    CplStringLib::Free(deck);
    return text;
  }
  std::string SetDeck(CplProjectConfigItemSet& set) const {
    return Deck(set.ObjectName(),
                std::string(CplProjectConfigItemSet::kEntriesSlot) + CplProjectConfigItemSet::kCardsSuffix);
  }
  // The deck of a summary object ("Conset Info", ...).
  std::string SummaryDeck(const char* summary) const {
    return Deck(summary, std::string(summary) + CplProjectConfigItemSet::kCardsSuffix);
  }

  std::filesystem::path scenario_;
  std::string std_;
};

}  // namespace pl::config::testing
