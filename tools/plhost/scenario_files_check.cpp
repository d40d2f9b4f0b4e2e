#include "tools/plhost/scenario_files_check.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "project/objecttree/project_file_check.h"
#include "tools/plhost/module_session.h"

namespace plhost {
namespace {

// The commands with --project and --scenario that leave the cached scenario
// unread as it stands.
constexpr std::string_view kScenarioNotRead[] = {
    "project create-archived",  // makes the scenario
    "project salvage",          // takes what a crashed session left, as it is
    "scenario checkout",        // copies the archive's scenario into the cache
    "scenario open",            // the same, and unpacks it
    "scenario release",         // the lock only
    "scenario lock-status",     // the lock only
    "upgrade project",          // an older build's scenario lacks files this build makes
    "archive pack",             // any directory, named by its path
    "main-road",                // makes its scenarios, and runs each command it reads one with
};

std::string CommandWords(const CLI::App& command) {
  const CLI::App* parent = command.get_parent();
  const bool top = parent == nullptr || parent->get_parent() == nullptr;
  return top ? command.get_name() : parent->get_name() + " " + command.get_name();
}

std::string OptionText(const CLI::App& command, const char* name) {
  const CLI::Option* option = command.get_option_no_throw(name);
  if (option == nullptr || (option->count() == 0 && option->get_default_str().empty())) return {};
  return option->as<std::string>();
}

}  // namespace

int RefuseUnreadableScenario(const CLI::App& command) {
  const std::string words = CommandWords(command);
  if (std::find(std::begin(kScenarioNotRead), std::end(kScenarioNotRead), words) != std::end(kScenarioNotRead)) {
    return 0;
  }
  const std::string project = OptionText(command, "--project");
  const std::string scenario = OptionText(command, "--scenario");
  if (project.empty() || scenario.empty()) return 0;
  return RefuseUnreadableScenario(words.c_str(), project, scenario);
}

int RefuseUnreadableScenario(const char* command, const std::string& project, const std::string& scenario) {
  const Session session(command);
  if (!session.ready()) return 1;
  const std::string directory = ScenarioDirectory(project, scenario, 0);
  if (directory.empty()) return 0;
  const pl::Status readable = pl::objecttree::CheckScenarioFilesReadable(directory);
  return readable.ok() ? 0 : Fail(command, readable.message());
}

}  // namespace plhost
