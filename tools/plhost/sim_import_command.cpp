/*
 * Reads a simulation's data share into a cached scenario and prints what the scenario's process
 * file then contains. ImportSimulation makes the scenario current, registers the database engine
 * and runs CplSimulationCase, while a NoticeCatcher collects the import's notices. It then opens
 * the process file separately to list streams and blocks, prints the notices, and takes its exit
 * code from whether a data share is open.
 */
#include "tools/plhost/sim_import_command.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/odb.h"
#include "platform/base/project_path.h"
#include "platform/lists/str_list.h"
#include "platform/ui/message_box.h"
#include "platform/vdb/engine.h"
#include "project/facade/cpl_ovr_lib.h"
#include "simimport/case/CplSimulationCase.h"
#include "tools/plhost/module_session.h"

namespace plhost {
namespace {

constexpr const char* kCommand = "import simulation";

struct Options {
  std::string project;
  std::string scenario;
  std::string file;
  std::string simulator = "A";
};

// Catches the import's "INFO" notice for printing; other boxes go to the
// default sink.
class NoticeCatcher {
 public:
  // The sink captures this, which is why copying is deleted: the object must stay where it was
  // built until the destructor puts the previous sink back.
  NoticeCatcher()
      : previous_(pl::ui::SetMessageBoxSink([this](const pl::ui::MessageBoxRecord& box) {
          if (box.caption == "INFO") {
            notices_.push_back(box.text);
          } else {
            pl::ui::PrintMessageBox(stderr, box);
          }
        })) {}
  ~NoticeCatcher() { pl::ui::SetMessageBoxSink(previous_); }
  NoticeCatcher(const NoticeCatcher&) = delete;
  NoticeCatcher& operator=(const NoticeCatcher&) = delete;

  const std::vector<std::string>& notices() const { return notices_; }

 private:
  // Must be declared before previous_. Members are initialised in this order, and initialising
  // previous_ installs the sink that appends to this vector.
  std::vector<std::string> notices_;
  pl::ui::BoxSink previous_;
};

void PrintSlots(CplODB& proc, const char* object, const char* label) {
  CStrList names;
  // An object whose slots cannot be read prints nothing and is not an error.
  if (proc.GetSlots(object, names) == 0) return;
  for (const std::string& name : names.Texts()) std::printf("%s %s\n", label, name.c_str());
}

int ImportSimulation(const Options& options) {
  Session session(kCommand);
  if (!session.ready()) return 1;
  const std::string dir = ScenarioDirectory(options.project, options.scenario, 0);
  // Both tests are needed: a directory name alone does not show that the scenario exists in the
  // cache.
  if (dir.empty() || CplOVRLib::ProjectExists(options.project.c_str(), 0, options.scenario.c_str(), 0) == 0) {
    return Fail(kCommand, "the scenario \"" + options.project + "/" + options.scenario + "\" is not in the cache");
  }
  // The current project and scenario are set before the simulation case is built.
  CplProjectPath::SetProject(options.project.c_str());
  CplProjectPath::SetScenario(options.scenario.c_str());
  // The object database server, which an installation registers with the system.
  pl::vdb::RegisterEngine();
  // The option check in AddSimImportCommand lets through just "A" and "B", so everything but "B"
  // here is "A".
  const PL_SIMULATOR_TYPE type = options.simulator == "B" ? PL_SIMULATOR_B : PL_SIMULATOR_A;
  const NoticeCatcher notices;
  {
    // The inner scope destroys the case before the process file is opened below. Reading nothing
    // is only reported; the slots are still listed and the exit code is decided further down.
    CplSimulationCase sim_case(0, options.project.c_str(), options.scenario.c_str(), options.file.c_str(), type);
    if (!sim_case.Read()) std::printf("nothing read from %s\n", Shown(options.file).c_str());
  }
  CplODB proc(0, (dir + "/proc").c_str());
  PrintSlots(proc, "stream_list", "stream");
  PrintSlots(proc, "_other_object_", "block");
  for (const std::string& notice : notices.notices()) std::printf("notice: %s\n", notice.c_str());
  // Asked through a static function, so it still answers after sim_case is gone.
  if (CplSimulationCase::GetVdbTop() == nullptr) {
    return Fail(kCommand, "no data share is open after reading " + Shown(options.file));
  }
  return 0;
}

}  // namespace

void AddSimImportCommand(CLI::App& group, Action& chosen) {
  // Shared with the lambda, because parsing fills the fields and the import runs after this
  // function has returned.
  const auto options = std::make_shared<Options>();
  CLI::App& command = AddCommand(group, "simulation", "read a simulation's results from its data share into a scenario",
                                 chosen, [options] { return ImportSimulation(*options); });
  AddProjectOption(command, options->project, "the scenario's project")->required();
  AddScenarioOption(command, options->scenario, "the scenario (in the cache)")->required();
  command.add_option("--file", options->file, "the data share (\".vds\", or the simulation's \".xml\")")->required();
  command.add_option("--simulator", options->simulator, "A or B (default A)")->check(CLI::IsMember({"A", "B"}));
}

}  // namespace plhost
