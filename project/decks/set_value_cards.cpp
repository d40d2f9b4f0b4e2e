#include "project/decks/set_value_cards.h"

#include <algorithm>
#include <utility>

#include "platform/base/generic_object.h"
#include "platform/base/value_object.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/text_form.h"
#include "platform/ui/text_output.h"
#include "platform/util/number_field.h"
#include "project/decks/card_texts.h"
#include "project/decks/card_writers.h"
#include "project/decks/field_width_watch.h"

namespace pl::decks {
namespace {

std::string_view StrippedText(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A value as it was set: its text, and its number when the card is to read
// one back.
struct ValueAsSet {
  std::string text;
  std::optional<double> number;
};

// Nothing for a value no field shows (a blank, a list such as a value left
// open with its units) or a text the number field leaves off its card.
std::optional<ValueAsSet> AsSet(const CplSlot& value, const FieldLayout& layout) {
  if (value.IsNumber() != 0) return ValueAsSet{pl::objstore::FormatNumber(value.Number()), value.Number()};
  if (value.IsText() == 0) return std::nullopt;
  const std::string text(StrippedText(value.Text()));
  if (text.empty()) return std::nullopt;
  if (layout.slotType == 0) return ValueAsSet{text, std::nullopt};
  const pl::Result<double> number = pl::util::ReadNumberField(text);
  if (number.ok()) return ValueAsSet{text, *number};
  return text == "?" ? std::optional<ValueAsSet>(ValueAsSet{text, std::nullopt}) : std::nullopt;
}

// Characters a number shows, and with which one run into it reads on.
bool IsNumberEnd(char c) { return (c >= '0' && c <= '9') || c == '.'; }
bool IsNumberStart(char c) { return IsNumberEnd(c) || c == '-' || c == '+'; }

std::string NameOfTheCard(const Card& card, const FieldLayout& layout) {
  const std::string_view code = StrippedText(card.code);
  return code.empty() ? "card " + std::to_string(layout.cardNumber) : "card \"" + std::string(code) + "\"";
}

std::string MisreadNote(std::string_view slot, const ValueAsSet& set, const Card& card, const FieldLayout& layout,
                        const std::string& how) {
  return std::string(slot) + " \"" + set.text + "\" does not fit its " + std::to_string(layout.dataLength) +
         (layout.dataLength == 1 ? " column" : " columns") + " (" + NameOfTheCard(card, layout) + ", columns " +
         std::to_string(layout.cardPos) + " to " + std::to_string(layout.cardPos + layout.dataLength - 1) +
         ": it would " + how + ")";
}

// How a card is read: a field by its own columns, or a number as it
// stands apart from the number before or after it.
enum class Reading { kOwnColumns, kBefore, kAfter };

std::optional<std::string> MisreadBy(Reading reading, const Card& card, const FieldLayout& layout,
                                     std::string_view slot, const CplSlot& value) {
  const std::optional<ValueAsSet> set = AsSet(value, layout);
  if (!set || layout.cardPos < 1 || layout.dataLength < 1) return std::nullopt;
  const std::size_t first = static_cast<std::size_t>(layout.cardPos) - 1;
  if (first >= card.text.size()) return std::nullopt;
  const std::string_view text = card.text;
  const std::string_view field = text.substr(first, static_cast<std::size_t>(layout.dataLength));
  const std::string_view shown = StrippedText(field);
  bool read_back = shown == set->text;
  if (set->number) {
    const pl::Result<double> number = pl::util::ReadNumberField(shown);
    read_back = number.ok() && *number == *set->number;
  }
  if (reading == Reading::kOwnColumns) {
    if (read_back) return std::nullopt;
    return MisreadNote(slot, *set, card, layout, "read back as \"" + std::string(shown) + "\"");
  }
  if (!read_back || !set->number) return std::nullopt;
  // Where the number stands on the card, and the columns beside it.
  const std::size_t start = first + static_cast<std::size_t>(shown.data() - field.data());
  const std::size_t end = start + shown.size();
  if (reading == Reading::kBefore && start > 0 && IsNumberEnd(text[start - 1])) {
    const std::size_t blank = text.find_last_of(' ', start - 1);
    const std::size_t from = blank == std::string_view::npos ? 0 : blank + 1;
    return MisreadNote(slot, *set, card, layout,
                       "run into the \"" + std::string(text.substr(from, start - from)) + "\" before it");
  }
  if (reading == Reading::kAfter && end < text.size() && IsNumberStart(text[end])) {
    const std::size_t blank = text.find(' ', end);
    return MisreadNote(slot, *set, card, layout,
                       "run into the \"" + std::string(text.substr(end, blank - end)) + "\" after it");
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ValueMisreadOnCard(const Card& card, const FieldLayout& layout, std::string_view slot,
                                              const CplSlot& value) {
  for (const Reading reading : {Reading::kOwnColumns, Reading::kBefore, Reading::kAfter}) {
    if (auto misread = MisreadBy(reading, card, layout, slot, value)) return misread;
  }
  return std::nullopt;
}

std::optional<std::string> ItemNameMisread(std::string_view code, std::string_view name) {
  Card card = CodeCard(code);
  const auto columns = ItemNameColumns(card.text);
  if (!columns) return std::nullopt;
  PlaceItemName(card, name);
  const FieldLayout layout{0, 1, static_cast<int>(columns->first),
                           static_cast<int>(columns->second - columns->first + 1), false};
  const std::string_view field = std::string_view(card.text).substr(columns->first - 1, layout.dataLength);
  // The import reads the name as it stands, blanks at its end dropped.
  const std::string_view shown = field.substr(0, field.find_last_not_of(' ') + 1);
  const ValueAsSet set{std::string(name.substr(0, name.find_last_not_of(' ') + 1)), std::nullopt};
  if (shown == set.text) return std::nullopt;
  return MisreadNote("the name", set, card, layout, "read back as \"" + std::string(shown) + "\"");
}

std::optional<std::string> SetValuesMisread(CplValueObject& object, unsigned long class_id, CplTemplate* slot_template,
                                            CStrList& names, CStrList& values, CStrList* units) {
  if (names.GetLength() == 0) return std::nullopt;
  CplGenericObjectInMemory copy(object.UserInstance(), object.FnWithPath().c_str());
  copy.SetClassId(class_id);
  copy.SetObjectName(object.ObjectName());
  // An object not yet made has no values of its own: the values set are
  // then the whole of it.
  if (object.IsValid() != 0) object.CopyAllSlotsTo(copy);
  const int set =
      units != nullptr ? copy.UnLoadAllSlots(names, values, *units, 0, 0) : copy.UnLoadAllSlots(names, values, 0);
  if (set == 0) return std::nullopt;
  SetValueWatch shown(names.Texts());
  WriteObjectDeck(copy, slot_template);
  return shown.Take();
}

bool RefusedAsMisread(const std::optional<std::string>& misread, std::string_view owner) {
  if (!misread) return false;
  pl::ui::WriteText(std::string(owner) + ": the value " + *misread + ". Nothing is written.\n");
  return true;
}

void SetValueFields::Placed(const Cards& cards, std::size_t k, std::string_view slot, const CplSlot& value,
                            const FieldLayout& layout) {
  if (!IsSetValueWatched(slot)) return;
  fields_.push_back({&cards, k, std::string(slot), value, layout});
}

void SetValueFields::Placed(const Cards& cards, std::size_t k, std::string_view slot, CplValueObject& object,
                            const FieldLayout& layout) {
  if (!IsSetValueWatched(slot)) return;
  CplSlot value;
  if (object.GetValue(std::string(slot).c_str(), value) == 0) return;
  fields_.push_back({&cards, k, std::string(slot), std::move(value), layout});
}

void SetValueFields::Check() const {
  // A value its own columns misread is named before one that only runs
  // into a neighbour (which may be that very value, cut).
  for (const Reading reading : {Reading::kOwnColumns, Reading::kBefore, Reading::kAfter}) {
    for (const Field& field : fields_) {
      if (field.k >= field.cards->size()) continue;
      if (auto misread = MisreadBy(reading, (*field.cards)[field.k], field.layout, field.slot, field.value)) {
        NoteSetValueMisread(std::move(*misread));
        return;
      }
    }
  }
}

}  // namespace pl::decks
