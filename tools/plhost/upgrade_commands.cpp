/*
 * Brings older data to the current build in two ways: a scenario held in the archive, or a
 * standard basis file on its own. The scenario path runs in a fixed order of check-out, upgrade,
 * then either archiving or unlocking, while the standard basis is upgraded directly in the file
 * named. Both print the stamp before and after the upgrade through Stored, so the output shows
 * whether it changed. One options struct serves both commands.
 */
#include "tools/plhost/upgrade_commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/base/generic_object.h"
#include "project/api/pl_api.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/cpl_project.h"
#include "tools/plhost/command_line.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/scenario_commands.h"

namespace plhost {
namespace {

constexpr const char* kProjectCommand = "upgrade project";
constexpr const char* kStdCommand = "upgrade std";
constexpr const char* kExplosionStampSlot = "Explosion Build Number";
// Slots of the "__PROJECT_OBJECT" object, printed in this order after the upgrade.
constexpr const char* kCounters[] = {"NextNewAreaInternalNumber", "NextNewAreaOrderNumber",
                                     "NextNewInternalComponentNumber", "NextNewOrderNumber",
                                     "NextNewReportGroupNumber"};

struct UpgradeOptions {
  std::string project;
  std::string scenario;
  std::string file;
};

// A slot as stored; "none" when missing.
std::string Stored(const std::string& file, const char* object, const char* slot) {
  CplGenericObject holder(0, file.c_str(), object);
  char text[256] = {};
  // Validity is tested first, so no slot is read from an object that did not open. A missing
  // object and a missing slot both give "none".
  if (holder.IsValid() == 0 || holder.GetValue(slot, text, sizeof text) == 0) return "none";
  return text;
}

int UpgradeProject(const UpgradeOptions& options) {
  Session session(kProjectCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  if (CheckOutInSession(kProjectCommand, options.project, options.scenario) != 0) return 1;
  // Declared outside the block below because the result decides, once the project is closed,
  // between archiving and unlocking. It starts at 0, which counts as failure.
  int upgraded = 0;
  {
    // The block ends this object's life before the scenario is archived or unlocked; widening its
    // scope would leave the project open during those steps.
    CplProject project(0, options.project.c_str(), options.scenario.c_str(), 0, nullptr, nullptr, 0);
    if (project.IsValid() == 0) return Fail(kProjectCommand, "the checked-out scenario cannot be opened");
    const std::string file = project.FnWithPath();
    std::printf("stamp before: %s\n", Stored(file, "Project File Information", kExplosionStampSlot).c_str());
    // Only the answer 1 counts as success. The second stamp and the counters are printed whatever
    // the answer, so a failed run still shows the state it reached.
    upgraded = CplOVRLib::UpdateProjectToCurVer(&project);
    std::printf("stamp after: %s\n", Stored(file, "Project File Information", kExplosionStampSlot).c_str());
    for (const char* counter : kCounters) {
      std::printf("%s: %s\n", counter, Stored(file, "__PROJECT_OBJECT", counter).c_str());
    }
  }
  if (upgraded != 1) {
    // A failed upgrade leaves the scenario as it was, in the cache and in the
    // archive.
    ovrlock_unlock_project(options.project.c_str(), options.scenario.c_str(), nullptr);
    return Fail(kProjectCommand, "the upgrade did not complete; the archive is left as it was");
  }
  // Any nonzero answer from the archiving step becomes exit code 1; an answer of 3, for example,
  // gives 1.
  return SaveToArchiveInSession(kProjectCommand, options.project, options.scenario, false, false) != 0 ? 1 : 0;
}

int UpgradeStandardBasis(const UpgradeOptions& options) {
  // This session names no project or scenario, because the file lies outside any project.
  Session session(kStdCommand);
  if (!session.ready()) return 1;
  constexpr const char* kInformation = "Standard Basis File Information";
  std::printf("stamp before: %s\n", Stored(options.file, kInformation, kExplosionStampSlot).c_str());
  const int upgraded = CplOVRLib::UpdateSTDToCurVer(0, options.file.c_str(), nullptr, nullptr);
  std::printf("stamp after: %s\n", Stored(options.file, kInformation, kExplosionStampSlot).c_str());
  return upgraded == 1 ? 0 : Fail(kStdCommand, "no standard basis could be upgraded in " + options.file);
}

}  // namespace

void AddUpgradeCommands(CLI::App& app, Action& chosen) {
  CLI::App& group = AddGroup(app, "upgrade", "projects of older builds to the current version");
  // Both lambdas hold this same struct. The project command fills the project and scenario fields,
  // the std command only the file, and each run function reads only the fields its own command
  // requires.
  const auto options = std::make_shared<UpgradeOptions>();

  CLI::App& project = AddCommand(group, "project", "check a scenario out, bring it to this build and archive it",
                                 chosen, [options] { return UpgradeProject(*options); });
  AddProjectOption(project, options->project, "the scenario's project")->required();
  AddScenarioOption(project, options->scenario, "the scenario")->required();

  CLI::App& basis = AddCommand(group, "std", "bring a standard basis outside a project to this build", chosen,
                               [options] { return UpgradeStandardBasis(*options); });
  // Without leading dashes CLI11 treats this as a positional argument, so the path is given
  // directly after "std".
  basis.add_option("FILE", options->file, "the standard basis's object file, with its path")
      ->transform(CallersPath())
      ->required();
}

}  // namespace plhost
