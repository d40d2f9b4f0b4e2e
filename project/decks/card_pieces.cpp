#include "project/decks/card_pieces.h"

#include <charconv>
#include <climits>
#include <deque>

namespace pl::facade {
namespace {

std::string Join(const std::deque<std::string_view>& cards) {
  std::string text;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (i > 0) text += '\n';
    text += cards[i];
  }
  return text;
}

}  // namespace

std::string PieceSlotName(std::string_view slot, int piece) {
  return std::string(slot) + "-" + std::to_string(piece);
}

std::vector<std::string_view> SplitCards(std::string_view deck) {
  std::vector<std::string_view> cards;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = deck.find('\n', start);
    if (end == std::string_view::npos) {
      cards.push_back(deck.substr(start));
      return cards;
    }
    cards.push_back(deck.substr(start, end - start));
    start = end + 1;
  }
}

long LeadingNumber(std::string_view text) {
  // This test also turns away a minus sign, which std::from_chars would accept, so "-3" gives 0.
  if (text.empty() || text[0] < '0' || text[0] > '9') return 0;
  long number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error == std::errc::result_out_of_range) return LONG_MAX;
  return number;
}

// The deck is walked from its last card to its first, gathering cards while
// their lengths stay under the limit; the first piece is emitted last, once
// the number of pieces is known.
std::vector<std::string> CutDeckIntoPieces(std::string_view deck) {
  // Rounds up: 12000 characters give 18004 / 6000 = 3. The estimate only reserves room for the
  // count line; the count written at the end is the real number of pieces.
  const std::size_t estimate = (deck.size() + 5 + kCardPieceLimit - 1) / kCardPieceLimit;
  const std::string estimate_line = std::to_string(estimate);
  std::vector<std::string_view> lines{estimate_line};
  for (std::string_view card : SplitCards(deck)) lines.push_back(card);

  std::vector<std::string> pieces_last_first;
  std::deque<std::string_view> pending;
  std::size_t sum = 0;
  for (std::size_t i = lines.size(); i-- > 0;) {
    sum += lines[i].size();
    // Only card lengths are summed, not line feeds. Cards of 3000 and 2999 characters stay
    // together at 5999; one more character closes the piece.
    if (sum < kCardPieceLimit && i != 0) {
      pending.push_front(lines[i]);
      continue;
    }
    if (i != 0) {
      // When the deck's last card alone reaches the limit, nothing is pending yet and this piece
      // is a bare line feed, which is the extra one that joining gives back.
      pieces_last_first.push_back("\n" + Join(pending));
      pending.assign(1, lines[i]);
      sum = lines[i].size();
    } else {
      pieces_last_first.push_back(std::to_string(pieces_last_first.size() + 1) + "\n" + Join(pending));
    }
  }
  return {pieces_last_first.rbegin(), pieces_last_first.rend()};
}

std::optional<std::string> JoinDeckPieces(const std::function<std::optional<std::string>(int)>& read_piece) {
  std::string deck;
  // Any start value of 1 or more lets piece 1 be read; its own count then replaces this one. A
  // count of 0 ends the loop after piece 1.
  long count = 2;
  for (long piece = 1; piece <= count; ++piece) {
    std::optional<std::string> text = read_piece(static_cast<int>(piece));
    if (!text) return std::nullopt;
    if (piece == 1) {
      const std::size_t line_end = text->find('\n');
      count = LeadingNumber(std::string_view(*text).substr(0, line_end));
      deck += line_end == std::string::npos ? std::string_view() : std::string_view(*text).substr(line_end + 1);
    } else {
      deck += *text;
    }
  }
  return deck;
}

}  // namespace pl::facade
