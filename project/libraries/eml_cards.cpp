// CplEMLObject: the item's cards prepared for the project's card file and
// written into it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/util/string_lib.h"
#include "project/core/class_ids.h"
#include "project/decks/card_texts.h"
#include "project/decks/cpl_card_file.h"
#include "project/libraries/eml_object.h"
#include "project/libraries/internal/library_layout.h"
#include "project/libraries/internal/pair_values.h"
#include "project/objecttree/attachments.h"

namespace {

using pl::classes::kEmlItemClass;
using pl::libraries::kOrderColumn;
using pl::libraries::kOrderWidth;

constexpr std::size_t kCardColumns = 80;
constexpr std::size_t kFlagColumn = 21;
constexpr std::size_t kNumberColumn = 2;
constexpr std::size_t kNumberWidth = 3;
constexpr int kDisplayNameSize = 512;

// Writes `text` from column `column` (from 1) over `width` columns, blank
// filled, into the card.
void PutColumns(std::string& card, std::size_t column, std::size_t width, std::string_view text) {
  // The whole field is blanked first, so a shorter text leaves none of the old characters behind.
  // The card must already reach the column, because std::string::replace throws for a start past
  // its end.
  card.replace(column - 1, width, std::string(width, ' '));
  // Replaced length and inserted text are both cut to the field, so the card keeps its length:
  // width 3 and "12345" put "123".
  card.replace(column - 1, std::min(width, text.size()), text.substr(0, width));
}

// Frees the text when the scope ends, also on the early returns. It must not be copied, since both
// copies would free the same text.
struct OwnedText {
  char* text;
  ~OwnedText() { CplStringLib::Free(text); }
};

}  // namespace

// Returns a new text that the caller must release with CplStringLib::Free, as wC does through
// OwnedText, or null when the item is of another class or has no cards.
char* CplEMLObject::gFC(int number, PL_SPECS_TYPE /*type*/) {
  if (ClassId() != kEmlItemClass) return nullptr;
  const OwnedText cards{pl::decks::GetObjectandNBCards(FnWithPath().c_str(), ObjectName())};
  if (cards.text == nullptr) return nullptr;

  // Leading remark cards stay in front; the first other card is the main
  // card (the last remark when the text holds nothing else).
  const std::string_view text = cards.text;
  std::vector<std::string_view> remarks;
  std::string_view main_card;
  std::string_view rest;
  std::size_t at = 0;
  while (true) {
    const std::size_t end = text.find('\n', at);
    const std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    const bool last = end == std::string_view::npos;
    if (line.empty() || line[0] != 'R' || last) {
      main_card = line;
      rest = last ? std::string_view() : text.substr(end + 1);
      break;
    }
    remarks.push_back(line);
    at = end + 1;
  }

  std::string main(main_card);
  // The column writes below need these columns to exist. A card that is already longer is left
  // uncut.
  if (main.size() < kCardColumns) main.resize(kCardColumns, ' ');
  if (main[0] == 'Q') {
    CplSlot order;
    CplString order_text;
    if (GetValue("__pl__ORDER_NUMBER", order) != 0 && order.GetValue(order_text) != 0) {
      // Going through a number drops leading zeros and trailing text: "00123 A" becomes "123", and
      // a text without digits becomes "0".
      const std::string digits = std::to_string(std::strtoll(order_text, nullptr, 10));
      PutColumns(main, kOrderColumn, kOrderWidth, digits);
    }
    // The PID test comes first, so an item with both attachments gets '1'; with neither, the
    // column keeps what the card held.
    if (pl::objecttree::IsPIDAttached(this) != 0) {
      main[kFlagColumn - 1] = '1';
    } else if (pl::objecttree::IsVolModAttached(this) != 0) {
      main[kFlagColumn - 1] = '2';
    }
  }
  const std::string item_number = std::to_string(number).substr(0, kNumberWidth);
  main.replace(kNumberColumn, kNumberWidth, std::string(kNumberWidth, ' '));
  main.replace(kNumberColumn - 1, item_number.size(), item_number);

  std::string prepared;
  for (std::size_t i = 0; i < remarks.size(); ++i) {
    if (i > 0) prepared += '\n';
    prepared += remarks[i];
  }
  // Without remarks this newline would put an empty line before the main card.
  if (!remarks.empty()) prepared += '\n';
  prepared += main;
  prepared += '\n';
  prepared += rest;
  return CplStringLib::Duplicate(prepared.c_str());
}

int CplEMLObject::wC(CplCardFile& card_file, PL_SPECS_TYPE type, int number, CStrList* names,
                     CStrList* display_names, int force) {
  int unused_count = 1;
  return wC(card_file, type, number, unused_count, 0, names, display_names, force);
}

// Returns 1 only when the cards were written. The names are added after that, so a refused item
// leaves both lists untouched. A nonzero force skips the completeness check, but not the need for
// cards.
int CplEMLObject::wC(CplCardFile& card_file, PL_SPECS_TYPE type, int number, int& /*unused_count*/,
                     int /*unused_flag*/, CStrList* names, CStrList* display_names, int force) {
  if (ClassId() != kEmlItemClass) return 0;
  CplSlot reference;
  if (GetValue("__pl__REFERENCE_NUMBER", reference) != 0) {
    const auto given = pl::libraries::NumberOf(reference);
    // The bounds keep the cast within int; it drops a fraction, so 12.7 gives 12. Outside them the
    // number passed in stays.
    if (given && *given > 0 && *given < 2147483647.0) number = static_cast<int>(*given);
  }
  const OwnedText cards{gFC(number, type)};
  if (cards.text == nullptr) return 0;
  if (force == 0 && pl::decks::IsComponentCardComplete(cards.text, false) == 0) return 0;
  card_file.WriteLine(cards.text);
  if (names != nullptr) {
    if (display_names != nullptr) {
      char display_name[kDisplayNameSize] = {};
      const bool named = GetDisplayName(display_name) != 0 && display_name[0] != '\0';
      // Three blanks stand for a missing display name, so each written item still adds one element
      // to both lists.
      display_names->Append(named ? display_name : "   ", static_cast<std::uint64_t>(number));
    }
    names->Append(ObjectName(), static_cast<std::uint64_t>(number));
  }
  return 1;
}
