// Cards as the deck converters hold them: a deck is read as bytes, its lines
// ended as platform/util/text_lines.h ends them (a line feed, a carriage
// return and a line feed, or a carriage return alone), and every line becomes
// one card of exactly kConvertedCardColumns characters, filled with blanks (a
// longer line becomes several cards of kConvertedCardColumns characters
// each). Columns are counted from 1 as on the card; reading past a card's end
// sees blanks and writing past it is cut off, so no rule can reach outside
// its card.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pl::decks {

inline constexpr int kConvertedCardColumns = 320;

// The card of one input line: blanks to kConvertedCardColumns, cut there.
std::string NormaliseCard(std::string_view line, int columns = kConvertedCardColumns);

// The cards of a deck's bytes, in order. A final line without its line end
// is a card; a deck ending in a line end has no empty card after it. With
// `lines`, it takes the line number (from 1) of each card.
std::vector<std::string> SplitDeck(std::string_view bytes, int columns = kConvertedCardColumns,
                                   std::vector<std::size_t>* lines = nullptr);

// Column `column` of the card, a blank past its end.
char Col(std::string_view card, int column);
// Columns first to last (inclusive), blanks past the end.
std::string Cols(std::string_view card, int first, int last);
bool ColsAre(std::string_view card, int first, std::string_view text);
bool ColsBlank(std::string_view card, int first, int last);
bool Begins(std::string_view card, std::string_view code);

// Places `text` from `column` on; what would pass the card's end is cut off.
void Put(std::string& card, int column, std::string_view text);
void PutChar(std::string& card, int column, char c);
void Blank(std::string& card, int first, int last);
// Moves columns first to last to `to` on and blanks the source (the two may
// overlap).
void MoveCols(std::string& card, int first, int last, int to);

// An 80-column card: `text` and blanks.
std::string GeneratedCard(std::string_view text);

// "%.1f" of a number, as the converters write rewritten quantities.
std::string OneDecimal(double value);

// Whether a card of the deck language can begin with `c`: the card code
// letters of every card kind, the digits of detail cards and the bar of
// flat-file lines.
bool IsCardCodeLetter(char c);

}  // namespace pl::decks
