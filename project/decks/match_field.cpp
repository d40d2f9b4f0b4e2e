/*
 * Finds which slots of a list have their field on a given card, cuts fields out of card lines and
 * words the notes about stray values. A question by card goes from FieldsOnCard to FieldsOf, which
 * answers from a cache held by the template or else reads four attributes per named slot. Slots
 * without a sound field drop out without an error. Answers are shared and read-only. The notes
 * place their columns with PlaceOnCard, so their text depends on the CardPieces alive during the
 * call.
 */
#include "project/decks/match_field.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/ui/text_output.h"
#include "platform/util/quoted_value.h"
#include "project/decks/number_field_watch.h"
#include "project/templates/cpl_template.h"

namespace pl::decks {

std::optional<int> ReadNumberAttribute(CplTemplate& card_template, const char* slot, const char* attribute) {
  CplString text;
  if (card_template.GetSlotAttribute(slot, attribute, text) == 0) return std::nullopt;
  errno = 0;
  const long number = std::strtol(text, nullptr, 10);
  // Where long is wider than int, 3000000000 reads without ERANGE, and only the comparison with
  // INT_MAX turns it away.
  if (errno == ERANGE || number < INT_MIN || number > INT_MAX) return std::nullopt;
  return static_cast<int>(number);
}

std::optional<MatchField> ReadMatchField(CplTemplate& card_template, const char* slot, const char* card_attribute) {
  const std::optional<int> card = ReadNumberAttribute(card_template, slot, card_attribute);
  const std::optional<int> start = ReadNumberAttribute(card_template, slot, "Card Pos");
  const std::optional<int> length = ReadNumberAttribute(card_template, slot, "Data Length");
  const std::optional<int> slot_type = ReadNumberAttribute(card_template, slot, "Slot Type");
  if (!card || !start || !length || !slot_type) return std::nullopt;
  if (*start < 1 || *start > kCardColumns) return std::nullopt;
  // The start is known to lie on the card here, so the room left is at least 1: a field starting
  // in the last column may be one column long. Length 0 passes.
  if (*length < 0 || *length > kCardColumns - *start + 1) return std::nullopt;
  return MatchField{*card, *start, *length, *slot_type};
}

namespace {

// The fields of one slot list, by card; `slots` are the list's texts when
// worked out.
struct SlotListFields {
  std::string card_attribute;
  // Holds each text of the list, also the empty ones and those without a field, since Describes
  // compares position by position.
  std::vector<std::string> slots;
  std::unordered_map<int, std::vector<PlacedField>> by_card;
  std::size_t placed = 0;

  bool Describes(const CStrList& list, const char* attribute) const {
    if (card_attribute != attribute || slots.size() != list.GetLength()) return false;
    // The list's items are the texts themselves, so that a name compares by
    // its length first and is never measured.
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const CListNode* node = list.GetAt(static_cast<unsigned long>(i));
      if (node == nullptr || slots[i] != *static_cast<const std::string*>(node->GetItem())) return false;
    }
    return true;
  }
};

// What a template keeps for its readers: the slot lists asked last, each
// with the stamp of the list it was last found to describe, so that the
// cards of a deck, which all pass the same unchanged list, are answered
// without comparing its texts.
struct ReaderCache {
  static constexpr std::size_t kLists = 8;
  struct Known {
    std::uint64_t stamp;
    std::shared_ptr<const SlotListFields> fields;
  };
  std::vector<Known> lists;
};

std::shared_ptr<const SlotListFields> FieldsOf(CplTemplate& card_template, const CStrList& slots, const char* card_attribute) {
  std::shared_ptr<void>& kept = card_template.CardReaderCache();
  if (!kept) kept = std::make_shared<ReaderCache>();
  // The cast checks nothing, so the template's pointer must hold only a ReaderCache. The reference
  // stays valid because the template still owns the cache.
  ReaderCache& cache = *std::static_pointer_cast<ReaderCache>(kept);
  for (const ReaderCache::Known& known : cache.lists) {
    if (known.stamp == slots.Stamp() && known.fields->card_attribute == card_attribute) return known.fields;
  }
  for (ReaderCache::Known& known : cache.lists) {
    // An equal list under another stamp reuses the work, and taking over its stamp lets the next
    // card match in the first loop.
    if (known.fields->Describes(slots, card_attribute)) {
      known.stamp = slots.Stamp();
      return known.fields;
    }
  }
  auto made = std::make_shared<SlotListFields>();
  made->card_attribute = card_attribute;
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    const char* slot = slots.GetTextAt(i);
    made->slots.emplace_back(slot);
    if (*slot == '\0') continue;
    const std::optional<MatchField> field = ReadMatchField(card_template, slot, card_attribute);
    if (!field) continue;
    made->by_card[field->card].push_back({slot, *field});
    ++made->placed;
  }
  // Entries stay in order of insertion, so the longest held goes first, even if just used. Callers
  // keep its fields alive through their shared pointers.
  if (cache.lists.size() == ReaderCache::kLists) cache.lists.erase(cache.lists.begin());
  cache.lists.push_back({slots.Stamp(), made});
  return made;
}

}  // namespace

