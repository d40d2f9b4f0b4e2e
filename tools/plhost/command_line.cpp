#include "tools/plhost/command_line.h"

#include <CLI/CLI.hpp>

#include <utility>

namespace plhost {

CLI::App& AddGroup(CLI::App& app, const std::string& name, const std::string& summary) {
  CLI::App* group = app.add_subcommand(name, summary);
  group->group("Command groups");
  return *group;
}

CLI::App& AddCommand(CLI::App& parent, const std::string& name, const std::string& summary, Action& chosen,
                     Action action) {
  CLI::App* command = parent.add_subcommand(name, summary);
  command->group("Commands");
  command->callback([&chosen, action = std::move(action)] { chosen = action; });
  return *command;
}

CLI::Option* AddProjectOption(CLI::App& command, std::string& project, const std::string& help) {
  return command.add_option("--project", project, help)->type_name("NAME");
}

CLI::Option* AddScenarioOption(CLI::App& command, std::string& scenario, const std::string& help) {
  return command.add_option("--scenario", scenario, help)->type_name("NAME");
}

}  // namespace plhost
