#include "project/config/group_procedure.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/base/odb.h"
#include "platform/base/value_slot.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/objstore/text_form.h"
#include "platform/objstore/value.h"
#include "project/config/committed_entries.h"
#include "project/config/config_item_set.h"
#include "project/config/entry_index.h"
#include "project/config/ordered_cards.h"

namespace pl::config::groups {
namespace {

using SetPtr = std::unique_ptr<CplProjectConfigItemSet>;

// A row's item set within one call: opened at its first use, kept to the end.
struct OpenedSet {
  bool tried = false;
  SetPtr set;  // null when it could be neither opened nor made
  int counter = 0;
};

SetPtr MakeSet(const Basis& basis, const std::string& file, unsigned long class_id, int validate) {
  return std::make_unique<CplProjectConfigItemSet>(basis.UserInstance(), class_id, file.c_str(), nullptr, nullptr,
                                                   basis.project, basis.scenario, validate, basis.directory);
}

int EntryCount(CplProjectConfigItemSet& set) {
  CStrList entries;
  return set.GetEntries(entries) != 0 ? static_cast<int>(entries.GetLength()) : 0;
}

CplProjectConfigItemSet* SetOfRow(const Basis& basis, const std::string& file, const GroupRow& row, OpenedSet& opened) {
  if (opened.tried) return opened.set.get();
  opened.tried = true;
  if (row.opening == SetOpening::kMadeWhenMissing) {
    opened.set = MakeSet(basis, file, row.class_id, 1);
    if (opened.set->IsValid() != 0) opened.counter = EntryCount(*opened.set);
  } else {
    opened.set = MakeSet(basis, file, row.class_id, 0);
    if (opened.set->IsValid() != 0) {
      opened.counter = EntryCount(*opened.set);
    } else {
      opened.set = MakeSet(basis, file, row.class_id, 1);
      opened.counter = 0;
      if (row.opening == SetOpening::kExistingElseNewEmpty && opened.set->IsValid() != 0) {
        opened.set->DeleteAllEntries();
      }
    }
  }
  if (opened.set->IsValid() == 0) opened.set.reset();
  return opened.set.get();
}

const GroupRow* RowOf(std::span<const GroupRow> rows, const std::string& slot) {
  for (const GroupRow& row : rows) {
    if (row.contains == nullptr || slot.find(row.contains) != std::string::npos) return &row;
  }
  return nullptr;
}

void SetFixedValues(CplProjectConfigItem& entry, std::span<const FixedValue> values, bool operator_centre_before) {
  for (const FixedValue& value : values) {
    if (value.after_operator_centre && !operator_centre_before) continue;
    if (value.text != nullptr) {
      entry.SetValue(value.slot, value.text, 0);
    } else {
      entry.SetValue(value.slot, value.number, nullptr, 0);
    }
  }
}

// The operator-centre set's counter tells whether an operator centre was met
// before in this call (it starts at the set's entry count at that first
// meeting).
constexpr unsigned long kOperatorCentreClass = 2320;

bool OperatorCentreBefore(std::span<const GroupRow> rows, const std::vector<OpenedSet>& sets) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].class_id == kOperatorCentreClass) return sets[i].counter > 0;
  }
  return false;
}

// The record as a new entry of its row's set; dropped when the name is
// refused or the entry cannot be opened.
void WriteEntry(const GroupRun& run, const std::string& file, std::size_t row_index, std::vector<OpenedSet>& sets,
                CStrList& names, CStrList& values) {
  const GroupRow& row = run.rows[row_index];
  CplProjectConfigItemSet* set = SetOfRow(run.basis, file, row, sets[row_index]);
  if (set == nullptr) return;
  OpenedSet& opened = sets[row_index];
  char entry_name[32];
  std::snprintf(entry_name, sizeof entry_name, "Item %d", opened.counter + 1);
  const std::unique_ptr<CplProjectConfigItem> entry = set->AddAndOpenEntry(entry_name);
  if (!entry || entry->IsValid() == 0) return;
  entry->UnLoadAllSlots(names, values, 0);
  if (run.type == PL_SPECS_SCAN && !row.scan_values.empty()) {
    SetFixedValues(*entry, row.scan_values, OperatorCentreBefore(run.rows, sets));
  }
  // The family commit at the end of the walk then need not open the entry
  // again for its number and cards.
  const char* number_slot =
      CommittedEntryScopeOpen() ? pl::config::ordered::WorkforceNumberSlot(row.class_id) : nullptr;
  std::optional<double> number;
  {
    // The number and the deck are read from one listing of the values just
    // written. The commit changes no number: it marks with "?" only values
    // that are missing or blank, which hold no number either way.
    const CplValueSlot::ListedReads listed(*entry->SlotObject());
    if (number_slot != nullptr) number = pl::config::ordered::NumberOf(*entry, number_slot);
    entry->Commit();
  }
  ++opened.counter;
  if (number_slot != nullptr) {
    RememberCommittedEntry(set->FnWithPath(), set->ObjectName(), entry_name,
                           pl::config::ordered::EntryFacts(*entry, number_slot, number));
  }
}