CardFields FieldsOnCard(CplTemplate& card_template, const CStrList& slots, const char* card_attribute, int card,
                        std::size_t* placed) {
  static const std::vector<PlacedField> kNone;
  std::shared_ptr<const SlotListFields> fields = FieldsOf(card_template, slots, card_attribute);
  if (placed != nullptr) *placed = fields->placed;
  const auto at = fields->by_card.find(card);
  if (at == fields->by_card.end()) return CardFields(std::shared_ptr<void>(), &kNone);
  // Points at one card's vector but shares ownership of the whole SlotListFields, so the vector
  // lives as long as the caller holds the answer.
  return CardFields(std::move(fields), &at->second);
}

std::string_view CutFieldView(std::string_view line, int start, int length, bool skip_leading_blanks) {
  // The columns of the field that the line has.
  const long first = std::max(static_cast<long>(start) - 1, 0L);
  // For a line of 8 characters, start 5 and length 10 give first 4 and end 8, thus columns 5 to 8.
  const long end = std::min(static_cast<long>(start) - 1 + std::max(length, 0), static_cast<long>(line.size()));
  // substr throws when its start is past the line's end, so a field beyond a short line must
  // become an empty view here.
  std::string_view field = first < end ? line.substr(first, end - first) : std::string_view();
  // In a field of blanks the search gives npos, which min cuts down to the field's size. Blanks
  // removed here do not count towards kFieldCapacity.
  if (skip_leading_blanks) field.remove_prefix(std::min(field.find_first_not_of(' '), field.size()));
  if (field.size() > static_cast<std::size_t>(kFieldCapacity)) {
    PrintReaderText("Buffer Overflow.\nIn .ProcessLineForIdiomMatchGroup.\n");
    field = field.substr(0, kFieldCapacity);
  }
  return field;
}

std::string CutField(std::string_view line, int start, int length, bool skip_leading_blanks) {
  return std::string(CutFieldView(line, start, length, skip_leading_blanks));
}

void PrintReaderText(std::string_view text) { pl::ui::WriteText(text); }

std::string BetweenFieldsText(std::string_view line, const StrayValue& stray) {
  return "column " + std::to_string(PlaceOnCard(line, stray.from).column) + ": " +
         pl::util::QuotedValue(line.substr(stray.from - 1, stray.to - stray.from + 1)) +
         (stray.after_code ? " stands between the card's code and its first field, where none reads it"
                           : " stands between fields, where none reads it");
}

std::string BeginsBeforeText(std::string_view line, const StrayValue& stray, std::size_t into) {
  // Both ends belong to the value: 55 to 58 is substr(54, 4). Each column is placed on its own,
  // since a CardPiece shifts only those from its first column on.
  return pl::util::QuotedValue(line.substr(stray.from - 1, stray.to - stray.from + 1)) + " at columns " +
         std::to_string(PlaceOnCard(line, stray.from).column) + "-" +
         std::to_string(PlaceOnCard(line, stray.to).column) + " begins before its field at column " +
         std::to_string(PlaceOnCard(line, into).column);
}

}  // namespace pl::decks
