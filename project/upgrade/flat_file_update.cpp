// The flat-file update of one configuration, by class and stamped version.
#include <memory>
#include <string>

#include "platform/fs/path_text.h"
#include "platform/lists/str_list.h"
#include "platform/lists/text_compare.h"
#include "platform/ui/message_box.h"
#include "project/config/config_in_memory.h"
#include "project/config/config_object.h"
#include "project/core/build_stamps.h"
#include "project/core/class_ids.h"
#include "project/core/class_tests.h"
#include "project/core/slot_move.h"
#include "project/core/unit_system.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/upgrade/flat_file_update.h"

namespace pl::upgrade {
namespace {

using pl::classes::kCivilClass;
using pl::classes::kIndirectsClass;
using pl::classes::kPipeSpecsClass;
using pl::classes::kSteelClass;

// Versions up to which a file still has the old layout of its kind.
constexpr unsigned long kLastOldIndirects = 1656;
constexpr unsigned long kLastOldCivil = 1656;
constexpr unsigned long kLastOldPipeSpecs = 1800;
// The galvanized-steel entry takes the place after these.
constexpr unsigned long kSteelEntriesBeforeGalvanized = 14;
// Names the one units slot of a whole file, written for both civil materials and pipe
// specifications.
constexpr const char* kUnitsSlot = "GpExLibUnitsOfMeasure";

// True when the file has no version or one of at most `last_old`.
bool IsOldVersion(CplFlatFile& flat_file, unsigned long last_old) {
  // The limit itself counts as old: with 1656, version 1656 is old and 1657 is not. A file without
  // a version is taken as old whatever the limit.
  unsigned long version = 0;
  return flat_file.GetVersion(version) == 0 || version <= last_old;
}

// An absent slot and an empty one both come back as an empty string.
std::string BufferedSlotText(CplValueObject& object, const char* slot) {
  char text[512] = {};
  return object.GetValue(slot, text, sizeof text) != 0 ? text : std::string();
}

// Runs `change` on every entry of the flat file's item set whose name is
// neither empty nor blank, commits each entry and then the set.
template <typename Change>
void ForEachEntry(CplFlatFile& flat_file, Change change) {
  // A file without an item set is left as it is. Nothing here commits the flat file itself; that
  // remains with the caller.
  CplProjectConfigItemSetInMemory* set = flat_file.GetSpecsSet();
  if (set == nullptr) return;
  CStrList names;
  set->GetEntries(names);
  for (const std::string& name : names.Texts()) {
    if (pl::lists::IsBlankText(name)) continue;
    const std::unique_ptr<CplProjectConfigItemInMemory> entry(set->InstantiateEntry(name.c_str()));
    // An entry that cannot be opened is skipped, and the rest still get the change.
    if (entry == nullptr || entry->IsValid() == 0) continue;
    change(*entry);
    entry->Commit();
  }
  set->Commit();
}

// The commit runs for a new file as well, so the result says whether it succeeded and not whether
// an entry was changed.
int UpdateIndirectsFile(CplFlatFile& flat_file) {
  if (IsOldVersion(flat_file, kLastOldIndirects)) {
    ForEachEntry(flat_file, [](CplValueObject& entry) {
      pl::core::MoveSlot(entry, "InCodeOfAccountOldPos", "InCodeOfAccount");
    });
  }
  return flat_file.Commit();
}

constexpr const char* kMixedCivilUnits =
    "External Civil file contains both I-P and Metric specifications.  Mixed mode "
    "is no longer supported.  Updated file will be in I-P only.  Values will not "
    "be converted and will need to be updated accordingly.";

// Replaces the units kept on each entry by one setting for the whole file. Entries with "I" and
// "M" together bring up the message and the file becomes I-P; with neither, no setting is written.
// A file that already has a units object is left alone, so the step does not run over its own
// result.
void UpdateCivil(CplFlatFile& flat_file) {
  if (!IsOldVersion(flat_file, kLastOldCivil) || flat_file.GetUOMObject() != nullptr) return;
  bool inch_pound = false;
  bool metric = false;
  ForEachEntry(flat_file, [&](CplValueObject& entry) {
    const std::string units = BufferedSlotText(entry, "ExCivilUnitsOfMeasure");
    if (units == "I") {
      inch_pound = true;
    } else if (units == "M") {
      metric = true;
    }
    // Removed from each entry whatever its text, but only after it has been read for the file's
    // setting.
    entry.DeleteAttribute("ExCivilUnitsOfMeasure");
  });
  if (inch_pound && metric) {
    m_printf("%s", kMixedCivilUnits);
    metric = false;
  }
  if (inch_pound) {
    flat_file.SetUOMValue(kUnitsSlot, "I-P");
  } else if (metric) {
    flat_file.SetUOMValue(kUnitsSlot, "METRIC");
  }
}

// The unit system of a pipe-specification file: outside a project from the
// directory of its path ("\met\" or "\ip\", in any case and with either
// separator), in a project from the project file.
std::optional<bool> PipeSpecsAreMetric(CplProjectConfig& config) {
  const char* project = config.ProjectName();
  if (project == nullptr || pl::lists::IsBlankText(project)) {
    // Folding the case and turning "/" into "\" lets one search serve all spellings:
    // "C:/Bases/MET/x" contains "\met\". The separators on both sides keep a directory such as
    // "metal" from matching. A path holding both names counts as metric, since that is tested
    // first.
    std::string path = pl::fs::FoldCase(config.FnWithPath());
    for (char& c : path) {
      if (c == '/') c = '\\';
    }
    if (path.find("\\met\\") != std::string::npos) return true;
    if (path.find("\\ip\\") != std::string::npos) return false;
    return std::nullopt;
  }
  int metric = 0;
  // Units that cannot be read from the project are reported as unknown and not as I-P, so the file
  // is not given a guessed setting.
  if (pl::facade::GetProjectUnits(project, config.ScenarioName(), metric) == 0) return std::nullopt;
  return metric != 0;
}

// Answers 1 only when a units setting was made. An up-to-date file and one whose units are unknown
// both answer 0, and the caller commits in each case.
int UpdatePipeSpecs(CplProjectConfig& config, CplFlatFile& flat_file) {
  if (!IsOldVersion(flat_file, kLastOldPipeSpecs) || flat_file.GetUOMObject() != nullptr) return 0;
  const std::optional<bool> metric = PipeSpecsAreMetric(config);
  if (!metric) return 0;
  flat_file.SetUOMValue(kUnitsSlot, *metric ? "METRIC" : "I-P");
  return 1;
}

// The steel descriptions that changed, matched without regard to case.
const char* NewSteelDescription(const std::string& old) {
  // None of the new texts appears among the old ones, so a description that was renamed once is
  // not matched again.
  static constexpr std::pair<const char*, const char*> kRenamed[] = {
      {"Handrails (10 LB/FT)", "Handrails (17 LB/FT)"},
      {"Grating 1x3/16 IN [25x5 MM] CS welded bar", "Grating 1x3/16 IN [25x5 MM] bar (7.6 LB/SF)"},
      {"Platforms (20.62 LB/SF)", "Platforms (22 LB/SF)"},
  };
  for (const auto& [from, to] : kRenamed) {
    if (pl::fs::EqualsIgnoreCase(old, from)) return to;
  }
  return nullptr;
}

// Renames the changed descriptions, adds the galvanized entry where there is room for it, then
// records the program's build as the file's version. A current file or one without an item set
// goes straight to the commit, whose result is the answer.
int UpdateSteel(CplFlatFile& flat_file) {
  unsigned long version = 0;
  CplProjectConfigItemSetInMemory* set = flat_file.GetSpecsSet();
  // Unlike IsOldVersion, this limit is the first new build, so a version equal to it is already
  // current.
  if (set != nullptr && (flat_file.GetVersion(version) == 0 || version < kFirstNewSteelBuild)) {
    ForEachEntry(flat_file, [](CplValueObject& entry) {
      CplSlot value;
      if (entry.GetValue("ExSteelItemDescription", value) == 0) return;
      if (const char* renamed = NewSteelDescription(BufferedSlotText(entry, "ExSteelItemDescription"))) {
        entry.SetValue("ExSteelItemDescription", renamed, 0);
      }
    });
    CStrList names;
    set->GetEntries(names);
    const unsigned long count = names.GetLength();
    // The new entry takes the next number: 14 entries give "Item 15" and 3 give "Item 4". With 15
    // or more, none is added.
    if (count <= kSteelEntriesBeforeGalvanized) {
      const unsigned long number = count + 1;
      const std::string name = "Item " + std::to_string(number);
      set->AddEntry(name.c_str());
      const std::unique_ptr<CplProjectConfigItemInMemory> entry(set->InstantiateEntry(name.c_str()));
      if (entry != nullptr && entry->IsValid() != 0) {
        entry->SetValue("ExSteelItemNumber", static_cast<double>(number), nullptr, 0);
        entry->SetValue("ExSteelItemDescription", "Galvanized steel added cost per unit weight", 0);
        entry->SetValue("ExSteelCostPerUnitMass", 0.0, nullptr, 0);
        entry->SetValue("ExSteelCostYear", 2009.0, nullptr, 0);
        entry->Commit();
      }
      set->Commit();
    }
    // The new version keeps the step from repeating. Without it a file of 3 entries would gain
    // another galvanized entry on each run until it held 15.
    set->SetValue("CpVersion", static_cast<double>(pl::core::GetProgramBuild().number), nullptr, 0);
    set->Commit();
  }
  return flat_file.Commit();
}

}  // namespace

// Chooses the step by the configuration's class. The build passed in plays no part, because each
// step goes by the version in the file itself. The meaning of the result differs by class: a
// commit for indirects and steel, units determined for pipe specifications.
int DoFlatFileUpdate(CplProjectConfig* config, unsigned long /*unused*/) {
  if (config == nullptr || config->IsValid() == 0) return 0;
  CplFlatFile* flat_file = config->GetFFSpecsObj();
  if (flat_file == nullptr || flat_file->IsValid() == 0) return 0;
  switch (config->ClassId()) {
    case kIndirectsClass:
      return UpdateIndirectsFile(*flat_file);
    case kCivilClass:
      // Civil answers 0 even after a change, so a caller that keeps the last result loses that of
      // the step before.
      UpdateCivil(*flat_file);
      config->Commit();
      return 0;
    case kPipeSpecsClass: {
      const int determined = UpdatePipeSpecs(*config, *flat_file);
      config->Commit();
      return determined;
    }
    case kSteelClass:
      return UpdateSteel(*flat_file);
    default:
      return 0;
  }
}

// The class passed in only decides whether the file is handled at all; DoFlatFileUpdate goes by
// the configuration's own class. Its result is dropped, so the answer is that of the commit.
int DoUpdateInsulationFiles(CplProjectConfig* config, unsigned long class_id) {
  if (config == nullptr || config->IsValid() == 0 || pl::classes::IsTextFileClass(class_id) == 0) return 0;
  DoFlatFileUpdate(config, pl::core::UnsignedBuild(pl::core::GetProgramBuild().number));
  return config->Commit();
}

}  // namespace pl::upgrade
