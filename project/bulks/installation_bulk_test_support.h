// Test fixture of the installation bulks: the sample scenario's component
// "DCP CENTRIF   P-101", its bulk-card deck, and a set whose entry slots and
// object slots a test can see.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/util/string_lib.h"
#include "project/bulks/installation_bulk_set.h"
#include "project/decks/object_cards.h"
#include "project/objecttree/objecttree_test_support.h"

namespace pl::bulks::testing {

using pl::objecttree::testing::kSampleComponent;

class TestSet : public CplInstallationBulkSet {
 public:
  using CplInstallationBulkSet::CplInstallationBulkSet;

  std::string SlotOf(const char* name) {
    std::string slot;
    return getEntrySlot(name, slot) != 0 ? slot : "<none>";
  }
  int CardSlot(CplString& slot) { return GetCardSlot(slot); }
  int AllSlots(CStrList& names) { return gS(names); }
};

// An entry to make: its name, the cards to put into its card slot ("" for
// none) and its values.
struct Entry {
  std::string name;
  std::string cards;
  std::vector<std::pair<std::string, std::string>> values;
};

class BulkTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  void SetUp() override {
    ObjectTreeTest::SetUp();
    area_ = std::make_unique<CplProjectObject>("Area 1", 155, *project_, 0);
    component_ = std::make_unique<CplProjectObject>(kSampleComponent, 1705, *area_, 0);
    ASSERT_EQ(component_->IsValid(), 1);
  }
  void TearDown() override {
    component_.reset();
    area_.reset();
    ObjectTreeTest::TearDown();
  }

  std::string Deck() const {
    char* cards = pl::decks::GetObjectNBCards(component_->FnWithPath().c_str(), kSampleComponent);
    std::string deck = cards != nullptr ? cards : "";
    CplStringLib::Free(cards);
    return deck;
  }
  void SetDeck(const char* deck) {
    ASSERT_EQ(pl::decks::SetObjectNBCards(component_->FnWithPath().c_str(), kSampleComponent, deck), 1);
  }

  static std::vector<std::string> Entries(CplInstallationBulkSet& set) {
    CStrList names;
    EXPECT_EQ(set.GetEntries(names), 1);
    return names.Texts();
  }

  static std::string Text(CplValueObject& object, const char* slot) {
    CplSlot value;
    CplString text;
    if (object.GetValue(slot, value) == 0) return "<none>";
    value.GetValue(text);
    return text.str();
  }

  // Adds and commits the entries, each value with the facet blob `facets`,
  // and puts their cards into their card slots.
  void MakeEntries(TestSet& set, const std::vector<Entry>& entries, const char* facets = "") {
    for (const Entry& entry : entries) {
      ASSERT_EQ(set.AddEntry(entry.name.c_str()), 1) << entry.name;
      const std::unique_ptr<CplInstallationBulk> bulk(set.InstantiateEntry(entry.name.c_str()));
      ASSERT_NE(bulk, nullptr);
      CStrList names;
      CStrList values;
      CStrList blobs;
      for (const auto& [name, value] : entry.values) {
        names.Append(name.c_str());
        values.Append(value.c_str());
        blobs.Append(facets);
      }
      ASSERT_EQ(bulk->UnLoadAllSlots(names, values, blobs, 0, 0), 1);
      bulk->Commit();
      if (entry.cards.empty()) continue;
      const std::string slot = set.SlotOf(entry.name.c_str()) + "__$$__NB_CARDS_";
      Put(set.Fn(), kSampleComponent, {{slot.c_str(), entry.cards.c_str()}});
    }
  }

  std::unique_ptr<CplProjectObject> area_;
  std::unique_ptr<CplProjectObject> component_;
};

}  // namespace pl::bulks::testing
