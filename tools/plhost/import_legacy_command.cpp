/*
 * Brings an estimate file of an older generation into a scenario by way of plImportExternalFile.
 * The source is checked before a session is opened, the scenario must then prove writable, and the
 * import's single result decides between "imported" and an error.
 */
#include "tools/plhost/import_legacy_command.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "project/api/pl_api.h"
#include "tools/plhost/command_line.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/number_options.h"

namespace plhost {
namespace {

constexpr const char* kImportLegacyCommand = "import legacy";

// The type stays 0 only until parsing, since the option is required and limited to 1 to 5.
struct ImportLegacyOptions {
  std::string project;
  std::string scenario;
  int type = 0;
  std::string source;
};

int ImportLegacy(const ImportLegacyOptions& options) {
  // The parser has already bounded the type, so this one comparison separates 1 to 3, which read a
  // source, from 4 and 5, which work without one.
  if (options.type <= 3 && options.source.empty()) return Fail(kImportLegacyCommand, "types 1 to 3 need --source");
  Session session(kImportLegacyCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  if (const std::string why = WhyNotWritable(options.project, options.scenario); !why.empty()) {
    return Fail(kImportLegacyCommand, why);
  }
  // For types 4 and 5 without --source this passes an empty text, not null. An answer of 0 means
  // that nothing was imported.
  if (plImportExternalFile(options.project.c_str(), options.scenario.c_str(), options.type,
                           options.source.c_str()) == 0) {
    const std::string into = options.project + "/" + options.scenario;
    return Fail(kImportLegacyCommand, "nothing was imported from " + Shown(options.source) + " into " + into);
  }
  std::printf("imported\n");
  return 0;
}

}  // namespace

void AddImportLegacyCommand(CLI::App& import_group, Action& chosen) {
  const auto options = std::make_shared<ImportLegacyOptions>();
  CLI::App& legacy = AddCommand(import_group, "legacy", "import an estimate file of an older generation", chosen,
                                [options] { return ImportLegacy(*options); });
  AddProjectOption(legacy, options->project, "the scenario's project")->required();
  AddScenarioOption(legacy, options->scenario, "the scenario (in the cache)")->required();
  legacy.add_option("--type", options->type, "1 a PL2000 deck directory, 2-3 a ZP deck, 4-5 the scenario's STD.STD")
      ->required()
      ->transform(WholeNumberIn(1, 5))
      ->type_name("1-5");
  // Not marked as required, because the need for it depends on the type; ImportLegacy decides
  // that.
  legacy.add_option("--source", options->source, "the deck directory (type 1) or deck file (types 2 and 3)")
      ->type_name("DIR")
      ->transform(CallersPath());
}

}  // namespace plhost
