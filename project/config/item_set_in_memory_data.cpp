// The exchange of an in-memory item set with the editors' grid, and its
// external index data.
#include <memory>
#include <string>

#include "project/config/accounts_hooks.h"
#include "project/config/base_data.h"
#include "project/config/config_in_memory.h"
#include "project/config/flat_file_hooks.h"
#include "project/config/in_memory_caches.h"
#include "project/config/item_set_progress.h"
#include "project/core/cpl_gui_lib.h"
#include "project/core/linked_grid.h"

namespace {

using pl::config::ExchangeProgress;
using pl::core::EmptyGrid;
using pl::core::LinkedGrid;

// The name of entry `index`: the caller's when a list of names is given,
// else "Item 1", "Item 2", ...
std::string EntryName(CStrList* entry_names, unsigned long index) {
  if (entry_names == nullptr || entry_names->GetLength() == 0) return "Item " + std::to_string(index + 1);
  const char* name = entry_names->GetTextAt(index);
  // A missing text becomes an empty name, for which InstantiateEntry finds no slot, so that column
  // is not written.
  return name != nullptr ? name : "";
}

bool HasNames(CStrList* entry_names) { return entry_names != nullptr && entry_names->GetLength() != 0; }

// Writes a grid column into the item and commits it; the write's result.
int FillEntry(CplProjectConfigItemInMemory& item, LinkedGrid::Column& column) {
  const int written = item.UnLoadAllSlots(column.names, column.values, column.third, 0, 0);
  item.Commit();
  return written;
}

// Adds the entry's values as grid column `column`.
void AddColumn(CplProjectConfigItemInMemory& item, unsigned long column, CStrList& names, CStrList& values,
               CStrList& units) {
  CStrList slots;
  CStrList slot_values;
  CStrList slot_units;
  // An item that loads no slots adds nothing to the grid, though its column number stays reserved
  // because the callers number columns by entry position.
  if (item.LoadAllSlots(slots, slot_values, slot_units, 0, 0) == 0) return;
  CplGUILib::AddEntryToGUILists(static_cast<int>(column), slots, slot_values, slot_units, names, values, units);
}

}  // namespace

int CplProjectConfigItemSetInMemory::SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& units,
                                              CStrList* entry_names) {
  // A count the grid does not hold is refused before the old entries go.
  LinkedGrid grid(names, values, units);
  if (count > grid.Columns()) return 0;
  DeleteAllEntries();
  ExchangeProgress progress("Saving data");
  int result = 1;
  for (unsigned long i = 0; i < count; ++i) {
    LinkedGrid::Column column;
    if (!grid.Get(i, column)) continue;
    const std::string name = EntryName(entry_names, i);
    progress.Entry(i + 1, count, name);
    // A name already listed is refused here, but InstantiateEntry then finds the earlier entry.
    // With one name given twice, both columns are written into the same entry.
    AddEntry(name.c_str());
    const std::unique_ptr<CplProjectConfigItemInMemory> item(InstantiateEntry(name.c_str()));
    if (item && item->IsValid() != 0) result = FillEntry(*item, column);
  }
  return result;
}

