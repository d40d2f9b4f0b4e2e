// The editors' exchange of a deck's groups, one entry per account, with the
// progress window open while the entries pass.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/progress.h"
#include "platform/ui/text_output.h"
#include "project/accounts/coa_specs_file.h"
#include "project/accounts/internal/coa_deck_group.h"
#include "project/core/cpl_gui_lib.h"
#include "project/core/linked_grid.h"

namespace {

// The heading is written once; the item line is written anew for each entry that passes.
constexpr int kHeadingLine = 3;
constexpr int kItemLine = 4;

// The share done after `done` of `total` entries, rounded up.
int PercentDone(unsigned long done, unsigned long total) {
  // The product is taken in double, so a large count cannot overflow. 1 of 3 gives 34 and the last
  // entry gives 100. `total` must not be zero; both loops call this only when they have an entry
  // to show.
  return static_cast<int>(std::ceil(static_cast<double>(done) * 100.0 / static_cast<double>(total)));
}

// The progress window from construction to destruction.
class ProgressWindow {
 public:
  // The window is closed by the destructor, so every return closes it, including the early one in
  // GetData.
  explicit ProgressWindow(const char* title) {
    status_init(title);
    status_write(0, kHeadingLine, "Specifications");
  }
  ~ProgressWindow() { status_close(); }
  // A copy would close the same window a second time.
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  static void Item(unsigned long done, unsigned long total, std::uint32_t account) {
    status_write(PercentDone(done, total), kItemLine, std::to_string(account).c_str());
  }
};

}  // namespace

// Hands over all of a group's entries or none. On success `count` is the length of the group's
// list; on refusal the three lists are empty and `count` is left untouched.
int CplCOASpecsFile::GetData(const Group& group, unsigned long& count, CStrList& names, CStrList& values,
                             CStrList& units) const {
  names.RemoveAll();
  values.RemoveAll();
  units.RemoveAll();
  // The object needs a name: an unnamed temporary would close the window at the end of this
  // statement.
  const ProgressWindow window("Retrieving data");
  const CplCOADataList& list = ListOf(group);
  const unsigned long total = list.GetLength();
  for (unsigned long i = 0; i < total; ++i) {
    const CplCOADataItem* entry = list.GetCOAAt(static_cast<int>(i));
    ProgressWindow::Item(i + 1, total, entry->GetCOANumber());
    // Tested before the slots are fetched, because afterwards a tiny diameter is just "0.000000".
    // A single such entry stops the whole exchange.
    if (const auto zero = pl::accounts::DiameterKeptAsZero(*entry)) {
      pl::ui::WriteText("Code-of-accounts deck " + m_fileName + ", " + *zero +
                        ". The entries are not handed to the editors.\n");
      // Entries before this one are already in the lists and have to go, or the editor would show
      // part of a group.
      names.RemoveAll();
      values.RemoveAll();
      units.RemoveAll();
      return 0;
    }
    CStrList entry_names;
    CStrList entry_values;
    // An entry without slots adds nothing, but its index stays used and `count` includes it: of
    // three entries with the second empty, 0 and 2 are handed over with a count of 3.
    if (entry->FetchLists(entry_names, entry_values) == 0) continue;
    CplGUILib::AddEntryToGUILists(static_cast<int>(i), entry_names, entry_values, CStrList(), names, values, units);
  }
  count = total;
  return 1;
}

// Replaces the group's list in memory with the editor's columns; the deck itself is written only
// by UnLoad. Returns 1 even when some columns gave no entry.
int CplCOASpecsFile::SaveData(const Group& group, unsigned long count, CStrList& names, CStrList& values,
                              CStrList& units) {
  const ProgressWindow window("Saving data");
  CplCOADataList& list = ListOf(group);
  list.RemoveAll();
  pl::core::LinkedGrid grid(names, values, units);
  for (unsigned long i = 0; i < count; ++i) {
    pl::core::LinkedGrid::Column column;
    std::uint32_t account = 0;
    // A column the grid does not give makes no entry, yet the progress still moves on, showing
    // account 0.
    if (grid.Get(i, column)) {
      CplCOADataItem entry;
      // An entry keeps what it could read, even with a slot it does not know.
      entry.ProcessLists(column.names, column.values);
      if (group.saves_sorted) {
        list.AddSorted(&entry, 0);
      } else {
        list.Append(&entry, 0);
      }
      // Taken inside the block, as the entry ends with it.
      account = entry.GetCOANumber();
    }
    ProgressWindow::Item(i + 1, count, account);
  }
  return 1;
}

int CplCOASpecsFile::GetDefData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units,
                                CStrList* /*unused*/) const {
  // The group must be passed as this very object: ListOf tells groups apart by address, so a copy
  // would not be recognised.
  return GetData(Definitions(), count, names, values, units);
}

int CplCOASpecsFile::GetAllocData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units,
                                  CStrList* /*unused*/) const {
  return GetData(Allocations(), count, names, values, units);
}

int CplCOASpecsFile::GetRptData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units,
                                CStrList* /*unused*/) const {
  return GetData(Reports(), count, names, values, units);
}

int CplCOASpecsFile::SaveDefData(unsigned long count, CStrList& names, CStrList& values, CStrList& units,
                                 CStrList* /*unused*/) {
  return SaveData(Definitions(), count, names, values, units);
}

int CplCOASpecsFile::SaveAllocData(unsigned long count, CStrList& names, CStrList& values, CStrList& units,
                                   CStrList* /*unused*/) {
  return SaveData(Allocations(), count, names, values, units);
}

int CplCOASpecsFile::SaveRptData(unsigned long count, CStrList& names, CStrList& values, CStrList& units,
                                 CStrList* /*unused*/) {
  // ListOf takes a group that is neither of the other two as the reporting one.
  return SaveData(Reports(), count, names, values, units);
}
