// The handlers of the units, indirects, accounts, escalation and index, and
// general specification card groups.
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/odb.h"
#include "platform/base/value_object.h"
#include "platform/services/version_info.h"
#include "project/config/card_group_handlers.h"
#include "project/config/config_hooks.h"
#include "project/config/config_item.h"
#include "project/config/group_procedure.h"
#include "project/config/group_tables.h"

namespace {

using pl::config::groups::Basis;
using pl::config::groups::GroupRun;
using pl::config::groups::SetCommits;

constexpr unsigned long kInputUnits = 2229;
constexpr unsigned long kOutputUnits = 2232;
// The nine unit items of each units object, in class order from the first.
constexpr unsigned long kFirstInputUnitItem = 2233;
constexpr unsigned long kFirstOutputUnitItem = 2242;
constexpr int kUnitItems = 9;

Basis BasisOf(CplODB* file, const char* directory, const char* project, const char* scenario) {
  return Basis{file, directory, project, scenario};
}

// The units object and its nine unit items from the group object's slots:
// each slot (a unit group of the M cards) is copied with its values.
int ProcessUnitsGroup(const char* group, const Basis& basis, unsigned long units_class, unsigned long first_item) {
  CplODB* file = basis.file;
  if (pl::config::groups::IsBlank(group) || file == nullptr || file->IsValid() == 0) return 0;
  CStrList names;
  CStrList values;
  CStrList facets;
  {
    CplValueObject group_object(basis.UserInstance(), file->DB(), group);
    if (group_object.LoadAllSlots(names, values, facets, 0, 0) == 0) return 0;
  }
  file->Close(0);
  const std::string target_file = basis.TargetFile();
  CplProjectConfig units(basis.UserInstance(), units_class, target_file.c_str(), nullptr, basis.project, basis.scenario,
                         1, basis.directory);
  if (units.IsValid() == 0) return 0;
  units.UnLoadAllSlots(names, values, facets, 0, 0);
  for (int i = 0; i < kUnitItems; ++i) {
    CplProjectConfigItem item(first_item + static_cast<unsigned long>(i), &units, nullptr, 0);
    if (item.IsValid() != 0) item.Commit();
  }
  units.Commit();
  if (file->Open(0) == 0) return 0;
  CStrList deleted;
  deleted.Append(group);
  file->DeleteObjects(deleted);
  return 1;
}

// The program's build number; none when the version cannot be read.
std::optional<long> ProgramBuild() {
  OVR_VERSION_INFO version{};
  if (ovr_dlgs_GetVersionInfo(&version) == 0) return std::nullopt;
  return std::atol(version.szBuildNumber);
}

}  // namespace

int pl::config::CardGroupHandlers::ProcessInputUnitsGroup(const char* group, CplODB* file, const char* directory,
                                                          PL_SPECS_TYPE /*type*/, const char* project,
                                                          const char* scenario) {
  return ProcessUnitsGroup(group, BasisOf(file, directory, project, scenario), kInputUnits, kFirstInputUnitItem);
}

int pl::config::CardGroupHandlers::ProcessOutputUnitsGroup(const char* group, CplODB* file, const char* directory,
                                                           PL_SPECS_TYPE /*type*/, const char* project,
                                                           const char* scenario) {
  return ProcessUnitsGroup(group, BasisOf(file, directory, project, scenario), kOutputUnits, kFirstOutputUnitItem);
}

int pl::config::CardGroupHandlers::ProcessIGroup(const char* group, CplODB* file, const char* directory,
                                                 PL_SPECS_TYPE type, const char* project, const char* scenario) {
  GroupRun run(group, BasisOf(file, directory, project, scenario), type, pl::config::groups::IndirectRows(),
               SetCommits::kEveryOpenedSet);
  // Each indirects record brings the contractor data of the standard basis
  // to the program's build; without a readable build there is nothing to
  // bring it to, and the update is left out.
  const std::optional<long> build = ProgramBuild();
  const std::string target_file = run.basis.TargetFile();
  if (build.has_value()) {
    run.after_object = [&] {
      pl::config::UpdateContractors(static_cast<unsigned long>(*build), run.basis.UserInstance(),
                                    target_file.c_str(), project, scenario);
    };
  }
  return pl::config::groups::RunGroup(run);
}

int pl::config::CardGroupHandlers::ProcessAGroup(const char* /*group*/, CplODB* /*file*/, const char* /*directory*/,
                                                 PL_SPECS_TYPE /*type*/, const char* /*project*/,
                                                 const char* /*scenario*/) {
  // The account cards belong to the code of accounts' own deck: the group
  // is left in the file.
  return 0;
}

int pl::config::CardGroupHandlers::ProcessXGroup(const char* group, CplODB* file, const char* directory,
                                                 PL_SPECS_TYPE type, const char* project, const char* scenario) {
  return pl::config::groups::RunGroup(GroupRun(group, BasisOf(file, directory, project, scenario), type,
                                               pl::config::groups::IndexRows(), SetCommits::kEveryOpenedSet));
}

int pl::config::CardGroupHandlers::ProcessGGroup(const char* group, CplODB* file, const char* directory,
                                                 PL_SPECS_TYPE type, const char* project, const char* scenario) {
  return pl::config::groups::RunGroup(GroupRun(group, BasisOf(file, directory, project, scenario), type,
                                               pl::config::groups::SpecsRows(), SetCommits::kEveryOpenedSet));
}
