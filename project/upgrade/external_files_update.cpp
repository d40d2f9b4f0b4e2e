// The external files of a scenario directory, in their fixed order: code of
// accounts, indirects, civil materials, currency list, pipe specifications,
// the combined insulation file and the steel materials with their move to
// the numbered steel file.
#include <memory>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/status.h"
#include "platform/util/file_functions.h"
#include "project/config/config_object.h"
#include "project/core/class_ids.h"
#include "project/objecttree/cpl_project.h"
#include "project/upgrade/flat_file_update.h"
#include "project/upgrade/insulation_split.h"
#include "project/upgrade/session_hooks.h"

namespace pl::upgrade {
namespace {

using pl::classes::kCivilClass;
using pl::classes::kColdInsulationClass;
using pl::classes::kHotInsulationClass;
using pl::classes::kIndirectsClass;
using pl::classes::kPipeSpecsClass;
using pl::classes::kSteelClass;

constexpr unsigned long kCodeOfAccountsClass = 2220;
constexpr unsigned long kCurrencyClass = 22010;
constexpr unsigned long kCivilSpecsClass = 2214;
// Projects of builds below these still need the step.
constexpr unsigned long kFirstNewCodeOfAccounts = 2300;
constexpr unsigned long kLastOldProgramCodeOfAccounts = 1656;
constexpr const char* kNewSteelTable = "STLMAT01";

struct Scenario {
  unsigned long user_instance;
  std::string dir;
  const char* project;
  const char* scenario;

  std::string File(const char* name) const { return dir.empty() ? name : pl::fs::Join(dir, name); }

  std::unique_ptr<CplProjectConfig> Config(unsigned long class_id, const char* name) const {
    auto config = std::make_unique<CplProjectConfig>(user_instance, class_id, File(name).c_str(), nullptr, project,
                                                     scenario, 0, dir.c_str());
    if (config->IsValid() == 0) return nullptr;
    return config;
  }
};

bool Exists(const std::string& path) { return ffile_exists(path.c_str()) != 0; }

// The recorded name of a custom steel file: "[" and the name cut before a
// ".DAT" after its first character, "]" and, when cut, ".DAT" again
// ("STLMAT.DAT" gives "[STLMAT].DAT", "MYSTEEL" gives "[MYSTEEL]").
std::string RecordedSteelName(std::string name) {
  if (name.empty()) name = "STLMAT.DAT";
  std::string recorded = "[" + name;
  const std::size_t cut = recorded.find(".DAT", 1);
  if (cut == std::string::npos) return recorded + "]";
  recorded.resize(cut);
  return recorded + "].DAT";
}

// Copies the old steel file to the numbered one, then records the new names
// and tells the civil specifications; false (nothing recorded) when the
// copy fails.
bool MoveSteelFile(const Scenario& s) {
  const std::string old_file = s.File("STLMAT.DAT");
  if (!pl::fs::CopyFile(old_file, s.File("STLMAT01.DAT")).ok()) return false;

  CplGenericObject info(0, "projinfo", "Project Information");
  if (info.IsValid() != 0) {
    char name[512] = {};
    if (info.GetValue("Steel Material File", name, sizeof name) == 0) name[0] = '\0';
    info.SetValue("Steel Material File", RecordedSteelName(name).c_str(), 0);
    info.SetValue("Steel Tables", kNewSteelTable, 0);
    info.Commit();
  }
  IgnoreFailure(pl::fs::RemoveFile(old_file), "the numbered copy is the one recorded");
  CplProjectConfig civil(s.user_instance, kCivilSpecsClass, s.File("STD").c_str(), nullptr, s.project, s.scenario, 0,
                         nullptr);
  if (civil.IsValid() != 0 && civil.SetValue("GpSteelMaterialExternalFile", kNewSteelTable, 0) != 0) civil.Commit();
  return true;
}

}  // namespace

int UpdateExtFilesToCurVer(unsigned long user_instance, const char* dir, const char* project, const char* scenario,
                           unsigned long program_build, unsigned long project_build) {
  const Scenario s{user_instance, dir != nullptr ? dir : "", project, scenario};
  int result = 0;

  if (Exists(s.File("COA.DAT")) &&
      (program_build <= kLastOldProgramCodeOfAccounts || project_build < kFirstNewCodeOfAccounts)) {
    if (const auto config = s.Config(kCodeOfAccountsClass, "COA.DAT")) result = config->Commit();
  }
  for (const auto& [name, class_id] : {std::pair{"INDIRECT.DAT", kIndirectsClass}, std::pair{"CIVMATMH.DAT", kCivilClass}}) {
    if (!Exists(s.File(name))) continue;
    if (const auto config = s.Config(class_id, name)) result = DoFlatFileUpdate(config.get(), program_build);
  }
  if (!Exists(s.File("CURRENCY.DAT"))) {
    ApplyConfigFile(project, scenario, "CURRENCY.DAT", static_cast<int>(kCurrencyClass));
  }

  CplProject accessor(user_instance, project, scenario, 0, nullptr, nullptr, 0);
  if (accessor.IsValid() != 0) accessor.AppendProjCurrencyToCurrencyDat();

  if (Exists(s.File("PIPESPEC.DAT"))) {
    if (const auto config = s.Config(kPipeSpecsClass, "PIPESPEC.DAT")) {
      result = DoFlatFileUpdate(config.get(), program_build);
    }
  }
  const bool merging = CplProject::GetMergeParameter() != 0;
  const std::string insulation = s.File("INSSPC.DAT");
  if (!merging && insulation.find("~Import~") == std::string::npos) {
    // The combined file stays after its split; splitting it again would
    // write over the split files as the user has changed them since.
    if (Exists(insulation) && !IsInsulationSplitRecorded()) {
      ReadSplitInsulFiles(insulation.c_str());
    } else {
      SetInternalMapForInsulation(kHotInsulationClass, user_instance, project, scenario, s.dir.c_str());
      SetInternalMapForInsulation(kColdInsulationClass, user_instance, project, scenario, s.dir.c_str());
    }
  }
  const bool has_old_steel = Exists(s.File("STLMAT.DAT"));
  if (has_old_steel && project_build < kFirstNewSteelBuild) {
    if (const auto config = s.Config(kSteelClass, "STLMAT.DAT")) result = DoFlatFileUpdate(config.get(), program_build);
  }
  if (merging) return result;

  if (has_old_steel && !MoveSteelFile(s)) return 0;
  return SetInternalMapForInsulation(kSteelClass, user_instance, project, scenario, s.dir.c_str());
}

}  // namespace pl::upgrade
