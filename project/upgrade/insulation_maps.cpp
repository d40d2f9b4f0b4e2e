// Writing a split of the combined insulation file into the scenario, and the
// insulation maps of the property library built from what the scenario's
// project information records.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/lists/str_list.h"
#include "platform/proplib/proplib.h"
#include "platform/status.h"
#include "platform/util/file_functions.h"
#include "project/config/config_in_memory.h"
#include "project/config/config_object.h"
#include "project/core/class_ids.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/upgrade/insulation_split.h"

namespace pl::upgrade {
namespace {

using pl::classes::kColdInsulationClass;
using pl::classes::kHotInsulationClass;
using pl::classes::kSteelClass;

// A recorded list is read as one text of at most this many characters.
constexpr std::size_t kListTextSize = 6144;
constexpr std::size_t kTableNameSize = 256;

// Keeps the order of the items, because item k of the names, tables and files of a map belong
// together.
CStrList ToList(const std::vector<std::string>& items) {
  CStrList list;
  for (const std::string& item : items) list.Append(item.c_str());
  return list;
}

// Empty lists are passed on as well, so a class without sections still gets its call, with three
// empty lists.
void SetMap(unsigned long class_id, const InsulationMapLists& lists) {
  CStrList names = ToList(lists.names);
  CStrList tables = ToList(lists.tables);
  CStrList files = ToList(lists.files);
  OVRLibSetInsulMap(class_id, &names, &tables, &files);
}

// Only display names and table names are recorded, not the split file names, so
// SetInternalMapForInsulation has to find the files again by probing. When the project information
// cannot be opened, nothing is recorded and the caller still sets the maps.
void RecordSplit(const InsulationSplit& split) {
  CplGenericObject info(0, "projinfo", "Project Information");
  if (info.IsValid() == 0) return;
  const std::pair<const char*, const std::vector<std::string>*> lists[] = {
      {"Hot Insulation File", &split.hot.names},
      {"Hot Schedule Tables", &split.hot.tables},
      {"Cold Insulation File", &split.cold.names},
      {"Cold Schedule Tables", &split.cold.tables},
  };
  // A kind without sections has its two slots written with an empty list, which ReadList later
  // reads as nothing recorded.
  for (const auto& [slot, items] : lists) {
    CStrList list = ToList(*items);
    info.SetValue(slot, list, 0);
  }
  // Written whatever sections were found; the value is the name kSections gives section E, while
  // that section's text goes to "INSEQLEN.DAT".
  info.SetValue("Insulation File", "EqLenSched.DAT", 0);
  info.Commit();
}

// A slot that gives no value and a slot recorded empty both come back as an empty vector, since
// empty items are dropped; the callers' empty() tests rely on that.
std::vector<std::string> ReadList(CplGenericObject& info, const char* slot) {
  std::vector<char> text(kListTextSize, '\0');
  if (info.GetValue(slot, text.data(), text.size()) == 0) return {};
  CStrList list;
  list.AddTextList(text.data());
  std::vector<std::string> items;
  for (const std::string& item : list.Texts()) {
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

// The candidate files of a class are the prefix followed by a two-digit number from 1 to
// most_files.
struct MapSource {
  const char* names_slot;
  const char* tables_slot;
  const char* prefix;
  int most_files;
};

// The recorded lists and split-file names of a class; null for a class
// without insulation map.
const MapSource* SourceOf(unsigned long class_id) {
  // A hot file's number is its section's place among all sections, so the numbers can have gaps
  // and run past the count of hot tables.
  static constexpr MapSource kHot{"Hot Insulation File", "Hot Schedule Tables", "INSHOT", 20};
  static constexpr MapSource kCold{"Cold Insulation File", "Cold Schedule Tables", "INSCLD", 10};
  // Steel returns from SetInternalMapForInsulation before files are probed, so its prefix is not
  // used.
  static constexpr MapSource kSteel{"Steel Material File", "Steel Tables", "", 10};
  switch (class_id) {
    case kHotInsulationClass: return &kHot;
    case kColdInsulationClass: return &kCold;
    case kSteelClass: return &kSteel;
    default: return nullptr;
  }
}

// The table name a split file holds; empty when it cannot be read.
std::string TableNameOf(unsigned long class_id, unsigned long user_instance, const std::string& file,
                        const char* project, const char* scenario, const char* scenario_dir) {
  CplProjectConfig config(user_instance, class_id, file.c_str(), nullptr, project, scenario, 0, scenario_dir);
  // Each failure from here on gives an empty name, which the caller matches to no recorded table,
  // so the file stays out of the map.
  if (config.IsValid() == 0) return {};
  CplFlatFile* flat_file = config.GetFFSpecsObj();
  if (flat_file == nullptr || flat_file->GetSpecsSet() == nullptr) return {};
  char table[kTableNameSize] = {};
  if (flat_file->GetSpecsSet()->GetValue("CpTableName", table, sizeof table) == 0) return {};
  return table;
}

}  // namespace

// A split that found neither hot nor cold sections recorded empty lists and therefore still counts
// as not split.
bool IsInsulationSplitRecorded() {
  CplGenericObject info(0, "projinfo", "Project Information");
  if (info.IsValid() == 0) return false;
  return !ReadList(info, "Hot Insulation File").empty() || !ReadList(info, "Cold Insulation File").empty();
}

int ReadSplitInsulFiles(const char* path) {
  std::string text;
  if (path != nullptr) {
    if (Result<std::string> read = pl::fs::ReadFile(path); read.ok()) text = std::move(*read);
  }
  const InsulationSplit split = SplitInsulationSpecs(text);
  // Writing in section order lets a later section replace an earlier one of the same file name, as
  // two cold sections do, while the lists keep an item for both.
  for (const InsulationSplitFile& file : split.files) {
    IgnoreFailure(pl::fs::AtomicWriteFile(file.name, file.content), "the section is lost; its name stays recorded");
  }
  RecordSplit(split);
  SetMap(kHotInsulationClass, split.hot);
  SetMap(kColdInsulationClass, split.cold);
  return 1;
}

int SetInternalMapForInsulation(unsigned long class_id, unsigned long user_instance, const char* project,
                                const char* scenario, const char* scenario_dir) {
  CplGenericObject info(0, "projinfo", "Project Information");
  if (info.IsValid() == 0) return 0;
  // For a class without a source the recorded lists stay empty, and the return on empty names
  // below comes before the pointer is used.
  const MapSource* source = SourceOf(class_id);
  InsulationMapLists recorded;
  if (source != nullptr) {
    recorded.names = ReadList(info, source->names_slot);
    recorded.tables = ReadList(info, source->tables_slot);
  }
  // Steel has no split files to look for: its table names are passed as the file names too, so
  // "STLMAT01" appears as both.
  if (class_id == kSteelClass) {
    if (recorded.tables.empty()) return 0;
    if (!recorded.names.empty()) {
      recorded.files = recorded.tables;
      SetMap(class_id, recorded);
      return 1;
    }
  }
  if (recorded.names.empty()) return 1;

  InsulationMapLists found;
  // The map follows the file numbers, not the recorded order: with LightSched in file 01,
  // HeavySched in 03 and MedSched in 12, the names come out as Light, Heavy, Medium.
  for (int number = 1; number <= source->most_files; ++number) {
    char name[32] = {};
    std::snprintf(name, sizeof name, "%s%02d.DAT", source->prefix, number);
    if (ffile_exists(name) == 0) continue;
    const std::string table = TableNameOf(class_id, user_instance, name, project, scenario, scenario_dir);
    // The comparison is exact and stops at the first match, so a table recorded twice pairs a file
    // with its first name only.
    for (std::size_t k = 0; k < recorded.tables.size(); ++k) {
      if (table.empty() || recorded.tables[k] != table) continue;
      // The tables list may be longer than the names list; the display name is then empty.
      found.names.push_back(k < recorded.names.size() ? recorded.names[k] : std::string());
      found.tables.push_back(table);
      found.files.emplace_back(name);
      break;
    }
  }
  // Set even when no file matched, in which case the lists are empty.
  SetMap(class_id, found);
  return 1;
}

}  // namespace pl::upgrade
