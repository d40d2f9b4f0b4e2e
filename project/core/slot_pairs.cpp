/*
 * Sorts out entries of two parallel lists, where position i of one belongs to position i of the
 * other. IsReservedEntry judges a name and IsBlankValue a value; the two Clear functions pass
 * these tests to RemovePairs, which deletes from both lists together so that they stay aligned.
 * GetBlankSlots applies the blank test but only collects names.
 */
#include "project/core/slot_pairs.h"

#include <string>

#include "platform/base/slot.h"
#include "platform/lists/list2.h"
#include "platform/lists/text_compare.h"
#include "platform/util/str_helpers.h"

namespace pl::core {
namespace {

bool IsGiven(const char* text) { return text != nullptr && *text != '\0'; }

// Walks the pairs by position once per entry, reading the entry at the
// current position less the pairs already removed.
template <typename Remove>
void RemovePairs(CStrList& names, CStrList& values, unsigned long count, Remove should_remove) {
  // Deleting a pair shifts later ones down. With names type, Size, cards: i=0 removes "type", i=1
  // reads position 0 and keeps "Size", i=2 reads position 1 and removes "cards".
  unsigned long removed = 0;
  for (unsigned long i = 0; i < count; ++i) {
    const unsigned long at = i - removed;
    const char* name = names.GetTextAt(at);
    if (name == nullptr || !should_remove(at)) continue;
    // Copied because `name` points into the list that the deletion changes.
    const std::string copy = name;
    if (list2_delete_slot(&names, &values, copy.c_str()) != 0) ++removed;
  }
}

}  // namespace

int IsReservedEntry(const char* name) {
  if (!IsGiven(name)) return 0;
  for (const char* reserved :
       {"ITEM MODEL", "object name", "Display Name", "DIRECT COSTS", "cards", "nbcards", "type"}) {
    if (pl::lists::CompareNoCase(name, reserved) == 0) return 1;
  }
  return 0;
}

int IsBlankValue(const char* value) {
  if (!IsGiven(value)) return 1;
  CplSlot slot;
  slot.SetValue(value, PL_SLOT_TYPE_ANY);
  if (!slot.IsValid()) return 1;
  if (slot.IsText()) {
    const std::string text = slot.Text();
    // A text with a line break is judged as a list, by its first entry alone: " \nabc" is blank,
    // "abc\n " is not.
    if (text.find('\n') == std::string::npos) return str_is_blank(text.c_str());
    CplSlot list(value, PL_SLOT_TYPE_LIST);
    const CStrList entries = list.List();
    return entries.GetLength() > 0 && str_is_blank(entries.GetTextAt(0)) != 0 ? 1 : 0;
  }
  if (slot.IsList()) {
    const CStrList entries = slot.List();
    // A list without entries is not blank, and neither is a readable value that is neither text
    // nor list.
    return entries.GetLength() > 0 && str_is_blank(entries.GetTextAt(0)) != 0 ? 1 : 0;
  }
  return 0;
}

int ClearReservedEntries(CStrList* names, CStrList* values) {
  if (names == nullptr || values == nullptr) return 0;
  RemovePairs(*names, *values, names->GetLength(),
              [&](unsigned long at) { return IsReservedEntry(names->GetTextAt(at)) != 0; });
  return 1;
}

int ClearBlankEntries(CStrList* names, CStrList* values) {
  if (names == nullptr || values == nullptr) return 0;
  // The test must use the shifted position it is given, not the loop's count, to read the value
  // that belongs to the name.
  RemovePairs(*names, *values, values->GetLength(),
              [&](unsigned long at) { return IsBlankValue(values->GetTextAt(at)) != 0; });
  return 1;
}

int GetBlankSlots(const CStrList* names, const CStrList* values, CStrList* blank) {
  if (names == nullptr || values == nullptr || blank == nullptr) return 0;
  for (unsigned long i = 0; i < values->GetLength(); ++i) {
    const char* name = names->GetTextAt(i);
    // `blank` is added to, not emptied first; entries without a name are passed over.
    if (name != nullptr && IsBlankValue(values->GetTextAt(i)) != 0) blank->Append(name);
  }
  return 1;
}

}  // namespace pl::core
