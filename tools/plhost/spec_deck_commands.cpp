/*
 * Registers two subcommands that carry a scenario's specifications in from and out to a text deck,
 * and holds the functions that run them. Each Add function creates one options struct, binds the
 * command-line values to its fields and hands the command a lambda that passes the struct to
 * ImportSpecs or ExportSpecs. Both of these open the session, then the project, then the template
 * list, and return at the first failure. Only the import commits, as its last step before
 * reporting success.
 */
#include "tools/plhost/spec_deck_commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/fs/regular_file.h"
#include "platform/objstore/loader.h"
#include "project/objecttree/cpl_project.h"
#include "project/templates/cpl_template_list.h"
#include "tools/plhost/command_line.h"
#include "tools/plhost/module_session.h"

namespace plhost {
namespace {

constexpr const char* kImportSpecsCommand = "import specs";
constexpr const char* kExportCommand = "deck export-specs";

struct SpecDeckOptions {
  std::string project;
  std::string scenario;
  std::string deck;
  bool update = false;
  bool project_cards = false;
  bool deck_only = false;
};

int ImportSpecs(const SpecDeckOptions& options) {
  Session session(kImportSpecsCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  // Asked before the project is opened, so a scenario that cannot be written is refused before the
  // deck is even looked at. An empty string means no objection; any other text is the reason to
  // report.
  if (const std::string why = WhyNotWritable(options.project, options.scenario); !why.empty()) {
    return Fail(kImportSpecsCommand, why);
  }
  // Declared after the session, so it is destroyed before it; keep this order so that the session
  // outlives the project and the templates.
  CplProject project(0, options.project.c_str(), options.scenario.c_str(), 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) {
    return Fail(kImportSpecsCommand, "no scenario " + options.project + "/" + options.scenario + " in the cache");
  }
  if (const auto why = pl::fs::WhyNotReadable(options.deck)) return Fail(kImportSpecsCommand, *why);
  // Items commit their card decks by their templates, as in the program.
  const CplTemplateList templates;
  if (project.ImportSpecs(options.deck.c_str(), PL_SPECS_PL2, options.update ? 1 : 0,
                          options.project_cards ? 1 : 0) == 0) {
    return Fail(kImportSpecsCommand, "nothing was imported from " + Shown(options.deck));
  }
  // Reached only when the import answered nonzero, so a refused deck returns without this commit.
  // The template list must still be in scope here.
  if (l_obj_commit() == 0) return Fail(kImportSpecsCommand, pl::objstore::LastErrorMessage());
  std::printf("imported %s\n", Shown(options.deck).c_str());
  return 0;
}

int ExportSpecs(const SpecDeckOptions& options) {
  Session session(kExportCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  CplProject project(0, options.project.c_str(), options.scenario.c_str(), 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) {
    return Fail(kExportCommand, "no scenario " + options.project + "/" + options.scenario + " in the cache");
  }
  // The items' cards are read back by their templates before the deck is written.
  const CplTemplateList templates;
  if (project.ExportToPL2000(options.deck.c_str(), options.deck_only ? 1 : 0) == 0) {
    return Fail(kExportCommand, "no deck was written to " + Shown(options.deck));
  }
  std::printf("exported %s\n", Shown(options.deck).c_str());
  return 0;
}

void AddScenarioAndDeck(CLI::App& command, SpecDeckOptions& options, const std::string& deck_help) {
  AddProjectOption(command, options.project, "the scenario's project")->required();
  AddScenarioOption(command, options.scenario, "the scenario (in the cache)")->required();
  // The path goes through CallersPath() while the options are parsed, so the run functions use the
  // stored value as it is.
  command.add_option("--deck", options.deck, deck_help)->type_name("FILE")->transform(CallersPath())->required();
}

}  // namespace

void AddImportSpecsCommand(CLI::App& import_group, Action& chosen) {
  // CLI11 keeps references to these fields and fills them during parsing, after this function has
  // returned. The pointer copied into the lambda keeps the struct alive until then.
  const auto options = std::make_shared<SpecDeckOptions>();
  CLI::App& command = AddCommand(import_group, "specs", "import a text specification deck into a cached scenario",
                                 chosen, [options] { return ImportSpecs(*options); });
  AddScenarioAndDeck(command, *options, "the text specification deck");
  command.add_flag("--update", options->update, "update the items an area holds rather than adding renamed ones");
  command.add_flag("--project-cards", options->project_cards, "import the deck's project-level cards first");
}

void AddDeckExportSpecsCommand(CLI::App& deck_group, Action& chosen) {
  const auto options = std::make_shared<SpecDeckOptions>();
  CLI::App& command = AddCommand(deck_group, "export-specs",
                                 "write a cached scenario as a plain deck with its flat files beside it", chosen,
                                 [options] { return ExportSpecs(*options); });
  AddScenarioAndDeck(command, *options, "the deck file to write");
  command.add_flag("--deck-only", options->deck_only, "copy no flat files beside the deck");
}

}  // namespace plhost
