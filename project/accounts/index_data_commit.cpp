// CplIndexData: writing the index set back as ranges of changed values.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "platform/base/generic_object.h"
#include "platform/ui/text_output.h"
#include "platform/util/float_text.h"
#include "project/accounts/conset_item_text.h"
#include "project/accounts/index_data.h"
#include "project/accounts/index_kinds.h"
#include "project/accounts/internal/index_set_access.h"
#include "project/config/entry_index.h"
#include "project/config/project_config.h"
#include "project/config/set_value_check.h"
#include "project/core/object_file_slots.h"
#include "project/core/whole_change.h"
#include "project/decks/card_writers.h"
#include "project/decks/field_width_watch.h"

namespace {

// Entries are named "Item 1" to "Item 9999"; the search for a free name stops here.
constexpr int kLastIndexItemNumber = 9999;

// Two null groups count as the same, a null and a named group as different.
bool SameGroup(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return std::strcmp(a, b) == 0;
}

std::string ItemName(int number) { return "Item " + std::to_string(number); }

}  // namespace

// Works in a fixed order: gather the runs, check them, open the change or take the snapshot,
// delete the old entries, write the new ones, keep the change. A failure after the deletes begin
// leads to the restoring branch at the end.
int CplIndexData::Commit() {
  CplProjectConfigItemSet* project_set = nullptr;
  CplProjectConfigItemSetInMemory* memory_set = nullptr;
  CplAreaConfigItemSet* area_set = nullptr;
  if (getIndexSetObjPtr(project_set, memory_set, area_set) == 0) return 0;
  // The runs come from the account values held in memory and not from the set's entries, so
  // deleting those entries loses nothing.
  const std::vector<IndexRun> runs = changedRuns();
  // Refused before anything is written: the set's file is then as it was,
  // byte for byte.
  if (const auto misread = firstRunMisread(runs)) {
    pl::ui::WriteText("Index set: " + *misread + ". Nothing is committed.\n");
    return 0;
  }
  const pl::accounts::IndexSetAccess set(project_set, memory_set, area_set);
  // Every entry is deleted before the new ones are written. In an object
  // file that is one change, dropped whole when any step fails (and left
  // out by a kill); a set in memory is copied and put back.
  std::optional<pl::core::WholeChange> change;
  std::unique_ptr<pl::accounts::IndexSetAccess::Snapshot> before;
  if (set.InMemory()) {
    before = set.TakeSnapshot();
    // Without a copy the set could not be put back, so nothing is deleted.
    if (!before) return 0;
  } else {
    change.emplace(set.FileWithPath());
    if (!change->ok()) return 0;
  }
  CStrList names;
  bool failed = set.GetEntries(names) == 0;
  for (const std::string& name : names.Texts()) {
    if (failed) break;
    // Blank names are skipped and do not count as a failure.
    if (!pl::accounts::IsBlankText(name) && set.DeleteEntry(name.c_str()) == 0) failed = true;
  }
  // Keep is reached only after every run is written. A set in memory has no change to keep, so for
  // it the writing alone decides.
  if (!failed && doIndexCommit(runs) == 1 && (!change || change->Keep().ok())) return 1;
  if (before) {
    before->Restore();
  } else {
    // What the set's entry index learnt of the dropped change goes with it.
    pl::config::ForgetEntryIndexes(set.ObjectName());
  }
  return 0;
}

// Walks the accounts in merged order and joins neighbours of the same changed value. With default
// 100 and values 100, 105, 105, 100 for accounts 110, 120, 130 and 140, the result is one run, 120
// to 130 at 105. Neighbours are neighbours in this order; their numbers need not be consecutive.
std::vector<CplIndexData::IndexRun> CplIndexData::changedRuns() const {
  std::vector<IndexRun> runs;
  bool open = false;
  IndexRun run{};
  const CplCOADataItem* previous = nullptr;
  for (std::size_t i = 0; i < m_merged.size(); ++i) {
    const CplCOADataItem& account = *m_merged[i];
    const double value = account.GetIndex();
    const bool changed = value != account.GetDefaultIndex();
    bool ended = false;
    if (!open && changed) {
      open = true;
      run = {account.GetCOANumber(), 0, value};
    } else if (open && !changed) {
      ended = true;
    } else if (open && changed) {
      // A change of group alone does not end a run; the default must change with it. A different
      // value ends it in either case.
      const bool new_group = !SameGroup(account.GetType(), previous->GetType()) &&
                             account.GetDefaultIndex() != previous->GetDefaultIndex();
      ended = new_group || value != run.value;
    }
    if (ended) {
      run.last = previous->GetCOANumber();
      runs.push_back(run);
      open = false;
      // The account that ended the run may begin the next: with values 105, 105, 110 the first run
      // closes at the second account and the third opens a run at 110.
      if (changed) {
        open = true;
        run = {account.GetCOANumber(), 0, value};
      }
    }
    // No later account can close a run still open at the end. This also covers a run opened just
    // above, whose first and last account are then the same.
    if (open && i + 1 == m_merged.size()) {
      run.last = account.GetCOANumber();
      runs.push_back(run);
      open = false;
    }
    // Read only while a run is open, which cannot be before the second account, so the null it
    // starts with is never followed.
    previous = &account;
  }
  return runs;
}

