/*
 * Puts two comparisons on the command line, one of a scenario against a library standard basis and
 * one of the units of two scenario directories. Parsing fills an options struct shared with the
 * command's action; the action later opens a Session, asks CplAppTasks for the answer and prints
 * it to standard output. The exit status tells whether the comparison ran, not whether differences
 * were found.
 */
#include "tools/plhost/compare_commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "project/costengine/app_tasks.h"
#include "project/objecttree/cpl_project.h"
#include "tools/plhost/command_line.h"
#include "tools/plhost/module_session.h"

namespace plhost {
namespace {

constexpr const char* kBasisCommand = "config compare-basis";
constexpr const char* kUnitsCommand = "config compare-units";

struct BasisOptions {
  std::string project;
  std::string scenario;
  std::string basis;
};

struct UnitsOptions {
  std::string current;
  std::string merging;
  bool merge = false;
};

// Differences are reported only in the printed flags: a scenario that differs in several kinds
// still exits with 0. Status 1 means that the session was not ready or the comparison did not
// return 1.
int CompareBasis(const BasisOptions& options) {
  Session session(kBasisCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  int flags[7] = {};
  if (CplAppTasks::CompareBasisSpecs(0, options.project.c_str(), options.scenario.c_str(), options.basis.c_str(),
                                     flags[0], flags[1], flags[2], flags[3], flags[4], flags[5], flags[6]) != 1) {
    return Fail(kBasisCommand, "the scenario \"" + options.project + "/" + options.scenario +
                                   "\" cannot be compared with the standard basis \"" + options.basis + "\"");
  }
  // Paired with `flags` by position, so the order must stay that of the arguments above: flags[0]
  // is printed as contractors and flags[6] as engineering workforces.
  const char* kinds[7] = {"contractors",     "contract scope sets", "process control centres",
                          "power distribution units", "panelboards", "craft workforces",
                          "engineering workforces"};
  for (int i = 0; i < 7; ++i) std::printf("%s %d\n", kinds[i], flags[i]);
  return 0;
}

// The session is opened without a project or scenario, because both sides are given as
// directories. An answer of 0 is printed as "compatible 0" and the command still exits with 0.
int CompareUnits(const UnitsOptions& options) {
  Session session(kUnitsCommand);
  if (!session.ready()) return 1;
  // The merge parameter is a static setting of CplProject, not an argument of the comparison. It
  // is put back to 0 straight after the call, so a later command in the same process does not
  // inherit it.
  CplProject::SetMergeParameter(options.merge ? 1 : 0);
  const int compatible = CplAppTasks::CompareUnits(options.current.c_str(), options.merging.c_str());
  CplProject::SetMergeParameter(0);
  std::printf("compatible %d\n", compatible);
  return 0;
}

}  // namespace

void AddCompareCommands(CLI::App& group, Action& chosen) {
  const auto basis = std::make_shared<BasisOptions>();
  CLI::App& compare_basis =
      AddCommand(group, "compare-basis", "which numbered basis items differ from a library standard basis", chosen,
                 [basis] { return CompareBasis(*basis); });
  AddProjectOption(compare_basis, basis->project, "the scenario's project")->required();
  AddScenarioOption(compare_basis, basis->scenario, "the scenario")->required();
  compare_basis.add_option("--basis", basis->basis, "the standard-basis file of the library")
      ->type_name("NAME")
      ->required();

  const auto units = std::make_shared<UnitsOptions>();
  CLI::App& compare_units = AddCommand(group, "compare-units", "whether one scenario's units allow merging it into another",
                                       chosen, [units] { return CompareUnits(*units); });
  // Positionals are filled in the order they are added, so the current scenario must stay ahead of
  // the merging one.
  compare_units.add_option("current", units->current, "the current scenario's directory")
      ->type_name("DIR")
      ->transform(CallersPath())
      ->required();
  compare_units.add_option("merging", units->merging, "the merging scenario's directory")
      ->type_name("DIR")
      ->transform(CallersPath())
      ->required();
  compare_units.add_flag("--merge", units->merge, "check as during a merge");
}

}  // namespace plhost
