/*
 * Turns a slot's template settings into a place on a card and renders a value as the text for that
 * place. Settings come either from the template's attributes or from its card map, and both routes
 * end in the same range check. WriterLayouts sits above them and works out each answer on first
 * request, keeping it in a cache that hangs on the template. Formatting then takes a layout and
 * follows a text, number or "?" list route. An empty optional means that the slot gives no field;
 * justification is carried in the layout but not applied here.
 */
#include "project/decks/field_layout.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/base/slot.h"
#include "platform/base/value_object.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/text_form.h"
#include "project/decks/card_numbers.h"
#include "project/decks/field_width_watch.h"
#include "project/templates/cpl_template.h"

namespace pl::decks {
namespace {

bool IsKnownSlotType(int type) { return type >= 0 && type <= 7; }

// The layout from its five numbers; nothing when they say the slot is not
// written.
std::optional<FieldLayout> Checked(int slot_type, int card_number, int card_pos, int data_length, bool right) {
  // Zero is allowed for the card number and the width, but not for the column, which counts from
  // 1.
  if (!IsKnownSlotType(slot_type) || card_number < 0 || card_pos <= 0 || data_length < 0) return std::nullopt;
  return FieldLayout{slot_type, card_number, card_pos, data_length, right};
}

// A missing attribute gives nothing, while one present without digits gives 0: a "Card Pos" of
// "abc" is then refused by the range check, but such a "Slot Type" counts as text.
std::optional<int> Attribute(CplTemplate& slot_template, const char* slot, const char* name) {
  CplString text;
  if (slot_template.GetSlotAttribute(slot, name, text) == 0) return std::nullopt;
  return ParseLayoutNumber(text);
}

// The value of a text of one to nine digits, the usual form; -1 for any
// other text.
int Digits(const std::string& text) {
  // Nine digits stay below the int limit, so the sum needs no overflow test; longer texts take the
  // slower route through ParseLayoutNumber.
  if (text.empty() || text.size() > 9) return -1;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// A text of the card map: counts only when non-blank and numeric.
std::optional<int> Mapped(const CplString& text) {
  if (const int value = Digits(text.str()); value >= 0) return value;
  // Unlike an attribute, a map text without a number is treated as absent instead of as 0.
  if (text.IsBlank() != 0 || text.IsNumeric() == 0) return std::nullopt;
  return ParseLayoutNumber(text);
}

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// A line break inside a field would split the card into two lines of the
// deck; it is written as a blank.
std::string OnOneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// The field of a text, cut to its width. A number is never cut: one that
// stands as text (in a numeric field, or a number in a text field) and is
// wider than its field is noted as a number too wide. (A cut text the user
// set is refused by the commands that set it, from the card it reaches.)
std::optional<std::string> TextField(CplString text, const FieldLayout& layout, const char* slot, bool number) {
  if (text.IsBlank() != 0) return std::nullopt;
  text.Trim();
  // In a numeric field, text must be a number or a lone "?"; other text gives no field.
  if (layout.slotType != 0 && text.IsBlank() == 0 && text.IsNumeric() == 0 && text.Compare("?") != 0) {
    return std::nullopt;
  }
  // A negative width would become a huge size when converted, so it is raised to 0 first.
  const auto width = static_cast<std::size_t>(std::max(layout.dataLength, 0));
  if (text.str().size() > width && !IsRemarkSlot(slot) && (number || layout.slotType != 0)) {
    NoteTooWideField(slot, text.str(), layout.dataLength);
  }
  // Line breaks are replaced one for one, so the field keeps its width; "PUMPS" in a four-column
  // text field gives "PUMP".
  return OnOneLine(text.str().substr(0, width));
}

}  // namespace

std::optional<int> ParseLayoutNumber(const char* text) {
  if (text == nullptr) return 0;
  const char* start = text;
  while (*start == ' ' || *start == '\t') ++start;
  const char* digits = start + ((*start == '+' || *start == '-') ? 1 : 0);
  // Checked before strtol, which would also skip line breaks: " -12ab" gives -12, but "+ 5" gives
  // 0.
  if (*digits < '0' || *digits > '9') return 0;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would reject
  // a good number. The int limits are tested as well because long may be wider.
  errno = 0;
  char* end = nullptr;
  const long number = std::strtol(start, &end, 10);
  if (errno == ERANGE || number < INT_MIN || number > INT_MAX) return std::nullopt;
  return static_cast<int>(number);
}

std::optional<FieldLayout> GetFieldLayout(CplTemplate& slot_template, const char* slot) {
  if (slot_template.WriteSlotIntoCards(slot) == 0) return std::nullopt;
  const auto slot_type = Attribute(slot_template, slot, "Slot Type");
  const auto card_number = Attribute(slot_template, slot, "Card Number");
  const auto card_pos = Attribute(slot_template, slot, "Card Pos");
  const auto data_length = Attribute(slot_template, slot, "Data Length");
  if (!slot_type || !card_number || !card_pos || !data_length) return std::nullopt;
  // Optional, unlike the four above: without it, or with a value other than 1, the field is not
  // right-justified.
  const auto right = Attribute(slot_template, slot, "Right Justify");
  return Checked(*slot_type, *card_number, *card_pos, *data_length, right && *right == 1);
}

std::optional<FieldLayout> GetMappedFieldLayout(const CplTemplate& slot_template, const char* slot, bool& mapped) {
  const CplTemplate::SlotCardInfo& map = slot_template.GetSlotCardInfo();
  const auto found = map.find(slot);
  // Set before any return, so that a caller can tell a slot absent from the map from one whose
  // entry keeps it off the cards.
  mapped = found != map.end();
  if (!mapped) return std::nullopt;
  const auto& info = found->second;
  const auto write = Mapped(info[CplTemplate::kWriteToCard]);
  // Only an explicit 0 stops the slot; a blank or non-numeric flag lets it through.
  if (write && *write == 0) return std::nullopt;
  const auto slot_type = Mapped(info[CplTemplate::kSlotType]);
  const auto card_number = Mapped(info[CplTemplate::kCardNumber]);
  const auto card_pos = Mapped(info[CplTemplate::kCardPos]);
  const auto data_length = Mapped(info[CplTemplate::kDataLength]);
  if (!slot_type || !card_number || !card_pos || !data_length) return std::nullopt;
  const auto right = Mapped(info[CplTemplate::kRightJustify]);
  return Checked(*slot_type, *card_number, *card_pos, *data_length, right && *right == 1);
}

// The answers shared by the WriterLayouts objects of one template. An unset `names` or `highest`
// means not yet worked out, so an empty name set or a highest of 0 is still kept. The transparent
// hash and comparison allow lookup by string_view without building a string.
struct WriterLayouts::Kept {
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  template <typename T>
  using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

