// What the deck writers ask of the parts above the decks: whether an object
// is a project object of the object tree, with its model key and category
// code, and the area deck, which is written from the area's configuration
// items. The object tree and the configuration set their functions when they
// are linked in; until then no object is a project object and an area has no
// deck (the caller's buffer stays as it was).
#pragma once

#include <optional>
#include <string>

#include "project/decks/card_writers.h"

class CplValueObject;

namespace pl::decks {

struct ProjectObjectQueries {
  // The model key of a project object (empty when it has none); nullopt
  // when the object is not a project object.
  std::optional<std::string> (*model_of)(CplValueObject& object) = nullptr;
  // The category code of a project object (empty when it cannot be read);
  // nullopt when the object is not a project object.
  std::optional<std::string> (*category_code_of)(CplValueObject& object) = nullptr;
};

using AreaDeckWriter = DeckResult (*)(CplValueObject& area);

// Takes the object tree's functions; a null function answers nullopt.
void SetProjectObjectQueries(const ProjectObjectQueries& queries);
// Takes the configuration's area deck writer; null leaves areas unwritten.
void SetAreaDeckWriter(AreaDeckWriter write_area_deck);

// The hooked answers: nullopt, or an untouched deck, when no function is set.
std::optional<std::string> ProjectObjectModel(CplValueObject& object);
std::optional<std::string> ProjectObjectCategoryCode(CplValueObject& object);
DeckResult WriteAreaDeck(CplValueObject& area);

}  // namespace pl::decks
