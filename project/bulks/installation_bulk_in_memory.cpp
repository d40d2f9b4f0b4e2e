/*
 * Keeps an installation bulk's values, facets and cards in memory instead of in a bulk file,
 * either as an entry of an in-memory set or alone. An entry unpacks its values from the set's
 * stored text at construction, is edited in its own store, and reaches the set again only through
 * Commit, which packs the values into one text under the bulk's slot name. Facets and cards travel
 * under slot names of their own. The set is held by a plain pointer that is not freed here, so it
 * must outlive its entries.
 */
#include "project/bulks/installation_bulk_in_memory.h"

#include <string>

#include "platform/base/generic_object.h"
#include "platform/lists/str_list_pair.h"
#include "project/bulks/installation_bulk_set_in_memory.h"
#include "project/bulks/internal/bulk_values.h"
#include "project/core/bulk_slot_names.h"
#include "project/core/class_ids.h"
#include "project/core/class_tests.h"
#include "project/core/install_bulk_classes.h"
#include "project/core/text_tests.h"
#include "project/decks/create_cards.h"
#include "project/templates/converted_value.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace {

using pl::bulks::kInMemoryCardsSuffix;
using pl::classes::kInstrumentLoopsBulkClass;
using pl::classes::kPipingLinesBulkClass;

// Text of blanks alone counts as none, the same as a null pointer.
bool HasText(const std::string* text) { return text != nullptr && CplString(text->c_str()).IsBlank() == 0; }

using pl::core::StartsWithLineFeed;

}  // namespace

// Shared start of both constructors. The base Init is called by its qualified name because this
// class has an Init of its own, which drops the slot name and the parent; identity must therefore
// be set after this call.
void CplInstallationBulkInMemory::HoldInMemoryStore() {
  SetInMemory(1);
  SetChanged(0);
  CplInstallationBulk::Init();
  Init();
  emptySlot();
}

void CplInstallationBulkInMemory::Init() {
  SetSlotName(nullptr);
  m_parentSet = nullptr;
}

// A null parent leaves the bulk empty, without a slot name and not marked valid here. Otherwise
// the entry is marked valid even when the set stores no text for its slot; it then simply has no
// values.
CplInstallationBulkInMemory::CplInstallationBulkInMemory(CplInstallationBulkSetInMemory* parent,
                                                         const char* entry_slot) {
  HoldInMemoryStore();
  if (parent == nullptr) return;
  SetFn(parent->FnWithPath().c_str());
  SetObjectName(parent->ObjectName());
  SetProjectName(parent->ProjectName());
  SetScenarioName(parent->ScenarioName());
  m_parentSet = parent;
  unsigned long entry_class = 0;
  // Must come before the slot is chosen: without an entry slot, the default slot name is looked up
  // by this class.
  SetClassId(pl::bulks::GetInstallBulkSetEntryClass(parent->ClassId(), entry_class) != 0 ? entry_class
                                                                                           : parent->ClassId());
  CplString slot;
  if (entry_slot != nullptr && *entry_slot != '\0') {
    slot = entry_slot;
  } else {
    pl::bulks::GetInstallBulkSlot(ClassId(), slot);
  }
  SetSlotName(slot.Text());
  SetValid(1);

  // The entry's values, and the facets of each that has any, from the set.
  CplStrListPair pairs;
  const std::string* blob = parent->StoredText(SlotName());
  pairs.AddTextBlob(blob != nullptr ? blob->c_str() : "");
  CStrList names;
  CStrList values;
  CStrList facets;
  for (unsigned long i = 0; i < pairs.GetLength(); ++i) {
    const char* name = pairs.GetNameAt(i);
    names.Append(name);
    values.Append(pairs.GetValueAt(i));
    CplString facet_slot;
    // A value's facets are stored in the set under a slot name that gSFN derives from the value's
    // name; blank names are not looked up.
    const std::string* facet_blob = CplString(name).IsBlank() == 0 && gSFN(name, facet_slot) != 0
                                        ? parent->StoredText(facet_slot.str())
                                        : nullptr;
    if (HasText(facet_blob)) {
      StoreText(facet_slot.str(), *facet_blob);
      facets.Append(facet_blob->c_str());
    } else {
      // Keeps the three lists parallel: for values A and B where only B has facets, the facet list
      // is "" and then B's blob.
      facets.Append("");
    }
  }
  UnLoadAllSlots(names, values, facets, 0, 0);
  // Loading the entry is not an edit, so the changed mark is cleared after the values are in.
  SetChanged(0);
}

