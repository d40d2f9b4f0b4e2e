// CplProjectObject: the two virtual slots of an item's text values, "cards"
// (its card deck) and "__$$__ALL_NB_CARDS_" (its installation-bulk cards),
// which are kept in the deck layout of the object cards rather than as
// plain slots; and the description, which also renames the item on display.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/lists/cpl_string.h"
#include "platform/objstore/loader.h"
#include "platform/ui/message_box.h"
#include "platform/util/string_lib.h"
#include "project/decks/object_cards.h"
#include "project/objecttree/project_object.h"

namespace {

enum class Deck { kNone, kCards, kBulkCards };

Deck DeckOf(const char* slot) {
  if (slot == nullptr) return Deck::kNone;
  const CplString name(slot);
  if (name.Compare("cards", 1) == 0) return Deck::kCards;
  if (name.Compare("__$$__ALL_NB_CARDS_", 1) == 0) return Deck::kBulkCards;
  return Deck::kNone;
}

struct FreeText {
  void operator()(char* text) const { CplStringLib::Free(text); }
};

// A caller's text buffer holds kSlotTextBufferSize bytes, its end included;
// a deck that would not fit is refused both ways rather than cut, so that
// what is written reads back.
constexpr std::size_t kLongestTextDeck = kSlotTextBufferSize - 1;

// True when the deck fits a caller's buffer; else says so, naming the item.
bool DeckFitsTextBuffer(std::string_view deck, const char* object) {
  if (deck.size() <= kLongestTextDeck) return true;
  const std::string message = "The card deck of \"" + std::string(object != nullptr ? object : "") + "\" has " +
                              std::to_string(deck.size()) + " characters; a deck read or written as text has at most " +
                              std::to_string(kLongestTextDeck) + ".";
  MessageBoxA(nullptr, message.c_str(), "Card deck too long", MB_OK | MB_ICONERROR);
  return false;
}

}  // namespace

int CplProjectObject::GetValue(const char* slot, char* text) {
  const Deck deck = DeckOf(slot);
  if (deck == Deck::kNone) return CplItemObject::GetValue(slot, text);
  if (text == nullptr) return 0;
  const std::string file = FnWithPath();
  const std::unique_ptr<char, FreeText> cards(deck == Deck::kCards
                                                   ? pl::decks::GetObjectCards(file.c_str(), ObjectName())
                                                   : pl::decks::GetObjectNBCards(file.c_str(), ObjectName()));
  const std::string_view value = cards ? std::string_view(cards.get()) : std::string_view();
  if (!DeckFitsTextBuffer(value, ObjectName())) {
    text[0] = '\0';
    return 0;
  }
  value.copy(text, value.size());
  text[value.size()] = '\0';
  const bool starts_with_break = !value.empty() && (value.front() == '\n' || value.front() == '\r');
  return starts_with_break ? 0 : 1;
}

int CplProjectObject::SetValue(const char* slot, const char* text, int flag) {
  const Deck deck = DeckOf(slot);
  if (deck == Deck::kNone) {
    const int written = CplItemObject::SetValue(slot, text, flag);
    if (slot == nullptr || CplString(slot).Compare("CpItemDescription", 1) != 0) return written;
    // The display name of an item is its model code followed by its description.
    const char* model = Model();
    const std::string display = std::string(model != nullptr ? model : "") + (text != nullptr ? text : "");
    return CplItemObject::SetValue("Display Name", display.c_str(), flag);
  }
  if (text != nullptr && !DeckFitsTextBuffer(text, ObjectName())) return 0;
  const std::string file = FnWithPath();
  return deck == Deck::kCards ? pl::decks::SetObjectCards(file.c_str(), ObjectName(), text)
                              : pl::decks::SetObjectNBCards(file.c_str(), ObjectName(), text);
}
