/*
 * Keeps a named collection of bulk entries in one in-memory store and exchanges all of them at
 * once with the grid lists of the user interface. A single blob maps numbered entry slots to
 * names; lookups parse it anew and edits write it back whole, so no parsed list is held between
 * calls. Entry objects are made on demand over the set and a slot. SaveData clears the set, then
 * adds, fills and commits entries column by column, and GetData reads them back in list order. The
 * set's own Commit is a separate, later step that joins the cards the entries have stored.
 */
#include "project/bulks/installation_bulk_set_in_memory.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/facet.h"
#include "platform/lists/list2.h"
#include "project/bulks/internal/entries_progress.h"
#include "project/core/bulk_slot_names.h"
#include "project/core/cpl_gui_lib.h"
#include "project/core/entry_names.h"
#include "project/core/install_bulk_classes.h"
#include "project/core/linked_grid.h"
#include "project/core/text_tests.h"

namespace {

using pl::bulks::kInMemoryCardsSuffix;
using pl::bulks::kInMemoryEntryPrefix;

// Bounds both the numbers getNewEntrySlot tries and the columns SaveData accepts, so a grid that
// passes the check cannot run out of numbers.
constexpr int kHighestEntry = 99999;

}  // namespace

CplInstallationBulkSetInMemory::CplInstallationBulkSetInMemory(unsigned long class_id, const char* file,
                                                               const char* slot, const char* project,
                                                               const char* scenario)
    : CplInstallationBulkInMemory(class_id, file, slot, project, scenario) {
  // A set keeps its entries in its store, not as held pairs.
  CplValueSlot::Init();
}

CplInstallationBulkSetInMemory::~CplInstallationBulkSetInMemory() = default;

// The result is a copy parsed from the store: changing it alters nothing until it goes back
// through StoreEntryPairs. A set slot not yet written counts as an empty blob.
CplStrListPair CplInstallationBulkSetInMemory::EntryPairs() const {
  CplStrListPair pairs;
  const std::string* blob = StoredText(SlotName());
  pairs.AddTextBlob(blob != nullptr ? blob->c_str() : "");
  return pairs;
}

int CplInstallationBulkSetInMemory::StoreEntryPairs(const CplStrListPair& pairs) {
  return StoreText(SlotName(), pairs.GetTextBlob());
}

int CplInstallationBulkSetInMemory::getEntrySlots(CStrList& slots) { return EntryPairs().GetSlots(slots); }

int CplInstallationBulkSetInMemory::GetEntries(CStrList& entries) { return EntryPairs().GetValues(entries); }

int CplInstallationBulkSetInMemory::IsEntry(const char* name) {
  CStrList entries;
  return name != nullptr && GetEntries(entries) != 0 && entries.IsMember(name) != 0 ? 1 : 0;
}

// Takes the lowest number not in use, so a deleted entry's number is given out again: with 1 and 3
// listed, the new slot gets 2. When every number is taken it answers 0 and leaves `slot` as it
// was.
int CplInstallationBulkSetInMemory::getNewEntrySlot(std::string& slot) {
  CStrList slots;
  getEntrySlots(slots);
  const std::vector<std::string> listed = slots.Texts();
  const std::set<std::string> taken(listed.begin(), listed.end());
  for (int n = 1; n <= kHighestEntry; ++n) {
    const std::string candidate = kInMemoryEntryPrefix + std::to_string(n);
    if (taken.count(candidate) == 0) {
      slot = candidate;
      return 1;
    }
  }
  return 0;
}

int CplInstallationBulkSetInMemory::getEntrySlot(const char* name, std::string& slot) {
  if (name == nullptr || *name == '\0') return 0;
  const CplStrListPair pairs = EntryPairs();
  // The position found indexes this same copy of the pairs, which is why the slot is read from
  // `pairs` and not from a fresh parse.
  const auto found = pl::core::FindEntry(
      pairs.GetLength(), [&](std::size_t i) { return std::string_view(pairs.GetValueAt(i)); }, name);
  if (!found) return 0;
  slot = pairs.GetNameAt(*found);
  return 1;
}

// The reverse of getEntrySlot. A pair with an empty name is passed over even if its slot matches,
// and `name` is untouched when the answer is 0.
int CplInstallationBulkSetInMemory::getEntryName(const char* slot, std::string& name) {
  if (slot == nullptr || *slot == '\0') return 0;
  const CplStrListPair pairs = EntryPairs();
  for (unsigned long i = 0; i < pairs.GetLength(); ++i) {
    const char* entry = pairs.GetValueAt(i);
    if (*entry == '\0' || CplString(pairs.GetNameAt(i)).Compare(slot, 1) != 0) continue;
    name = entry;
    return 1;
  }
  return 0;
}

