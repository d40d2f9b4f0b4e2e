// A library item's name is its key on the card that names it ("Y" of an
// equipment-model item, "LIB" of a unit-cost item): a name that card would
// cut is refused before the item is made, and the item is not valid. An
// item already stored under such a name still opens.
#pragma once

#include <string_view>

namespace pl::libraries {

// The name shown on the naming card of an item whose constructor is given
// `name`: the name itself when a model is given beside it, else the object
// name's part after its model key.
std::string_view CardNameOf(const char* name, bool model_given);

// What the constructor makes the item with: `create`, or 0 when it would
// make an item that the naming card `code` would not read `card_name` back
// whole, which is said on the module's text output.
int CreateUnlessNameMisread(const char* code, std::string_view card_name, int create);

// Whether a constructor asked to make an item (`create` not 0) refuses
// `card_name`, which the naming card `code` would not read back whole.
bool NameRefused(const char* code, std::string_view card_name, int create);

}  // namespace pl::libraries
