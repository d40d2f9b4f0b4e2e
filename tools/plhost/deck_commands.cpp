#include "tools/plhost/deck_commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/util/string_lib.h"
#include "project/flatfiles/cpl_text_specs_file.h"
#include "tools/plhost/module_session.h"

namespace plhost {
namespace {

constexpr const char* kCommand = "deck info";

struct Options {
  std::string deck;
  int area = 0;
  int component = 0;
};

// Prints a part the deck answered under its title, released; fails for a
// null part.
int PrintPart(const std::string& title, char* part) {
  if (part == nullptr) return Fail(kCommand, "the deck has no " + title);
  const std::string text = part;
  CplStringLib::Free(part);
  std::printf("%s:\n%s", title.c_str(), text.c_str());
  if (!text.empty() && text.back() != '\n') std::printf("\n");
  return 0;
}

int Info(const Options& options) {
  CplTextSpecsFile deck(options.deck.c_str());
  const int areas = deck.GetNumAreas();
  if (areas < 0) return Fail(kCommand, "the deck " + options.deck + " cannot be read");
  std::printf("areas: %d\n", areas);
  for (int area = 1; area <= areas; ++area) std::printf("area %d: %d components\n", area, deck.GetNumComps(area));
  if (options.component > 0) {
    const std::string title =
        "component " + std::to_string(options.component) + " of area " + std::to_string(options.area);
    return PrintPart(title, deck.GetCompCards(options.area, options.component));
  }
  if (options.area > 0) {
    char* cards = deck.GetAreaCards(options.area);
    if (cards != nullptr && *cards == '\0') {
      CplStringLib::Free(cards);
      cards = nullptr;
    }
    return PrintPart("area " + std::to_string(options.area), cards);
  }
  return PrintPart("project part", deck.GetProjectCards());
}

}  // namespace

void AddDeckCommands(CLI::App& app, Action& chosen) {
  CLI::App& group = AddGroup(app, "deck", "estimating input decks and library files, cards of objects");
  const auto options = std::make_shared<Options>();
  CLI::App& info = AddCommand(group, "info", "count a text specification deck's areas and components and print a part",
                              chosen, [options] { return Info(*options); });
  info.add_option("DECK", options->deck, "the deck file")->required()->type_name("");
  CLI::Option* area = info.add_option("--area", options->area, "print the cards of this area (from 1)")
                          ->type_name("N")
                          ->check(CLI::PositiveNumber);
  info.add_option("--component", options->component, "print this component of the area (from 1)")
      ->type_name("M")
      ->check(CLI::PositiveNumber)
      ->needs(area);
}

}  // namespace plhost