  struct Found {
    bool known = false;
    std::optional<FieldLayout> layout;
  };
  std::optional<std::unordered_set<std::string, NameHash, std::equal_to<>>> names;
  std::optional<int> highest;
  ByName<Found> found;
  ByName<std::optional<FieldLayout>> by_attributes;
  ByName<std::string> unit_type_ids;
};

namespace {

// Kept answers of `map` for `slot`, worked out by `work` when not yet kept.
template <typename Map, typename Work>
const typename Map::mapped_type& KeptAnswer(Map& map, std::string_view slot, Work work) {
  if (const auto found = map.find(slot); found != map.end()) return found->second;
  // The reference returned outlives later insertions, since unordered_map does not move its
  // elements. `work` must not change the same map.
  return map.emplace(std::string(slot), work()).first->second;
}

}  // namespace

WriterLayouts::WriterLayouts(CplTemplate& slot_template) : m_template(slot_template) {
  // Taken by reference, so that a new Kept is stored in the template itself. The cast below relies
  // on this place holding nothing but a Kept.
  std::shared_ptr<void>& kept = slot_template.CardWriterCache();
  if (!kept) kept = std::make_shared<Kept>();
  m_kept = std::static_pointer_cast<Kept>(kept);
}

std::optional<FieldLayout> WriterLayouts::Find(std::string_view slot, bool& known) {
  const Kept::Found& found = KeptAnswer(m_kept->found, slot, [&] {
    const std::string name(slot);
    bool mapped = false;
    auto layout = GetMappedFieldLayout(m_template, name.c_str(), mapped);
    const bool has = mapped || Has(slot);
    // A map entry settles the matter even when it gives no layout; the attributes are read only
    // for a slot the template has but the map lacks. Unknown slots are kept too, with `known`
    // false.
    if (mapped || !has) return Kept::Found{has, layout};
    return Kept::Found{true, GetFieldLayout(m_template, name.c_str())};
  });
  known = found.known;
  return found.layout;
}

// Kept apart from Find's answers, because this one ignores the card map and may differ for the
// same slot.
std::optional<FieldLayout> WriterLayouts::ByAttributes(std::string_view slot) {
  return KeptAnswer(m_kept->by_attributes, slot, [&] { return GetFieldLayout(m_template, std::string(slot).c_str()); });
}

bool WriterLayouts::Has(std::string_view slot) {
  // The names are read once, so slots added to the template later are not seen while this Kept is
  // in use.
  if (!m_kept->names) {
    CStrList names;
    m_template.GetSlots(names, 0, 0);
    const std::vector<std::string> texts = names.Texts();
    m_kept->names.emplace(texts.begin(), texts.end());
  }
  return m_kept->names->find(slot) != m_kept->names->end();
}

int WriterLayouts::HighestCardNumber(int limit) {
  if (!m_kept->highest) {
    CStrList names;
    m_template.GetSlots(names, 0, 0);
    int highest = 0;
    for (const std::string& name : names.Texts()) {
      CplString text;
      if (m_template.GetSlotAttribute(name.c_str(), "Card Number", text) == 0 || text.IsEmpty() != 0) continue;
      if (const auto number = ParseLayoutNumber(text)) highest = std::max(highest, *number);
    }
    m_kept->highest = highest;
  }
  // The limit is applied after keeping, so callers may use different ones: with a highest of 12,
  // limit 9 gives 9 and limit 20 gives 12.
  return std::min(*m_kept->highest, limit);
}

const std::string& WriterLayouts::UnitTypeId(std::string_view slot) {
  return KeptAnswer(m_kept->unit_type_ids, slot, [&] {
    CplString text;
    m_template.GetSlotAttribute(std::string(slot).c_str(), "Unit Type ID", text);
    return text.str();
  });
}

bool IsRemarkSlot(const char* slot) {
  // "CpRemarks" alone has nine characters and fails, while "CpRemarks1" passes; "remarks" needs at
  // least three more characters.
  return std::strlen(slot) > 9 && (StartsWith(slot, "CpRemarks") || StartsWith(slot, "remarks"));
}

std::optional<std::string> FormatFieldValue(const CplSlot& value, const char* slot, const FieldLayout& layout,
                                            ValueSource source) {
  // The last column is cardPos + dataLength - 1 and may be the card's last: position 5 with width
  // 4 covers columns 5 to 8.
  if (layout.cardPos <= 0 || static_cast<long>(layout.cardPos) + layout.dataLength > kCardColumns + 1) {
    return std::nullopt;
  }
  if (value.IsValid() == 0) return std::nullopt;
  // A different test from IsRemarkSlot: it looks at the prefix alone, and "CpRemarks1" does not
  // match.
  const bool remark = StartsWith(slot, "Remark") || StartsWith(slot, "remark");
  if (value.IsText() != 0 || layout.slotType == 0 || remark) {
    if (value.IsNumber() != 0) {
      return TextField(CplString(pl::objstore::FormatNumber(value.Number())), layout, slot, true);
    }
    if (value.IsList() != 0) {
      if (source == ValueSource::kPair) {
        CplString text;
        if (value.GetValue(text) == 0) return std::nullopt;
        return TextField(text, layout, slot, false);
      }
      // The joining line breaks become blanks in TextField, so the entries "A" and "B" give "A B".
      return TextField(CplString(value.List().GetTextList('\n')), layout, slot, false);
    }
    return TextField(CplString(value.Text()), layout, slot, false);
  }
  if (value.IsNumber() != 0) {
    auto field = FormatNumberField(value.Number(), layout.slotType, layout.dataLength);
    if (!field) return std::nullopt;
    // The overrun is only noted; the text from FormatNumberField is still returned.
    if (!field->fits) NoteTooWideField(slot, value.Number(), layout.dataLength);
    return std::move(field->text);
  }
  if (value.IsList() != 0) {
    const CStrList entries = value.List();
    if (entries.GetLength() == 0) return std::nullopt;
    const std::string first = entries.GetTextAt(0);
    if (first.starts_with(' ')) return std::nullopt;
    // An object's entry may hold "?" anywhere, a pair's must begin with it: "X?" counts only for
    // an object. A list of "12" and a unit gives no field in either case.
    const bool missing = source == ValueSource::kPair ? first.starts_with('?') : first.find('?') != std::string::npos;
    // A missing value with its units: the field shows the "?" alone, as the
    // units would bring a line break into the card.
    if (entries.GetLength() == 2 && !first.empty() && missing && layout.dataLength > 0) return "?";
  }
  return std::nullopt;
}

std::optional<std::string> FormatFieldValue(CplValueObject& object, const char* slot, const FieldLayout& layout) {
  CplSlot value;
  if (object.GetValue(slot, value) == 0) return std::nullopt;
  return FormatFieldValue(value, slot, layout);
}

}  // namespace pl::decks