// A bulk without a set: the file name also serves as the object name. It is marked valid whatever
// Validate answers, and Commit then writes cards into its own store only.
CplInstallationBulkInMemory::CplInstallationBulkInMemory(unsigned long class_id, const char* file, const char* slot,
                                                         const char* project, const char* scenario) {
  HoldInMemoryStore();
  SetFn(file);
  SetObjectName(file);
  SetProjectName(project);
  SetScenarioName(scenario);
  SetClassId(class_id);
  CplString name;
  if (slot != nullptr && *slot != '\0') {
    name = slot;
  } else {
    pl::bulks::GetInstallBulkSlot(class_id, name);
  }
  SetSlotName(name.Text());
  Validate(0);
  SetValid(1);
}

CplInstallationBulkInMemory::~CplInstallationBulkInMemory() { SetSlotName(nullptr); }

// Writing, reading, checking and deleting this bulk's cards all go through this name, so they must
// keep using it together.
int CplInstallationBulkInMemory::GetCardSlotName(CplString& slot) {
  slot = (std::string(SlotName()) + kInMemoryCardsSuffix).c_str();
  return 1;
}

// Only the project item, area item and text file set classes use the name built from the slot;
// other classes take theirs from the class table.
int CplInstallationBulkInMemory::GetCardSlot(CplString& slot) {
  const unsigned long c = ClassId();
  if (pl::classes::IsProjectConfigItemSetClass(c) != 0 || pl::classes::IsAreaConfigItemSetClass(c) != 0 ||
      pl::classes::IsTextFileSetClass(c) != 0) {
    return GetCardSlotName(slot);
  }
  pl::bulks::GetInstallBulkCardSlot(c, slot);
  return 1;
}

// Answers 0 and leaves `cards` untouched when none are stored or they are blank.
int CplInstallationBulkInMemory::GetCards(CplString& cards) {
  CplString slot;
  GetCardSlotName(slot);
  const std::string* stored = StoredText(slot.str());
  if (!HasText(stored)) return 0;
  cards = stored->c_str();
  return 1;
}

// Looks up what writeC noted for this bulk's card slot; nothing noted gives no value.
std::optional<std::string> CplInstallationBulkInMemory::UnfitCards() {
  if (m_unfitCards.empty()) return std::nullopt;
  CplString slot;
  GetCardSlotName(slot);
  if (const std::string* unfit = m_unfitCards.Find(slot.str())) return *unfit;
  return std::nullopt;
}

// Creates the cards from a copy of the values and stores them in the bulk and then in its set.
// Without a template or when creation fails, it returns before storing, so former cards and notes
// stay.
int CplInstallationBulkInMemory::writeC() {
  CplTemplate* slot_template = nullptr;
  if (CplTemplateList::GetATemplate(this, &slot_template) == 0 || slot_template == nullptr) return 0;
  CplGenericObjectInMemory values(UserInstance(), FnWithPath().c_str());
  CStrList names;
  CStrList texts;
  LoadAllSlots(names, texts, 0, 0);
  values.UnLoadAllSlots(names, texts, 1);
  values.SetClassId(ClassId());
  std::string deck;
  // Must exist before CreateCards runs and be asked right after it, as it gathers what that call
  // finds.
  pl::decks::FieldWidthWatch widths;
  if (pl::decks::CreateCards(&values, slot_template, deck) == 0) return 0;
  const std::optional<std::string> unfit = widths.Take();
  CplString slot;
  GetCardSlotName(slot);
  m_unfitCards.Note(slot.str(), unfit);
  int result = StoreText(slot.str(), deck);
  if (m_parentSet != nullptr) m_parentSet->m_unfitCards.Note(slot.str(), unfit);
  // The set is written only if the bulk's own store took the cards; the answer is then the set's.
  if (result != 0 && m_parentSet != nullptr) result = m_parentSet->StoreText(slot.str(), deck);
  return result;
}

