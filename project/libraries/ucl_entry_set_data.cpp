// CplUCLEntrySet: the exchange of all entries with the user interface, one
// column per entry, under the progress window.
#include <memory>
#include <string>

#include "platform/ui/progress.h"
#include "project/core/cpl_gui_lib.h"
#include "project/core/linked_grid.h"
#include "project/libraries/ucl_entry_set.h"

namespace {

// ceil((i + 1) / n * 100) in whole numbers.
int Percent(unsigned long i, unsigned long n) {
  // Adding n - 1 before the division rounds up. For three entries the steps are 102 / 3 = 34, 202
  // / 3 = 67 and 302 / 3 = 100, so the last one reaches 100 exactly. The test for 0 keeps the
  // division defined.
  return n > 0 ? static_cast<int>(((i + 1) * 100 + n - 1) / n) : 100;
}

// The progress window, closed however the exchange ends.
class Progress {
 public:
  explicit Progress(const char* title) {
    status_init(title, nullptr, nullptr);
    status_write(0, 3, "UCL Items");
  }
  ~Progress() { status_close(); }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
};

// The i-th given name; a list shorter than the entries names the rest
// "Item <i + 1>".
std::string EntryName(CStrList* entry_names, unsigned long i) {
  // A null or empty text at the position also falls back to the number, so one given name for
  // three entries yields "Walls", "Item 2" and "Item 3".
  const char* given = entry_names != nullptr && entry_names->GetLength() > 0 ? entry_names->GetTextAt(i) : nullptr;
  return given != nullptr && *given != '\0' ? given : "Item " + std::to_string(i + 1);
}

}  // namespace

// The old entries go first, which frees their slot numbers and happens for a count of 0 too. For
// every column the entry is added, filled and committed; the set's own Commit must come last,
// because it joins the card slots those commits wrote.
int CplUCLEntrySet::SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& facets,
                             CStrList* entry_names) {
  DeleteAllEntries();
  const Progress progress("Saving data");
  pl::core::LinkedGrid grid(names, values, facets);
  int result = 1;
  for (unsigned long i = 0; i < count; ++i) {
    pl::core::LinkedGrid::Column column;
    // A column that cannot be read makes no entry. Default names follow the column index, so the
    // next one is still "Item <i + 1>".
    if (!grid.Get(i, column)) continue;
    const std::string name = EntryName(entry_names, i);
    status_write(Percent(i, count), 4, name.c_str());
    AddEntry(name.c_str());
    const std::unique_ptr<CplUCLEntry> entry(InstantiateEntry(name.c_str()));
    if (!entry || entry->IsValid() == 0) continue;
    // Holds the answer for the latest column written, so an earlier 0 is overwritten by a later
    // success.
    result = entry->UnLoadAllSlots(column.names, column.values, column.third, 0, 0);
    entry->Commit();
  }
  Commit();
  return result;
}

// The caller's lists are emptied before anything is read, so rows from an earlier call do not mix
// with the new columns.
int CplUCLEntrySet::GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets,
                            CStrList* /*unused*/) {
  names.RemoveAll();
  values.RemoveAll();
  facets.RemoveAll();
  const Progress progress("Retrieving data");
  CStrList entries;
  GetEntries(entries);
  const unsigned long n = entries.GetLength();
  for (unsigned long i = 0; i < n; ++i) {
    const char* name = entries.GetTextAt(i);
    status_write(Percent(i, n), 4, name);
    const std::unique_ptr<CplUCLEntry> entry(InstantiateEntry(name));
    if (!entry || entry->IsValid() == 0) continue;
    CStrList entry_names;
    CStrList entry_values;
    CStrList entry_facets;
    if (entry->LoadAllSlots(entry_names, entry_values, entry_facets, 0, 0) == 0) continue;
    // The column is the entry's position in the set, also when an entry before it was skipped. The
    // count given back is therefore the number of listed names, not of entries read.
    CplGUILib::AddEntryToGUILists(static_cast<int>(i), entry_names, entry_values, entry_facets, names, values,
                                  facets);
  }
  count = n;
  return 1;
}
