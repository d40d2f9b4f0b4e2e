/*
 * Loads the results of a simulation file into a scenario and reports what arrived. The scenario is
 * checked out and opened once as a test, then CplArchivedScenario loads the file and the object
 * store is committed. After that the scenario is opened afresh, and its input file, streams,
 * flowsheet areas and unit operations are printed from it. Notices raised on the way are held back
 * and printed at the end.
 */
#include "tools/plhost/import_simulation_command.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/odb.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/loader.h"
#include "platform/ui/message_box.h"
#include "platform/vdb/engine.h"
#include "project/core/class_ids.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/sim_case.h"
#include "project/session/cpl_archived_scenario.h"
#include "tools/plhost/command_line.h"
#include "tools/plhost/cost_commands.h"
#include "tools/plhost/module_session.h"

namespace plhost {
namespace {

constexpr const char* kImportSimulationCommand = "import simulation";

struct ImportSimulationOptions {
  std::string project;
  std::string scenario;
  std::string file;
  std::string simulator = "B";
};

// Catches the import's "INFO" notice for printing; other boxes go to the
// default sink.
class NoticeCatcher {
 public:
  NoticeCatcher()
      : previous_(pl::ui::SetMessageBoxSink([this](const pl::ui::MessageBoxRecord& box) {
          if (box.caption == "INFO") {
            notices_.push_back(box.text);
          } else {
            pl::ui::PrintMessageBox(stderr, box);
          }
        })) {}
  // Puts the earlier sink back on every way out of the import, so no sink is left pointing at a
  // destroyed object.
  ~NoticeCatcher() { pl::ui::SetMessageBoxSink(previous_); }
  NoticeCatcher(const NoticeCatcher&) = delete;
  NoticeCatcher& operator=(const NoticeCatcher&) = delete;

  const std::vector<std::string>& notices() const { return notices_; }

 private:
  // Must stay declared before previous_: members are built in this order, and building previous_
  // installs the sink that appends here.
  std::vector<std::string> notices_;
  pl::ui::BoxSink previous_;
};

// The object names the import listed in a list object of "proc".
void PrintListed(const std::string& proc, const char* object, const char* label) {
  CplODB file(0, proc.c_str());
  CStrList names;
  if (file.GetSlots(object, names) == 0) return;
  for (const std::string& name : names.Texts()) std::printf("%s %s\n", label, name.c_str());
}

// The case's flowsheet areas, each with its unit operations.
void PrintUnitOperations(const CplProject& project) {
  CplSimCase sim_case(0, "proc", project.ProjectName(), project.ScenarioName(), 0, PL_SIMULATOR_B);
  CStrList areas;
  if (sim_case.GetFlowsheetAreas(areas) == 0) return;
  for (const std::string& area : areas.Texts()) {
    std::printf("flowsheet area %s\n", area.c_str());
    CplSimCaseObject object(area.c_str(), pl::classes::kProcessClass, sim_case, 0);
    CStrList unit_ops;
    object.GetUnitOps(unit_ops, 0);
    for (const std::string& unit_op : unit_ops.Texts()) std::printf("  unit operation %s\n", unit_op.c_str());
  }
}

// The steps depend on their order: check out, test, load, commit, report. A failure returns at
// once, so the report appears only after a successful commit.
int ImportSimulation(const ImportSimulationOptions& options) {
  Session session(kImportSimulationCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  const std::string named = options.project + "/" + options.scenario;
  {
    // The scenario is checked out, unless this installation has it checked
    // out already.
    if (const std::string why = CheckOutScenario(options.project, options.scenario); !why.empty()) {
      return Fail(kImportSimulationCommand, why);
    }
    // This project serves only as a test and is destroyed at the end of the block, before the load
    // works on the same scenario.
    const CplProject project(0, options.project.c_str(), options.scenario.c_str(), 0, nullptr, nullptr, 0);
    if (project.IsValid() == 0) return Fail(kImportSimulationCommand, "the scenario " + named + " does not open");
  }
  // The object database server, which an installation registers with the system.
  pl::vdb::RegisterEngine();
  CplArchivedScenario scenario(options.project.c_str(), options.scenario.c_str());
  // The option admits only A and B, so whatever is not A is B.
  scenario.SetSimulator(options.simulator == "A" ? PL_SIMULATOR_A : PL_SIMULATOR_B);
  const NoticeCatcher notices;
  if (scenario.Load_SimulatorData(options.file.c_str()) == 0)
    return Fail(kImportSimulationCommand, "the simulation was not loaded");
  // The load and the saving are separate steps: without this commit the command would report
  // results that had not been saved.
  if (l_obj_commit() == 0) return Fail(kImportSimulationCommand, "the scenario could not be saved");
  // Opened after the commit, so the report starts from a new object and not from the one used for
  // the test.
  const CplProject project(0, options.project.c_str(), options.scenario.c_str(), 0, nullptr, nullptr, 0);
  CplGenericObject information(0, (std::string(project.Path()) + "/projinfo").c_str(), "Project Information");
  // Zeroed first, so the text is empty if the slot gives no value.
  char input[kPathSize] = {};
  information.GetValue("Input File", input, sizeof input);
  std::printf("loaded %s into %s (input file %s)%s\n", Shown(options.file).c_str(), named.c_str(),
              Shown(input).c_str(), CplArchivedScenario::GetReloadParam() != 0 ? ", a reload" : "");
  const std::string proc = std::string(project.Path()) + "/proc";
  PrintListed(proc, "stream_list", "stream");
  PrintUnitOperations(project);
  // Printed last, so that the notices do not break into the report above.
  for (const std::string& notice : notices.notices()) std::printf("notice: %s\n", notice.c_str());
  return 0;
}

}  // namespace

void AddImportSimulationCommand(CLI::App& group, Action& chosen) {
  const auto options = std::make_shared<ImportSimulationOptions>();
  CLI::App& command = AddCommand(group, "simulation", "load a simulation file's results into a scenario", chosen,
                                 [options] { return ImportSimulation(*options); });
  AddProjectOption(command, options->project, "the scenario's project")->required();
  AddScenarioOption(command, options->scenario, "the scenario")->required();
  command.add_option("--file", options->file, "the simulation file (\".xml\" stands for the \".vds\" of its name)")
      ->type_name("FILE")
      ->transform(CallersPath())
      ->required();
  // Optional, because the options start with "B".
  command.add_option("--simulator", options->simulator, "the simulator: A or B (default B)")
      ->check(CLI::IsMember({"A", "B"}));
}

}  // namespace plhost
