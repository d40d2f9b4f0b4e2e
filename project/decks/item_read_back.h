// How an import reads an item back from the cards a specs export wrote for
// it. The import names the item from its first card after the remark and
// "Q" cards (GetCardName: the name's columns and the code's, by the card's
// kind) and reads each field from the field's own columns, by the rules of
// its template (the air cooler's reader keeps one letter of a fin type
// other than "NONE", and its fin material and pitch only after such a
// type). The export puts more than the fields on the two head cards (the
// "Q" card and the card after it): the item's name and code, its item type,
// and on the "Q" card the numbers and flags of the card file. A card cannot
// tell two of these apart where they share columns, so an item whose
// template places a field there, whose name does not fit its columns, or
// whose field its reader keeps otherwise, reads back different.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class CplTemplate;
class CplValueObject;

namespace pl::decks {

// What an import of `cards` (the card text the deck holds for a component
// or library item: its remark cards, its "Q" card, the card naming it and
// the rest) reads differently from `item`, which wrote them under
// `item_template`: its name, the kind, model key or equipment class its code
// gives, a field of a head card whose columns hold something else, or a
// field of any card its reader keeps otherwise than the writer places it.
// None when all of them read back as the item has them.
std::optional<std::string> ItemCardsMisread(std::string_view cards, CplValueObject& item, CplTemplate& item_template);

// A name the import or a merge numbered to keep it apart from one already
// taken ("#2#P-1" for "P-1") without that number: the item's cards name it
// as it was given, and an import numbers it again where the name is taken.
std::string_view WithoutTakenNameNumber(std::string_view name);

// The same for an area's cards (`cards`, its first card first) and the
// name it shows (`display_name`), which the import takes from that card.
std::optional<std::string> AreaCardsMisread(std::string_view cards, std::string_view display_name);

}  // namespace pl::decks
