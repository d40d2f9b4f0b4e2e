/*
 * Implements configuration objects that keep their values in their own pairs, and items that work
 * on a private copy of one slot of a set. An item made over a set takes its identity, project and
 * scenario from the set, then parses the slot's blob into its own pairs. Edits stay in the item
 * until Commit, which builds cards from the values, stores them in the set beside the entry and
 * then stores the blob. The set also keeps, by slot, a note of card values that did not fit, which
 * committing renews and deleting drops.
 */
#include "project/config/config_in_memory.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "project/config/values_blob.h"
#include "project/core/class_tests.h"
#include "project/core/config_classes.h"
#include "project/core/install_bulk_classes.h"
#include "project/core/text_tests.h"
#include "project/decks/create_cards.h"
#include "project/templates/cpl_template_list.h"

namespace {

using pl::core::IsEmptyText;

}  // namespace

// ---- CplProjectConfigInMemory ------------------------------------------------

CplProjectConfigInMemory::CplProjectConfigInMemory() : CplProjectConfig(0, 0, nullptr, nullptr) {
  SetInMemory(1);
  Init();
}

CplProjectConfigInMemory::CplProjectConfigInMemory(unsigned long class_id, const char* file, const char* project,
                                                   const char* scenario)
    : CplProjectConfigInMemory() {
  // The base assignment passes a null object name, so SetObjectName has to follow it, when Fn()
  // already answers for the new file.
  CplBaseObject::operator=(CplBaseObject(UserInstance(), file, nullptr, class_id));
  SetObjectName(Fn());
  SetProjectName(project);
  SetScenarioName(scenario);
  // A basis path that is already there is kept; the file's own path only fills a gap.
  if (HasPath() != 0 && BasisPath() == nullptr) SetBasisPath(Path());
  SetValid(1);
}

int CplProjectConfigInMemory::Delete() { return IsValid() != 0 ? 1 : 0; }

int CplProjectConfigInMemory::SaveData(unsigned long mode, CStrList& names, CStrList& values, CStrList& units,
                                       CStrList* /*optional*/) {
  return mode == 1 ? UnLoadAllSlots(names, values, units, 0, 0) : 0;
}

int CplProjectConfigInMemory::GetData(unsigned long& loaded, CStrList& names, CStrList& values, CStrList& units,
                                      CStrList* /*optional*/) {
  // Set before the read, so it is 1 whatever LoadAllSlots returns; only the result tells of a
  // failure.
  loaded = 1;
  return LoadAllSlots(names, values, units, 0, 0);
}

// ---- CplProjectConfigItemInMemory ----------------------------------------------

CplProjectConfigItemInMemory::CplProjectConfigItemInMemory(unsigned long class_id, const char* file,
                                                           const char* project, const char* scenario)
    : CplProjectConfigInMemory(class_id, file, project, scenario) {
  SetChanged(0);
  Init();
}

CplProjectConfigItemInMemory::CplProjectConfigItemInMemory(unsigned long class_id, const char* file,
                                                           const char* slot_name, const char* project,
                                                           const char* scenario)
    : CplProjectConfigItemInMemory(class_id, file, project, scenario) {
  SetSlotName(slot_name);
  // SetValid comes after Validate, so the item ends valid whatever Validate decides. With no set
  // behind it, its Commit and Delete answer 0.
  Validate(0);
  SetValid(1);
}

CplProjectConfigItemInMemory::CplProjectConfigItemInMemory(CplProjectConfigItemSetInMemory* set,
                                                           const char* slot_name) {
  SetChanged(0);
  Init();
  if (set == nullptr) return;
  // The identity has to be in place before the slot name is chosen, because getDefaultSlotName
  // tests ClassId().
  CplBaseObject::operator=(set->EntryItemIdentity());
  SetProjectName(set->ProjectName());
  SetScenarioName(set->ScenarioName());
  m_set = set;
  if (HasPath() != 0 && BasisPath() == nullptr) SetBasisPath(Path());
  if (!IsEmptyText(slot_name)) {
    // While this constructor runs, the virtual calls to SetSlotName and getDefaultSlotName reach
    // this class's versions, not overrides in a derived class.
    SetSlotName(slot_name);
  } else if (char name[512] = {}; getDefaultSlotName(name) != 0) {
    SetSlotName(name);
  }
  SetValid(1);
  // Comes last because it needs both m_set and the slot name; without either it reads nothing.
  ReadValuesFromSet();
}

CplProjectConfigItemInMemory::~CplProjectConfigItemInMemory() = default;

void CplProjectConfigItemInMemory::ReadValuesFromSet() {
  if (m_set == nullptr || IsEmptyText(SlotName())) return;
  CplSlot value;
  if (m_set->GetValue(SlotName(), value) == 0) return;
  CplString text;
  if (value.GetValue(text) == 0) return;
  pl::IgnoreFailure(pl::config::ReadValuesBlob(text.str(), *this), "an entry's values are read as far as they go");
  // The values now match those in the set, so reading them must not leave the item marked as
  // changed.
  SetChanged(0);
}

int CplProjectConfigItemInMemory::getDefaultSlotName(char* name) {
  constexpr unsigned long kCustomPipeSpecsClass = 2213;
  if (name == nullptr || ClassId() != kCustomPipeSpecsClass) return 0;
  // The bound 512 is the size of the buffer the constructor passes; change both together, as the
  // size is not handed over.
  std::snprintf(name, 512, "%s", "Custom Pipe Specs Info");
  return 1;
}

