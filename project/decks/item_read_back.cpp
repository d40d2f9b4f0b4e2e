#include "project/decks/item_read_back.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/value_object.h"
#include "platform/lists/str_list.h"
#include "project/core/class_ids.h"
#include "project/decks/card_columns.h"
#include "project/decks/card_deck.h"
#include "project/decks/card_texts.h"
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

// Whether the code names the item's kind (and, for a component, its model
// key) as the import makes the item from it.
bool CodeNamesItem(const std::string& code, CplValueObject& item, std::string_view model_key) {
  const unsigned long class_id = item.ClassId();
  if (class_id == kUclItemClass) return code.starts_with("LIB");
  if (class_id == kEmlItemClass) return code.starts_with("Y");
  std::string padded = code;
  if (padded.size() < kModelKeyLength) padded.resize(kModelKeyLength, ' ');
  return !code.starts_with("LIB") && !code.starts_with("Y") && padded == model_key;
}

// The first field of the head cards whose columns hold something else than
// the item's value as its writer places it.
std::optional<std::string> FieldMisread(const std::vector<std::string>& head, CplValueObject& item,
                                        CplTemplate& item_template) {
  WriterLayouts layouts(item_template);
  CStrList slots;
  item_template.GetSlots(slots, 0, 0);
  for (const std::string& slot : slots.Texts()) {
    // Remarks travel on cards of their own.
    if (slot.empty() || IsRemarkSlot(slot.c_str())) continue;
    std::optional<FieldLayout> layout;
    if (item.ClassId() == kUclItemClass) {
      if (layouts.Has(slot)) layout = layouts.ByAttributes(slot);
    } else {
      bool known = false;
      layout = layouts.Find(slot, known);
    }
    // A field past the card's last column is never written.
    if (!layout || layout->cardNumber > 1 || layout->cardPos > kCardColumns) continue;
    Card placed = CodeCard("");
    if (const auto field = FormatFieldValue(item, slot.c_str(), *layout)) {
      PlaceField(placed, *layout, *field, Placement::kComponent);
    }
    const std::size_t first = static_cast<std::size_t>(layout->cardPos) - 1;
    const std::size_t width = static_cast<std::size_t>(layout->dataLength);
    const std::string_view written =
        std::string_view(head[static_cast<std::size_t>(layout->cardNumber)]).substr(first, width);
    if (written == std::string_view(placed.text).substr(first, width)) continue;
    const std::string read = TrimmedRight(written.substr(std::min(written.find_first_not_of(' '), written.size())));
    return "its field " + slot + " (columns " + std::to_string(first + 1) + " to " + std::to_string(first + width) +
           ") reads back " + (read.empty() ? std::string("empty") : "as " + Quoted(read));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ItemCardsMisread(std::string_view cards, CplValueObject& item, CplTemplate& item_template) {
  const std::string_view object = item.ObjectName() != nullptr ? item.ObjectName() : "";
  std::string model_key(object.substr(0, kModelKeyLength));
  model_key.resize(kModelKeyLength, ' ');
  const std::string name = TrimmedRight(object.size() > kModelKeyLength ? object.substr(kModelKeyLength) : "");
  const auto [read_name, read_code] = NameAndCode(cards);
  if (read_name != name) return "its name reads back as " + Quoted(read_name);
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
