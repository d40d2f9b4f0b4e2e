/*
 * Runs the stream connectivity report of one scenario and echoes the file it leaves behind. The
 * command line fills a shared options struct, and StreamReport then opens a session, opens the
 * scenario, generates the report and reads it back from the scenario's directory. Success is
 * decided by whether that file can be opened.
 */
#include "tools/plhost/stream_report_command.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "project/objecttree/cpl_project.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/sizing_commands.h"

namespace plhost {
namespace {

constexpr const char* kStreamReportCommand = "scenario stream-report";

struct StreamReportOptions {
  std::string project;
  std::string scenario;
  bool areas = false;
};

int StreamReport(const StreamReportOptions& options) {
  Session session(kStreamReportCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  const std::unique_ptr<CplProject> project = OpenScenario(kStreamReportCommand, options.project, options.scenario);
  if (!project) return 1;
  // The answer is printed for the caller and does not affect the exit code.
  const int result = project->GenerateStreamConnectivityReport(0, options.areas ? 1 : 0);
  const std::string report = Shown(ScenarioDirectory(options.project, options.scenario, 0)) + "/StreamConnectivity.txt";
  std::ifstream in(report, std::ios::binary);
  if (!in) return Fail(kStreamReportCommand, "the report " + report + " could not be written");
  // The braces keep this from being parsed as a function declaration. An empty report gives an
  // empty string and still counts as success.
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::printf("result %d\nreport %s\n%s\n", result, report.c_str(), text.c_str());
  return 0;
}

}  // namespace

void AddStreamReportCommand(CLI::App& group, Action& chosen) {
  // Shared with the lambda because parsing writes to the fields after this function returns.
  const auto options = std::make_shared<StreamReportOptions>();
  CLI::App& command = AddCommand(group, "stream-report", "write a scenario's stream connectivity report", chosen,
                                 [options] { return StreamReport(*options); });
  AddProjectOption(command, options->project, "the scenario's project")->required();
  AddScenarioOption(command, options->scenario, "the scenario")->required();
  command.add_flag("--areas", options->areas, "list each area's components with their streams");
}

}  // namespace plhost
