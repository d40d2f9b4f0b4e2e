/*
 * Builds cards as strings of fixed width, places fields in them by column and joins them into deck
 * text. A card starts in CodeCard, the insert functions lengthen a deck until the wanted index
 * exists, and PlaceField sends a field to the text or number routine. The placement mode decides
 * which characters already on the card count as a clash. PlaceField also marks the card as
 * written, and RemoveUnwrittenCards goes by that mark, so it belongs after the last field and
 * before JoinCards.
 */
#include "project/decks/card_deck.h"

#include <algorithm>
#include <cstring>

#include "platform/ui/text_output.h"

namespace pl::decks {
namespace {

bool IsBlank(char c) { return c == ' '; }

// The leading non-blank run of a field.
std::size_t LeadingRun(const std::string& field) {
  const std::size_t end = field.find(' ');
  return end == std::string::npos ? field.size() : end;
}

// The card's column `column` (from 1) as an index, or -1 off the card.
int Index(int column) { return column >= 1 && column <= kCardColumns ? column - 1 : -1; }

// False means a clash with a character already on the card. Characters placed before the clash
// stay there.
bool PlaceText(Card& card, const FieldLayout& layout, const std::string& field, Placement placement) {
  std::string& text = card.text;
  if (layout.rightJustify && placement == Placement::kGeneric) {
    const std::size_t run = LeadingRun(field);
    const int last = layout.cardPos + layout.dataLength - 1;
    for (std::size_t i = 0; i < run; ++i) {
      const int at = Index(last - static_cast<int>(run) + 1 + static_cast<int>(i));
      // Later characters of a right-justified run may still reach the card, so this one is
      // skipped; the left-justified loop below can stop.
      if (at < 0) continue;
      if (!IsBlank(text[at])) return false;
      text[at] = field[i];
    }
    return true;
  }
  for (int i = 0; i < layout.dataLength; ++i) {
    const int at = Index(layout.cardPos + i);
    if (at < 0) break;
    const char put = static_cast<std::size_t>(i) < field.size() ? field[i] : ' ';
    const char held = text[at];
    switch (placement) {
      case Placement::kGeneric:
        // A '|' on the card gives way to a field in this mode only. Padding blanks count as well,
        // so they clash with text already there.
        if (!IsBlank(held) && held != put && held != '|') return false;
        break;
      case Placement::kComponent:
        if (!IsBlank(held) && held != put) return false;
        break;
      case Placement::kBulk:
        // A blank in the field is no clash here, and it replaces the character held.
        if (!IsBlank(held) && !IsBlank(put) && held != put) return false;
        break;
    }
    text[at] = put;
  }
  return true;
}

bool PlaceNumber(Card& card, const FieldLayout& layout, const std::string& field, Placement placement) {
  std::string& text = card.text;
  const int run = static_cast<int>(LeadingRun(field));
  const bool right = layout.rightJustify && placement == Placement::kGeneric;
  // Right-justified, "7.5" in a field of five columns from 12 starts at 12 + 5 - 3 = 14 and ends
  // in 16. Only the run is written, with no padding.
  const int first = right ? layout.cardPos + layout.dataLength - run : layout.cardPos;
  for (int i = 0; i < run; ++i) {
    const int at = Index(first + i);
    if (at < 0) continue;
    const char held = text[at];
    if (!IsBlank(held) && (placement == Placement::kBulk || held != field[i])) return false;
    text[at] = field[i];
  }
  return true;
}

}  // namespace

Card CodeCard(std::string_view code) {
  Card card{std::string(kCardColumns, ' '), false, std::string(code.substr(0, kCardColumns))};
  card.text.replace(0, card.code.size(), card.code);
  return card;
}

// Drops zeros after the decimal point but keeps the length: "12.500" becomes "12.5" and two
// blanks, "3.00" becomes "3" and three blanks, and "0.00" becomes "0.0". A field without a point,
// or with it beyond the data length, returns unchanged, so "100" keeps its zeros.
std::string CleanNumberField(std::string field, int data_length) {
  const std::size_t point = field.find('.');
  if (point == std::string::npos || point >= static_cast<std::size_t>(std::max(data_length, 0))) return field;
  const std::size_t run = LeadingRun(field);
  if (field.find_first_not_of("0.") >= run) return "0.0";
  for (std::size_t i = field.size(); i > 0; --i) {
    char& c = field[i - 1];
    if (IsBlank(c)) continue;
    if (c == '0') {
      c = ' ';
      continue;
    }
    if (c == '.') c = ' ';
    break;
  }
  return field;
}

bool PlaceField(Card& card, const FieldLayout& layout, std::string field, Placement placement,
                std::string_view unit_type_id) {
  // Set before placing, so a card whose field clashes still counts as written.
  card.written = true;
  // Unit type goes into columns 4 and 5 of M cards other than M1 and M3: an M2 card with "AB"
  // begins "M2 AB".
  if (placement == Placement::kGeneric && !unit_type_id.empty() && card.text[0] == 'M' &&
      !card.text.starts_with("M1 ") && !card.text.starts_with("M3 ")) {
    card.text[3] = unit_type_id[0];
    if (unit_type_id.size() > 1) card.text[4] = unit_type_id[1];
  }
  if (layout.slotType == 0) return PlaceText(card, layout, field, placement);
  if (layout.slotType >= 1 && layout.slotType <= 7) {
    return PlaceNumber(card, layout, CleanNumberField(std::move(field), layout.dataLength), placement);
  }
  return true;
}

std::string JoinCards(const Cards& cards, bool trim) {
  std::string deck;
  deck.reserve(cards.size() * (kCardColumns + 1));
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (i > 0) deck += '\n';
    std::string_view text = cards[i].text;
    // On a blank card the search gives npos, and adding one wraps to 0, which leaves an empty
    // line.
    if (trim) text = text.substr(0, text.find_last_not_of(' ') + 1);
    deck += text;
  }
  return deck;
}

