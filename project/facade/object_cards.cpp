// Card decks kept in slots of objects: a deck under 6000 characters in the
// slot itself, a longer one in the pieces "<slot>-1" .. "<slot>-n", where
// the first piece begins with n and a line feed.
#include <cstdlib>
#include <string>

#include "platform/objstore/loader.h"
#include "platform/util/string_lib.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/facade/object_file_use.h"

namespace {

using pl::facade::ObjectFileUse;
using pl::objstore::LoadError;

constexpr const char* kBulkCardsSlot = "__$$__ALL_NB_CARDS_";
// Deleting walks no further than the pieces a deck of 65,536 characters needs.
constexpr int kMaxDeletedPieces = 11;

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

std::string PieceName(const char* slot, int piece) { return std::string(slot) + "-" + std::to_string(piece); }

bool ReadText(const char* file, const char* object, const std::string& slot, std::string& text) {
  text.assign(kSlotTextBufferSize, '\0');
  if (pl::objstore::ReadSlotText(file, object, slot.c_str(), text.data(), text.size(), "") == 0) return false;
  text.resize(text.find('\0'));
  return true;
}

// The leading decimal number of a text; 0 when it does not begin with one.
long LeadingNumber(const std::string& text) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return 0;
  return std::strtol(text.c_str(), nullptr, 10);
}

}  // namespace

char* CplOVRLib::GetObjectCardsForSlot(const char* file, const char* object, const char* slot) {
  if (IsEmpty(file) || IsEmpty(object) || IsEmpty(slot)) return nullptr;
  const ObjectFileUse use(file, ObjectFileUse::Mode::kRead);
  if (!use.ok()) return nullptr;
  std::string deck;
  if (!ReadText(file, object, slot, deck)) {
    if (pl::objstore::LastError() != LoadError::kNoSlot) return nullptr;
    long count = 2;
    for (long piece = 1; piece <= count; ++piece) {
      std::string text;
      if (!ReadText(file, object, PieceName(slot, static_cast<int>(piece)), text)) return nullptr;
      if (piece == 1) {
        const std::size_t line_end = text.find('\n');
        count = LeadingNumber(text.substr(0, line_end));
        text = line_end == std::string::npos ? std::string() : text.substr(line_end + 1);
      }
      deck += text;
    }
  }
  return deck.empty() ? nullptr : CplStringLib::Duplicate(deck.c_str());
}

int CplOVRLib::DeleteObjectCardsForSlot(const char* file, const char* object, const char* slot) {
  if (IsEmpty(file) || object == nullptr || IsEmpty(slot)) return 0;
  const ObjectFileUse use(file, ObjectFileUse::Mode::kWrite);
  if (!use.ok()) return 0;
  _pl_ld_24(file, object, slot);
  for (int piece = 1; piece <= kMaxDeletedPieces; ++piece) {
    if (_pl_ld_24(file, object, PieceName(slot, piece).c_str()) == 0 &&
        pl::objstore::LastError() == LoadError::kNoSlot) {
      break;
    }
  }
  return 1;
}

int CplOVRLib::DeleteObjectNBCards(const char* file, const char* object) {
  return DeleteObjectCardsForSlot(file, object, kBulkCardsSlot);
}
