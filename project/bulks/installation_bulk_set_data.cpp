// CplInstallationBulkSet: the exchange of all entries with the user
// interface, one column per entry, under the progress window.
#include <memory>
#include <string>

#include "project/bulks/bulk_value_check.h"
#include "project/bulks/installation_bulk_set.h"
#include "project/bulks/internal/entries_progress.h"
#include "project/core/cpl_gui_lib.h"
#include "project/core/install_bulk_classes.h"
#include "project/core/linked_grid.h"
#include "project/core/whole_change.h"
#include "project/decks/set_value_cards.h"

int CplInstallationBulkSet::SaveData(int count, CStrList& names, CStrList& values, CStrList& facets,
                                     CStrList* entry_names) {
  // Checked before the old entries go: a grid that cannot fit leaves the
  // set as it was.
  int highest = 0;
  if (count < 0 || pl::bulks::GetInstallBulkMaxEntries(ClassId(), highest) == 0 || count > highest) return 0;
  // So is a column holding a value its entry's cards would not read back.
  {
    pl::core::LinkedGrid grid(names, values, facets);
    if (pl::decks::RefusedAsMisread(pl::bulks::NewBulkEntriesValuesMisread(*this, grid, count), ObjectName())) return 0;
  }
  // The old entries and the new are one change: killed or failing half
  // way, the save leaves the old entries, never some of each.
  pl::core::WholeChange change(FnWithPath());
  if (!change.ok()) return 0;
  DeleteAllEntries();
  const pl::bulks::EntriesProgress progress("Saving data", "Bulk Items");
  pl::core::LinkedGrid grid(names, values, facets);
  int result = 1;
  bool written = false;
  for (int i = 0; i < count; ++i) {
    pl::core::LinkedGrid::Column column;
    if (!grid.Get(i, column)) continue;
    const char* given = entry_names != nullptr && entry_names->GetLength() > 0
                            ? entry_names->GetTextAt(static_cast<unsigned long>(i))
                            : nullptr;
    const std::string name = given != nullptr ? given : "Item " + std::to_string(i + 1);
    status_write(pl::bulks::PercentDone(i, count), 4, name.c_str());
    // An entry of that name already made for an earlier column takes this
    // column too; a column whose entry cannot be made (a name the set
    // refuses) is passed over as one that cannot be taken.
    AddEntry(name.c_str());
    const std::unique_ptr<CplInstallationBulk> entry(InstantiateEntry(name.c_str()));
    if (!entry || entry->IsValid() == 0) continue;
    result = entry->UnLoadAllSlots(column.names, column.values, column.third, 0, 0);
    if (!ColumnCommitted(result, *entry)) return 0;
    written = true;
  }
  // Columns given of which none could be taken or made into an entry save
  // nothing: the change is dropped and the old entries stay.
  if (count > 0 && !written) return 0;
  return change.Keep().ok() ? result : 0;
}

int CplInstallationBulkSet::GetData(int& count, CStrList& names, CStrList& values, CStrList& facets,
                                    CStrList* /*unused*/) {
  names.RemoveAll();
  values.RemoveAll();
  facets.RemoveAll();
  const pl::bulks::EntriesProgress progress("Retrieving data", "Bulk Items");
  CStrList entries;
  GetEntries(entries);
  const int n = static_cast<int>(entries.GetLength());
  for (int i = 0; i < n; ++i) {
    const char* name = entries.GetTextAt(static_cast<unsigned long>(i));
    status_write(pl::bulks::PercentDone(i, n), 4, name);
    const std::unique_ptr<CplInstallationBulk> entry(InstantiateEntry(name));
    if (!entry || entry->IsValid() == 0) continue;
    CStrList entry_names;
    CStrList entry_values;
    CStrList entry_facets;
    if (entry->LoadAllSlots(entry_names, entry_values, entry_facets, 0, 0) == 0) continue;
    MarkDynamicSlots(entry_names, entry_facets);
    CplGUILib::AddEntryToGUILists(i, entry_names, entry_values, entry_facets, names, values, facets);
  }
  count = n;
  return 1;
}