int CplInstallationBulkSetInMemory::AddEntry(const char* name) {
  // A name an entry has already, whatever its case, is refused as the name
  // itself is.
  std::string slot;
  if (!pl::core::IsUsableEntryName(name)) return 0;
  CplStrListPair pairs = EntryPairs();
  // The number is looked for only once the name is known to be free, and nothing has been stored
  // yet, so a refusal leaves the set unchanged.
  if (pl::core::EntryNameTaken(
          pairs.GetLength(), [&](std::size_t i) { return std::string_view(pairs.GetValueAt(i)); }, name) ||
      getNewEntrySlot(slot) == 0) {
    return 0;
  }
  pairs.SetValue(slot.c_str(), name);
  StoreEntryPairs(pairs);
  // Gives the new entry an empty value text under its own slot, next to its line in the list.
  StoreText(slot, "");
  return 1;
}

CplInstallationBulkInMemory* CplInstallationBulkSetInMemory::InstantiateEntry(const char* name) {
  std::string slot;
  if (getEntrySlot(name, slot) == 0) return nullptr;
  return new CplInstallationBulkInMemory(this, slot.c_str());
}

int CplInstallationBulkSetInMemory::DeleteEntry(const char* name) {
  if (name == nullptr || *name == '\0' || IsEntry(name) == 0) return 0;
  {
    // The entry's own Delete has to run while its name is still listed, since InstantiateEntry
    // finds the slot through the list. The scope ends the entry object before the list is
    // rewritten.
    const std::unique_ptr<CplInstallationBulkInMemory> entry(InstantiateEntry(name));
    if (entry && entry->IsValid() != 0) entry->Delete();
  }
  std::string slot;
  if (getEntrySlot(name, slot) == 0) return 0;
  // Read only after the entry's Delete, so the list written back is the one the store holds at
  // that point.
  CplStrListPair pairs = EntryPairs();
  pairs.Delete(slot.c_str());
  return StoreEntryPairs(pairs);
}

int CplInstallationBulkSetInMemory::DeleteAllEntries() {
  // The joined cards go first, so they are gone even when the slots cannot be listed and the
  // answer is 0.
  RemoveStored(std::string(SlotName()) + kInMemoryCardsSuffix);
  CStrList slots;
  if (getEntrySlots(slots) == 0) return 0;
  // The entries' card and facet slots stay, as the next entries of the same
  // numbers replace them.
  for (const std::string& slot : slots.Texts()) RemoveStored(slot);
  // Emptied last, because the slots to remove are read from this list. With no slot listed,
  // numbering starts at 1 again.
  StoreText(SlotName(), "");
  return 1;
}

// Reads the cards from the store, not from entry objects, so whatever an entry has not yet stored
// is missing from the joined text.
int CplInstallationBulkSetInMemory::Commit() {
  if (IsValid() == 0) return 0;
  CStrList slots;
  if (getEntrySlots(slots) == 0) return 0;
  if (slots.GetLength() == 0) return 1;
  std::string joined;
  for (const std::string& slot : slots.Texts()) {
    if (slot.empty()) continue;
    const std::string* cards = StoredText(slot + kInMemoryCardsSuffix);
    // An entry without cards adds neither text nor a line feed: cards "X", none and "Y" join to
    // "X\nY", with no blank line between.
    if (cards == nullptr || cards->empty()) continue;
    if (!joined.empty()) joined += "\n";
    joined += *cards;
  }
  return StoreText(std::string(SlotName()) + kInMemoryCardsSuffix, joined);
}

int CplInstallationBulkSetInMemory::Delete() {
  // These notes are looked up by card slot, and slot numbers are reused; one left behind could be
  // reported against a later entry of the same number.
  m_unfitCards.Clear();
  return ClearStore();
}

// Answers for the first entry in list order that has a note under its card slot, putting the
// entry's name before it: entry "North", then the note. Notes whose slot belongs to no listed
// entry are not reported.
std::optional<std::string> CplInstallationBulkSetInMemory::UnfitCards() {
  if (m_unfitCards.empty()) return std::nullopt;
  const CplStrListPair pairs = EntryPairs();
  for (unsigned long i = 0; i < pairs.GetLength(); ++i) {
    const std::string slot = std::string(pairs.GetNameAt(i)) + kInMemoryCardsSuffix;
    if (const std::string* unfit = m_unfitCards.Find(slot)) {
      return "entry \"" + std::string(pairs.GetValueAt(i)) + "\", " + *unfit;
    }
  }
  return std::nullopt;
}

