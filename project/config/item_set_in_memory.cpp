// The entries of an in-memory item set, kept as texts in the set's store.
#include <atomic>
#include <memory>
#include <set>
#include <string>

#include "platform/lists/str_list_pair.h"
#include "project/config/config_in_memory.h"
#include "project/config/flat_file_hooks.h"
#include "project/core/class_tests.h"
#include "project/core/config_classes.h"
#include "project/core/entry_names.h"
#include "project/core/text_tests.h"

namespace {

// Stands between two pairs when AddQuickEntry extends the stored list text, so it has to match the
// delimiter that text is parsed with.
constexpr char kEntryPairDelimiter[] = "#$!$#";
// Includes the terminator, so the longest slot name is 511 characters. Buffers passed to
// getEntrySlot and getNewEntrySlot must be this large, as neither method is told the size.
constexpr std::size_t kSlotBufferSize = 512;

bool IsCodeOfAccountsTextClass(unsigned long class_id) { return class_id == 2221 || class_id == 2222 || class_id == 2287; }

// A text that does not fit is refused whole rather than cut, since a shortened slot name would
// point at another slot. On refusal the buffer is left untouched.
bool CopyOutSlot(const std::string& text, char* out) {
  if (text.size() >= kSlotBufferSize) return false;
  text.copy(out, text.size());
  out[text.size()] = '\0';
  return true;
}

std::string EntrySlot(unsigned long number) {
  return CplProjectConfigItemSetInMemory::kEntryPrefix + std::to_string(number);
}

// Grows by the full list length for each search in getEntrySlot, wherever the match lies. Relaxed
// order is enough because no other data is published through the counter.
std::atomic<std::uint64_t> entries_searched{0};

}  // namespace

std::uint64_t pl::config::EntriesSearchedByName() { return entries_searched.load(std::memory_order_relaxed); }

CplProjectConfigItemSetInMemory::CplProjectConfigItemSetInMemory(unsigned long class_id, const char* file,
                                                                 const char* name)
    : CplProjectConfigItemSetInMemory(class_id, file, name, nullptr, nullptr) {}

// The name argument is ignored: the slot that holds the entry list follows from the class id
// alone.
CplProjectConfigItemSetInMemory::CplProjectConfigItemSetInMemory(unsigned long class_id, const char* file,
                                                                 const char* /*name*/, const char* project,
                                                                 const char* scenario)
    : CplProjectConfigItemInMemory(class_id, file, project, scenario) {
  SetChanged(0);
  Validate(0);
  CplString slot;
  pl::config::GetProjConfItemSlot(class_id, slot);
  SetSlotName(slot);
}

// Null means no list text is stored. The result points into m_entryList, so AddEntry and
// DeleteEntry change a copy and put it back with Replace.
const CplStrListPair* CplProjectConfigItemSetInMemory::Entries() {
  const std::string* list = StoredText(SlotName() != nullptr ? SlotName() : "");
  return list != nullptr ? &m_entryList.Of(*list) : nullptr;
}

// Builds the identity once and reuses it while class, user instance, path, file name and object
// name all stay the same. A set_class of 0 marks the record as not yet filled.
const CplBaseObject& CplProjectConfigItemSetInMemory::EntryItemIdentity() {
  EntryIdentity& known = m_entryIdentity;
  if (known.set_class != 0 && known.set_class == ClassId() && known.user_instance == UserInstance() &&
      known.path == Path() && known.fn == Fn() && known.object == ObjectName()) {
    return known.identity;
  }
  unsigned long entry_class = 0;
  // A set class without an entry class of its own gives its entries the set's class.
  if (pl::config::GetProjConfSetEntryClass(ClassId(), entry_class) == 0) entry_class = ClassId();
  known.user_instance = UserInstance();
  known.path = Path();
  known.fn = Fn();
  known.object = ObjectName();
  known.set_class = ClassId();
  known.identity = CplBaseObject(UserInstance(), FnWithPath().c_str(), ObjectName(), entry_class);
  return known.identity;
}

// In each pair the name is the slot and the value is the entry's name, hence GetSlots here and
// GetValues in GetEntries.
int CplProjectConfigItemSetInMemory::getEntrySlots(CStrList& slots) {
  const CplStrListPair* pairs = Entries();
  return pairs != nullptr ? pairs->GetSlots(slots) : 0;
}

