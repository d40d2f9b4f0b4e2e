/*
 * Builds the "import" group and carries out its exchanger import; the other subcommands are added
 * by their own functions. The exchanger import lists the objects of the scenario's simulation
 * case, has the cost engine read the result files into them, commits, and then opens the blocks
 * again to print their slots. The commit must come before the printing, and a partial failure is
 * reported last.
 */
#include "tools/plhost/import_commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/objstore/loader.h"
#include "platform/base/generic_object.h"
#include "platform/base/odb.h"
#include "platform/base/project_path.h"
#include "platform/base/slot.h"
#include "project/costengine/vds_qxr_files.h"
#include "project/facade/cpl_ovr_lib.h"
#include "tools/plhost/card_file_commands.h"
#include "tools/plhost/import_component_command.h"
#include "tools/plhost/import_legacy_command.h"
#include "tools/plhost/import_simulation_command.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/spec_deck_commands.h"
#include "tools/plhost/sim_share_commands.h"

namespace plhost {
namespace {

constexpr const char* kHxCommand = "import hx";

struct HxOptions {
  std::string project;
  std::string scenario;
};

// A single value is returned as its text; a list with the entries "A" and "B" gives "A | B", and
// an empty list gives an empty text.
std::string ShownValue(const CplSlot& value) {
  if (value.IsList() == 0) {
    CplString text;
    value.GetValue(text);
    return text.str();
  }
  std::string joined;
  for (const std::string& entry : value.List().Texts()) joined += (joined.empty() ? "" : " | ") + entry;
  return joined;
}

// A block without an "ITEM MODEL" slot counts as no exchanger. The comparison is exact, so "heatx"
// would not match.
bool IsExchanger(CplGenericObject& object) {
  CplSlot model;
  if (object.GetValue("ITEM MODEL", model) == 0) return false;
  const std::string text = ShownValue(model);
  return text == "HEATX" || text == "AIRCOOLER";
}

int ImportHx(const HxOptions& options) {
  Session session(kHxCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  // Tested before the case is opened, so a scenario that cannot be written is refused with nothing
  // changed.
  if (const std::string why = WhyNotWritable(options.project, options.scenario); !why.empty()) {
    return Fail(kHxCommand, why);
  }
  const std::string dir = ScenarioDirectory(options.project, options.scenario, 0);
  const std::string proc = dir + "\\proc";
  CplODB file(0, proc.c_str());
  CStrList objects;
  // The tests run from left to right: the objects are asked for only from a valid database, and
  // all three failures share one message.
  if (dir.empty() || file.IsValid() == 0 || file.GetObjects(objects) == 0) {
    return Fail(kHxCommand, "the scenario \"" + options.project + "/" + options.scenario + "\" has no simulation case");
  }
  // The import below is handed nothing but object names, so the current project and scenario are
  // set first.
  CplProjectPath::SetProject(options.project.c_str());
  CplProjectPath::SetScenario(options.scenario.c_str());
  // A failure is remembered and not returned at once: whatever was imported is still committed and
  // printed, and the command fails at the end.
  const bool read_in = pl::costengine::ProcessVdsAndQXRFiles(objects);
  if (l_obj_commit() == 0) return Fail(kHxCommand, "the simulation case could not be saved");

  for (const std::string& name : objects.Texts()) {
    CplGenericObject block(0, proc.c_str(), name.c_str());
    // The list holds all objects of the case, so those that do not open or are no exchangers are
    // passed over.
    if (block.IsValid() == 0 || !IsExchanger(block)) continue;
    CStrList slots;
    block.GetSlots(slots);
    for (const std::string& slot : slots.Texts()) {
      CplSlot value;
      if (block.GetValue(slot.c_str(), value) != 0)
        std::printf("%s: %s = %s\n", name.c_str(), slot.c_str(), ShownValue(value).c_str());
    }
  }
  if (!read_in) return Fail(kHxCommand, "the results of an exchanger could not be imported");
  return 0;
}

}  // namespace

// The options are shared with the callback, which runs after this function has returned.
void AddImportCommands(CLI::App& app, Action& chosen) {
  CLI::App& group = AddGroup(app, "import", "process-simulator and design-program results into a project");
  const auto options = std::make_shared<HxOptions>();
  CLI::App& hx = AddCommand(group, "hx", "import the exchanger-design results of the heat exchangers and air coolers",
                            chosen, [options] { return ImportHx(*options); });
  AddProjectOption(hx, options->project, "the scenario's project")->required();
  AddScenarioOption(hx, options->scenario, "the scenario (in the cache)")->required();
  AddImportLegacyCommand(group, chosen);
  AddImportComponentCommand(group, chosen);
  AddImportStdCommand(group, chosen);
  AddImportSpecsCommand(group, chosen);
  AddSimShareCommands(group, chosen);
  AddImportSimulationCommand(group, chosen);
}

}  // namespace plhost
