/*
 * Writes the item sets, index sets, indirects and wage entries of an old standard basis. The index
 * and wage writers build lists of named entries and pass them to WriteItemSet, which makes the
 * object and then fills it. Each step opens and closes the file for itself, so a failure part way
 * leaves the earlier sets in place.
 */
#include "project/testing/old_scenario_std.h"

#include "project/core/object_file_slots.h"
#include "project/testing/old_scenario_writing.h"

namespace pl::project::testing::old_scenario {
namespace {

struct IndexSet {
  const char* object;
  const char* from_slot;
  const char* to_slot;
};
constexpr IndexSet kIndexSets[] = {
    {"Material Index Info", "IxMaterialFromCodeOfAccountOldPos", "IxMaterialToCodeOfAccountOldPos"},
    {"Man Hour Index Info", "IxLaborFromCodeOfAccountOldPos", "IxLaborToCodeOfAccountOldPos"},
    {"Location Index Info", "IxLocationFromCodeOfAccountOldPos", "IxLocationToCodeOfAccountOldPos"},
};

std::vector<OldIndexEntry> NumberedEntries(const char* slot, const std::vector<std::string>& values) {
  std::vector<OldIndexEntry> entries;
  for (const std::string& value : values) {
    // The size is read before the entry is added, so numbering starts at 1: two values become
    // "Item 1" and "Item 2", each with its value in the one slot.
    entries.push_back({"Item " + std::to_string(entries.size() + 1), {{slot, value, ""}}});
  }
  return entries;
}

}  // namespace

Status WriteItemSet(const std::string& file, const std::string& object, const std::vector<OldIndexEntry>& entries) {
  // An empty set still has its entry list.
  if (entries.empty()) return WriteSlots(file, object, {{kEntriesSlot, "", ""}});
  // Writing no slots still makes the file and the object. WriteListedEntries then needs the file
  // open, hence the separate opening below.
  if (Status made = WriteSlots(file, object, {}); !made.ok()) return made;
  if (Status opened = pl::core::OpenFileForWriting(file); !opened.ok()) return opened;
  const Status written = WriteListedEntries(file, object, kEntriesSlot, kEntryPrefix, entries);
  const Status closed = pl::core::SaveAndCloseFile(file);
  // A failed write is reported ahead of a failed close, since the close is attempted in both
  // cases.
  return written.ok() ? closed : written;
}

Status WriteOldIndexSets(const std::string& file) {
  for (const IndexSet& set : kIndexSets) {
    std::vector<OldIndexEntry> entries;
    for (int n = 1; n <= 2; ++n) {
      const std::string number = std::to_string(n);
      // For entry 2 the positions run from "200" to "299", so the ranges of the two entries do not
      // overlap.
      entries.push_back({"Item " + number, {{set.from_slot, number + "00", ""}, {set.to_slot, number + "99", ""}}});
    }
    if (Status written = WriteItemSet(file, set.object, entries); !written.ok()) return written;
  }
  return Status::Ok();
}

Status WriteIndirectsWithoutContractors(const std::string& file, const OldSlots& fields) {
  // This comes first because it makes a missing file, which is then there to be opened for the
  // removal.
  if (Status written = WriteSlots(file, "Indirects", fields); !written.ok()) return written;
  if (Status opened = pl::core::OpenFileForWriting(file); !opened.ok()) return opened;
  Status removed = Status::Ok();
  // Asking first keeps a basis that has no contractors from being reported as a failed deletion.
  if (pl::core::ObjectExists(file, "Contract Description Info")) {
    removed = pl::core::DeleteObject(file, "Contract Description Info");
  }
  const Status closed = pl::core::SaveAndCloseFile(file);
  return removed.ok() ? closed : removed;
}

Status WriteWorkforceNumbers(const std::string& file, const std::vector<std::string>& general,
                             const std::vector<std::string>& rates) {
  // Both sets use the same slot name and differ only in their object; the rates are not written if
  // the general entries fail.
  if (Status written = WriteItemSet(file, "Wage General Info", NumberedEntries("CwWorkforceNumber", general));
      !written.ok()) {
    return written;
  }
  return WriteItemSet(file, "Wage Rate Info", NumberedEntries("CwWorkforceNumber", rates));
}

}  // namespace pl::project::testing::old_scenario