int CplProjectConfigItemSetInMemory::GetEntries(CStrList& names) {
  const unsigned long id = ClassId();
  // Text file classes take their names from the flat file when it is valid, except the three code
  // of accounts classes. The rest, and those without a valid flat file, use the stored list.
  if ((pl::classes::IsTextFileClass(id) != 0 || pl::classes::IsTextFileSetClass(id) != 0) &&
      !IsCodeOfAccountsTextClass(id)) {
    if (CplFlatFile* flat_file = GetFFSpecsObj(); pl::config::flat_file::IsValid(flat_file)) {
      return pl::config::flat_file::GetEntries(*flat_file, names);
    }
  }
  const CplStrListPair* pairs = Entries();
  return pairs != nullptr ? pairs->GetValues(names) : 0;
}

// Asks GetEntries, so for a text file class the answer may come from the flat file, while
// getEntrySlot searches the stored list only.
int CplProjectConfigItemSetInMemory::IsEntry(const char* name) {
  CStrList names;
  return GetEntries(names) != 0 && names.IsMember(name) != 0 ? 1 : 0;
}

int CplProjectConfigItemSetInMemory::getEntrySlot(const char* name, char* out) {
  if (name == nullptr || *name == '\0' || out == nullptr) return 0;
  const CplStrListPair* pairs = Entries();
  if (pairs == nullptr) return 0;
  entries_searched.fetch_add(pairs->GetLength(), std::memory_order_relaxed);
  const auto found = pl::core::FindEntry(
      pairs->GetLength(), [&](std::size_t i) { return std::string_view(pairs->GetValueAt(i)); }, name);
  return found && CopyOutSlot(pairs->GetNameAt(*found), out) ? 1 : 0;
}

int CplProjectConfigItemSetInMemory::getNewEntrySlot(char* out) {
  if (out == nullptr) return 0;
  CStrList slots;
  if (getEntrySlots(slots) == 0) return CopyOutSlot(EntrySlot(1), out) ? 1 : 0;
  const std::vector<std::string> listed = slots.Texts();
  const std::set<std::string> taken(listed.begin(), listed.end());
  // Takes the lowest free number, so the number of a deleted entry is used again: with 1 and 3
  // listed, the new slot gets 2.
  for (unsigned long number = 1; number <= kMaxEntries; ++number) {
    const std::string slot = EntrySlot(number);
    if (taken.count(slot) == 0) return CopyOutSlot(slot, out) ? 1 : 0;
  }
  // Every number is taken: no slot, rather than an entry under an empty name.
  return 0;
}

int CplProjectConfigItemSetInMemory::AddEntry(const char* name) {
  // A name an entry has already, whatever its case, is refused as the name
  // itself is.
  char slot[kSlotBufferSize] = {};
  if (!pl::core::IsUsableEntryName(name)) return 0;
  const CplStrListPair* listed = Entries();
  if (listed != nullptr &&
      pl::core::EntryNameTaken(
          listed->GetLength(), [&](std::size_t i) { return std::string_view(listed->GetValueAt(i)); }, name)) {
    return 0;
  }
  if (getNewEntrySlot(slot) == 0) return 0;
  // Works on a copy, so a failed store leaves the cached pairs as they were.
  CplStrListPair pairs = listed != nullptr ? *listed : pl::config::EntryListPairs();
  pairs.SetValue(slot, name);
  std::string list = pairs.GetTextBlob();
  // The store comes first and the cache follows only on success, which keeps the cached pairs
  // equal to the stored text.
  if (StoreText(SlotName(), list) == 0) return 0;
  m_entryList.Replace(std::move(list), std::move(pairs));
  StoreText(slot, "");
  return 1;
}

// The caller owns the new item; the callers here hold it in a unique_ptr.
CplProjectConfigItemInMemory* CplProjectConfigItemSetInMemory::NewItem(const std::string& slot) {
  return new CplProjectConfigItemInMemory(this, slot.c_str());
}

CplProjectConfigItemInMemory* CplProjectConfigItemSetInMemory::InstantiateEntry(const char* name) {
  char slot[kSlotBufferSize] = {};
  if (getEntrySlot(name, slot) == 0) return nullptr;
  return NewItem(slot);
}

CplProjectConfigItemInMemory* CplProjectConfigItemSetInMemory::QuickEntry(const char* name) {
  return NewItem(AddQuickEntry(name));
}

