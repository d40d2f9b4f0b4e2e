// The code-of-accounts decks (classes 2221, 2222, 2287): the generic full
// deck without numbers, written from name/value pairs instead of an object.
#include <optional>
#include <string>

#include "platform/base/slot.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/lists/str_list_pair.h"
#include "project/decks/card_writers.h"

namespace pl::decks {
namespace {

std::string_view AccountsCode(unsigned long class_id) {
  switch (class_id) {
    case 2221:
      return "A1 DEFIN";
    case 2222:
      return "A2 ALLOC";
    case 2287:
      return "A3 REPRT";
    default:
      return {};
  }
}

}  // namespace

DeckResult PairDeck(unsigned long class_id, CplStrListPair& pairs, CplTemplate& slot_template) {
  const std::string_view code = AccountsCode(class_id);
  if (code.empty()) return DeckResult::Empty(0);
  CStrList names;
  pairs.GetSlots(names);
  const ValueOf value_of = [&pairs](const char* name) -> std::optional<CplSlot> {
    CplString text;
    if (pairs.GetValue(name, text) == 0) return std::nullopt;
    // Held as text: a description such as "EQ 007" or "12.50" is written as
    // the pair gives it, never as the number it looks like.
    CplSlot value;
    value.SetValue(text, PL_SLOT_TYPE_TEXT);
    return value;
  };
  return DeckResult::Written(GenericDeck(names.Texts(), value_of, slot_template, CardForm{code, {}, 0, 0, 0, 0, 0},
                                         FixUp::kNone, ValueSource::kPair));
}

}  // namespace pl::decks