// One character of the size is kept free. "AAA\nBBB" has seven characters: size 8 returns it
// whole, size 7 only "AAA", and size 3 nothing, as no whole card fits.
std::string CutToWholeCards(const std::string& deck, int size) {
  if (size <= 0) return std::string();
  if (deck.size() < static_cast<std::size_t>(size)) return deck;
  const std::size_t end = deck.rfind('\n', static_cast<std::size_t>(size) - 1);
  return end == std::string::npos ? std::string() : deck.substr(0, end);
}

void EchoDeck(const std::string& deck, bool bulk) {
  std::string echo;
  echo.reserve(deck.size() + 128);
  echo += bulk ? "\nThe NB card is:\n----------------------------\n" : "The card is:\n----------------------------\n";
  echo += '\n';
  echo += deck;
  echo += "\n---------------------------------------\n";
  pl::ui::WriteText(echo);
}

// The label replaces the code's first character: with base 2 and one card present, code "XYZ" adds
// "3YZ", then "4YZ". An empty code is passed as it is, since substr(1) on it would throw.
void InsertComponentCard(Cards& cards, std::size_t k, int label_base, std::string_view code) {
  while (cards.size() <= k) {
    const std::string label = std::to_string(label_base + static_cast<long>(cards.size()));
    cards.push_back(CodeCard(label + std::string(code.empty() ? code : code.substr(1))));
  }
}

void NB_InsertAdditionalBlankCard(Cards& cards, std::size_t k, std::string_view code) {
  while (cards.size() <= k) {
    long previous = 0;
    if (!cards.empty()) {
      const std::string& last = cards.back().text;
      // Digits are read from column 3 of the last card, and the bound keeps the number within a
      // 32-bit long.
      for (std::size_t i = 2; i < last.size() && last[i] >= '0' && last[i] <= '9' && previous < 100000000; ++i) {
        previous = previous * 10 + (last[i] - '0');
      }
    }
    cards.push_back(CodeCard(std::string(code.substr(0, 2)) + std::to_string(previous + 1)));
  }
}

// Writes over whatever is there, without a clash check, and cuts the field at the last column.
Card RemarkCard(const std::string& field, int card_pos) {
  Card card = CodeCard("R");
  card.written = true;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const int at = Index(card_pos + static_cast<int>(i));
    if (at < 0) break;
    card.text[at] = field[i];
  }
  return card;
}

// Later cards move up, so card indexes taken before this call no longer hold.
void RemoveUnwrittenCards(Cards& cards) {
  std::erase_if(cards, [](const Card& card) { return !card.written; });
}

}  // namespace pl::decks