// Stops at the first run that would not survive writing and returns the text Commit shows. Each
// run is tried on an entry in memory, so the set itself is not touched.
std::optional<std::string> CplIndexData::firstRunMisread(const std::vector<IndexRun>& runs) const {
  CplProjectConfig* set = SetObject();
  CplString index_slot;
  CplString last_slot;
  CplString first_slot;
  if (set == nullptr || GetDataSlotNames(index_slot, last_slot, first_slot) == 0) return std::nullopt;
  unsigned long entry_class = 0;
  CplTemplate* entry_template = nullptr;
  for (const IndexRun& run : runs) {
    // With two decimals 105.25 passes and 105.255 is refused.
    if (!pl::accounts::IndexKeptWhole(run.value)) {
      return "the value " + compiler_float_to_string(run.value) + " would be kept as " +
             pl::accounts::IndexText(run.value) + ": an index keeps " + std::to_string(pl::accounts::kIndexDecimals) +
             " decimals";
    }
    if (entry_template == nullptr) entry_template = pl::config::EntryTemplateOf(*set, entry_class);
    // Without a template no card can be tried, so only the check of the decimals applies.
    if (entry_template == nullptr) continue;
    // The run's entry as the commit writes it, held in memory: its card
    // must read its index back.
    CplGenericObjectInMemory entry(0, "index entry");
    entry.SetClassId(entry_class);
    entry.SetObjectName(ItemName(1).c_str());
    entry.SetValue(first_slot.Text(), std::to_string(run.first).c_str(), 0);
    // A last account of 0 stands for a range of one account, as in writeIndexInfo.
    entry.SetValue(last_slot.Text(), std::to_string(run.last == 0 ? run.first : run.last).c_str(), 0);
    entry.SetValue(index_slot.Text(), pl::accounts::IndexText(run.value).c_str(), 0);
    // The watch has to exist before the deck is written, since it picks up what the writing does
    // to the index slot.
    pl::decks::SetValueWatch shown({index_slot.str()});
    pl::decks::WriteObjectDeck(entry, entry_template);
    if (auto misread = shown.Take()) return "the value " + *misread;
  }
  return std::nullopt;
}

// Goes on after a failed run and still commits the set, but any failure makes the result 0, on
// which Commit discards the whole change.
int CplIndexData::doIndexCommit(const std::vector<IndexRun>& runs) {
  bool written = true;
  for (const IndexRun& run : runs) {
    if (writeIndexInfo(run.last, run.first, run.value) == 0) written = false;
  }
  CplProjectConfigItemSet* project_set = nullptr;
  CplProjectConfigItemSetInMemory* memory_set = nullptr;
  CplAreaConfigItemSet* area_set = nullptr;
  getIndexSetObjPtr(project_set, memory_set, area_set);
  const pl::accounts::IndexSetAccess set(project_set, memory_set, area_set);
  if (set.Commit() == 0) written = false;
  return written ? 1 : 0;
}

// Takes the last account before the first. Account 0 and negative values are refused before an
// entry is added.
int CplIndexData::writeIndexInfo(std::uint32_t last, std::uint32_t first, double value) {
  // (Commit refused a value the set's decimals or its card would change
  // before writing anything.)
  if (first == 0 || value < 0) return 0;
  if (last == 0) last = first;
  CplProjectConfigItemSet* project_set = nullptr;
  CplProjectConfigItemSetInMemory* memory_set = nullptr;
  CplAreaConfigItemSet* area_set = nullptr;
  if (getIndexSetObjPtr(project_set, memory_set, area_set) == 0) return 0;
  const pl::accounts::IndexSetAccess set(project_set, memory_set, area_set);
  CStrList names;
  CplString index_slot;
  CplString last_slot;
  CplString first_slot;
  if (set.GetEntries(names) == 0 || GetDataSlotNames(index_slot, last_slot, first_slot) == 0) return 0;
  const std::vector<std::string> taken_names = names.Texts();
  const std::unordered_set<std::string> taken(taken_names.begin(), taken_names.end());
  std::string name = ItemName(kLastIndexItemNumber);
  // Takes the lowest free number: with "Item 1" and "Item 3" present the new entry is "Item 2".
  // The names are read anew on each call, so entries of earlier runs count as taken.
  for (int number = 1; number <= kLastIndexItemNumber; ++number) {
    if (taken.count(ItemName(number)) == 0) {
      name = ItemName(number);
      break;
    }
  }
  // The entry must be in the set before it can be instantiated and given values.
  if (set.AddEntry(name.c_str()) == 0) return 0;
  const std::unique_ptr<CplProjectConfig> entry = set.InstantiateEntry(name.c_str());
  if (!entry || entry->IsValid() == 0) return 0;
  char text[64] = {};
  // Written signed, so account 3000000000 becomes "-1294967296", the same form as the account
  // names InitIndexLists reads.
  std::snprintf(text, sizeof text, "%d", static_cast<std::int32_t>(last));
  bool stored = entry->SetValue(last_slot.Text(), text, 0) != 0;
  std::snprintf(text, sizeof text, "%d", static_cast<std::int32_t>(first));
  // `stored` stands last so that the value is still set after an earlier failure; the entry is
  // committed only when all three were stored.
  stored = entry->SetValue(first_slot.Text(), text, 0) != 0 && stored;
  stored = entry->SetValue(index_slot.Text(), pl::accounts::IndexText(value).c_str(), 0) != 0 && stored;
  return stored && entry->Commit() != 0 ? 1 : 0;
}
