// Test fixture of the unit-cost library items: the sample scenario's
// "Area 1" with a new item "U-1", the template list, and small ways to fill
// and read the item.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/util/string_lib.h"
#include "project/decks/object_cards.h"
#include "project/libraries/ucl_entry_set.h"
#include "project/libraries/ucl_object.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/templates/cpl_template_list.h"

namespace pl::libraries::testing {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The set with its slot lookups and the object's slots in view.
class TestSet : public CplUCLEntrySet {
 public:
  using CplUCLEntrySet::CplUCLEntrySet;
  std::string SlotOf(const char* name) {
    char slot[32] = {};
    return getEntrySlot(name, slot) != 0 ? slot : "<none>";
  }
  std::vector<std::string> ObjectSlots() {
    CStrList names;
    gS(names);
    return names.Texts();
  }
};

class UclItemTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  void SetUp() override {
    ObjectTreeTest::SetUp();
    area_ = std::make_unique<CplProjectObject>("Area 1", 155, *project_, 0);
    ASSERT_EQ(area_->IsValid(), 1);
    item_ = std::make_unique<CplUCLObject>("U-1", *area_, 1);
    ASSERT_EQ(item_->IsValid(), 1);
  }
  void TearDown() override {
    item_.reset();
    area_.reset();
    ObjectTreeTest::TearDown();
  }

  static std::vector<std::string> Entries(CplUCLEntrySet& set) {
    CStrList names;
    EXPECT_EQ(set.GetEntries(names), 1);
    return names.Texts();
  }
  static void Lists(const Pairs& pairs, CStrList& names, CStrList& values, CStrList& facets) {
    for (const auto& [name, value] : pairs) {
      names.Append(name.c_str());
      values.Append(value.c_str());
      facets.Append("");
    }
  }
  static std::string Value(CplValueObject& object, const char* slot) {
    CplSlot value;
    CplString text;
    if (object.GetValue(slot, value) == 0) return "<none>";
    value.GetValue(text);
    return text.str();
  }
  std::string Cards(char* (*read)(const char*, const char*)) {
    char* cards = read(item_->FnWithPath().c_str(), item_->ObjectName());
    std::string deck = cards != nullptr ? cards : "<none>";
    CplStringLib::Free(cards);
    return deck;
  }
  // Adds an entry through the item, as a library entry is added.
  int Add(const Pairs& pairs) {
    CStrList names;
    CStrList values;
    CStrList facets;
    Lists(pairs, names, values, facets);
    return item_->AddEntry(names, values, facets);
  }

  void SetDeck(const std::string& deck) {
    ASSERT_EQ(pl::decks::SetObjectCards(item_->FnWithPath().c_str(), item_->ObjectName(), deck.c_str()), 1);
  }

  const CplTemplateList templates_;
  std::unique_ptr<CplProjectObject> area_;
  std::unique_ptr<CplUCLObject> item_;
};

}  // namespace pl::libraries::testing
