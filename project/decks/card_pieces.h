// Inside the facade: the stored layout of a card deck in object slots. A deck
// under 6000 characters is the slot's own text; a longer one is cut into
// pieces "<slot>-1" .. "<slot>-n": the first begins with n and a line feed,
// every later one with the line feed that ends the previous piece's last
// card, and no piece holds cards whose lengths add up to 6000 or more (a
// card of 6000 or more stands alone). Pure text work, shared by the slot
// operations and the tests.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pl::facade {

// Decks of this many characters or more are kept in pieces.
inline constexpr std::size_t kCardPieceLimit = 6000;

// "<slot>-<piece>".
std::string PieceSlotName(std::string_view slot, int piece);

// The pieces of a deck, in deck order (piece 1 first). Joining them back
// gives the deck, followed by one line feed when its last card has 6000
// characters or more.
std::vector<std::string> CutDeckIntoPieces(std::string_view deck);

// The deck read back from its pieces: `read_piece(i)` gives the text of
// piece i, or nothing when it is missing. Pieces are read from 1 up to the
// count that piece 1 begins with (a leading decimal number, 0 when there is
// none), never further; a missing piece within the count gives nothing.
std::optional<std::string> JoinDeckPieces(const std::function<std::optional<std::string>(int)>& read_piece);

// The deck split at each line feed; a final line feed leaves an empty card.
std::vector<std::string_view> SplitCards(std::string_view deck);

// The leading decimal number of a text; 0 when it does not begin with one.
long LeadingNumber(std::string_view text);

}  // namespace pl::facade
