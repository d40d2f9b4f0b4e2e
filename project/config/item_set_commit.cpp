// Rebuilding an item set's cards on commit: the ordered writer of the
// class's family, or the entries' decks in entry order.
#include <string>

#include "platform/util/string_lib.h"
#include "project/config/config_item_set.h"
#include "project/config/entry_index.h"
#include "project/decks/object_cards.h"

namespace {

// How Commit makes the set's deck: kEntryOrder joins the entries' own decks, and the other values
// each lead to one ordered writer.
enum class Writer { kEntryOrder, kConset, kPower, kProcess, kCWF, kEWF, kContract };

struct ClassWriter {
  unsigned long class_id;
  Writer writer;
};

constexpr ClassWriter kOrderedClasses[] = {
    {2302, Writer::kContract}, {2303, Writer::kConset},  {2304, Writer::kConset},  {2306, Writer::kConset},
    {2307, Writer::kCWF},      {2308, Writer::kCWF},     {2309, Writer::kCWF},     {2311, Writer::kEWF},
    {2312, Writer::kEWF},      {2313, Writer::kConset},  {2317, Writer::kPower},   {2318, Writer::kPower},
    {2319, Writer::kPower},    {2320, Writer::kProcess}, {2321, Writer::kProcess}, {2322, Writer::kProcess},
    {2323, Writer::kProcess},
};

// A class missing from the table, such as 2305, falls back to entry order.
Writer WriterOf(unsigned long class_id) {
  for (const ClassWriter& entry : kOrderedClasses) {
    if (entry.class_id == class_id) return entry.writer;
  }
  return Writer::kEntryOrder;
}

// The set's combined deck is kept under the entries slot's name plus the cards suffix, apart from
// the decks of single entries.
std::string SetCardSlot() {
  return std::string(CplProjectConfigItemSet::kEntriesSlot) + CplProjectConfigItemSet::kCardsSuffix;
}

}  // namespace

int CplProjectConfigItemSet::Commit() {
  if (IsValid() == 0) return 0;
  // The ordered writers find the entries of several sets over and over.
  const pl::config::EntryIndexScope entries_read_once;
  pl::decks::DeleteObjectCardsForSlot(FnWithPath().c_str(), ObjectName(), SetCardSlot().c_str());
  switch (WriterOf(ClassId())) {
    case Writer::kConset:
      return WriteOrderedConsetCards();
    case Writer::kPower:
      return WriteOrderedPowerCards();
    case Writer::kProcess:
      return WriteOrderedProcessCards();
    case Writer::kCWF:
      return WriteOrderedCWFCards();
    case Writer::kEWF:
      return WriteOrderedEWFCards();
    case Writer::kContract:
      return WriteOrderedContractCards();
    case Writer::kEntryOrder:
      break;
  }
  return doBaseCommit();
}

// With `full` zero, a class that has an ordered writer gets its entries' decks joined instead:
// 2317 then goes to doBaseCommit, while a nonzero `full` takes it through Commit to
// WriteOrderedPowerCards.
int CplProjectConfigItemSet::Commit(int full) {
  if (IsValid() == 0) return 0;
  if (full != 0 || WriterOf(ClassId()) == Writer::kEntryOrder) return Commit();
  pl::decks::DeleteObjectCardsForSlot(FnWithPath().c_str(), ObjectName(), SetCardSlot().c_str());
  return doBaseCommit();
}

int CplProjectConfigItemSet::doBaseCommit() {
  CStrList slots;
  // Stops before the set's old cards are touched here when the entries cannot be listed; a listing
  // that loads but is empty goes on and clears them.
  if (getEntrySlots(slots) == 0) return 0;
  const std::string file = FnWithPath();
  std::string deck;
  for (const std::string& slot : slots.Texts()) {
    if (slot.empty()) continue;
    char* cards = pl::decks::GetObjectCardsForSlot(file.c_str(), ObjectName(), (slot + kCardsSuffix).c_str());
    // Only null skips the Free below; an empty text is still a buffer to release.
    if (cards == nullptr) continue;
    if (cards[0] != '\0') {
      // The line break goes only between decks, so "A", "" and "B" give "A", a break and "B".
      if (!deck.empty()) deck += '\n';
      deck += cards;
    }
    CplStringLib::Free(cards);
  }
  const std::string card_slot = SetCardSlot();
  const int deleted = pl::decks::DeleteObjectCardsForSlot(file.c_str(), ObjectName(), card_slot.c_str());
  // With nothing to write, removing the old cards is the whole commit, and its result is the one
  // returned.
  if (deck.empty()) return deleted;
  return pl::decks::SetObjectCardsForSlot(file.c_str(), ObjectName(), deck.c_str(), card_slot.c_str());
}
