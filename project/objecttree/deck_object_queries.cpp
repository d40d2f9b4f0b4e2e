// The object tree's side of the deck writers' questions about project
// objects: a component's model key and a library item's category code, set
// once the object tree is linked in.
#include <cstring>
#include <optional>
#include <string>

#include "project/decks/deck_writer_hooks.h"
#include "project/objecttree/project_object.h"

namespace {

std::optional<std::string> ModelOf(CplValueObject& object) {
  auto* item = dynamic_cast<CplProjectObject*>(&object);
  if (item == nullptr) return std::nullopt;
  const char* model = item->Model();
  return model != nullptr ? std::string(model) : std::string();
}

std::optional<std::string> CategoryCodeOf(CplValueObject& object) {
  auto* item = dynamic_cast<CplProjectObject*>(&object);
  if (item == nullptr) return std::nullopt;
  char category[512] = {};
  if (item->GetCategoryCode(category) == 0) return std::string();
  return std::string(category, strnlen(category, sizeof category));
}

const bool kDeckQueriesSet = [] {
  pl::decks::SetProjectObjectQueries({&ModelOf, &CategoryCodeOf});
  return true;
}();

}  // namespace

// Named by pl_objecttree's link option, so that every program linking the
// object tree links this file and sets the queries.
extern "C" const bool* const plObjectTreeDeckQueriesSet = &kDeckQueriesSet;
