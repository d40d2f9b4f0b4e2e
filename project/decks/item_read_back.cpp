#include "project/decks/item_read_back.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/base/value_object.h"
#include "platform/lists/str_list.h"
#include "project/core/class_ids.h"
#include "project/decks/card_columns.h"
#include "project/decks/card_deck.h"
#include "project/decks/card_line_matching.h"
#include "project/decks/card_texts.h"
#include "project/decks/card_writers.h"
#include "project/decks/field_layout.h"
#include "project/templates/cpl_template.h"

namespace pl::decks {
namespace {

using pl::classes::kEmlItemClass;
using pl::classes::kUclItemClass;

std::string TrimmedRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The name and code an import reads from the cards.
std::pair<std::string, std::string> NameAndCode(std::string_view cards) {
  std::string deck(cards);
  std::string name(256, '\0');
  std::string code(256, '\0');
  if (GetCardName(deck.data(), name.data(), code.data()) == 0) return {};
  return {name.c_str(), code.c_str()};
}

// The "Q" card and the card after it; empty when the cards, past their
// remark cards, begin with no "Q" card.
std::vector<std::string> HeadCards(std::string_view cards) {
  std::vector<std::string> head;
  while (!cards.empty() && head.size() < 2) {
    const std::size_t end = cards.find('\n');
    const std::string_view card = cards.substr(0, end);
    cards.remove_prefix(end == std::string_view::npos ? cards.size() : end + 1);
    if (head.empty() && card.starts_with("R")) continue;
    if (head.empty() && !card.starts_with("Q")) return {};
    head.emplace_back(card);
    head.back().resize(kCardColumns, ' ');
  }
  if (head.size() < 2) head.emplace_back(kCardColumns, ' ');
  return head;
}

// Whether the code names the item's kind (for a component, its model key;
// for an equipment model item, its equipment class) as the import makes the
// item from it.
bool CodeNamesItem(const std::string& code, CplValueObject& item, std::string_view model_key) {
  const unsigned long class_id = item.ClassId();
  if (class_id == kUclItemClass) return code.starts_with("LIB");
  if (class_id == kEmlItemClass) return code.starts_with("Y") && EquipmentClassOfCode(code) == EquipmentClassOf(item);
  std::string padded = code;
  if (padded.size() < kModelKeyLength) padded.resize(kModelKeyLength, ' ');
  return !code.starts_with("LIB") && !code.starts_with("Y") && padded == model_key;
}

// A field the item's writer places on its cards, and the columns it takes.
struct WrittenField {
  std::string slot;
  FieldLayout layout;
  std::size_t first;  // from 0
  std::size_t width;
};

std::string Misread(const WrittenField& field, std::string_view read) {
  return "its field " + field.slot + " (columns " + std::to_string(field.first + 1) + " to " +
         std::to_string(field.first + field.width) + ") reads back " +
         (read.empty() ? std::string("empty") : "as " + Quoted(read));
}

std::string Stripped(std::string_view text) {
  return TrimmedRight(text.substr(std::min(text.find_first_not_of(' '), text.size())));
}

// The fields of the item's template that its writer places: a unit-cost
// item's head cards only, a component's first 200 cards.
std::vector<WrittenField> WrittenFields(CplValueObject& item, WriterLayouts& layouts, CStrList& slots) {
  const bool unit_cost = item.ClassId() == kUclItemClass;
  const long cards = unit_cost ? 2 : kMaxComponentCards;
  std::vector<WrittenField> fields;
  for (const std::string& slot : slots.Texts()) {
    // Remarks travel on cards of their own.
    if (slot.empty() || IsRemarkSlot(slot.c_str())) continue;
    std::optional<FieldLayout> layout;
    if (unit_cost) {
      if (layouts.Has(slot)) layout = layouts.ByAttributes(slot);
    } else {
      bool known = false;
      layout = layouts.Find(slot, known);
    }
    // A field past the card's last column is never written.
    if (!layout || layout->cardNumber >= cards || layout->cardPos > kCardColumns) continue;
    fields.push_back(
        {slot, *layout, static_cast<std::size_t>(layout->cardPos) - 1, static_cast<std::size_t>(layout->dataLength)});
  }
  return fields;
}

// The first field of the item's cards that reads back other than its
// writer places it: on the head cards, one whose columns hold something
// else (a name, a code, a flag of the card file); on any card, one the
// reader keeps otherwise than it stands (the air cooler's reader keeps a
// single letter of a fin type other than "NONE").
std::optional<std::string> FieldMisread(const std::vector<std::string>& head, CplValueObject& item,
                                        CplTemplate& item_template) {
  WriterLayouts layouts(item_template);
  CStrList slots;
  item_template.GetSlots(slots, 0, 0);
  const std::vector<WrittenField> fields = WrittenFields(item, layouts, slots);
  // Each card as the writer places the item's fields on it.
  std::map<long, Card> placed;
  for (const WrittenField& field : fields) {
    Card alone = CodeCard("");
    Card& together = placed.try_emplace(field.layout.cardNumber, CodeCard("")).first->second;
    if (const auto text = FormatFieldValue(item, field.slot.c_str(), field.layout)) {
      PlaceField(alone, field.layout, *text, Placement::kComponent);
      PlaceField(together, field.layout, *text, Placement::kComponent);
    }
    if (field.layout.cardNumber > 1) continue;
    const std::string_view written =
        std::string_view(head[static_cast<std::size_t>(field.layout.cardNumber)]).substr(field.first, field.width);
    if (written != std::string_view(alone.text).substr(field.first, field.width)) {
      return Misread(field, Stripped(written));
    }
  }
  // What the reader keeps of each card.
  std::map<long, std::map<std::string, std::string>> kept;
  for (const auto& [number, card] : placed) {
    kept[number] = CardLineValues(card.text, item_template, slots, static_cast<int>(number));
  }
  for (const WrittenField& field : fields) {
    const long number = field.layout.cardNumber;
    const std::string stands = Stripped(std::string_view(placed.at(number).text).substr(field.first, field.width));
    // An input left open reads back as none; the import's commit marks it
    // open again.
    if (stands == "?") continue;
    const auto value = kept.at(number).find(field.slot);
    const std::string read = value != kept.at(number).end() ? value->second : std::string();
    if (read != stands) return Misread(field, read);
  }
  return std::nullopt;
}

}  // namespace

std::string_view WithoutTakenNameNumber(std::string_view name) {
  if (!name.starts_with('#')) return name;
  const std::size_t end = name.find('#', 1);
  if (end == std::string_view::npos || end == 1) return name;
  const std::string_view number = name.substr(1, end - 1);
  if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) return name;
  return name.substr(end + 1);
}


std::optional<std::string> ItemCardsMisread(std::string_view cards, CplValueObject& item, CplTemplate& item_template) {
  const std::string_view object = item.ObjectName() != nullptr ? item.ObjectName() : "";
  std::string model_key(object.substr(0, kModelKeyLength));
  model_key.resize(kModelKeyLength, ' ');
  const std::string name = TrimmedRight(object.size() > kModelKeyLength ? object.substr(kModelKeyLength) : "");
  const auto [read_name, read_code] = NameAndCode(cards);
  if (read_name != name && read_name != WithoutTakenNameNumber(name)) {
    return "its name reads back as " + Quoted(read_name);
  }
  if (!CodeNamesItem(read_code, item, model_key)) return "its code reads back as " + Quoted(read_code);
  const std::vector<std::string> head = HeadCards(cards);
  if (head.empty()) return std::string("its cards begin with no \"Q\" card");
  return FieldMisread(head, item, item_template);
}

std::optional<std::string> AreaCardsMisread(std::string_view cards, std::string_view display_name) {
  const std::string read = NameAndCode(cards).first;
  if (read == TrimmedRight(display_name)) return std::nullopt;
  return "its name reads back as " + Quoted(read);
}

}  // namespace pl::decks