// Names and facets are matched by index, so the lists must be parallel. A blank blob stores
// nothing.
void CplInstallationBulkInMemory::StoreValueFacets(CStrList& names, CStrList& facets) {
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    const char* name = names.GetTextAt(i);
    const char* blob = facets.GetTextAt(i);
    CplString facet_slot;
    if (CplString(name).IsBlank() != 0 || blob == nullptr || gSFN(name, facet_slot) == 0) continue;
    if (CplString(blob).IsBlank() == 0) StoreText(facet_slot.str(), blob);
  }
}

// Missing descriptions are filled before the cards are made, so the cards contain them. With a
// set, the answer is that of storing the values there, and the card writing's answer is not passed
// on.
int CplInstallationBulkInMemory::Commit() {
  std::string text;
  if (ClassId() == kInstrumentLoopsBulkClass) pl::bulks::CompleteInstrumentLoop(*this);
  std::string line;
  if (ClassId() == kPipingLinesBulkClass && !pl::bulks::ReadValueText(*this, "CpPipingItemDescription", text) &&
      pl::bulks::ReadValueText(*this, "CpPipingLineNumber", line)) {
    SetValue("CpPipingItemDescription", pl::bulks::Numbered("Line %d", pl::bulks::LeadingInteger(line)).c_str(), 0);
  }
  const int written = writeC();
  if (m_parentSet == nullptr) return written;

  CStrList names;
  CStrList values;
  CStrList facets;
  LoadAllSlots(names, values, facets, 0, 0);
  StoreValueFacets(names, facets);
  // Facets are read back from the bulk's own store, so those taken over at construction reach the
  // set as well.
  for (const std::string& name : names.Texts()) {
    CplString facet_slot;
    if (CplString(name.c_str()).IsBlank() != 0 || gSFN(name.c_str(), facet_slot) == 0) continue;
    const std::string* blob = StoredText(facet_slot.str());
    if (HasText(blob)) m_parentSet->StoreText(facet_slot.str(), *blob);
  }
  // This is the packed form that the entry constructor unpacks with AddTextBlob; the two must stay
  // in step.
  const CplStrListPair pairs(names, values);
  return m_parentSet->StoreText(SlotName(), pairs.GetTextBlob());
}

// Works on the set's store only; the bulk's own copy stays until the object goes. A bulk without a
// set has nothing to be removed from and answers 0.
int CplInstallationBulkInMemory::Delete() {
  if (IsValid() == 0 || m_parentSet == nullptr) return 0;
  CplString card_slot;
  GetCardSlotName(card_slot);
  m_parentSet->RemoveStored(SlotName());
  m_parentSet->m_unfitCards.Forget(card_slot.str());
  return m_parentSet->RemoveStored(card_slot.str());
}

int CplInstallationBulkInMemory::SetValueWithConversion(const char* name, double number, const char* units) {
  if (units == nullptr || StartsWithLineFeed(units)) return 0;
  CplSlot value(number, units);
  return SetValueWithConversion(name, value);
}

// Conversion applies only to project component classes and values that have units; others are
// stored as given.
int CplInstallationBulkInMemory::SetValueWithConversion(const char* name, CplSlot& value) {
  if (name == nullptr || StartsWithLineFeed(name)) return 0;
  if (pl::classes::IsProjectComponentClass(ClassId()) == 0 || value.HasUnits() == 0) {
    return SetValue(name, value, 0);
  }
  return pl::templates::SetValueInObjectUnits(*this, name, value);
}

// Takes exactly one column and changes the bulk's own store only; the set sees the values after
// Commit.
int CplInstallationBulkInMemory::SaveData(int count, CStrList& names, CStrList& values, CStrList& facets,
                                          CStrList* /*entry_names*/) {
  if (count != 1) return 0;
  return UnLoadAllSlots(names, values, facets, 0, 0);
}

int CplInstallationBulkInMemory::GetData(int& count, CStrList& names, CStrList& values, CStrList& facets,
                                         CStrList* entry_names) {
  int result = LoadAllSlots(names, values, facets, 0, 0);
  count = result != 0 ? 1 : 0;
  // An empty bulk is not a failure: it answers 1 with a count of 0.
  if (names.GetLength() == 0 || values.GetLength() == 0) {
    count = 0;
    result = 1;
  }
  if (entry_names != nullptr && m_parentSet != nullptr) {
    std::string name;
    if (m_parentSet->getEntryName(SlotName(), name) != 0) entry_names->Append(name.c_str());
  }
  // The marks go into the caller's lists and are not stored in the bulk.
  MarkDynamicSlots(names, facets);
  return result;
}
