// NB6 and NB1 codes of older decks.
#include <cctype>
#include <string>
#include <string_view>

#include "project/decks/convert/card_rewrites.h"
#include "project/decks/convert/deck_cards.h"

namespace pl::decks {
namespace {

// How column 16 takes part in finding a code.
enum class Column16 { kAny, kBlank, kN, kL };

struct NB6Code {
  std::string_view code;  // columns 13 to 15
  Column16 column16;
  char digit;  // the new column 13; 0 keeps it
  std::string_view columns33;  // letters for columns 33 to 34, or empty
};

// The first entry that fits is used. 99P stands twice, but one entry needs a blank in column 16
// and the other an N, so no card fits both; a new entry should keep that so.
constexpr NB6Code kNB6Codes[] = {
    {"11P", Column16::kBlank, 0, ""},   {"14P", Column16::kBlank, '3', ""}, {"12P", Column16::kBlank, '2', ""},
    {"15P", Column16::kBlank, '4', ""}, {"99P", Column16::kBlank, '6', ""}, {"16D", Column16::kAny, '1', ""},
    {"17D", Column16::kAny, '2', ""},   {"18D", Column16::kAny, '4', ""},   {"99D", Column16::kAny, '6', ""},
    {"25T", Column16::kAny, '1', "TM"}, {"21T", Column16::kAny, '1', "TC"}, {"26T", Column16::kAny, '3', ""},
    {"27T", Column16::kAny, '0', ""},   {"23T", Column16::kAny, '2', ""},   {"28T", Column16::kAny, '4', ""},
    {"99T", Column16::kAny, '6', ""},   {"31F", Column16::kAny, '1', ""},   {"35F", Column16::kAny, '3', ""},
    {"34F", Column16::kAny, '2', ""},   {"37F", Column16::kAny, '4', ""},   {"99F", Column16::kAny, '6', ""},
    {"41L", Column16::kAny, '1', ""},   {"42L", Column16::kAny, '3', ""},   {"47L", Column16::kAny, '2', ""},
    {"44L", Column16::kAny, '4', ""},   {"99L", Column16::kAny, '6', ""},   {"66W", Column16::kAny, '2', ""},
    {"99W", Column16::kAny, '6', ""},   {"61C", Column16::kAny, '2', ""},   {"99C", Column16::kAny, '6', ""},
    {"81H", Column16::kAny, '3', ""},   {"82H", Column16::kAny, '6', ""},   {"83H", Column16::kAny, '4', ""},
    {"51A", Column16::kAny, '2', ""},   {"99A", Column16::kAny, '6', ""},   {"71S", Column16::kBlank, '2', ""},
    {"72S", Column16::kBlank, '4', ""}, {"99S", Column16::kBlank, '6', ""}, {"73X", Column16::kAny, '2', ""},
    {"75X", Column16::kAny, '4', ""},   {"99X", Column16::kAny, '6', ""},   {"76P", Column16::kN, '2', ""},
    {"78P", Column16::kN, '4', ""},     {"99P", Column16::kN, '6', ""},     {"91S", Column16::kL, '6', ""},
};

char Upper(char c, bool fold) { return fold ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c; }

bool Column16Fits(Column16 rule, char c) {
  switch (rule) {
    case Column16::kAny: return true;
    case Column16::kBlank: return c == ' ';
    case Column16::kN: return c == 'N';
    case Column16::kL: return c == 'L';
  }
  return false;
}

// Only the card is folded, so code must be given in capitals. A card shorter than the code does
// not match.
bool BeginsFolded(std::string_view card, std::string_view code, bool fold) {
  if (card.size() < code.size()) return false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (Upper(card[i], fold) != code[i]) return false;
  }
  return true;
}

// For example, 25T becomes 1, a blank and T, with TM in columns 33 and 34; 11P with a blank in
// column 16 keeps its first 1 and loses only the second. The letter in column 15 stays as it was
// typed. Every code in the table has a digit in column 14, so once that is blanked a second pass
// changes nothing.
void RewriteNB6(std::string& card, bool fold) {
  if (!BeginsFolded(card, "NB6", fold)) return;
  const std::string code = {Col(card, 13), Col(card, 14), Upper(Col(card, 15), fold)};
  const char column16 = Upper(Col(card, 16), fold);
  for (const NB6Code& entry : kNB6Codes) {
    if (entry.code != code || !Column16Fits(entry.column16, column16)) continue;
    if (entry.digit != 0) PutChar(card, 13, entry.digit);
    PutChar(card, 14, ' ');
    if (!entry.columns33.empty()) Put(card, 33, entry.columns33);
    return;
  }
}

// The four letters fill columns 77 to 80. Since column 77 must be blank beforehand, a card that
// already has them is left alone on a second pass.
void RewriteNB1(std::string& card, bool fold) {
  if (BeginsFolded(card, "NB1", fold) && Upper(Col(card, 76), fold) == 'D' && Col(card, 77) == ' ') {
    Put(card, 77, "DEML");
  }
}

// The card of one line: cut at its line end, normalised, with a line feed.
std::string SingleCard(std::string_view text) {
  // Without a line end find_first_of gives npos, and substr then takes the whole text.
  const std::size_t end = text.find_first_of("\r\n");
  return NormaliseCard(text.substr(0, end));
}

}  // namespace

// In this form only capitals match, while convertNB6 and convertNB1 take small letters too.
void ApplyNB6CodeRewrite(std::string& card) { RewriteNB6(card, false); }

void ApplyNB1Demolition(std::string& card) { RewriteNB1(card, false); }

// The return value is 0 either way, so the output tells the cases apart: it is empty for a card
// that is not NB6, while an NB6 card whose code is not in the table still comes back, normalised
// and with a line feed. card must not view the text of output, which is cleared before card is
// read.
int convertNB6(std::string_view card, std::string& output) {
  output.clear();
  std::string normalised = SingleCard(card);
  if (!BeginsFolded(normalised, "NB6", true)) return 0;
  RewriteNB6(normalised, true);
  output = normalised + '\n';
  return 0;
}

int convertNB1(std::string_view card, std::string& output) {
  output.clear();
  std::string normalised = SingleCard(card);
  if (!BeginsFolded(normalised, "NB1", true)) return 0;
  RewriteNB1(normalised, true);
  output = normalised + '\n';
  return 0;
}

}  // namespace pl::decks
