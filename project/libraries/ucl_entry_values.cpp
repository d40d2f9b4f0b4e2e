// GetUCLEntryValues: every entry of a unit-cost library item, for the host.
#include <memory>
#include <string>

#include "project/api/pl_api.h"
#include "project/core/cpl_gui_lib.h"
#include "project/libraries/ucl_entry_set.h"
#include "project/libraries/ucl_object.h"

// Walks the entries of a library item and gathers the slots of each into the caller's three lists,
// with the number of entries added in count. An entry that cannot be instantiated or loaded is
// skipped and the call still returns 1, while a null argument, an invalid item or an invalid set
// returns 0 before count is touched.
extern "C" PL_EXPORT int GetUCLEntryValues(CplUCLObject* item, int* count, CStrList* names, CStrList* values,
                                           CStrList* facets) {
  if (item == nullptr || item->IsValid() == 0 || count == nullptr || names == nullptr || values == nullptr ||
      facets == nullptr) {
    return 0;
  }
  CplUCLEntrySet set(*item, 0);
  if (set.IsValid() == 0) return 0;
  *count = 0;
  CStrList entries;
  set.GetEntries(entries);
  for (const std::string& name : entries.Texts()) {
    const std::unique_ptr<CplUCLEntry> entry(set.InstantiateEntry(name.c_str()));
    if (!entry || entry->IsValid() == 0) continue;
    CStrList entry_names;
    CStrList entry_values;
    CStrList entry_facets;
    if (entry->LoadAllSlots(entry_names, entry_values, entry_facets, 0, 0) == 0) continue;
    if (CplGUILib::AddEntryToGUILists(*count, entry_names, entry_values, entry_facets, *names, *values, *facets) ==
        1) {
      ++*count;
    }
  }
  return 1;
}