int CplProjectConfigItemInMemory::GetCardSlotName(CplString& out) {
  // For example, slot "__$$__CFG_ENTRY_7" gives "__$$__CFG_ENTRY_7__$$__CFG_CARDS_". A null slot
  // name gives the suffix alone.
  out = (std::string(SlotName() != nullptr ? SlotName() : "") + CplProjectConfigItemSetInMemory::kCardsSuffix).c_str();
  return 1;
}

int CplProjectConfigItemInMemory::GetCardSlot(CplString& out) {
  const unsigned long id = ClassId();
  if (pl::classes::IsProjectConfigItemSetClass(id) != 0 || pl::classes::IsAreaConfigItemSetClass(id) != 0 ||
      pl::classes::IsTextFileSetClass(id) != 0) {
    return GetCardSlotName(out);
  }
  // A class without a bulk card slot gets an empty name.
  if (pl::bulks::GetInstallBulkCardSlot(id, out) == 0) out = "";
  return 1;
}

std::string_view CplProjectConfigItemInMemory::CardsText() {
  CplString slot;
  GetCardSlot(slot);
  // Asks this object's own pairs, not those of m_set, whereas writeC stores an item's cards in the
  // set. The view points into the stored text.
  const std::string* cards = StoredText(slot.str());
  if (cards == nullptr) return {};
  const std::string_view text = *cards;
  // Without a null character find gives npos and the whole text is kept; a text of "AB", a null
  // and "CD" gives "AB".
  return text.substr(0, text.find('\0'));
}

int CplProjectConfigItemInMemory::GetCards(CplString& out) {
  out = CplString(CardsText());
  // `out` is filled either way, so with a result of 0 it may still hold blanks.
  return out.IsBlank() != 0 ? 0 : 1;
}

int CplProjectConfigItemInMemory::SetValueWithConversion(const char* slot, double number, const char* units) {
  if (units == nullptr || *units == '\n' || slot == nullptr || *slot == '\n') return 0;
  return SetValue(slot, number, units, 0);
}

int CplProjectConfigItemInMemory::SetValueWithConversion(const char* slot, CplSlot& value) {
  if (slot == nullptr || *slot == '\n' || value.IsValid() == 0) return 0;
  if (value.HasUnits() != 0 && *value.Units() == '\n') return 0;
  return SetValue(slot, value, 0);
}

int CplProjectConfigItemInMemory::writeC() {
  if (m_set == nullptr) return 0;
  CplTemplate* slot_template = nullptr;
  if (CplTemplateList::GetATemplate(m_set, &slot_template) == 0 || slot_template == nullptr) return 0;
  // The cards are made from a temporary copy of the values, which takes the item's class id as
  // well.
  CplGenericObjectInMemory object(UserInstance(), FnWithPath().c_str());
  CopyAllSlotsTo(object);
  object.SetClassId(ClassId());
  std::string deck;
  // Made before CreateCards, since Take below collects what that call could not fit.
  pl::decks::FieldWidthWatch widths;
  // Leaving here keeps the set's earlier cards and its earlier note for this slot.
  if (pl::decks::CreateCards(&object, slot_template, deck) == 0) return 0;
  m_set->m_unfitCards.Note(SlotName(), widths.Take());
  CplString card_slot;
  GetCardSlotName(card_slot);
  return m_set->SetValue(card_slot, deck.c_str(), 0);
}

int CplProjectConfigItemInMemory::Commit() {
  // The result is ignored on purpose of storing values regardless: an entry without a template
  // still gets its blob stored, and Commit answers for the blob alone.
  writeC();
  if (m_set == nullptr || IsEmptyText(SlotName())) return 0;
  const auto blob = pl::config::ValuesBlob(*this);
  // No blob means the stored values stay as they were, while cards written just above remain.
  if (!blob.ok()) return 0;
  return m_set->SetValue(SlotName(), blob->c_str(), 0);
}

// Clears only what the set holds under this slot: the note, the values and the cards. The entry
// list is not touched here, and the item keeps its own pairs.
int CplProjectConfigItemInMemory::Delete() {
  if (IsValid() == 0 || m_set == nullptr) return 0;
  m_set->m_unfitCards.Forget(SlotName());
  m_set->DeleteSlots(SlotName());
  CplString card_slot;
  GetCardSlotName(card_slot);
  return m_set->DeleteSlots(card_slot);
}

int CplProjectConfigItemInMemory::SaveData(unsigned long /*mode*/, CStrList& /*names*/, CStrList& /*values*/,
                                           CStrList& /*units*/, CStrList* /*optional*/) {
  return 0;
}

int CplProjectConfigItemInMemory::GetData(unsigned long& loaded, CStrList& names, CStrList& values, CStrList& units,
                                          CStrList* /*optional*/) {
  const int result = LoadAllSlots(names, values, units, 0, 0);
  if (result != 0) loaded = 1;
  // Empty lists count as success: the result is 1 with `loaded` 0, even if LoadAllSlots answered
  // 0. If it fails with both lists filled, `loaded` keeps the caller's value.
  if (names.GetLength() == 0 || values.GetLength() == 0) {
    loaded = 0;
    return 1;
  }
  return result;
}
