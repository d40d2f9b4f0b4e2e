// The update-information file "UpdateInfo" of the installation's source
// directory ("SourceDir"): the rename rules of the version upgrade.
//
// Its objects (update objects) are named by decimal build numbers. An update
// object holds rule slots, each named after what its rules apply to (a
// trimmed equipment model key, "EML Library", "UCL Library"); the values
// inside a rule slot are its rules: the value's name is the old slot name,
// its text the new one. An update object applies to a file of build B when
// its number N satisfies N >= B, compared unsigned, so an unstamped file
// (-1, 4294967295) takes none.
//
// The names of the update objects are kept in two process-wide lists, one
// for components and one for libraries, sorted by number. Each is created
// empty on first use (safely against concurrent first use), filled from the
// first file whose object list can be read while it is empty, and never
// refilled while it holds names; filling is not locked (callers run on one
// thread).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/lists/sorted_integer_str_list.h"

class CplODB;

namespace pl::core {

inline constexpr const char* kUpdateInfoFile = "UpdateInfo";
inline constexpr const char* kEmlLibraryRules = "EML Library";
inline constexpr const char* kUclLibraryRules = "UCL Library";

// "UpdateInfo" in the directory of "SourceDir"; empty when that key is not set.
std::string UpdateInfoPath();

enum class UpdateObjectList { kComponents, kLibraries };

// The process-wide list of that kind.
CSortedIntegerStrList& UpdateObjectNumbers(UpdateObjectList which);

// When the list is empty, fills it from the objects of `file` (each name
// neither empty nor blank). 1 when the file's object list was read, else 0
// (also when the list already held names and the file was not read).
int FillUpdateObjectNumbers(UpdateObjectList which, CplODB& file);

// The names of the update objects of the list that apply to build `build`
// (N >= build, unsigned), in ascending order.
std::vector<std::string> UpdateObjectsFrom(UpdateObjectList which, std::uint32_t build);

struct RenameRule {
  std::string old_name;
  std::string new_name;
};

// Whether `update_object` of the file holds the rule slot `rule_slot`.
bool HoldsRuleSlot(CplODB& file, const char* update_object, const char* rule_slot);

// The rules of `rule_slot` in `update_object`, in stored order, without
// those whose old name is empty or blank; empty when there is no such slot.
std::vector<RenameRule> LoadRenameRules(CplODB& file, const char* update_object, const char* rule_slot);

}  // namespace pl::core
