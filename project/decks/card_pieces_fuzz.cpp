// libFuzzer target: the card-piece layout on any bytes. As a deck, the bytes
// must cut into pieces that read back as the deck; split at 0x01 bytes, they
// stand for stored pieces, whatever count the first one claims.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/decks/card_pieces.h"

namespace {

using namespace pl::facade;

void CutAndJoin(std::string_view deck) {
  if (deck.empty()) return;
  const std::vector<std::string> pieces = CutDeckIntoPieces(deck);
  const auto joined = JoinDeckPieces([&](int piece) -> std::optional<std::string> {
    if (piece < 1 || static_cast<std::size_t>(piece) > pieces.size()) return std::nullopt;
    return pieces[piece - 1];
  });
  const std::vector<std::string_view> cards = SplitCards(deck);
  const std::string expected =
      std::string(deck) + (cards.back().size() >= kCardPieceLimit ? "\n" : "");
  if (!joined || *joined != expected) std::abort();
}

void ReadStoredPieces(std::string_view bytes) {
  std::vector<std::string> stored;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= bytes.size(); ++at) {
    if (at == bytes.size() || bytes[at] == '\x01') {
      stored.emplace_back(bytes.substr(start, at - start));
      start = at + 1;
    }
  }
  std::size_t reads = 0;
  JoinDeckPieces([&](int piece) -> std::optional<std::string> {
    if (++reads > stored.size() + 1) std::abort();  // never past the first missing piece
    if (piece < 1 || static_cast<std::size_t>(piece) > stored.size()) return std::nullopt;
    return stored[piece - 1];
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CutAndJoin(bytes);
  ReadStoredPieces(bytes);
  return 0;
}
