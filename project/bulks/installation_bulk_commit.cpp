// CplInstallationBulk: commit, cards and the component's bulk-card deck.
#include <memory>
#include <optional>
#include <string>

#include "platform/util/string_lib.h"
#include "project/bulks/installation_bulk.h"
#include "project/bulks/internal/bulk_values.h"
#include "project/core/bulk_slot_names.h"
#include "project/core/class_ids.h"
#include "project/core/install_bulk_classes.h"
#include "project/core/whole_change.h"
#include "project/decks/create_cards.h"
#include "project/decks/object_cards.h"
#include "project/objecttree/nb_specs.h"
#include "project/templates/cpl_template_list.h"

namespace {

using pl::bulks::kFileCardsSuffix;
using pl::classes::kInstrumentLoopsBulkClass;
using pl::classes::kPipingLinesBulkClass;

}  // namespace

// Folds the two outcomes into one answer: values written but cards not gives 0, just as a failed
// write does. Callers that must tell them apart use CommitValuesAndCards.
int CplInstallationBulk::Commit() {
  int cards = 0;
  return CommitValuesAndCards(cards) != 0 ? cards : 0;
}

// Runs in a fixed order: check the set's listing, open the file, fill descriptions, write values,
// write cards. The descriptions come first so that both values and cards contain them.
int CplInstallationBulk::CommitValuesAndCards(int& cards) {
  cards = 0;
  std::optional<pl::core::EntryWrite> entry;
  if (m_listed) {
    // The entry check stays alive until the method returns, and so covers the card writing too. A
    // refusal returns before the file is opened, leaving nothing to close.
    entry.emplace(UserInstance(), FnWithPath(), ObjectName(), *m_listed);
    if (!entry->ok()) return 0;
  }
  // True only if this call opened the file; a file the caller already had open is left open at the
  // end.
  const bool opened_here = IsOpen() == 0 && WasOpened() == 0 && OpenFile() != 0;
  std::string text;
  if (ClassId() == kInstrumentLoopsBulkClass) pl::bulks::CompleteInstrumentLoop(*this);
  if (ClassId() == kPipingLinesBulkClass &&
      (!pl::bulks::ReadValueText(*this, "CpPipingItemDescription", text) || text.empty())) {
    std::string line;
    const long number =
        pl::bulks::ReadValueText(*this, "CpPipingLineNumber", line) ? pl::bulks::LeadingInteger(line) : 0;
    SetValue("CpPipingItemDescription", pl::bulks::Numbered("Line %d", number).c_str(), 0);
  }
  // The values are committed whether or not cards can be written, and
  // whole: values that cannot be written leave the former ones.
  int committed = 0;
  {
    // The change ends with this block, before writeC runs, so cards that fail cannot take the
    // values back. Keep is reached only after the slot's own commit succeeded.
    pl::core::WholeChange values(FnWithPath());
    committed = values.ok() && CplValueSlot::Commit() != 0 && values.Keep().ok() ? 1 : 0;
  }
  if (committed != 0) cards = writeC();
  if (opened_here && IsOpen() != 0) CloseFile(0, 0);
  return committed;
}

int CplInstallationBulk::GetCardSlot(CplString& slot) {
  if (pl::bulks::IsSingleInstallBulkClass(ClassId()) != 0) {
    pl::bulks::GetInstallBulkCardSlot(ClassId(), slot);
  } else {
    slot = (std::string(SlotName()) + kFileCardsSuffix).c_str();
  }
  return 1;
}

// Without a template it returns before anything is touched, so the former cards stay.
int CplInstallationBulk::writeC() {
  if (pl::bulks::IsInstallBulkClass(ClassId()) == 0 || IsValid() == 0 || m_compFn.empty()) return 0;
  CplTemplateList* list = CplTemplateList::Current();
  CplTemplate* slot_template = list != nullptr ? list->Fetch(this) : nullptr;
  if (slot_template == nullptr) return 0;
  CplString card_slot;
  GetCardSlot(card_slot);
  std::string deck;
  int result = pl::decks::CreateCards(this, slot_template, deck);
  if (result != 0) sSV(card_slot.Text(), deck.c_str(), 0);
  // For a single kind the answer is that of the deck update, not that of creating the cards.
  if (pl::bulks::IsSingleInstallBulkClass(ClassId()) != 0) result = updateCompNBCards(deck.c_str());
  return result;
}

// Reads the component's whole deck, exchanges the cards of this type and writes the whole deck
// back, so cards of other types go through unchanged.
int CplInstallationBulk::updateCompNBCards(const char* cards) {
  int type = 0;
  if (IsValid() == 0 || m_compFn.empty() || pl::bulks::GetInstallBulkType(ClassId(), type) == 0) return 0;
  char* read = pl::decks::GetObjectNBCards(m_compFn.c_str(), ObjectName());
  CplNBSpecs deck(read);
  CplStringLib::Free(read);
  deck.SetNBSpecs(cards, type, 0);
  return pl::decks::SetObjectNBCards(m_compFn.c_str(), ObjectName(), deck.Specs());
}
