// CplUCLEntrySet: construction, the entries, the joined cards and deletion.
#include "project/libraries/ucl_entry_set.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "project/core/entry_names.h"
#include "project/decks/object_cards.h"
#include "project/libraries/internal/ucl_entry_names.h"
#include "project/libraries/ucl_object.h"
#include "project/objecttree/counters.h"

namespace {

using pl::libraries::kEntryCardsSuffix;

constexpr const char* kSetSlot = "__$$__LIB_ENTRIES_SLOTS_";
constexpr const char* kEntryPrefix = "__$$__LIB_ENTRY_";
constexpr unsigned long kSetClass = 9002;

// The prefix, "300" and the terminator fit easily.
constexpr std::size_t kEntrySlotBuffer = 32;

// Cuts off and terminates at kEntrySlotBuffer, whatever the real size of the target, so the target
// needs that many bytes. The longest name, "__$$__LIB_ENTRY_300", takes 20 of the 32 with its
// terminator.
void CopySlot(const std::string& slot, char* buffer) {
  std::snprintf(buffer, kEntrySlotBuffer, "%s", slot.c_str());
}

}  // namespace

CplUCLEntrySet::CplUCLEntrySet() = default;

CplUCLEntrySet::CplUCLEntrySet(CplUCLObject& item, int create) { TakeItem(&item, create); }

CplUCLEntrySet::CplUCLEntrySet(CplUCLObject* item, int create) { TakeItem(item, create); }

CplUCLEntrySet::~CplUCLEntrySet() = default;

// Both item constructors end here. A null or invalid item returns before anything is set, which
// leaves the set unbound. The file, object and slot names must be in place before the final call,
// which validates and loads by them.
void CplUCLEntrySet::TakeItem(CplUCLObject* item, int create) {
  if (item == nullptr || item->IsValid() == 0) return;
  m_userInstance = item->UserInstance();
  SetObjectName(item->ObjectName());
  SetFn(item->Fn());
  SetPath(item->Path());
  SetProjectName(item->ProjectName());
  SetScenarioName(item->ScenarioName());
  SetCompFn(item->FnWithPath().c_str());
  const char* area = item->AreaName();
  if (area != nullptr && *area != '\0') SetAreaName(area);
  SetClassId(kSetClass);
  SetSlotName(kSetSlot);
  ValidateAndLoad(create);
}

// ---- entries -------------------------------------------------------------------

int CplUCLEntrySet::getEntrySlots(CStrList& slots) {
  CStrList names;
  return LoadAllSlots(slots, names, 0, 0);
}

// The set's pairs have the entry slot as name and the entry name as value, so the names wanted
// here arrive in the list of values. getEntrySlots reads the same pairs and keeps the other half.
int CplUCLEntrySet::GetEntries(CStrList& entries) {
  CStrList slots;
  return LoadAllSlots(slots, entries, 0, 0);
}

int CplUCLEntrySet::IsEntry(const char* name) {
  CStrList entries;
  return name != nullptr && GetEntries(entries) != 0 && entries.IsMember(name) != 0 ? 1 : 0;
}

// Takes the lowest number not in use: with 1 and 3 listed, the answer is 2. It reserves nothing;
// the number stays free until the caller stores a pair under it. Pairs that cannot be read count
// as no entries and give number 1.
int CplUCLEntrySet::getNewEntrySlot(char* buffer) {
  if (buffer == nullptr) return 0;
  CStrList slots;
  if (getEntrySlots(slots) == 0) {
    CopySlot(std::string(kEntryPrefix) + "1", buffer);
    return 1;
  }
  int highest = 0;
  pl::objecttree::GetUCLMaxEntries(highest);
  // Copied into a sorted set, so that testing up to 300 candidates does not search the whole list
  // for each one.
  const std::vector<std::string> listed = slots.Texts();
  const std::set<std::string> taken(listed.begin(), listed.end());
  for (int n = 1; n <= highest; ++n) {
    const std::string candidate = kEntryPrefix + std::to_string(n);
    if (taken.count(candidate) != 0) continue;
    CopySlot(candidate, buffer);
    return 1;
  }
  return 0;
}

// The two lists are parallel, so the index found among the names picks the slot. On 0 the buffer
// is left as it was, which is why callers clear theirs first.
int CplUCLEntrySet::getEntrySlot(const char* name, char* buffer) {
  CStrList slots;
  CStrList names;
  if (buffer == nullptr || name == nullptr || *name == '\0' || LoadAllSlots(slots, names, 0, 0) == 0) return 0;
  const auto found = pl::core::FindEntry(
      names.GetLength(), [&](std::size_t i) { return std::string_view(names.GetTextAt(i)); }, name);
  if (!found) return 0;
  CopySlot(slots.GetTextAt(*found), buffer);
  return 1;
}

