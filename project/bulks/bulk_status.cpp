// Whether an item carries installation-bulk data of a bulk class, and the
// bulk files of a scenario opened and closed together.
#include "project/bulks/bulk_status.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/util/string_lib.h"
#include "project/core/bulk_slot_names.h"
#include "project/core/class_ids.h"
#include "project/core/install_bulk_classes.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/project_dirs.h"
#include "project/decks/object_cards.h"
#include "project/objecttree/project_object.h"

namespace {

using pl::bulks::kFileCardsSuffix;

// Names without an extension, appended to the scenario directory by both loops below, so a file
// added here is opened and closed alike.
constexpr const char* kBulkFiles[] = {"PROJNBG", "PROJNBM", "PROJNBP", "PROJNBI", "PROJNBD", "PROJNBL"};
using pl::classes::kNozzleClass;

// Releases a deck through the string library's own Free, where unique_ptr would otherwise use
// delete.
struct FreeText {
  void operator()(char* text) const { CplStringLib::Free(text); }
};

// Drops one final line feed, then trailing blanks.
void TrimDeckEnd(std::string& deck) {
  // At most one line feed goes: "AB  \n" becomes "AB", but "AB\n\n" keeps its first line feed,
  // since the loop strips blanks and tabs only.
  if (!deck.empty() && deck.back() == '\n') deck.pop_back();
  while (!deck.empty() && (deck.back() == ' ' || deck.back() == '\t')) deck.pop_back();
}

std::string WithSeparator(std::string dir) {
  // An empty directory stays empty, so a file name joined to it remains relative instead of
  // starting at the root.
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
  return dir;
}

// The item's bulk deck of a slot: the slot's text, else a pieced deck.
std::string BulkDeck(const std::string& file, const char* item, const std::string& slot) {
  if (pl::Result<std::string> text = pl::core::ReadText(file, item, slot); text.ok() && !text->empty()) {
    return std::move(*text);
  }
  // Reached when the slot cannot be read or holds an empty text. A null deck becomes an empty
  // string, which the caller takes as no data.
  const std::unique_ptr<char, FreeText> deck(pl::decks::GetObjectCardsForSlot(file.c_str(), item, slot.c_str()));
  return deck ? std::string(deck.get()) : std::string();
}

// Tries 12 letters times 3 fields, 36 slots from CpNozzleAQuantity to CpNozzleLDiameter, and stops
// at the first that holds text.
bool AnyNozzleSet(const std::string& file, const char* item) {
  for (char letter = 'A'; letter <= 'L'; ++letter) {
    for (const char* field : {"Quantity", "Location", "Diameter"}) {
      const std::string slot = std::string("CpNozzle") + letter + field;
      if (!pl::core::ReadTextOr(file, item, slot, "").empty()) return true;
    }
  }
  return false;
}

}  // namespace

int pl::bulks::GetBulkEditStatus(unsigned long bulk_class, CplProjectObject* item) {
  if (item == nullptr) return 0;
  return pl::bulks::GetBulkEditStatus(bulk_class, item->ObjectName(), item->Path());
}

int pl::bulks::GetBulkEditStatus(unsigned long bulk_class, const char* item, const char* dir) {
  CplString file_name;
  if (item == nullptr || pl::bulks::GetInstallBulkFile(bulk_class, file_name) == 0) return 0;
  const std::string file = (dir != nullptr && *dir != '\0' ? WithSeparator(dir) : std::string()) + file_name.str();
  // Lives until the function returns, so the reads below all fall within this use of the file.
  const pl::facade::ObjectFileUse use(file, pl::facade::ObjectFileUse::Mode::kRead);
  if (!use.ok()) return 0;

  CplString bulk_slot;
  if (pl::bulks::GetInstallBulkSlot(bulk_class, bulk_slot) != 0) {
    std::string deck = BulkDeck(file, item, bulk_slot.str() + kFileCardsSuffix);
    if (deck.empty()) return 0;
    TrimDeckEnd(deck);
    // These classes lose their last four characters before the length test; a shorter deck becomes
    // empty rather than wrapping the unsigned size. A deck trimmed to 8 characters leaves 4 and
    // gives 0; one of 10 leaves 6 and gives 1, unless the second trim cuts it to 4 or fewer.
    if (bulk_class == 7135 || bulk_class == 7315) {
      deck.resize(deck.size() > 4 ? deck.size() - 4 : 0);
      TrimDeckEnd(deck);
      return deck.size() > 4 ? 1 : 0;
    }
    // More than the card code.
    return deck.size() > (bulk_class == 7125 ? 4u : 3u) ? 1 : 0;
  }
  // Reached only by a class without a bulk slot; of these, only the nozzle class can answer 1.
  return bulk_class == kNozzleClass && AnyNozzleSet(file, item) ? 1 : 0;
}

int pl::bulks::OpenBulkFiles(CplString dir) {
  const std::string base = WithSeparator(dir.str());
  for (const char* name : kBulkFiles) {
    const std::string file = base + name;
    if (!pl::core::IsFileOpen(file)) {
      pl::IgnoreFailure(pl::core::OpenFileForWriting(file),
                        "a use of a file not open opens it itself; this only keeps them open together");
    }
  }
  return 1;
}

int pl::bulks::CloseBulkFiles(CplString dir) {
  const std::string base = WithSeparator(dir.str());
  for (const char* name : kBulkFiles) {
    const std::string file = base + name;
    // Goes by what is open now, not by what OpenBulkFiles opened, so a bulk file that was open
    // before that call is saved and closed too.
    if (pl::core::IsFileOpen(file)) {
      pl::IgnoreFailure(pl::core::SaveAndCloseFile(file), "every other bulk file is still closed; the answer is 1");
    }
  }
  return 1;
}
