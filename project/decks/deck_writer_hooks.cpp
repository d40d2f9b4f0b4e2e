#include "project/decks/deck_writer_hooks.h"

namespace pl::decks {
namespace {

// Constant-initialised, so that a part setting its functions during static
// initialisation finds them ready whatever the order of initialisation.
constinit ProjectObjectQueries g_object_queries{};
constinit AreaDeckWriter g_area_deck_writer = nullptr;

}  // namespace

void SetProjectObjectQueries(const ProjectObjectQueries& queries) { g_object_queries = queries; }

void SetAreaDeckWriter(AreaDeckWriter write_area_deck) { g_area_deck_writer = write_area_deck; }

std::optional<std::string> ProjectObjectModel(CplValueObject& object) {
  return g_object_queries.model_of != nullptr ? g_object_queries.model_of(object) : std::nullopt;
}

std::optional<std::string> ProjectObjectCategoryCode(CplValueObject& object) {
  return g_object_queries.category_code_of != nullptr ? g_object_queries.category_code_of(object) : std::nullopt;
}

DeckResult WriteAreaDeck(CplValueObject& area) {
  return g_area_deck_writer != nullptr ? g_area_deck_writer(area) : DeckResult::Untouched();
}

}  // namespace pl::decks
