// CplUCLEntry: construction, cards, deletion, the exchange with the user
// interface and the adaptation of a library entry.
#include "project/libraries/ucl_entry.h"

#include <optional>
#include <string>

#include "platform/ui/message_box.h"
#include "platform/util/float_text.h"
#include "project/decks/create_cards.h"
#include "project/decks/object_cards.h"
#include "project/libraries/internal/ucl_entry_names.h"
#include "project/libraries/internal/ucl_values.h"
#include "project/libraries/ucl_entry_set.h"
#include "project/templates/cpl_template_list.h"

namespace {

using pl::libraries::kEntryCardsSuffix;

// The class id given to a bound entry before its slot is validated; an unbound entry starts with 0
// instead.
constexpr unsigned long kEntryClass = 9003;
// The "K" cards of one entry: three cards of 80 columns and their line ends.
constexpr int kEntryCardsSize = 512;

// A null pointer counts as blank, and so does an empty text, because the loop then finds no other
// character. A value such as "0" is not blank and stays.
bool IsBlank(const char* value) {
  if (value == nullptr) return true;
  for (const char* c = value; *c != '\0'; ++c) {
    if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') return false;
  }
  return true;
}

// Looks the name up again after every removal, since the rows behind the removed one move up and
// the name may occur more than once. Both lists lose the same index, so they must be parallel on
// entry and remain so.
void RemoveNamedRows(CStrList& names, CStrList& values, const char* name) {
  for (long at = names.GetIndex(name); at >= 0; at = names.GetIndex(name)) {
    names.RemoveAt(static_cast<unsigned long>(at));
    values.RemoveAt(static_cast<unsigned long>(at));
  }
}

}  // namespace

CplUCLEntry::CplUCLEntry() : CplValueSlot(0, nullptr, nullptr, nullptr, 0) {}

// The default constructor runs first, so an early return leaves the same unbound entry that it
// makes. The class id is set before the identity, because taking the identity ends in validating
// and loading.
CplUCLEntry::CplUCLEntry(const char* slot, CplUCLEntrySet& set, int create) : CplUCLEntry() {
  if (set.IsValid() == 0 || slot == nullptr || *slot == '\0') return;
  SetClassId(kEntryClass);
  TakeSetIdentity(set, slot, create);
}

CplUCLEntry::~CplUCLEntry() = default;

// Everything that says where the slot lives is copied from the set before the last call, which
// validates and loads by it. A new identity field belongs above that call.
void CplUCLEntry::TakeSetIdentity(CplUCLEntrySet& set, const char* slot, int create) {
  m_userInstance = set.UserInstance();
  SetObjectName(set.ObjectName());
  SetFn(set.Fn());
  SetPath(set.Path());
  SetProjectName(set.ProjectName());
  SetScenarioName(set.ScenarioName());
  SetCompFn(set.CompFn());
  SetAreaName(set.AreaName());
  SetSlotName(slot);
  ValidateAndLoad(create);
}

void CplUCLEntry::ValidateAndLoad(int create) {
  if (Validate(create) != 0) loadSlot();
}

// Slot "__$$__LIB_ENTRY_2" gives "__$$__LIB_ENTRY_2__$$__LIB_CARDS_". The entry set inherits this
// and so gets the slot of its joined cards from its own slot name.
int CplUCLEntry::GetCardSlot(CplString& slot) {
  slot = (std::string(SlotName()) + kEntryCardsSuffix).c_str();
  return 1;
}

int CplUCLEntry::updateCompKCards(const char* cards) {
  if (IsValid() == 0 || m_compFn.empty() || cards == nullptr || *cards == '\0') return 0;
  return pl::decks::SetObjectKCards(m_compFn.c_str(), ObjectName(), cards);
}

// The pairs are written before a template is looked for, so they are stored even when the answer
// is 0. In that case the card slot keeps what it held, because it is written after the cards have
// been made.
int CplUCLEntry::Commit() {
  CplValueSlot::Commit();
  CplTemplate* slot_template = nullptr;
  if (CplTemplateList::GetATemplate(this, &slot_template) == 0 || slot_template == nullptr) return 0;
  char cards[kEntryCardsSize] = {};
  const int written = CreateCards(this, slot_template, cards, kEntryCardsSize);
  if (written == 0) return 0;
  CplString card_slot;
  GetCardSlot(card_slot);
  sSV(card_slot.Text(), cards, 0);
  return written;
}

// The card slot goes first and is looked for among the object's slots, since an entry that was
// added but not committed has none yet.
int CplUCLEntry::Delete() {
  if (IsValid() == 0) return 0;
  CplString card_slot;
  GetCardSlot(card_slot);
  CStrList present;
  gS(present);
  if (present.IsMember(card_slot.Text()) != 0) dS(card_slot.Text());
  CplValueSlot::Delete();
  return 1;
}

int CplUCLEntry::SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& facets,
                          CStrList* /*unused*/) {
  if (count != 1) return 0;
  return UnLoadAllSlots(names, values, facets, 0, 0);
}

// The count follows from the names that were read, not from the answer of the reading: an entry
// without pairs gives 0 columns.
int CplUCLEntry::GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets,
                         CStrList* /*unused*/) {
  const int loaded = LoadAllSlots(names, values, facets, 0, 0);
  count = names.GetLength() > 0 ? 1 : 0;
  return loaded;
}

// Changes the pairs in memory, so the caller has to commit. With a factor of 2, a material cost of
// 12 becomes 6 and a labor cost of 30 becomes 15. Without a factor both are divided by 1.
int CplUCLEntry::ProcessLibData() {
  double factor = 1.0;
  if (const std::optional<double> given = pl::libraries::ReadValueNumber(*this, "Cost Conversion")) {
    if (pl::libraries::IsUsableFactor(*given)) {
      factor = *given;
    } else {
      // Dividing by it would store no cost at all: the costs stay as taken.
      m_printf("The cost conversion factor %s of entry \"%s\" is not above 0; the costs are kept as they are.\n"
               "In .ProcessLibData.\n",
               compiler_float_to_string(*given).c_str(), SlotName());
    }
  }
  // A cost that gives no number is passed over, so no row is made for it.
  for (const char* cost : {"CpMaterialCostPerUnit", "CpLaborCostPerUnit"}) {
    if (const std::optional<double> value = pl::libraries::ReadValueNumber(*this, cost)) {
      SetValue(cost, *value / factor, "", 0);
    }
  }
  // The old row is deleted after the new one has been set, so a failed SetValue does not lose the
  // description.
  const std::optional<std::string> description = pl::libraries::ReadValueText(*this, "CpItemDescription");
  if (description && SetValue("CpAbbreviatedDescription", description->c_str(), 0) != 0) {
    DeleteAttribute("CpItemDescription");
  }
  return 1;
}

// Runs from the last row to the first, so a removal does not shift rows still to be visited. The
// counter stays one above the index because an unsigned number cannot fall below 0 to end the
// loop.
int CplUCLEntry::FilterSlots(CStrList& names, CStrList& values) {
  for (unsigned long i = values.GetLength(); i > 0; --i) {
    if (IsBlank(values.GetTextAt(i - 1)) && i - 1 < names.GetLength()) {
      names.RemoveAt(i - 1);
      values.RemoveAt(i - 1);
    }
  }
  RemoveNamedRows(names, values, "Title");
  RemoveNamedRows(names, values, "CpItemDescription");
  return 1;
}
