/*
 * Turns the raw character buffers of the deck functions into strings that own their text, so
 * callers neither size nor free anything. HasBulkCards relies on the same split as SplitBulkCards.
 */
#include "project/objecttree/stored_decks.h"

#include <memory>
#include <vector>

#include "platform/util/string_lib.h"
#include "project/decks/card_texts.h"
#include "project/decks/object_cards.h"
#include "project/objecttree/project_object.h"

namespace pl::objecttree {

std::optional<std::string> StoredDeck(CplProjectObject& item, const char* slot) {
  char* deck = pl::decks::GetObjectCardsForSlot(item.FnWithPath().c_str(), item.ObjectName(), slot);
  if (deck == nullptr) return std::nullopt;
  // Copied before the buffer is freed, which is this function's duty.
  std::string text(deck);
  CplStringLib::Free(deck);
  return text;
}

SplitDeck SplitBulkCards(std::string_view deck) {
  // The split writes at most the whole deck into each part.
  std::vector<char> whole(deck.begin(), deck.end());
  // The split works on C strings, so the deck needs a terminator.
  whole.push_back('\0');
  std::vector<char> own(whole.size(), '\0');
  std::vector<char> bulk(whole.size(), '\0');
  // When the split returns 0, the whole deck counts as the item's own and HasBulkCards is false.
  if (pl::decks::SplitNBCards(whole.data(), own.data(), bulk.data()) == 0) return {std::string(deck), ""};
  return {own.data(), bulk.data()};
}

bool HasBulkCards(std::string_view deck) { return !SplitBulkCards(deck).bulk.empty(); }

}  // namespace pl::objecttree
