/*
 * Registers the commands of the "deck" group and carries out two of them: one counts a deck file's
 * areas and components and prints one part of it, the other prints the cards that an object of a
 * cached scenario writes. Registration binds each command's options to a struct, which the
 * command's callback reads when it runs. The first command works on the file alone. The second
 * needs a ready session, then the project, then the object opened in it, and last the card
 * template chosen for that object. The group's other commands are added by functions of their own.
 */
#include "tools/plhost/deck_commands.h"

#include <CLI/CLI.hpp>

#include <limits>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/fs/regular_file.h"
#include "platform/util/string_lib.h"
#include "project/config/project_config.h"
#include "project/core/class_ids.h"
#include "project/decks/cpl_text_specs_file.h"
#include "project/decks/create_cards.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"
#include "tools/plhost/card_file_commands.h"
#include "tools/plhost/command_line.h"
#include "tools/plhost/deck_convert_command.h"
#include "tools/plhost/deck_export_command.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/number_options.h"
#include "tools/plhost/spec_deck_commands.h"

namespace plhost {
namespace {

constexpr const char* kInfoCommand = "deck info";
constexpr const char* kCardsCommand = "deck cards";

// Zero in area or component means the option was not given. Parsing accepts only values from 1 for
// both, so a typed value cannot be mistaken for a missing one.
struct InfoOptions {
  std::string deck;
  int area = 0;
  int component = 0;
};

// Prints a part the deck answered under its title, released; fails for a
// null part.
int PrintPart(const std::string& title, char* part) {
  if (part == nullptr) return Fail(kInfoCommand, "the deck has no " + title);
  // The text is copied before the deck's buffer is released, since everything below still reads
  // it. The caller must not free the part again.
  const std::string text = part;
  CplStringLib::Free(part);
  std::printf("%s:\n%s", title.c_str(), text.c_str());
  // Ends the output with exactly one added line break when the part lacks its own. An empty part
  // gets none, because the title line already ends with one.
  if (!text.empty() && text.back() != '\n') std::printf("\n");
  return 0;
}

// Prints the counts in every case, then one part, testing the narrowest choice first. With --area
// 2 --component 3 both fields are set, so testing the area first would print the whole of area 2
// instead of its component 3.
int Info(const InfoOptions& options) {
  if (const auto why = pl::fs::WhyNotReadable(options.deck)) return Fail(kInfoCommand, *why);
  CplTextSpecsFile deck(options.deck.c_str());
  const int areas = deck.GetNumAreas();
  // Only a negative count means failure. A deck with zero areas is still read, prints "areas: 0"
  // and goes on to the part asked for.
  if (areas < 0) return Fail(kInfoCommand, "the deck " + options.deck + " cannot be read");
  std::printf("areas: %d\n", areas);
  for (int area = 1; area <= areas; ++area) std::printf("area %d: %d components\n", area, deck.GetNumComps(area));
  if (options.component > 0) {
    const std::string title =
        "component " + std::to_string(options.component) + " of area " + std::to_string(options.area);
    return PrintPart(title, deck.GetCompCards(options.area, options.component));
  }
  if (options.area > 0) {
    char* cards = deck.GetAreaCards(options.area);
    // An area without cards is answered as an empty string rather than null. It is released here
    // and turned into null so that PrintPart reports it as missing instead of printing a bare
    // title.
    if (cards != nullptr && *cards == '\0') {
      CplStringLib::Free(cards);
      cards = nullptr;
    }
    return PrintPart("area " + std::to_string(options.area), cards);
  }
  return PrintPart("project part", deck.GetProjectCards());
}

// A class_id of 0 stands for no class given, which makes OpenObject search for the object by name.
struct CardsOptions {
  std::string project;
  std::string scenario;
  std::string object;
  unsigned long class_id = 0;
};

// The object to write: a configuration object of its class, else an item
// of the project tree. An item named without a class is an area (or
// pipeline area) of that display name, else found whatever its class, and
// then opened as the class it has: its cards are written by that class's
// template.
std::unique_ptr<CplValueObject> OpenObject(const CardsOptions& options, CplProject& project) {
  // Configuration objects are opened from the project and scenario names, not through the opened
  // project, so this case has to come before the ones that look in the project tree.
  if (options.class_id != 0 && CplOVRLib::IsProjectConfigClass(options.class_id) != 0) {
    return std::make_unique<CplProjectConfig>(0, options.class_id, nullptr, options.object.c_str(),
                                              options.project.c_str(), options.scenario.c_str(), 0, nullptr);
  }
  if (options.class_id != 0)
    return std::make_unique<CplProjectObject>(options.object.c_str(), options.class_id, project, 0);
  for (const unsigned long area_class : {pl::classes::kAreaClass, pl::classes::kPipelineAreaClass}) {
    auto area = std::make_unique<CplProjectObject>(options.object.c_str(), area_class, project, 0);
    if (area->IsValid() != 0) return area;
  }
  // The object found under the catch-all class serves only to learn the stored class. If it is not
  // valid it is returned as it is, and Cards reports the failure through its own validity check.
  // If no stored class is known, the object found is used unchanged.
  auto found = std::make_unique<CplProjectObject>(options.object.c_str(), pl::classes::kAnyClassItem, project, 0);
  if (found->IsValid() == 0) return found;
  // The lookup is handed a writable buffer, which the const options cannot give, so it gets a copy
  // of the name.
  std::string name = options.object;
  const unsigned long stored = CplOVRLib::GetClassId(found->FnWithPath().c_str(), name.data());
  if (stored == 0) return found;
  return std::make_unique<CplProjectObject>(options.object.c_str(), stored, project, 0);
}

// The session is declared first and the object last. Locals are destroyed in reverse order, so the
// object goes before the project it was opened in, and both go before the session.
int Cards(const CardsOptions& options) {
  Session session(kCardsCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  CplProject project(0, options.project.c_str(), options.scenario.c_str(), 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) {
    return Fail(kCardsCommand, "no scenario " + options.project + "/" + options.scenario + " in the cache");
  }
  const std::unique_ptr<CplValueObject> object = OpenObject(options, project);
  if (object->IsValid() == 0) return Fail(kCardsCommand, "no object \"" + options.object + "\"");
  // Areas write their cards from their items' templates and need none of their own.
  CplTemplate* slot_template = nullptr;
  // The answer of this call is not tested. When it finds no template the pointer stays null and is
  // passed on that way, and the result of CreateCards alone decides whether the command fails.
  CplTemplateList::GetATemplate(object.get(), &slot_template);
  std::string deck;
  if (pl::decks::CreateCards(object.get(), slot_template, deck) == 0) {
    return Fail(kCardsCommand, "the object \"" + options.object + "\" writes no cards");
  }
  std::printf("%s\n", deck.c_str());
  return 0;
}

}  // namespace

// The parser writes into the option structs through references after this function has returned.
// They are therefore held by shared pointers, and the copy captured in each callback keeps its
// struct alive until the command runs.
void AddDeckCommands(CLI::App& app, Action& chosen) {
  CLI::App& group = AddGroup(app, "deck", "estimating input decks and library files, cards of objects");
  const auto options = std::make_shared<InfoOptions>();
  CLI::App& info = AddCommand(group, "info", "count a text specification deck's areas and components and print a part",
                              chosen, [options] { return Info(*options); });
  info.add_option("DECK", options->deck, "the deck file")->required()->type_name("FILE")->transform(CallersPath());
  CLI::Option* area = info.add_option("--area", options->area, "print the cards of this area (from 1)")
                          ->type_name("N")
                          ->transform(WholeNumberIn(1, std::numeric_limits<int>::max(), "POSITIVE"));
  // The dependency on --area makes the parser refuse a component without its area, so Info can use
  // the area number whenever a component is set.
  info.add_option("--component", options->component, "print this component of the area (from 1)")
      ->type_name("M")
      ->transform(WholeNumberIn(1, std::numeric_limits<int>::max(), "POSITIVE"))
      ->needs(area);

  const auto cards_options = std::make_shared<CardsOptions>();
  CLI::App& cards = AddCommand(group, "cards", "print the deck an object of a cached scenario writes", chosen,
                               [cards_options] { return Cards(*cards_options); });
  AddProjectOption(cards, cards_options->project, "the scenario's project")->required();
  AddScenarioOption(cards, cards_options->scenario, "the scenario")->required();
  cards.add_option("--object", cards_options->object, "the object's name (an area's display name)")
      ->type_name("NAME")
      ->required();
  // Zero is accepted here and has the same effect as leaving the option out.
  cards.add_option("--class", cards_options->class_id, "the object's class (any item of the project tree when none)")
      ->type_name("ID")
      ->transform(WholeNumberIn(0, kLargestClassId));

  AddDeckConvertCommand(group, chosen);
  AddDeckExplodeCommand(group, chosen);
  AddDeckExportCommand(group, chosen);
  AddDeckExportSpecsCommand(group, chosen);
}

}  // namespace plhost
