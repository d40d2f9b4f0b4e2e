/*
 * Judges a library item's name by whether its naming card would give it back whole, before the
 * item is made. CreateUnlessNameMisread and NameRefused put the same question to ItemNameMisread,
 * so they agree on a given name; only the first prints the reason.
 */
#include "project/libraries/internal/item_name_check.h"

#include <string>

#include "platform/ui/text_output.h"
#include "project/decks/card_columns.h"
#include "project/decks/set_value_cards.h"

namespace pl::libraries {

// The view points into `name`, which must outlive it.
std::string_view CardNameOf(const char* name, bool model_given) {
  const std::string_view given = name != nullptr ? name : "";
  if (model_given) return given;
  // A name shorter than the model key would make substr throw, so it gives an empty view instead.
  return given.size() > pl::decks::kModelKeyLength ? given.substr(pl::decks::kModelKeyLength) : std::string_view();
}

int CreateUnlessNameMisread(const char* code, std::string_view card_name, int create) {
  if (create == 0) return 0;
  const auto misread = pl::decks::ItemNameMisread(code, card_name);
  if (!misread) return create;
  pl::ui::WriteText("Library item: " + *misread + ". Nothing is made.\n");
  return 0;
}

bool NameRefused(const char* code, std::string_view card_name, int create) {
  return create != 0 && pl::decks::ItemNameMisread(code, card_name).has_value();
}

}  // namespace pl::libraries
