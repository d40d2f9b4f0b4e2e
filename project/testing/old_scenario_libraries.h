// User cost libraries as older builds left them: the library object ("EML
// Library" for an equipment-model library, "UCL Library" for a unit-cost
// library) with its unit type and its entries, without a stamp ("__Lib
// Build Number__") as builds before the stamp wrote them, or with the stamp
// text of a chosen build, beside the writers of old_scenario.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "project/testing/old_scenario.h"

namespace pl::project::testing::old_scenario {

enum class LibraryKind { kEquipmentModel, kUnitCost };

// An entry: its reference identifier and its values under their old names
// (such as "CpCodeOfAccountOldPos").
struct OldLibraryEntry {
  std::string ref_id;
  OldSlots values;  // texts
};

// Writes the library into `file` (an object file name without ".aee", made
// when missing), adding the entries (an entry of an identifier present
// already takes the new values beside its own) and writing `stamp` as the
// stamp text when given.
Status WriteOldLibrary(const std::string& file, LibraryKind kind, bool inch_pound,
                       const std::vector<OldLibraryEntry>& entries, const std::optional<std::string>& stamp = {});

}  // namespace pl::project::testing::old_scenario