// Skips the checks of AddEntry: the name is not tested, duplicates are not looked for and the slot
// number comes from a counter, not from the list. It therefore suits a list just emptied by
// DeleteAllEntries, which sets the counter back to 1. The first call then takes number 1 and
// leaves the counter at 2, the value tested below.
std::string CplProjectConfigItemSetInMemory::AddQuickEntry(const char* name) {
  std::string slot = EntrySlot(m_nextQuickEntry++);
  const char* entry = name != nullptr ? name : "";
  CplStrListPair pairs = pl::config::EntryListPairs();
  std::string pair;
  pairs.AppendPairToBlob(pair, slot, entry);
  // The first quick entry starts the list afresh; the others are appended in
  // place, so that a bulk load costs no rereading of the growing list.
  if (m_nextQuickEntry == 2 || StoredText(SlotName()) == nullptr || StoredText(SlotName())->empty()) {
    if (StoreText(SlotName(), pair) != 0) {
      pairs.SetValue(slot.c_str(), entry);
      m_entryList.Replace(std::move(pair), std::move(pairs));
    }
  } else {
    // The same tail goes to the store and to the cached list, so both grow alike without a new
    // parse.
    const std::string tail = kEntryPairDelimiter + pair;
    if (AppendStoredText(SlotName(), tail) != 0) {
      m_entryList.Append(tail, slot.c_str(), entry);
    } else {
      // After a failed append the cached pairs can't be relied on to match the store, so they are
      // dropped.
      m_entryList.Forget();
    }
  }
  StoreText(slot, "");
  return slot;
}

int CplProjectConfigItemSetInMemory::DeleteEntry(const char* name) {
  if (name == nullptr || *name == '\0' || IsEntry(name) == 0) return 0;
  // The item's own data goes first, while the list still leads from the name to its slot; once the
  // pair is removed, InstantiateEntry could no longer find it.
  if (const std::unique_ptr<CplProjectConfigItemInMemory> item(InstantiateEntry(name)); item && item->IsValid() != 0) {
    item->Delete();
  }
  char slot[kSlotBufferSize] = {};
  if (getEntrySlot(name, slot) == 0) return 0;
  const CplStrListPair* listed = Entries();
  CplStrListPair pairs = listed != nullptr ? *listed : pl::config::EntryListPairs();
  pairs.Delete(slot);
  std::string list = pairs.GetTextBlob();
  if (StoreText(SlotName(), list) == 0) return 0;
  m_entryList.Replace(std::move(list), std::move(pairs));
  return 1;
}

// Joins the entries' cards in list order into the set's own card slot. Entries without cards are
// skipped and add no blank line: "A", nothing and "B" give "A", a newline and "B".
int CplProjectConfigItemSetInMemory::Commit() {
  const CplStrListPair* pairs = IsValid() != 0 ? Entries() : nullptr;
  if (pairs == nullptr) return 0;
  std::string cards;
  std::string cards_slot;
  for (unsigned long i = 0; i < pairs->GetLength(); ++i) {
    cards_slot.assign(pairs->GetNameAt(i)).append(kCardsSuffix);
    const std::string* entry_cards = StoredText(cards_slot);
    if (entry_cards == nullptr || entry_cards->empty()) continue;
    if (!cards.empty()) cards += '\n';
    cards += *entry_cards;
  }
  CplString card_slot;
  GetCardSlotName(card_slot);
  // The same cards again are not written, so the store stays as it was.
  if (const std::string* now = StoredText(card_slot.str()); now != nullptr && *now == cards) return 1;
  return SetValue(card_slot, cards.c_str(), 0);
}

int CplProjectConfigItemSetInMemory::Delete() {
  m_unfitCards.Clear();
  return ClearStore();
}

// Notes are kept by slot, so the list is walked to turn a slot back into the entry's name. The
// first noted entry in list order is reported; notes for slots no longer listed are passed over.
std::optional<std::string> CplProjectConfigItemSetInMemory::UnfitEntry() {
  const CplStrListPair* pairs = m_unfitCards.empty() || IsValid() == 0 ? nullptr : Entries();
  if (pairs == nullptr) return std::nullopt;
  for (unsigned long i = 0; i < pairs->GetLength(); ++i) {
    if (const std::string* unfit = m_unfitCards.Find(pairs->GetNameAt(i))) {
      return "entry \"" + std::string(pairs->GetValueAt(i)) + "\", " + *unfit;
    }
  }
  return std::nullopt;
}

int CplProjectConfigItemSetInMemory::DeleteAllEntries() {
  CplString card_slot;
  GetCardSlotName(card_slot);
  RemoveStored(card_slot.str());
  CStrList slots;
  // The set's cards are removed above even when there are no entries; 0 only says that no entry
  // was there to delete.
  if (getEntrySlots(slots) == 0) return 0;
  for (const std::string& slot : slots.Texts()) RemoveStored(slot);
  StoreText(SlotName(), "");
  // Restarting the numbers makes the next quick entry begin a new list instead of appending.
  m_nextQuickEntry = 1;
  return 1;
}
