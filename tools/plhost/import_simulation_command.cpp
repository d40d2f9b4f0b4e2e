#include "tools/plhost/import_simulation_command.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/objstore/loader.h"
#include "project/objecttree/cpl_project.h"
#include "project/session/cpl_archived_scenario.h"
#include "tools/plhost/module_session.h"

namespace plhost {
namespace {

constexpr const char* kCommand = "import simulation";

struct Options {
  std::string project;
  std::string scenario;
  std::string file;
};

int ImportSimulation(const Options& options) {
  Session session(kCommand);
  if (!session.ready()) return 1;
  const std::string named = options.project + "/" + options.scenario;
  {
    // The scenario is copied into the cache under its lock.
    const CplProject project(0, options.project.c_str(), options.scenario.c_str(), 0, nullptr, nullptr, 1);
    if (project.IsValid() == 0) return Fail(kCommand, "the scenario " + named + " does not open");
  }
  CplArchivedScenario scenario(options.project.c_str(), options.scenario.c_str());
  scenario.SetSimulator(PL_SIMULATOR_B);
  if (scenario.Load_SimulatorData(options.file.c_str()) == 0) return Fail(kCommand, "the simulation was refused");
  if (l_obj_commit() == 0) return Fail(kCommand, "the scenario could not be saved");
  const CplProject project(0, options.project.c_str(), options.scenario.c_str(), 0, nullptr, nullptr, 0);
  CplGenericObject information(0, (std::string(project.Path()) + "/projinfo").c_str(), "Project Information");
  char input[kPathSize] = {};
  information.GetValue("Input File", input, sizeof input);
  std::printf("loaded %s into %s (input file %s)%s\n", Shown(options.file).c_str(), named.c_str(),
              Shown(input).c_str(), CplArchivedScenario::GetReloadParam() != 0 ? ", a reload" : "");
  return 0;
}

}  // namespace

void AddImportSimulationCommand(CLI::App& group, Action& chosen) {
  const auto options = std::make_shared<Options>();
  CLI::App& command = AddCommand(group, "simulation", "load a simulation file's results into a scenario", chosen,
                                 [options] { return ImportSimulation(*options); });
  AddProjectOption(command, options->project, "the scenario's project")->required();
  AddScenarioOption(command, options->scenario, "the scenario")->required();
  command.add_option("--file", options->file, "the simulation file (\".xml\" stands for the \".vds\" of its name)")
      ->type_name("FILE")
      ->required();
}

}  // namespace plhost
