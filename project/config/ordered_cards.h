// What the ordered card writers of the item sets share: reading an entry's
// numbers and texts, gathering decks, the summary object of a family and
// the sets of a family with their entries instantiated once.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/lists/str_list.h"
#include "project/config/committed_entries.h"
#include "project/config/config_item_set.h"

namespace pl::config::ordered {

// Relation types of the ordered families.
constexpr unsigned long kTopLevel = 3000000;
constexpr unsigned long kToParent = 3000100;
constexpr unsigned long kToChild = 3000200;

// The number an entry holds under `slot` (a text that reads as a number
// counts); none when it holds none.
std::optional<double> NumberOf(CplValueObject& item, const char* slot);
// The text an entry holds under `slot`; none when unreadable or empty.
std::optional<std::string> TextOf(CplValueObject& item, const char* slot);
// A text read as an integer, as the decimal text of a number is.
long IntegerOf(const std::string& text);
// The whole part of an entry's number as an integer; none for a number no
// integer holds (NaN, 1e300), which names no group, parent or identifier.
std::optional<long> WholeOf(double number);
// The group of the summary's group list an entry's number files it under.
std::optional<unsigned int> GroupOf(double number);

// The decks of a family, in the order appended, joined by single new lines.
class Deck {
 public:
  // Appends the item's deck when it has one.
  void Append(CplProjectConfigItem& item);
  void Append(std::string cards) { decks_.push_back(std::move(cards)); }
  std::string Joined() const;
  bool Empty() const { return decks_.empty(); }

 private:
  std::vector<std::string> decks_;
};

// The entry names a family files under the summary's groups, gathered so
// that each group's names of one class are written at once: the summary
// then holds what one SetGroupEntry per name leaves (the groups and their
// classes in the order first met, the names one a line), without reading
// and writing a group's growing list again for every name.
class GroupEntries {
 public:
  void Add(unsigned int group, unsigned long class_id, const std::string& name);
  // Writes every group's names; a group that cannot be written is passed
  // over, the others still written.
  void Store(CplProjectConfig& summary) const;

 private:
  struct Names {
    unsigned int group;
    unsigned long class_id;
    std::string lines;
  };
  std::vector<Names> groups_;
  std::map<std::pair<unsigned int, unsigned long>, std::size_t> index_;
};

// The summary object of a family (class `summary_class`, its default name)
// in the set's file, made when missing; null when it cannot be opened valid.
std::unique_ptr<CplProjectConfig> OpenSummary(CplProjectConfigItemSet& set, unsigned long summary_class);

// Stores the numbers on the summary and the deck in its card slot. With
// `keep_cards_when_empty` an empty deck leaves the old cards in place.
struct StoredNumber {
  const char* name;
  double value;
};
int StoreSummary(CplProjectConfigItemSet& set, CplProjectConfig& summary, const std::vector<StoredNumber>& numbers,
                 const Deck& deck, bool keep_cards_when_empty);

// One set of a family with its entry names in order and its entries
// instantiated on first use (owned here).
class FamilySet {
 public:
  // `owned` is a set opened for the family; `borrowed` the committing set.
  explicit FamilySet(std::unique_ptr<CplProjectConfigItemSet> owned);
  explicit FamilySet(CplProjectConfigItemSet& borrowed);
  FamilySet(const FamilySet&) = delete;
  FamilySet& operator=(const FamilySet&) = delete;

  // Valid and with at least one entry.
  bool HasEntries() const { return Valid() && !names_.empty(); }
  bool Valid() const { return set_ != nullptr && set_->IsValid() != 0; }
  CplProjectConfigItemSet* Set() const { return set_; }
  std::size_t Length() const { return names_.size(); }
  const std::string& NameAt(std::size_t index) const { return names_[index]; }
  // The entry at `index` (null past the end or when it is not valid).
  CplProjectConfigItem* Item(std::size_t index);
  // The first entry of that name, as the set finds it.
  CplProjectConfigItem* Item(const std::string& name);

 private:
  void List();

  std::unique_ptr<CplProjectConfigItemSet> owned_;
  CplProjectConfigItemSet* set_ = nullptr;
  std::vector<std::string> names_;
  std::vector<std::unique_ptr<CplProjectConfigItem>> items_;
  std::vector<bool> tried_;
};

// The number an entry holds under `number_slot` (a name of static storage)
// and its cards.
CommittedEntry EntryFacts(CplProjectConfigItem& item, const char* number_slot);
// The same with the number already read (before the commit that stored the
// cards, for one that changes no number).
CommittedEntry EntryFacts(CplProjectConfigItem& item, const char* number_slot, std::optional<double> number);

// The slot a workforce family's entries of that class hold their workforce
// number in; null for a class of no workforce family.
const char* WorkforceNumberSlot(unsigned long class_id);

// The sets of a family: the committing set for its own class, the others
// opened by names from the committing set's file.
class Family {
 public:
  explicit Family(CplProjectConfigItemSet& committing) : committing_(committing) {}
  FamilySet& Of(unsigned long class_id);

 private:
  CplProjectConfigItemSet& committing_;
  std::vector<std::pair<unsigned long, std::unique_ptr<FamilySet>>> sets_;
};

// A set of a class opened by names from `like`'s file, project and scenario
// (validate flag 0).
std::unique_ptr<CplProjectConfigItemSet> OpenSetLike(CplProjectConfigItemSet& like, unsigned long class_id);

}  // namespace pl::config::ordered
