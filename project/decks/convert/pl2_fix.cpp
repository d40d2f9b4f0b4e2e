// Zero-filling of the one-digit numbers of decks of the PL2000 generation.
#include <string>
#include <string_view>

#include "project/decks/convert/conversion_files.h"
#include "project/decks/convert/deck_cards.h"
#include "project/decks/convert/deck_converters.h"

namespace pl::decks {
namespace {

// Cards of this generation are 319 columns wide.
constexpr int kOldCardColumns = 319;

// A digit followed by a blank in the two columns from `first` becomes a
// zero followed by the digit.
void ZeroFill(std::string& card, int first) {
  const char digit = Col(card, first);
  if (digit >= '0' && digit <= '9' && Col(card, first + 1) == ' ') {
    PutChar(card, first, '0');
    PutChar(card, first + 1, digit);
  }
}

}  // namespace

int fixPL2import(std::string_view input, std::string_view output) {
  auto files = OpenConversion(input, output, BeginsWithCardCode);
  if (!files) return 0;
  std::string deck;
  deck.reserve(files->cards.size() * (kOldCardColumns + 1));
  for (std::string& card : files->cards) {
    card.resize(kOldCardColumns);
    if (Begins(card, "PD")) {
      for (const int first : {3, 5, 8}) ZeroFill(card, first);
    } else if (Begins(card, "PC")) {
      ZeroFill(card, 42);
    } else if (Begins(card, "U07")) {
      ZeroFill(card, 12);
    }
    deck.append(card);
    deck.push_back('\n');
  }
  FinishConversion(*files, deck, {});
  return 0;
}

}  // namespace pl::decks
