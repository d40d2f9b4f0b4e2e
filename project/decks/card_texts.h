// Text work on card decks that the project layer shares: a component's whole
// deck with its bulk cards, remark cards dropped, unfilled fields, the item
// name and model key of the first card, and the cut in front of the bulk
// cards. Decks of any length are handled whole.
// The facade's members of the same names hand their arguments to these.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pl::decks {

char* GetObjectandNBCards(const char* file, const char* object);
char* GetNonRemarksCards(const char* deck);
int IsComponentCardComplete(const char* deck, bool non_remarks_only);
int GetCardName(char* deck, char* name, char* code);
// The first and last column (from 1) of the item name on a deck's first
// card, as GetCardName reads it; none for a card that names no item.
std::optional<std::pair<std::size_t, std::size_t>> ItemNameColumns(std::string_view first_card);
// The first and last columns (from 1) of a card's field, or of a text a
// writer places on it.
using ColumnSpan = std::pair<std::size_t, std::size_t>;
// The columns GetCardName takes the name and the code from on a deck's
// first card, which the export writes there; none for a card that names
// nothing.
std::vector<ColumnSpan> NameAndCodeColumns(std::string_view first_card);
// An equipment model item's code is its category "Y" followed by its
// equipment class; the class a code as GetCardName reads it gives back
// (empty for a code of another kind or without a class).
std::string EquipmentClassOfCode(std::string_view code);
int SplitNBCards(char* deck, char* head, char* tail);

}  // namespace pl::decks