// Works like the plain SaveData but also leaves each item in the cache under its column index,
// where GetData can read it without instantiating it again. A null cache falls back to the plain
// form.
int CplProjectConfigItemSetInMemory::SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& units,
                                              CplInMemoryCache* cache, CStrList* entry_names) {
  if (cache == nullptr) return SaveData(count, names, values, units, entry_names);
  // The cache is sized by the count: one the grid does not hold is refused
  // before anything is changed or allocated.
  LinkedGrid grid(names, values, units);
  if (count > grid.Columns()) return 0;
  ExchangeProgress progress("Saving data");
  CplItemInMemoryCache* items = cache->ItemCache(ClassId());
  DeleteAllEntries();
  if (items != nullptr) {
    items->Clear();
    // The length is set before the loop because SetItem places items by index, and GetData later
    // compares this length with the number of entries.
    items->Length(static_cast<unsigned int>(count));
  }
  int result = 1;
  for (unsigned long i = 0; i < count; ++i) {
    LinkedGrid::Column column;
    if (!grid.Get(i, column)) continue;
    const std::string name = EntryName(entry_names, i);
    progress.Entry(i + 1, count, name);
    std::unique_ptr<CplProjectConfigItemInMemory> item;
    // Made-up names such as "Item 1" and "Item 2" can't repeat and the list has just been emptied,
    // so the unchecked quick path will do. Names from the caller may clash and go through
    // AddEntry.
    if (!HasNames(entry_names)) {
      item.reset(QuickEntry(name.c_str()));
    } else {
      AddEntry(name.c_str());
      item.reset(InstantiateEntry(name.c_str()));
    }
    if (item && item->IsValid() != 0) result = FillEntry(*item, column);
    // Release hands the item to the cache. Without a cache for this class the unique_ptr frees it
    // at the end of the pass. The item may be null here, and GetData skips such a place.
    if (items != nullptr) items->SetItem(static_cast<unsigned int>(i), item.release());
  }
  return result;
}

int CplProjectConfigItemSetInMemory::GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units,
                                             CStrList* /*unused*/) {
  EmptyGrid(names, values, units);
  ExchangeProgress progress("Retrieving data");
  CStrList entries;
  // InstantiateEntry is given the names collected here, one by one; a name without a slot in the
  // stored list yields null and leaves its column out.
  GetEntries(entries);
  const unsigned long all = entries.GetLength();
  for (unsigned long i = 0; i < all; ++i) {
    progress.Entry(i + 1, all, entries.GetTextAt(i));
    const std::unique_ptr<CplProjectConfigItemInMemory> item(InstantiateEntry(entries.GetTextAt(i)));
    if (item && item->IsValid() != 0) AddColumn(*item, i, names, values, units);
  }
  // Counts all entries, including those that gave no column, to agree with the column numbers used
  // above.
  count = all;
  return 1;
}

int CplProjectConfigItemSetInMemory::GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units,
                                             CplInMemoryCache* cache, CStrList* unused) {
  if (cache == nullptr) return GetData(count, names, values, units, unused);
  CplItemInMemoryCache* items = cache->ItemCache(ClassId());
  CStrList entries;
  GetEntries(entries);
  const unsigned long all = entries.GetLength();
  // Cached items stand for entries by position, so they are used only when the lengths agree: with
  // 3 entries and 2 cached items the data is read from the store. This is decided before the grid
  // is emptied and the progress window opened, as the plain GetData does both itself.
  if (items == nullptr || items->Length() != all) return GetData(count, names, values, units, unused);
  EmptyGrid(names, values, units);
  ExchangeProgress progress("Retrieving data");
  for (unsigned long i = 0; i < all; ++i) {
    progress.Entry(i + 1, all, entries.GetTextAt(i));
    if (CplProjectConfigItemInMemory* item = items->Item(static_cast<unsigned int>(i))) {
      AddColumn(*item, i, names, values, units);
    }
  }
  count = all;
  return 1;
}

int CplProjectConfigItemSetInMemory::LoadExtIndexData(CplFlatFile* flat_file) {
  // Data already loaded is not replaced; UnLoadExtIndexData has to come before another load.
  if (!pl::config::flat_file::IsValid(flat_file) || IsDataLoaded() != 0) return 0;
  auto data = pl::config::MakeMemoryIndexData(this, ' ');
  if (data == nullptr) return 0;
  // The reference is taken before the move, which leaves data null; the object itself stays in
  // place, owned by m_data.
  CplBaseData& index = *data;
  m_data = std::move(data);
  return index.LoadExistingInfo(pl::config::flat_file::GetConfig(*flat_file), nullptr, 0);
}

// Drops the index data without committing it, so SaveExtIndexData must be called first if changes
// are to be kept.
int CplProjectConfigItemSetInMemory::UnLoadExtIndexData() {
  m_data.reset();
  return 0;
}

int CplProjectConfigItemSetInMemory::SaveExtIndexData() { return IsDataLoaded() != 0 ? m_data->Commit() : 0; }
