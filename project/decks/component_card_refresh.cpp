/*
 * Walks the project's areas and their components and brings the stored decks up to date.
 * RefreshComponentCards keeps the object file in use for writing during the whole walk and hands
 * the components to RefreshComponent, which chooses by model and content: UpdateCards3 converts a
 * deck through working files, UpdateCards2 rewrites single cards, and other decks are left alone.
 * Both work on text in memory, and RefreshComponent stores the result.
 */
#include "project/decks/component_card_refresh.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/temp.h"
#include "platform/lists/list2.h"
#include "platform/objstore/loader.h"
#include "platform/ui/message_box.h"
#include "platform/util/string_lib.h"
#include "project/core/object_file_use.h"
#include "project/decks/convert/card_rewrites.h"
#include "project/decks/cpl_text_specs_file.h"
#include "project/decks/object_cards.h"

namespace pl::decks {
namespace {

constexpr const char* kProjectFile = "proj";
constexpr const char* kCardsSlot = "cards";

using OwnedList = std::unique_ptr<CStrList, void (*)(CStrList*)>;

struct FreeText {
  void operator()(char* text) const { CplStringLib::Free(text); }
};

// The seven models whose stored decks are converted whole.
bool IsConvertedModel(std::string_view object_name) {
  // The first 14 characters of the object name hold the model, padded with blanks: "BE  MCC
  // M-1" gives "BE  MCC" after the trim.
  std::string model(object_name.substr(0, 14));
  model.erase(model.find_last_not_of(' ') + 1);
  for (const char* converted : {"DCO OPEN BELT", "DCO CLOSED-BLT", "BC  CONCRETE", "BP  YARD PIPE", "BST GALLERY",
                                "BE  OIL-C-BRKR", "BE  MCC"}) {
    if (pl::fs::EqualsIgnoreCase(model, converted)) return true;
  }
  return false;
}

// Looks for "NB6" in capitals behind a line feed or form feed, so a deck whose only NB6 card is
// its first line does not count.
bool HasNB6CardAfterFirst(const std::string& deck) {
  return deck.find("\nNB6") != std::string::npos || deck.find("\fNB6") != std::string::npos;
}

void RefreshComponent(const char* component, std::string_view std_deck, int format_digit, std::string_view units) {
  const std::unique_ptr<char, FreeText> stored(GetObjectCardsForSlot(kProjectFile, component, kCardsSlot));
  if (!stored) return;
  std::string deck = stored.get();
  if (IsConvertedModel(component)) {
    UpdateCards3(deck, std_deck, format_digit, units);
  } else if (HasNB6CardAfterFirst(deck)) {
    UpdateCards2(deck);
  } else {
    return;
  }
  SetObjectCardsForSlot(kProjectFile, component, deck.c_str(), kCardsSlot);
}

}  // namespace

void RefreshComponentCards(std::string_view std_deck, int format_digit, std::string_view units) {
  const pl::facade::ObjectFileUse use(kProjectFile, pl::facade::ObjectFileUse::Mode::kWrite);
  if (!use.ok()) return;
  CStrList* names = nullptr;
  CStrList* values = nullptr;
  if (lo_load_list2_all(kProjectFile, "List of area items", &names, &values) == 0) return;
  const OwnedList areas(names, list2_delete);
  // The values are not used, but the loader hands out both lists and both have to be deleted.
  const OwnedList unused(values, list2_delete);
  for (const std::string& area : areas->Texts()) {
    const OwnedList components(lo_load_list2(kProjectFile, area.c_str()), list2_delete);
    if (!components) continue;
    for (const std::string& component : components->Texts()) {
      RefreshComponent(component.c_str(), std_deck, format_digit, units);
    }
  }
}

}  // namespace pl::decks

int UpdateCards(int format_digit, const char* units) {
  pl::decks::RefreshComponentCards("__std.tmp", format_digit, units != nullptr ? units : "");
  return 1;
}

int UpdateCards2(std::string& deck) {
  std::string refreshed;
  std::size_t start = 0;
  // The "<=" gives a deck ending in a line feed one last empty card, which puts that line feed
  // back: "A\n" stays "A\n".
  while (start <= deck.size()) {
    const std::size_t end = std::min(deck.find('\n', start), deck.size());
    std::string card = deck.substr(start, end - start);
    if (card.size() >= 3 && pl::fs::EqualsIgnoreCase(std::string_view(card).substr(0, 3), "NB6")) {
      std::string rewritten;
      pl::decks::convertNB6(card, rewritten);
      // The loop sets the line feeds between cards itself; one left on the rewritten card would
      // add an empty card.
      if (!rewritten.empty() && rewritten.back() == '\n') rewritten.pop_back();
      card = std::move(rewritten);
    }
    if (start > 0) refreshed += '\n';
    refreshed += card;
    start = end + 1;
  }
  deck = std::move(refreshed);
  return 1;
}

int UpdateCards3(std::string& deck, std::string_view std_deck, int format_digit, std::string_view units) {
  auto work = pl::fs::TempDirectory::Create("cards");
  const auto input = work.ok() ? work->path() / "__temp.tmp" : std::filesystem::path();
  auto content = pl::fs::ReadFile(std_deck);
  // The checks run in this order so that the content is used only after it was read and the input
  // path only with a working directory.
  if (!work.ok() || !content.ok() ||
      !pl::fs::AtomicWriteFile(input.string(), *content + "U01\nU02\n" + deck).ok()) {
    MessageBoxA(nullptr, "Temporary file could not be written.", "Message", MB_OK);
    return 0;
  }
  const std::string output = (work->path() / "__temp2.tmp").string();
  convertCOMP(format_digit, input.string(), output, units);
  CplTextSpecsFile converted(output.c_str());
  const std::unique_ptr<char, pl::decks::FreeText> cards(converted.GetCompCards(1, 1));
  // Without converted cards the deck keeps its text and the call still counts as done.
  if (cards && *cards != '\0') {
    deck = cards.get();
    if (deck.back() == '\n') deck.pop_back();
  }
  return 1;
}
