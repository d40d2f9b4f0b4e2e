#include "tools/plhost/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

#include "tools/plhost/scenario_files_check.h"

namespace plhost {
namespace {

// As the module reads paths: '\\' and '/' both separate, and a drive letter
// is left for the module to refuse.
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool IsRelativePath(const std::string& path) {
  const bool drive = path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])) != 0;
  return !path.empty() && !IsSeparator(path.front()) && !drive;
}

// `path` taken against the caller's directory when it is relative; what is
// wrong with it otherwise. A relative path has no place when the caller's
// directory is gone (removed while the caller stood in it): the module
// would take it against whatever directory it stands in, the scenario's.
std::string MakeCallers(std::string& path) {
  if (!IsRelativePath(path)) return std::string();
  if (CallersDirectory().empty()) return "\"" + path + "\" is relative, and the current directory is gone";
  path = CallersDirectory() + "/" + path;
  return std::string();
}

}  // namespace

const std::string& CallersDirectory() {
  static const std::string directory = [] {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string() : current.string();
  }();
  return directory;
}

CLI::Validator CallersPath() {
  return CLI::Validator(
      [](std::string& path) { return MakeCallers(path); },
      "");
}

CLI::Validator CallersPathOrName() {
  return CLI::Validator(
      [](std::string& value) {
        return std::any_of(value.begin(), value.end(), IsSeparator) ? MakeCallers(value) : std::string();
      },
      "");
}

CLI::App& AddGroup(CLI::App& app, const std::string& name, const std::string& summary) {
  CLI::App* group = app.add_subcommand(name, summary);
  group->group("Command groups");
  return *group;
}

CLI::App& AddCommand(CLI::App& parent, const std::string& name, const std::string& summary, Action& chosen,
                     Action action) {
  CLI::App* command = parent.add_subcommand(name, summary);
  command->group("Commands");
  // The cached scenario a command reads is checked before the command runs.
  command->callback([&chosen, command, action = std::move(action)] {
    chosen = [command, action] { return RefuseUnreadableScenario(*command) != 0 ? 1 : action(); };
  });
  return *command;
}

CLI::Option* AddProjectOption(CLI::App& command, std::string& project, const std::string& help) {
  return command.add_option("--project", project, help)->type_name("NAME");
}

CLI::Option* AddScenarioOption(CLI::App& command, std::string& scenario, const std::string& help) {
  return command.add_option("--scenario", scenario, help)->type_name("NAME");
}

}  // namespace plhost
