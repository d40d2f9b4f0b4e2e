/*
 * Builds one user cost library in an object file: the library object first, then its unit type,
 * its entries and, if given, a stamp text. The file is held open for the whole function, and each
 * failure returns at once with the earlier writes kept.
 */
#include "project/testing/old_scenario_libraries.h"

#include "platform/base/value_slot.h"
#include "project/core/object_file_slots.h"
#include "project/testing/old_scenario_writing.h"

namespace pl::project::testing::old_scenario {

Status WriteOldLibrary(const std::string& file, LibraryKind kind, bool inch_pound,
                       const std::vector<OldLibraryEntry>& entries, const std::optional<std::string>& stamp) {
  // The kind decides only the object's name; the rest is written alike for both libraries.
  const char* library = kind == LibraryKind::kUnitCost ? "UCL Library" : "EML Library";
  WritableFile open(file);
  if (!open.status().ok()) return open.status();
  if (Status made = pl::core::EnsureObject(file, library); !made.ok()) return made;
  if (Status put = pl::core::PutNumber(file, library, "__Unit Type__", inch_pound ? 1.0 : 0.0); !put.ok()) return put;
  for (const OldLibraryEntry& entry : entries) {
    CplGenericSlot values(0, file.c_str(), library, entry.ref_id.c_str(), 1);
    // SetValue answers 0 on failure, which becomes a Status naming the entry here and the value
    // below.
    if (values.SetValue("Reference ID", entry.ref_id.c_str(), 0) == 0) {
      return Status::IoError("the library entry '" + entry.ref_id + "' cannot be written in " + file);
    }
    for (const OldSlot& value : entry.values) {
      if (values.SetValue(value.name.c_str(), value.text.c_str(), 0) == 0) {
        return Status::IoError("the value '" + value.name + "' of library entry '" + entry.ref_id +
                               "' cannot be written");
      }
    }
  }
  // Without a stamp the slot is not touched, so one already in the file would stay.
  if (!stamp) return Status::Ok();
  return pl::core::PutText(file, library, "__Lib Build Number__", *stamp);
}

}  // namespace pl::project::testing::old_scenario
