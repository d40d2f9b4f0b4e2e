// CplUCLObject: the item's deck laid out for a card file and written into
// one.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/util/string_lib.h"
#include "project/core/class_ids.h"
#include "project/decks/card_texts.h"
#include "project/decks/cpl_card_file.h"
#include "project/decks/object_cards.h"
#include "project/libraries/internal/library_layout.h"
#include "project/libraries/internal/ucl_values.h"
#include "project/libraries/ucl_object.h"

namespace {

using pl::classes::kUclItemClass;
using pl::libraries::kOrderColumn;
using pl::libraries::kOrderWidth;

// gFC pads the card to this width before it writes numbers. That matters because
// std::string::replace throws when its position lies past the end of the text.
constexpr std::size_t kCardWidth = 80;
// The order number goes into columns 70-74 of the "Q" card, the reference
// number into columns 2-4.
constexpr std::size_t kReferenceColumn = 2;
constexpr std::size_t kReferenceWidth = 3;

bool StartsWith(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }

// Writes `number` in decimal from column `column` on, at most `width`
// characters, after blanking `blanked` columns from `first_blank`.
void PutNumber(std::string& card, long number, std::size_t column, std::size_t width, std::size_t first_blank,
               std::size_t blanked) {
  // Blanking comes first so that no digit of an older, longer number survives: order number 12
  // over "98765" in columns 70-74 leaves "12" and three blanks. The card must reach the blanked
  // columns. A number longer than `width` keeps only its leading characters.
  card.replace(first_blank - 1, blanked, blanked, ' ');
  char digits[32];
  std::snprintf(digits, sizeof digits, "%ld", number);
  const std::string text(digits);
  card.replace(column - 1, std::min(width, text.size()), text.substr(0, width));
}

}  // namespace

// ---- the deck for a card file ----------------------------------------------------

char* CplUCLObject::gFC(int ref_num, PL_SPECS_TYPE /*type*/) {
  if (ClassId() != kUclItemClass) return nullptr;
  char* stored = pl::decks::GetObjectCards(FnWithPath().c_str(), ObjectName());
  if (stored == nullptr) return nullptr;
  const std::string deck = stored;
  CplStringLib::Free(stored);

  // Remark cards lead; the first other line (or the last line) is the card
  // to adjust.
  std::string remarks;
  // For the deck "R one", "Q A", "LIB" the loop moves the first line to `remarks`, `card` becomes
  // "Q A" and `rest` becomes "LIB". It stops while a line is still left, so a deck of remarks
  // alone gives its last one as the card.
  std::size_t start = 0;
  std::size_t end = deck.find('\n');
  while (end != std::string::npos && end + 1 < deck.size() && deck[start] == 'R') {
    remarks += deck.substr(start, end - start) + "\n";
    start = end + 1;
    end = deck.find('\n', start);
  }
  std::string card = deck.substr(start, end == std::string::npos ? std::string::npos : end - start);
  const std::string rest = end == std::string::npos ? "" : deck.substr(end + 1);
  if (card.size() < kCardWidth) card.resize(kCardWidth, ' ');

  // Only a "Q" card has room for the order number; the reference number below goes onto the card
  // whatever its first letter. A missing or empty order number leaves columns 70-74 as stored.
  if (StartsWith(card, "Q")) {
    const std::optional<std::string> order = pl::libraries::ReadValueText(*this, "__pl__ORDER_NUMBER");
    if (order && !order->empty()) {
      PutNumber(card, std::atol(order->c_str()), kOrderColumn, kOrderWidth, kOrderColumn, kOrderWidth);
    }
  }
  // Writes columns 2-4 but blanks 3-5. Column 2 needs no blanking, since a number has at least one
  // character: reference 7 gives "7" in column 2 and blanks in 3-5.
  PutNumber(card, ref_num, kReferenceColumn, kReferenceWidth, kReferenceColumn + 1, kReferenceWidth);
  return CplStringLib::Duplicate((remarks + card + "\n" + rest).c_str());
}

int CplUCLObject::wC(CplCardFile& file, PL_SPECS_TYPE type, int default_ref_num, int& /*unused_ref*/, int /*unused*/,
                     CStrList* object_names, CStrList* display_names, int force) {
  if (ClassId() != kUclItemClass) return 0;
  int ref_num = default_ref_num;
  const std::optional<double> stored = pl::libraries::ReadValueNumber(*this, "__pl__REFERENCE_NUMBER");
  // A stored number takes precedence over the default only when it is above 0 and below 1e9, which
  // keeps the conversion within the range of int. A fraction is cut, so 12.7 becomes 12.
  if (stored && *stored > 0 && *stored < 1e9) ref_num = static_cast<int>(*stored);

  char* deck = gFC(ref_num, type);
  // An incomplete deck returns before the names are listed. A null deck skips this check, so its
  // names are still listed although the answer is 0.
  if (deck != nullptr && force == 0 && pl::decks::IsComponentCardComplete(deck, false) == 0) {
    CplStringLib::Free(deck);
    return 0;
  }
  const bool written = deck != nullptr;
  if (written) file.WriteLine(deck);
  CplStringLib::Free(deck);

  if (object_names != nullptr) {
    // Display names are filled only together with object names; `display_names` alone gets
    // nothing. An item without a display name adds three blanks, so both lists keep the same
    // length, and each element carries the reference number used on the card.
    if (display_names != nullptr) {
      char name[512] = {};
      display_names->Append(GetDisplayName(name) != 0 ? name : "   ", static_cast<std::uint64_t>(ref_num));
    }
    object_names->Append(ObjectName(), static_cast<std::uint64_t>(ref_num));
  }
  return written ? 1 : 0;
}

int CplUCLObject::wC(CplCardFile& file, PL_SPECS_TYPE type, int default_ref_num, CStrList* object_names,
                     CStrList* display_names, int force) {
  // The other overload wants a reference it never reads or sets, so a local variable serves.
  int unused_ref = 0;
  return wC(file, type, default_ref_num, unused_ref, 0, object_names, display_names, force);
}
