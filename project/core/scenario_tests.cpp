// Tests of a cache scenario: simulation case present, connections
// processed, project file readable, and the standard-basis flags.
#include "project/core/scenario_tests.h"

#include <string>

#include "platform/base/generic_object.h"
#include "platform/fs/files.h"
#include "platform/objstore/loader.h"
#include "platform/proplib/proplib.h"
#include "platform/relations/relations.h"
#include "platform/services/version_info.h"
#include "project/core/class_files.h"
#include "project/core/object_file_use.h"
#include "project/core/project_dirs.h"

namespace {

using pl::facade::ExistingScenarioDirectory;
using pl::facade::JoinPath;

constexpr const char* kStandardBasisFile = "STD";
constexpr const char* kStandardBasisObject = "Standard Basis Input File";
constexpr const char* kBulksSlot = "Suppress default equipment/area/project bulks";

// Whether the scenario directory holds the object file `file` (on disk with ".aee").
int HoldsObjectFile(const char* project, const char* scenario, const std::string& file) {
  // `file` comes without its extension: "proc" is looked for as "proc.aee". A missing directory
  // and a missing file both answer 0, so a caller cannot tell them apart.
  const auto dir = ExistingScenarioDirectory(project, scenario);
  return dir.ok() && pl::fs::Exists(JoinPath(*dir, file + ".aee")) ? 1 : 0;
}

// 1 when the slot of the standard basis begins with `letter`.
int StandardBasisFlag(const char* project, const char* scenario, const char* slot, char letter) {
  const auto dir = ExistingScenarioDirectory(project, scenario);
  if (!dir.ok()) return 0;
  // The path is kept without ".aee" because the object is opened by that form; the extension is
  // added just for the test on disk.
  const std::string file = JoinPath(*dir, kStandardBasisFile);
  if (!pl::fs::Exists(file + ".aee")) return 0;
  CplGenericObject object(1, file.c_str(), kStandardBasisObject);
  if (!object.IsValid()) return 0;
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return 0;
  // One letter is compared, with regard to case: for 'P', "Pipeline" answers 1 and "pipeline"
  // answers 0. An unreadable slot has already answered 0 above.
  return text.GetAt(0) == letter ? 1 : 0;
}

}  // namespace

namespace pl::facade {

int IsSimProject(const char* project, const char* scenario) { return HoldsObjectFile(project, scenario, "proc"); }

int IsSimCaseExploded(const char* project, const char* scenario) {
  // The name of the connections file is asked of GetProcessCF instead of being fixed here, so the
  // test follows whatever name that gives.
  char connections[64] = {};
  if (pl::classes::GetProcessCF(connections) == 0) return 0;
  return HoldsObjectFile(project, scenario, connections);
}

int IsProjectExploded(const char* project, const char* scenario) {
  const auto dir = ExistingScenarioDirectory(project, scenario);
  if (!dir.ok()) return 0;
  // The version's contents are not looked at; being unable to get them is enough for 0. The
  // project file "proj" must then also open for reading, and `use` goes out of scope on return.
  OVR_VERSION_INFO version{};
  if (ovr_dlgs_GetVersionInfo(&version) == 0) return 0;
  const pl::facade::ObjectFileUse use(JoinPath(*dir, "proj"), pl::facade::ObjectFileUse::Mode::kRead);
  return use.ok() ? 1 : 0;
}

int ExplodeProject(const char* /*project*/, const char* /*scenario*/) { return 1; }

int IsPipelineProject(const char* project, const char* scenario) {
  return StandardBasisFlag(project, scenario, "Pipeline Area Flag", 'P');
}

// Shares its slot with IsNoBulksOption: a value beginning with 'M' answers 1 here and 0 there, one
// beginning with 'N' the reverse, and any other value answers 0 to both.
int IsBulksSuppressed(const char* project, const char* scenario) {
  return StandardBasisFlag(project, scenario, kBulksSlot, 'M');
}

int IsNoBulksOption(const char* project, const char* scenario) {
  return StandardBasisFlag(project, scenario, kBulksSlot, 'N');
}

int ExplodeSimCase(const char* project, const char* scenario) {
  const auto dir = ExistingScenarioDirectory(project, scenario);
  if (!dir.ok()) return 0;
  // Callers expect the scenario directory to be current afterwards; the
  // files themselves are named by their full paths.
  if (!pl::fs::SetCurrentDirectory(*dir).ok()) return 0;
  const std::string proc = JoinPath(*dir, "proc");
  // The result is kept and returned at the end, so the relations below are set whatever it is, and
  // their outcome does not reach the caller.
  const int result = ovr_process_connections_file(proc.c_str());
  ProcRel_Instantiate();
  // Must stay between ProcRel_Instantiate and ProcRel_Destruct. It takes the same full path of
  // "proc" as the connections step, together with the project's name.
  ProcRel_SetProcessRelations(0, proc.c_str(), project);
  ProcRel_Destruct();
  return result;
}

}  // namespace pl::facade
