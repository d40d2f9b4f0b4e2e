// Card decks kept in slots of objects, in the layout of card_pieces.h: a
// deck under 6000 characters in the slot itself, a longer one in the pieces
// "<slot>-1" .. "<slot>-n". Each operation opens the object file when it is
// closed and closes it again; a file found open stays open.
#include "project/decks/object_cards.h"

#include <algorithm>
#include <string>

#include "platform/objstore/load_error.h"
#include "platform/util/string_lib.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/decks/card_pieces.h"

namespace {

using pl::facade::ObjectFileUse;
using pl::objstore::LoadError;

constexpr const char* kCardsSlot = "cards";
constexpr const char* kBulkCardsSlot = "__$$__ALL_NB_CARDS_";
constexpr const char* kLibraryItemCardsSlot = "__$$__ALL_LIB_ITEM_CARDS_";
// Deleting walks no further than the pieces a deck of 65,536 characters needs.
constexpr int kMaxDeletedPieces = 11;

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

char* NewDeck(const std::string& deck) { return deck.empty() ? nullptr : CplStringLib::Duplicate(deck.c_str()); }

}  // namespace

char* pl::decks::GetObjectCardsForSlot(const char* file, const char* object, const char* slot) {
  if (IsEmpty(file) || IsEmpty(object) || IsEmpty(slot)) return nullptr;
  const ObjectFileUse use(file, ObjectFileUse::Mode::kRead);
  if (!use.ok()) return nullptr;
  auto whole = pl::core::ReadText(file, object, slot);
  if (whole.ok()) return NewDeck(*whole);
  if (pl::objstore::ErrorOf(whole.status()) != LoadError::kNoSlot) return nullptr;
  const auto deck = pl::facade::JoinDeckPieces([&](int piece) -> std::optional<std::string> {
    auto text = pl::core::ReadText(file, object, pl::facade::PieceSlotName(slot, piece).c_str());
    if (!text.ok()) return std::nullopt;
    return std::move(*text);
  });
  return deck ? NewDeck(*deck) : nullptr;
}

int pl::decks::SetObjectCardsForSlot(const char* file, const char* object, const char* deck, const char* slot) {
  if (IsEmpty(file) || object == nullptr || IsEmpty(slot)) return 0;
  if (IsEmpty(deck)) return pl::decks::DeleteObjectCardsForSlot(file, object, slot);
  const ObjectFileUse use(file, ObjectFileUse::Mode::kWrite);
  if (!use.ok()) return 0;
  const std::string_view text(deck);
  if (text.size() < pl::facade::kCardPieceLimit) return pl::core::PutText(file, object, slot, deck).ok() ? 1 : 0;
  // A piece that cannot be written does not stop the later ones; the answer
  // is that of the last.
  int result = 0;
  int number = 0;
  for (const std::string& piece : pl::facade::CutDeckIntoPieces(text)) {
    result = pl::core::PutText(file, object, pl::facade::PieceSlotName(slot, ++number), piece).ok() ? 1 : 0;
  }
  return result;
}

int pl::decks::DeleteObjectCardsForSlot(const char* file, const char* object, const char* slot) {
  if (IsEmpty(file) || object == nullptr || IsEmpty(slot)) return 0;
  const ObjectFileUse use(file, ObjectFileUse::Mode::kWrite);
  if (!use.ok()) return 0;
  pl::IgnoreFailure(pl::core::DeleteSlot(file, object, slot), "a deck kept in pieces has no slot of its own");
  for (int piece = 1; piece <= kMaxDeletedPieces; ++piece) {
    const pl::Status deleted = pl::core::DeleteSlot(file, object, pl::facade::PieceSlotName(slot, piece));
    // Any other failure does not stop the walk: a later piece may still be there.
    if (pl::objstore::ErrorOf(deleted) == LoadError::kNoSlot) break;
  }
  return 1;
}

char* pl::decks::GetObjectCards(const char* file, const char* object) {
  return pl::decks::GetObjectCardsForSlot(file, object, kCardsSlot);
}

char* pl::decks::GetObjectNBCards(const char* file, const char* object) {
  return pl::decks::GetObjectCardsForSlot(file, object, kBulkCardsSlot);
}

char* pl::decks::GetObjectKCards(const char* file, const char* object) {
  return pl::decks::GetObjectCardsForSlot(file, object, kLibraryItemCardsSlot);
}

int pl::decks::DeleteObjectCards(const char* file, const char* object) {
  return pl::decks::DeleteObjectCardsForSlot(file, object, kCardsSlot);
}

int pl::decks::DeleteObjectNBCards(const char* file, const char* object) {
  return pl::decks::DeleteObjectCardsForSlot(file, object, kBulkCardsSlot);
}

int pl::decks::DeleteObjectKCards(const char* file, const char* object) {
  return pl::decks::DeleteObjectCardsForSlot(file, object, kLibraryItemCardsSlot);
}

bool pl::decks::HasObjectNBCards(const char* file, const char* object) {
  if (IsEmpty(file) || IsEmpty(object)) return false;
  const ObjectFileUse use(file, ObjectFileUse::Mode::kRead);
  if (!use.ok()) return false;
  const auto names = pl::core::SlotNamesWithPrefix(file, object, kBulkCardsSlot);
  if (!names.ok()) return false;
  // A deck is read from the slot, else from its first piece on.
  const std::string first_piece = pl::facade::PieceSlotName(kBulkCardsSlot, 1);
  return std::any_of(names->begin(), names->end(),
                     [&](const std::string& name) { return name == kBulkCardsSlot || name == first_piece; });
}

int pl::decks::SetObjectCards(const char* file, const char* object, const char* deck) {
  pl::decks::DeleteObjectCardsForSlot(file, object, kCardsSlot);
  return pl::decks::SetObjectCardsForSlot(file, object, deck, kCardsSlot);
}

int pl::decks::SetObjectNBCards(const char* file, const char* object, const char* deck) {
  pl::decks::DeleteObjectCardsForSlot(file, object, kBulkCardsSlot);
  return pl::decks::SetObjectCardsForSlot(file, object, deck, kBulkCardsSlot);
}

int pl::decks::SetObjectKCards(const char* file, const char* object, const char* deck) {
  pl::decks::DeleteObjectCardsForSlot(file, object, kLibraryItemCardsSlot);
  return pl::decks::SetObjectCardsForSlot(file, object, deck, kLibraryItemCardsSlot);
}