int CplInstallationBulkSetInMemory::SaveData(int count, CStrList& names, CStrList& values, CStrList& facets,
                                             CStrList* entry_names) {
  // Checked before the old entries go, as for the persistent set.
  if (count < 0 || count > kHighestEntry) return 0;
  DeleteAllEntries();
  const pl::bulks::EntriesProgress progress("Saving data", "Specifications");
  pl::core::LinkedGrid grid(names, values, facets);
  // Starts at 1 so that a save of no columns, which just empties the set, succeeds.
  int result = 1;
  for (int i = 0; i < count; ++i) {
    pl::core::LinkedGrid::Column column;
    if (!grid.Get(i, column)) continue;
    const char* given = entry_names != nullptr && entry_names->GetLength() > 0
                            ? entry_names->GetTextAt(static_cast<unsigned long>(i))
                            : nullptr;
    // `i` counts from 0 but the made-up names from 1: the first column without a given name
    // becomes "Item 1".
    const std::string name = given != nullptr ? given : "Item " + std::to_string(i + 1);
    status_write(pl::bulks::PercentDone(i, count), 4, name.c_str());
    // The answer is not needed, as InstantiateEntry settles the matter: for two columns named
    // "Same" the second add is refused, yet the entry is found and takes the second column too. A
    // name that yields no entry gives null, and its column is passed over.
    AddEntry(name.c_str());
    const std::unique_ptr<CplInstallationBulkInMemory> entry(InstantiateEntry(name.c_str()));
    if (!entry || entry->IsValid() == 0) continue;
    result = entry->UnLoadAllSlots(column.names, column.values, column.third, 0, 0);
    // Commits this entry alone. The set's joined cards, removed by DeleteAllEntries above, are
    // rebuilt by the set's Commit, which this method does not call.
    entry->Commit();
  }
  return result;
}

int CplInstallationBulkSetInMemory::GetData(int& count, CStrList& names, CStrList& values, CStrList& facets,
                                            CStrList* /*unused*/) {
  names.RemoveAll();
  values.RemoveAll();
  facets.RemoveAll();
  const pl::bulks::EntriesProgress progress("Retrieving data", "Specifications");
  CStrList entries;
  GetEntries(entries);
  const int n = static_cast<int>(entries.GetLength());
  for (int i = 0; i < n; ++i) {
    const char* name = entries.GetTextAt(static_cast<unsigned long>(i));
    status_write(pl::bulks::PercentDone(i, n), 4, name);
    const std::unique_ptr<CplInstallationBulkInMemory> entry(InstantiateEntry(name));
    if (!entry || entry->IsValid() == 0) continue;
    CStrList entry_names;
    CStrList entry_values;
    CStrList entry_facets;
    if (entry->LoadAllSlots(entry_names, entry_values, entry_facets, 0, 0) == 0) continue;
    // Works on the entry's own lists, so it has to come before they are merged with the other
    // entries' columns.
    MarkDynamicSlots(entry_names, entry_facets);
    // The column is the entry's place in the list, not a count of those read. If the second of
    // three entries cannot be loaded, the others still go in as 0 and 2, and `count` is 3.
    CplGUILib::AddEntryToGUILists(i, entry_names, entry_values, entry_facets, names, values, facets);
  }
  count = n;
  return 1;
}

int CplInstallationBulkSetInMemory::GetHeaderText(CplString& text) {
  text.Empty();
  return 0;
}

int CplInstallationBulkSetInMemory::MakeEqnSizeFieldsEditable(CStrList& shown, CStrList& names, CStrList& values,
                                                              CStrList& facets) {
  static const char* const kSizingFields[] = {"CpLengthSizingEquationNumber", "CpDiameterSizingEquationNumber",
                                              "CpDiameterSizingAdjustment",   "CpLengthSizingPctAdjustment",
                                              "CpPressureSymbol",             "CpTemperatureSymbol"};
  for (const char* field : kSizingFields) {
    CplFacet editable(1, PL_FACET_BOOL);
    if (shown.IsMember(field) != 0) {
      const char* blob = list2_get_slot_value(&names, &facets, field);
      CplString text(blob != nullptr ? blob : "");
      // The field's blob is extended, not replaced, so its other facets stay; it is written back
      // only if the value could be added.
      if (CplGUILib::AddValueToFacetBlob("Editable", text, editable) != 0) {
        list2_add_slot_value(&names, &facets, field, text.Text());
      }
      continue;
    }
    CplString text;
    // A blob that cannot be built becomes empty text, but the field is still appended: the three
    // lists are matched by position and must grow together.
    if (CplGUILib::AddValueToFacetBlob("Editable", text, editable) == 0) text.Empty();
    names.Append(field);
    values.Append("");
    facets.Append(text.Text());
  }
  return 1;
}
