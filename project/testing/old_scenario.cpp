/*
 * Writes object files slot by slot, each writer holding a WritableFile open while PutSlots,
 * WriteListedEntries or pl::core calls fill it. The guard's destructor saves and closes the file,
 * also when a writer leaves early with a failed Status, so slots put before the failure are still
 * saved. Stamp opens a guard of its own, and the design writers therefore end theirs before
 * calling it.
 */
#include "project/testing/old_scenario.h"
#include "project/testing/old_scenario_writing.h"

#include <cstdlib>

#include "platform/base/value_slot.h"
#include "project/core/build_stamps.h"
#include "project/core/object_file_slots.h"

namespace pl::project::testing::old_scenario {
namespace {

// The units choose the form: "12.5" with units is stored as the number 12.5 in those units,
// without them as the text "12.5". With units, a text that does not start with a number is stored
// as 0, which is what strtod yields.
Status PutSlot(const std::string& file, const std::string& object, const OldSlot& slot) {
  if (slot.units.empty()) return pl::core::PutText(file, object, slot.name, slot.text);
  return pl::core::PutNumber(file, object, slot.name, std::strtod(slot.text.c_str(), nullptr), slot.units);
}

}  // namespace

// Creation is tried only after opening has failed, and status_ then tells of the creation alone.
// Callers must check status() before they write.
WritableFile::WritableFile(std::string file) : file_(std::move(file)) {
  status_ = pl::core::OpenFileForWriting(file_);
  if (!status_.ok()) status_ = pl::core::CreateObjectFile(file_);
}

WritableFile::~WritableFile() {
  // A file that could be neither opened nor created is not saved or closed here.
  if (status_.ok()) pl::IgnoreFailure(pl::core::SaveAndCloseFile(file_), "a fixture's file; a test reads it back");
}

// The file must already be open for writing. The object is made even when `slots` is empty, which
// is how WriteCurrentLayoutDesign gets a bare "Global".
Status PutSlots(const std::string& file, const std::string& object, const OldSlots& slots) {
  if (Status made = pl::core::EnsureObject(file, object); !made.ok()) return made;
  for (const OldSlot& slot : slots) {
    if (Status put = PutSlot(file, object, slot); !put.ok()) return put;
  }
  return Status::Ok();
}

Status WriteListedEntries(const std::string& file, const std::string& object, const char* entries_slot,
                          const char* entry_prefix, const std::vector<OldIndexEntry>& entries) {
  int number = 0;
  for (const OldIndexEntry& entry : entries) {
    // Numbering starts at 1 on each call, so an area's first material entry is listed under and
    // stored in "__$$__MAT_ENTRY_1". The units of a value are not used here.
    const std::string entry_slot = entry_prefix + std::to_string(++number);
    CplGenericSlot list(0, file.c_str(), object.c_str(), entries_slot, 1);
    if (list.SetValue(entry_slot.c_str(), entry.name.c_str(), 0) == 0) {
      return Status::IoError("the entry '" + entry.name + "' cannot be listed in " + file);
    }
    CplGenericSlot values(0, file.c_str(), object.c_str(), entry_slot.c_str(), 1);
    for (const OldSlot& value : entry.values) {
      if (values.SetValue(value.name.c_str(), value.text.c_str(), 0) == 0) {
        return Status::IoError("the value '" + value.name + "' of entry '" + entry.name + "' cannot be written");
      }
    }
  }
  return Status::Ok();
}

Status WriteSlots(const std::string& file, const std::string& object, const OldSlots& slots) {
  WritableFile open(file);
  if (!open.status().ok()) return open.status();
  return PutSlots(file, object, slots);
}

Status Stamp(const std::string& file, const char* info_object, Build build) {
  WritableFile open(file);
  if (!open.status().ok()) return open.status();
  if (Status made = pl::core::EnsureObject(file, info_object); !made.ok()) return made;
  if (build.has_value()) return pl::core::PutText(file, info_object, pl::core::kBuildStampSlot, std::to_string(*build));
  const Status removed = pl::core::DeleteSlot(file, info_object, pl::core::kBuildStampSlot);
  // A failed deletion counts as success when the stamp cannot be read either, since the file is
  // then unstamped as asked. The deletion's error is returned only while the stamp is still
  // readable.
  return removed.ok() || !pl::core::ReadText(file, info_object, pl::core::kBuildStampSlot).ok() ? Status::Ok()
                                                                                               : removed;
}

Status StampProject(const std::filesystem::path& scenario, Build build) {
  return Stamp((scenario / "proj").string(), pl::core::kProjectFileInformation, build);
}

Status WriteArea(const std::filesystem::path& scenario, const OldArea& area) {
  const std::string file = (scenario / "proj").string();
  WritableFile open(file);
  if (!open.status().ok()) return open.status();
  // Checked before PutSlots, which would otherwise make a new object out of a mistyped area name.
  if (!pl::core::ObjectExists(file, area.object)) return Status::NotFound("no area '" + area.object + "' in " + file);
  if (Status put = PutSlots(file, area.object, area.slots); !put.ok()) return put;
  if (Status put = WriteListedEntries(file, area.object, "__$$__MAT_ENTRIES_SLOTS_", "__$$__MAT_ENTRY_",
                                     area.material_index);
      !put.ok()) {
    return put;
  }
  return WriteListedEntries(file, area.object, "__$$__MH_ENTRIES_SLOTS_", "__$$__MH_ENTRY_", area.manhour_index);
}

Status WriteComponent(const std::filesystem::path& scenario, const std::string& object, const OldSlots& slots) {
  const std::string file = (scenario / "proj").string();
  WritableFile open(file);
  if (!open.status().ok()) return open.status();
  if (!pl::core::ObjectExists(file, object)) return Status::NotFound("no component '" + object + "' in " + file);
  return PutSlots(file, object, slots);
}

Status WriteOlderLayoutDesign(const std::string& file, const OldSlots& values, Build build) {
  {
    // The inner block ends the guard, and so saves and closes the file, before Stamp opens the
    // same path again.
    WritableFile open(file);
    if (!open.status().ok()) return open.status();
    for (const char* current : {"Global", "Compressors"}) {
      // Deletion is tried only for an object that exists, so a file without these objects passes
      // through without an error.
      if (pl::core::ObjectExists(file, current)) {
        if (Status removed = pl::core::DeleteObject(file, current); !removed.ok()) return removed;
      }
    }
    if (Status put = PutSlots(file, "Design Criteria", values); !put.ok()) return put;
  }
  return Stamp(file, pl::core::kDesignCriteriaFileInformation, build);
}

Status WriteCurrentLayoutDesign(const std::string& file, Build build, const std::string& compressor_factor,
                                const std::vector<RecirculationUnits>& recirculation) {
  {
    WritableFile open(file);
    if (!open.status().ok()) return open.status();
    if (Status put = PutSlots(file, "Global", {}); !put.ok()) return put;
    if (Status put = PutSlots(file, "Compressors", {{"Compressor Overdesign Factor", compressor_factor, ""}});
        !put.ok()) {
      return put;
    }
    for (const RecirculationUnits& object : recirculation) {
      if (Status made = pl::core::EnsureObject(file, object.object); !made.ok()) return made;
      if (Status put = pl::core::PutNumber(file, object.object, "FLASH CONFIG RECIR HX DELTAT", 10, object.units);
          !put.ok()) {
        return put;
      }
    }
  }
  return Stamp(file, pl::core::kDesignCriteriaFileInformation, build);
}

Status WriteSchedule(const std::string& file, Build build) {
  // Stamp alone is enough: it makes the file and its information object when missing, and with
  // kUnstamped it leaves that object without a stamp.
  return Stamp(file, pl::core::kScheduleFileInformation, build);
}

Status WriteProjectInformation(const std::filesystem::path& scenario, const OldSlots& values) {
  return WriteSlots((scenario / "projinfo").string(), "Project Information", values);
}

}  // namespace pl::project::testing::old_scenario
