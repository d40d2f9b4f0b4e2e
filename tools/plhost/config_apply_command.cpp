/*
 * Applies one library file of a configuration class to a scenario through plSetProjectConfig. The
 * command's options are parsed into a shared struct, and the action then checks the session and
 * the checkout before it makes that call.
 */
#include "tools/plhost/config_apply_command.h"

#include <CLI/CLI.hpp>

#include <limits>
#include <cstdio>
#include <memory>
#include <string>

#include "project/api/pl_api.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/number_options.h"

namespace plhost {
namespace {

constexpr const char* kApplyCommand = "config apply";

struct ApplyOptions {
  std::string project;
  std::string scenario;
  int class_id = 0;
  std::string file;
};

int Apply(const ApplyOptions& options) {
  Session session(kApplyCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  // Comes before the apply call, so a scenario the user has not checked out is refused before
  // anything is applied to it.
  if (!CheckedOutByMe(options.project, options.scenario)) {
    return Fail(kApplyCommand, NotCheckedOutByYou(options.project, options.scenario));
  }
  // Only a return of 1 counts as success. The file is passed by name alone, and the class tells
  // which library directory it belongs to.
  if (plSetProjectConfig(options.project.c_str(), options.scenario.c_str(), options.file.c_str(), options.class_id,
                         nullptr) != 1) {
    return Fail(kApplyCommand, "\"" + options.file + "\" of class " + std::to_string(options.class_id) +
                                   " could not be applied to " + options.project + "/" + options.scenario);
  }
  std::printf("applied \"%s\" (%d) to %s/%s\n", options.file.c_str(), options.class_id, options.project.c_str(),
              options.scenario.c_str());
  return 0;
}

}  // namespace

void AddConfigApplyCommand(CLI::App& config_group, Action& chosen) {
  const auto options = std::make_shared<ApplyOptions>();
  CLI::App& command = AddCommand(config_group, "apply", "apply a library file of a configuration class to a scenario",
                                 chosen, [options] { return Apply(*options); });
  AddProjectOption(command, options->project, "the checked-out project")->required();
  AddScenarioOption(command, options->scenario, "its scenario")->required();
  // The upper bound is the largest value of the int that holds the class, so raising it would also
  // need a wider `class_id`.
  command.add_option("--class", options->class_id, "the configuration class, e.g. 22011")
      ->type_name("ID")
      ->transform(WholeNumberIn(0, std::numeric_limits<int>::max()))
      ->required();
  command.add_option("--file", options->file, "the file's name in the class's library directory")
      ->type_name("NAME")
      ->required();
}

}  // namespace plhost
