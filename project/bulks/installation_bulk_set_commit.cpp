// CplInstallationBulkSet: the joined cards of the entries, and deletion.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "project/bulks/installation_bulk_set.h"
#include "project/bulks/internal/bulk_values.h"
#include "project/bulks/internal/filed_entries.h"
#include "project/core/bulk_slot_names.h"
#include "project/core/class_ids.h"
#include "project/core/whole_change.h"
#include "project/decks/object_cards.h"

namespace {

using pl::bulks::kFileCardsSuffix;
using pl::classes::kInstrumentLoopsBulkClass;
using pl::classes::kInstrumentLoopSetClass;
using pl::classes::kPipingLineSetClass;

// The key the entries' cards are ordered by: the line number of a piping
// line; ten times the loop number of an instrument loop, plus 1 for a
// volumetric model "+". Empty when the entry has none.
std::string SortKey(unsigned long set_class, CplValueObject& entry) {
  std::string text;
  if (set_class == kInstrumentLoopSetClass && pl::bulks::ReadValueText(entry, "CpInstrumentLoopNumber", text)) {
    double key = std::strtod(text.c_str(), nullptr) * 10;
    std::string model;
    if (pl::bulks::ReadValueText(entry, "CpInstrumentVolumetricModel", model) && model == "+") key += 1;
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.0f", key);
    return printed;
  }
  if (set_class == kPipingLineSetClass && pl::bulks::ReadValueText(entry, "CpPipingLineNumber", text)) return text;
  return "";
}

}  // namespace

int CplInstallationBulkSet::Commit() {
  if (IsValid() == 0) return 0;
  {
    // The held entry list is written whole, as the file lists it with the
    // caller's changes (pl::bulks::TakeFiledEntries), or not at all: a list
    // that cannot be written leaves the file's list, and the cards built from
    // it, as they were.
    pl::core::WholeChange change(FnWithPath());
    if (!change.ok()) return 0;
    TakeFiledEntries();
    if (CplValueSlot::Commit() == 0 || !change.Keep().ok()) return 0;
    RememberFiledEntries();
  }
  const std::string set_slot = SlotName();
  CplString card_slot;
  GetCardSlot(card_slot);
  CStrList entry_slots;
  if (getEntrySlots(entry_slots) == 0) return 0;

  // The joined text is built before anything is replaced, so a failure on
  // the way leaves the former cards and deck in place.
  std::vector<std::string> texts;
  CStrList keyed;  // keys in ascending order, each with its text's place
  emptySlot();
  for (const std::string& entry : entry_slots.Texts()) {
    if (entry.empty()) continue;
    CplString cards;
    if (gSV((entry + kFileCardsSuffix).c_str(), cards) == 0 || cards.IsEmpty() != 0) continue;
    texts.push_back(cards.str());
    SetSlotName(entry.c_str());
    if (loadSlot() != 0) {
      const std::string key = SortKey(ClassId(), *this);
      if (!key.empty()) keyed.AddSortedAsNumber(key.c_str(), texts.size() - 1);
    }
    emptySlot();
  }
  SetSlotName(set_slot.c_str());
  loadSlot();
  RememberFiledEntries();

  std::string joined;
  const bool ordered = !texts.empty() && keyed.GetLength() == texts.size();
  for (unsigned long i = 0; i < texts.size(); ++i) {
    std::uint64_t place = i;
    if (ordered) keyed.GetTextAt(i, &place);
    if (!joined.empty()) joined += "\n";
    joined += texts[place];
  }
  updateCompNBCards(joined.c_str());
  return pl::decks::SetObjectCardsForSlot(FnWithPath().c_str(), ObjectName(), joined.c_str(), card_slot.Text());
}

int CplInstallationBulkSet::Delete() {
  if (IsValid() == 0) return 0;
  updateCompNBCards(nullptr);
  // Only the multiple class of instrument loops carries these cards; a set
  // has its set class, so they stay.
  if (ClassId() == kInstrumentLoopsBulkClass) {
    pl::decks::DeleteObjectCardsForSlot(CompFn(), ObjectName(), "__$$__NB_BASED_CARDS_");
  }
  const bool was_open = IsOpen() != 0;
  if (!was_open && OpenFile(1) == 0) return 0;
  if (CplValueObject::Exists() != 0) CplValueObject::Delete();
  if (!was_open) CloseFile(1, 1);
  emptySlot();
  SetValid(0);
  return 1;
}
