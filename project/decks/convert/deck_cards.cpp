/*
 * Cuts deck text into cards of fixed width and reads or edits them by column. SplitDeck builds the
 * cards through NormaliseCard. Col and PutChar hold the bounds checks and the functions for column
 * ranges go through them, so an edit leaves a card's length as it was.
 */
#include "project/decks/convert/deck_cards.h"

#include <algorithm>
#include <cstdio>

#include "platform/util/text_lines.h"

namespace pl::decks {

std::string NormaliseCard(std::string_view line, int columns) {
  std::string card(line.substr(0, static_cast<std::size_t>(columns)));
  card.resize(static_cast<std::size_t>(columns), ' ');
  return card;
}

std::vector<std::string> SplitDeck(std::string_view bytes, int columns, std::vector<std::size_t>* lines) {
  std::vector<std::string> cards;
  cards.reserve(bytes.size() / 81 + 1);
  std::size_t line = 0;
  pl::util::ForEachTextLine(bytes, [&](std::string_view rest) {
    ++line;
    // The body runs once even for an empty line, which gives one blank card. At 320 columns a line
    // of 320 characters gives one card and one of 330 gives two. `columns` must be above 0, or
    // nothing would be taken off and the loop would not end.
    do {
      cards.push_back(NormaliseCard(rest, columns));
      if (lines != nullptr) lines->push_back(line);
      rest.remove_prefix(std::min(rest.size(), static_cast<std::size_t>(columns)));
    } while (!rest.empty());
  });
  return cards;
}

char Col(std::string_view card, int column) {
  if (column < 1 || static_cast<std::size_t>(column) > card.size()) return ' ';
  return card[static_cast<std::size_t>(column - 1)];
}

std::string Cols(std::string_view card, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) text.push_back(Col(card, column));
  return text;
}

// Text past the card's end is compared with blanks, so the card "AB" matches "B " from column 2.
// Begins adds no blanks: a card shorter than the code does not match.
bool ColsAre(std::string_view card, int first, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Col(card, first + static_cast<int>(i)) != text[i]) return false;
  }
  return true;
}

bool ColsBlank(std::string_view card, int first, int last) {
  for (int column = first; column <= last; ++column) {
    if (Col(card, column) != ' ') return false;
  }
  return true;
}

bool Begins(std::string_view card, std::string_view code) { return card.substr(0, code.size()) == code; }

void Put(std::string& card, int column, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) PutChar(card, column + static_cast<int>(i), text[i]);
}

void PutChar(std::string& card, int column, char c) {
  if (column < 1 || static_cast<std::size_t>(column) > card.size()) return;
  card[static_cast<std::size_t>(column - 1)] = c;
}

void Blank(std::string& card, int first, int last) {
  for (int column = first; column <= last; ++column) PutChar(card, column, ' ');
}

void MoveCols(std::string& card, int first, int last, int to) {
  // Copy, blank, then place: columns 1 to 3 of "ABC  " moved to 2 give " ABC ". Blanking last
  // would leave just the C.
  const std::string moved = Cols(card, first, last);
  Blank(card, first, last);
  Put(card, to, moved);
}

std::string GeneratedCard(std::string_view text) { return NormaliseCard(text, 80); }

std::string OneDecimal(double value) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%.1f", value);
  if (length < 0) return {};
  // snprintf answers the length the whole number needs, which can pass the buffer: 1e100 needs 103
  // characters, of which 63 are kept.
  return std::string(text, static_cast<std::size_t>(std::min<int>(length, sizeof text - 1)));
}

bool IsCardCodeLetter(char c) {
  // The first letters of the card kinds the module writes, groups and
  // converts, of the current layouts and of the older ones: no kind begins
  // with F, H, O or V, nor with a lower-case letter.
  static constexpr std::string_view kLetters = "ABCDEGIJKLMNPQRSTUWXYZ0123456789|";
  return c != '\0' && kLetters.find(c) != std::string_view::npos;
}

}  // namespace pl::decks