void WriteObject(const GroupRun& run, const std::string& file, const GroupRow& row, CStrList& names, CStrList& values) {
  const Basis& basis = run.basis;
  CplProjectConfig object(basis.UserInstance(), row.class_id, file.c_str(), nullptr, basis.project, basis.scenario, 1,
                          basis.directory);
  if (object.IsValid() == 0) return;
  object.UnLoadAllSlots(names, values, 0);
  object.Commit();
  if (run.after_object) run.after_object();
}

// The records of the group with their values, from one reading of it;
// none when the group cannot be read.
std::optional<GroupRecords> ReadRecords(const GroupRun& run) {
  auto slots = CplValueSlot::ReadEverySlot(run.basis.UserInstance(), run.basis.file->DB(), run.group);
  if (!slots.ok()) return std::nullopt;
  GroupRecords records;
  records.reserve(slots->size());
  for (pl::objstore::SlotFacets& slot : *slots) {
    if (IsBlank(slot.slot.c_str())) continue;
    auto record = std::make_unique<GroupRecord>();
    record->slot = std::move(slot.slot);
    for (const pl::objstore::Facet& value : slot.facets) {
      record->names.Append(value.name.c_str());
      record->values.Append(pl::objstore::TextForm(value.value).c_str());
    }
    slot.facets = {};
    records.push_back(std::move(record));
  }
  return records;
}

void CommitSets(const GroupRun& run, std::vector<OpenedSet>& sets) {
  bool committed = false;
  for (OpenedSet& opened : sets) {
    if (!opened.set) continue;
    if (run.commits == SetCommits::kEveryOpenedSet) {
      opened.set->Commit();
    } else if (run.commit != 0 && !committed) {
      committed = opened.set->Commit() != 0;
    }
    opened.set.reset();
  }
}

}  // namespace

unsigned long Basis::UserInstance() const { return file != nullptr ? file->UserInstance() : 0; }

std::string Basis::TargetFile() const {
  const std::string name = file != nullptr ? file->DB() : "";
  if (name.empty() || name.find_first_of("\\/") != std::string::npos) return name;
  auto cwd = pl::fs::CurrentDirectory();
  return cwd.ok() ? pl::fs::Join(cwd->string(), name) : name;
}

bool IsBlank(const char* text) {
  if (text == nullptr) return true;
  for (; *text != '\0'; ++text) {
    if (*text != ' ' && *text != '\t') return false;
  }
  return true;
}

bool LoadRecord(const Basis& basis, const char* group, const char* slot, CStrList& names, CStrList& values) {
  CplGenericSlot record(basis.UserInstance(), basis.file->DB(), group, slot, 0);
  if (record.IsValid() == 0) return false;
  names.RemoveAll();
  values.RemoveAll();
  record.LoadAllSlots(names, values, 0, 0);
  return true;
}

int RunGroup(const GroupRun& run) {
  CplODB* file = run.basis.file;
  if (IsBlank(run.group) || file == nullptr || file->IsValid() == 0 || run.rows.empty()) return 0;
  std::optional<GroupRecords> records = ReadRecords(run);
  if (!records) return 0;
  if (run.order) run.order(*records);

  const std::string target_file = run.basis.TargetFile();
  // Every record adds an entry to a set and finds it again; the sets'
  // entries are read once for the whole walk.
  const EntryIndexScope entries_read_once;
  std::vector<OpenedSet> sets(run.rows.size());
  for (std::unique_ptr<GroupRecord>& record : *records) {
    file->Close(0);
    if (const GroupRow* row = RowOf(run.rows, record->slot); row != nullptr) {
      if (row->target == Target::kSetEntry) {
        WriteEntry(run, target_file, static_cast<std::size_t>(row - run.rows.data()), sets, record->names,
                   record->values);
      } else if (row->target == Target::kObject) {
        WriteObject(run, target_file, *row, record->names, record->values);
      }
    }
    // Written: let go now rather than with the last record.
    record.reset();
    if (file->Open(0) == 0) return 0;
  }
  file->Close(0);
  CommitSets(run, sets);
  if (file->Open(0) == 0) return 0;
  CStrList group;
  group.Append(run.group);
  file->DeleteObjects(group);
  return 1;
}

int CommitFamily(const Basis& basis, std::span<const FamilySet> family) {
  CplODB* file = basis.file;
  if (file == nullptr || file->IsValid() == 0) return 0;
  file->Close(0);
  const std::string target_file = basis.TargetFile();
  const EntryIndexScope entries_read_once;
  std::vector<SetPtr> sets;
  for (const FamilySet& member : family) {
    SetPtr set = MakeSet(basis, target_file, member.class_id, member.validate);
    if (set->IsValid() != 0) sets.push_back(std::move(set));
  }
  for (SetPtr& set : sets) {
    if (set->Commit() != 0) break;
  }
  sets.clear();
  return file->Open(0) != 0 ? 1 : 0;
}

}  // namespace pl::config::groups
