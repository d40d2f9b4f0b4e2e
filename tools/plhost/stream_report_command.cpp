#include "tools/plhost/stream_report_command.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/fs/files.h"
#include "project/core/project_dirs.h"
#include "project/objecttree/cpl_project.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/sizing_commands.h"

namespace plhost {
namespace {

constexpr const char* kCommand = "scenario stream-report";

struct Options {
  std::string project;
  std::string scenario;
  bool areas = false;
};

int StreamReport(const Options& options) {
  Session session(kCommand);
  if (!session.ready()) return 1;
  const std::unique_ptr<CplProject> project = OpenScenario(kCommand, options.project, options.scenario);
  if (!project) return 1;
  const int result = project->GenerateStreamConnectivityReport(0, options.areas ? 1 : 0);
  const std::string report = pl::facade::JoinPath(project->Path(), "StreamConnectivity.txt");
  const auto text = pl::fs::ReadFile(report);
  if (!text.ok()) return Fail(kCommand, "the report " + Shown(report) + " could not be written");
  std::printf("result %d\nreport %s\n%s\n", result, Shown(report).c_str(), text->c_str());
  return 0;
}

}  // namespace

void AddStreamReportCommand(CLI::App& group, Action& chosen) {
  const auto options = std::make_shared<Options>();
  CLI::App& command = AddCommand(group, "stream-report", "write a scenario's stream connectivity report", chosen,
                                 [options] { return StreamReport(*options); });
  AddProjectOption(command, options->project, "the scenario's project")->required();
  AddScenarioOption(command, options->scenario, "the scenario")->required();
  command.add_flag("--areas", options->areas, "list each area's components with their streams");
}

}  // namespace plhost