// The pair is put into the set and written out at once, so another set built over the same item
// sees the new entry without a Commit. The joined cards are not touched.
int CplUCLEntrySet::AddEntry(const char* name) {
  if (IsValid() == 0 || name == nullptr || *name == '\0' || IsEntry(name) != 0) return 0;
  char slot[kEntrySlotBuffer] = {};
  if (getNewEntrySlot(slot) == 0) return 0;
  if (SetValue(slot, name, 0) == 0 || unloadSlot() == 0) return 0;
  // Makes the entry's own slot, empty. InstantiateEntry builds the entry without leave to create a
  // slot, so the slot must exist by then.
  sSV(slot, "", 0);
  return 1;
}

// The slot name has to be looked up before the pair is deleted, because that pair is the link from
// name to slot. The exact test by IsEntry comes first, so "VALVE" does not delete "Valve" although
// getEntrySlot would find it.
int CplUCLEntrySet::DeleteEntry(const char* name) {
  char slot[kEntrySlotBuffer] = {};
  if (IsValid() == 0 || name == nullptr || *name == '\0' || IsEntry(name) == 0 || getEntrySlot(name, slot) == 0) {
    return 0;
  }
  DeleteAttribute(slot);
  unloadSlot();
  // The entry's own slots by their exact names (those of entry 10 are not
  // those of entry 1), with the facet slots of its values.
  const std::string entry_slot = slot;
  CStrList all;
  gS(all);
  CStrList doomed;
  const std::string facet_prefix = FacetSlotPrefix(entry_slot);
  for (const std::string& other : all.Texts()) {
    if (other == entry_slot || other == entry_slot + kEntryCardsSuffix || other.rfind(facet_prefix, 0) == 0) {
      doomed.Append(other.c_str());
    }
  }
  // With no slot left to remove, deleting the pair was the whole work and counts as success.
  return doomed.GetLength() > 0 ? dS(doomed) : 1;
}

// The joined cards go first, even if the entries then cannot be read. The names are read into a
// list of their own before the loop, so the deletions do not disturb it.
int CplUCLEntrySet::DeleteAllEntries() {
  CplString card_slot;
  GetCardSlot(card_slot);
  CStrList present;
  gS(present);
  if (present.IsMember(card_slot.Text()) != 0) dS(card_slot.Text());
  CStrList entries;
  if (GetEntries(entries) == 0) return 0;
  for (const std::string& entry : entries.Texts()) DeleteEntry(entry.c_str());
  return 1;
}

CplUCLEntry* CplUCLEntrySet::InstantiateEntry(const char* name) {
  char slot[kEntrySlotBuffer] = {};
  if (getEntrySlot(name, slot) == 0) return nullptr;
  return new CplUCLEntry(slot, *this, 0);
}

// ---- the joined cards and deletion ------------------------------------------------

int CplUCLEntrySet::Commit() {
  if (IsValid() == 0) return 0;
  // Calls the commit of CplValueSlot and passes over that of CplUCLEntry, which would make the
  // cards of a single entry from a template. The set's cards are joined from its entries below.
  const int written = CplValueSlot::Commit();
  CplString card_slot;
  GetCardSlot(card_slot);
  CStrList slots;
  if (getEntrySlots(slots) == 0) return 0;
  std::string joined;
  for (const std::string& slot : slots.Texts()) {
    if (slot.empty()) continue;
    CplString cards;
    // An entry that has not been committed has no cards and is left out, without leaving an empty
    // line.
    if (gSV((slot + kEntryCardsSuffix).c_str(), cards) == 0 || cards.IsEmpty() != 0) continue;
    // The line feed goes between entries, not after the last: two entries of three cards with two
    // line feeds each give 2 + 1 + 2 = 5.
    if (!joined.empty()) joined += "\n";
    joined += cards.str();
  }
  updateCompKCards(joined.c_str());
  sSV(card_slot.Text(), joined.c_str(), 0);
  return written;
}

int CplUCLEntrySet::Delete() {
  if (IsValid() == 0) return 0;
  // A file that was already open stays open for whoever opened it; one opened here is closed here.
  const bool was_open = IsOpen() != 0;
  if (!was_open && OpenFile(1) == 0) return 0;
  // The qualified calls act on the whole object, so the item's own slots go along with those of
  // the set.
  if (CplValueObject::Exists() != 0) CplValueObject::Delete();
  if (!was_open) CloseFile(1, 1);
  emptySlot();
  SetValid(0);
  return 1;
}
