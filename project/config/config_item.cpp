// Construction, life cycle and cards of a configuration item.
#include "project/config/config_item.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/slot_name.h"
#include "platform/util/string_lib.h"
#include "project/config/config_item_set.h"
#include "project/config/config_naming.h"
#include "project/config/listed_entry_values.h"
#include "project/core/class_tests.h"
#include "project/core/config_classes.h"
#include "project/core/deferred_commits.h"
#include "project/core/entry_write.h"
#include "project/core/install_bulk_classes.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/slot_text.h"
#include "project/decks/card_pieces.h"
#include "project/decks/create_cards.h"
#include "project/decks/object_cards.h"
#include "project/config/area_raw_links.h"
#include "project/objecttree/object_files.h"
#include "project/templates/cpl_template_list.h"

namespace {

using pl::facade::ObjectFileUse;
using pl::objecttree::IsEmpty;

// Items of this class take their own links and the entries of their sets with them in Delete.
// DeleteContractSetLink also opens an item of this class by its number.
constexpr unsigned long kContractSetClass = 2373;
// This class and the next are the two that CompleteDescription gives a description when they have
// none.
constexpr unsigned long kTransmissionLineClass = 2253;
constexpr unsigned long kMainSubstationClass = 2276;

// The link type removed between a deleted item and its contract set. The next one is the type for
// the link to a unit substation, and it is also among the links a contract set owns.
constexpr unsigned long kContractSetLink = 2000100;
constexpr unsigned long kUnitSubstationLink = 2000300;
// The links a contract set keeps to the items of its sets.
constexpr unsigned long kContractSetOwnLinks[] = {2000200, 2000300, 2000400};

// An input class and an output class that share one default slot name.
struct DefaultSlot {
  unsigned long input_class;
  unsigned long output_class;
  const char* slot;
};
// The output class is the input class plus 9 in every row: 2236 and 2245 both lead to "Mass and
// Unit Mass". The longest name has 22 characters, which matters to getDefaultSlotName, as it
// copies without a length.
constexpr DefaultSlot kDefaultSlots[] = {
    {2233, 2242, "Special Units"},      {2234, 2243, "Length and Area"}, {2235, 2244, "Volume"},
    {2236, 2245, "Mass and Unit Mass"}, {2237, 2246, "Pressure"},        {2238, 2247, "Velocity and Flow Rate"},
    {2239, 2248, "Electrical"},         {2240, 2249, "Power"},           {2241, 2250, "Viscosity"},
};

// Either class of a row finds the slot; a class outside the table gives null.
const char* DefaultSlotOf(unsigned long class_id) {
  for (const DefaultSlot& known : kDefaultSlots) {
    if (known.input_class == class_id || known.output_class == class_id) return known.slot;
  }
  return nullptr;
}

bool IsSetGroupClass(unsigned long class_id) { return pl::classes::IsSetGroupInfoClass(class_id) != 0; }

// A text that is neither empty nor only blanks.
bool HasText(const char* text) {
  if (text == nullptr) return false;
  for (; *text != '\0'; ++text) {
    if (*text != ' ' && *text != '\t') return true;
  }
  return false;
}

// Whether the object's listing of its slots (GetSlots with the facet slots,
// a facet slot counted as the slot it belongs to) names `slot`, asked of the
// slot itself rather than read from the whole listing: a slot of that name
// that is no facet slot, the facet slot of that name, or facets on it. A
// slot of that name found is handed to `found` when given.
bool ObjectLists(const CplBaseObject& holder, const char* slot, std::unique_ptr<CplGenericSlot>* found = nullptr) {
  if (IsEmpty(slot)) return false;
  CplValueObject object = pl::config::PlainObject(holder);
  // The slot object looks for its slot when it is made.
  const auto has_slot = [&](const char* name) {
    return CplGenericSlot(holder.UserInstance(), holder.FnWithPath().c_str(), holder.ObjectName(), name).IsValid() != 0;
  };
  // A name that is itself a facet slot does not count as a slot of its own, so this step is
  // skipped for it and the facet tests below decide.
  if (object.IsFacetSlot(slot) == 0) {
    auto slot_object =
        std::make_unique<CplGenericSlot>(holder.UserInstance(), holder.FnWithPath().c_str(), holder.ObjectName(), slot);
    // The slot object that proved the slot's existence can be handed on, so that the caller need
    // not look for the slot again. The two facet answers below leave `found` as it was.
    if (slot_object->IsValid() != 0) {
      if (found != nullptr) *found = std::move(slot_object);
      return true;
    }
  }
  CplString facet_slot;
  if (object.GetSlotFacetName(slot, facet_slot) != 0 && has_slot(facet_slot)) return true;
  return object.HasFacets(slot) == 1;
}

// Whether `holder` is over the item's slot: the same file, object and slot.
bool HoldsSlotOf(const CplGenericSlot& holder, const CplProjectConfigItem& item) {
  // The null test has to come first, because a string view may not be made from a null pointer.
  return item.SlotName() != nullptr && holder.FnWithPath() == item.FnWithPath() &&
         std::string_view(holder.ObjectName()) == item.ObjectName() &&
         std::string_view(holder.SlotName()) == item.SlotName();
}

using pl::core::ReadSlotText;

}  // namespace

// The other constructors pass through this one. It names the class, project and scenario and
// leaves the item without a slot.
CplProjectConfigItem::CplProjectConfigItem(unsigned long user_instance, unsigned long class_id, const char* project,
                                           const char* scenario)
    : CplProjectConfig(user_instance, class_id, project, scenario) {
  Init();
}

CplProjectConfigItem::CplProjectConfigItem(unsigned long user_instance, unsigned long class_id, const char* file,
                                           const char* object_name, const char* slot_name, const char* project,
                                           const char* scenario, int validate, const char* basis_path)
    : CplProjectConfigItem(user_instance, class_id, project, scenario) {
  // The name must be set before the assignment below, which reads it back through ObjectName().
  // Without a given name, the one the object already has is used.
  if (!IsEmpty(object_name)) SetObjectName(object_name);
  SetBasisPath(basis_path);
  const std::string named = pl::config::FileOf(class_id, file, nullptr, project, scenario);
  // With no file to be found, the item stays without a slot and nothing is validated.
  if (named.empty()) return;
  // The assignment replaces the base object part alone; the members of this class, such as the
  // slot name, are untouched.
  CplBaseObject::operator=(CplBaseObject(user_instance, named.c_str(), ObjectName(), class_id));
  NameAndValidate(slot_name, validate);
}

CplProjectConfigItem::CplProjectConfigItem(unsigned long class_id, CplProjectConfig* config, const char* slot_name,
                                           int validate)
    : CplProjectConfigItem(config != nullptr ? config->UserInstance() : 0, class_id,
                           config != nullptr ? config->ProjectName() : nullptr,
                           config != nullptr ? config->ScenarioName() : nullptr) {
  // A null or invalid configuration leaves an item with no slot and no slot object, so Commit and
  // Delete answer 0.
  if (config == nullptr || config->IsValid() == 0) return;
  SetBasisPath(config->BasisPath());
  // A default object name for the class goes before the configuration's own object name.
  const std::string name = pl::config::DefaultObjectName(class_id);
  CplBaseObject::operator=(CplBaseObject(config->UserInstance(), config->FnWithPath().c_str(),
                                         name.empty() ? config->ObjectName() : name.c_str(), class_id));
  NameAndValidate(slot_name, validate);
}

// Class 0 is a stopgap for the delegated constructor: the entry's class is worked out from the set
// in NameAsEntryOf.
CplProjectConfigItem::CplProjectConfigItem(CplProjectConfigItemSet* set, const char* slot_name, int validate)
    : CplProjectConfigItem(set != nullptr ? set->UserInstance() : 0, 0, set != nullptr ? set->ProjectName() : nullptr,
                           set != nullptr ? set->ScenarioName() : nullptr) {
  if (set == nullptr || set->IsValid() == 0) return;
  std::string slot = IsEmpty(slot_name) ? std::string() : std::string(slot_name);
  // Callers holding an entry's name rather than its slot reach the same entry.
  if (!slot.empty()) {
    std::string listed_slot;
    std::string name;
    // A match fixes the listed name and the list slot, which is what makes ListedAs() answer and
    // ties later writes to the list. Without a match the text is kept as the slot, and the item is
    // not treated as a listed entry.
    if (set->FindListedEntry(slot_name, listed_slot, name)) {
      slot = std::move(listed_slot);
      m_listedName = std::move(name);
      m_listSlot = CplProjectConfigItemSet::kEntriesSlot;
    }
  }
  // File, object and class must be in place before validation, which looks for the slot in them.
  NameAsEntryOf(*set);
  NameAndValidate(slot.c_str(), validate);
}

// For a caller that already knows the slot to exist: the slot object is made at once with that
// knowledge, without going through NameAndValidate.
CplProjectConfigItem::CplProjectConfigItem(CplProjectConfigItemSet& set, const std::string& slot,
                                           const std::string& name, CplValueSlot::KnownToExist known)
    : CplProjectConfigItem(set.UserInstance(), 0, set.ProjectName(), set.ScenarioName()) {
  if (set.IsValid() == 0 || slot.empty()) return;
  NameAsEntryOf(set);
  m_listSlot = CplProjectConfigItemSet::kEntriesSlot;
  std::string listed_slot;
  std::string listed_name;
  // The text passed as a slot may be the name of an entry kept under another slot. The listed slot
  // then wins, and since `known` was said of a different slot, the item goes the usual way through
  // NameAndValidate.
  if (set.FindListedEntry(slot.c_str(), listed_slot, listed_name) && listed_slot != slot) {
    m_listedName = std::move(listed_name);
    NameAndValidate(listed_slot.c_str(), 0);
    return;
  }
  // Both the slot name and the listed name must be set before ListedAs() is dereferenced below; it
  // is empty while either is missing.
  SetSlotName(slot.c_str());
  m_listedName = name;
  m_slotObject = std::make_unique<pl::config::ListedEntryValues>(known, UserInstance(), FnWithPath().c_str(),
                                                                 ObjectName(), *ListedAs());
  if (m_slotObject->IsValid() == 0) {
    m_slotObject.reset();
    return;
  }
  m_slotObject->SetClassId(ClassId());
  // Validation is skipped on this path, so the item is marked valid here once its slot object is.
  SetValid(1);
}

int CplProjectConfigItem::AsListedEntry(const std::function<int()>& write) {
  // Only an entry of a set is held by a ListedEntryValues (OpenSlotObject).
  CplGenericSlot* holder = Holder();
  if (holder == nullptr || !ListedAs()) return write();
  // The cast holds because OpenSlotObject and the constructor for known slots make a
  // ListedEntryValues whenever ListedAs() has a value. A new way of filling m_slotObject has to
  // keep to that.
  return static_cast<pl::config::ListedEntryValues*>(holder)->WhileListed(write);
}

// Gives the list's slot, the entry's slot and the entry's name, or nothing for an item that was
// not found in a set's list.
std::optional<pl::core::ListedEntry> CplProjectConfigItem::ListedAs() const {
  if (!m_listedName || SlotName() == nullptr) return std::nullopt;
  return pl::core::ListedEntry{m_listSlot, SlotName(), *m_listedName};
}

// The item shares the set's file and object but takes the class of the set's entries. A set class
// with no known entry class passes on its own.
void CplProjectConfigItem::NameAsEntryOf(const CplProjectConfigItemSet& set) {
  unsigned long entry_class = 0;
  if (pl::config::GetProjConfSetEntryClass(set.ClassId(), entry_class) == 0) entry_class = set.ClassId();
  CplBaseObject::operator=(CplBaseObject(set.UserInstance(), set.FnWithPath().c_str(), set.ObjectName(), entry_class));
  SetBasisPath(set.BasisPath());
}

CplProjectConfigItem::~CplProjectConfigItem() = default;

void CplProjectConfigItem::Init() {
  m_slotName.Clear();
  m_slotObject.reset();
}

// The caller's buffer must hold the longest name of the table and its terminator, 23 characters;
// NameAndValidate gives 64. A class without a default answers 0 and leaves the buffer alone.
int CplProjectConfigItem::getDefaultSlotName(char* name) {
  if (name == nullptr) return 0;
  const char* slot = DefaultSlotOf(ClassId());
  if (slot == nullptr) return 0;
  std::strcpy(name, slot);
  return 1;
}

void CplProjectConfigItem::NameAndValidate(const char* slot_name, int validate) {
  // A given name goes before the class's default. With neither, no slot name is set, and Exists
  // answers 0 for an item without one.
  if (!IsEmpty(slot_name)) {
    SetSlotName(slot_name);
  } else if (char slot[64] = {}; getDefaultSlotName(slot) != 0) {
    SetSlotName(slot);
  }
  // Set groups are never made by opening one.
  if (IsSetGroupClass(ClassId())) validate = 0;
  if (Validate(validate) != 0) OpenSlotObject(validate);
}

void CplProjectConfigItem::OpenSlotObject(int validate) {
  // Moving the slot object out empties the member, so a later opening cannot pick up an old find.
  // It is used just when it is still over this item's file, object and slot.
  std::unique_ptr<CplGenericSlot> found = std::move(m_foundSlot);
  const bool known = found && HoldsSlotOf(*found, *this);
  if (const std::optional<pl::core::ListedEntry> listed = ListedAs()) {
    // An entry of a set writes only while the set lists it.
    if (known) {
      // The object found serves as proof that the slot exists; the entry still needs a holder of
      // its own that checks the list when writing.
      m_slotObject = std::make_unique<pl::config::ListedEntryValues>(CplValueSlot::KnownToExist{}, UserInstance(),
                                                                     FnWithPath().c_str(), ObjectName(), *listed);
    } else {
      m_slotObject = std::make_unique<pl::config::ListedEntryValues>(UserInstance(), FnWithPath().c_str(),
                                                                     ObjectName(), *listed, validate);
    }
  } else if (known) {
    m_slotObject = std::move(found);
  } else {
    // Made, when missing and `validate` asks for it, as the slot object is constructed.
    m_slotObject =
        std::make_unique<CplGenericSlot>(UserInstance(), FnWithPath().c_str(), ObjectName(), SlotName(), validate, 0);
  }
  if (m_slotObject->IsValid() != 0) {
    m_slotObject->SetClassId(ClassId());
    return;
  }
  // Without a usable slot object the item is invalid too, so Holder() and the item's own flag
  // agree.
  m_slotObject.reset();
  SetValid(0);
}

// Gives the slot object while it is valid and null otherwise. Delete marks the slot object
// invalid, so a later Commit finds no holder and answers 0.
CplGenericSlot* CplProjectConfigItem::Holder() const {
  return m_slotObject && m_slotObject->IsValid() != 0 ? m_slotObject.get() : nullptr;
}

int CplProjectConfigItem::Exists() {
  // An earlier find is dropped first, so a check that fails leaves none behind for OpenSlotObject.
  m_foundSlot.reset();
  if (*Fn() == '\0' || *ObjectName() == '\0' || SlotName() == nullptr) return 0;
  const std::string file = FnWithPath();
  // The file is used for writing although this is a question, because a missing object is made
  // below. The use lasts until the return and so covers the look-ups as well.
  const ObjectFileUse use(file, ObjectFileUse::Mode::kWrite);
  if (!use.ok()) return 0;
  // A missing object is made, not reported.
  if (!pl::core::EnsureObject(file, ObjectName()).ok()) return 0;
  if (ObjectLists(*this, SlotName(), &m_foundSlot)) return 1;
  // The slot may be there under its split name. That find is not kept: its slot name could differ
  // from the item's, and OpenSlotObject would then pass it over.
  const CplString split = GetSplitSlotName(SlotName(), 1);
  return split.IsEmpty() == 0 && ObjectLists(*this, split) ? 1 : 0;
}

int CplProjectConfigItem::Create() {
  if (*Fn() == '\0' || *ObjectName() == '\0' || IsEmpty(SlotName())) return 0;
  {
    // The inner block ends this use of the file before Exists starts its own, in another mode.
    const ObjectFileUse use(FnWithPath(), ObjectFileUse::Mode::kWriteOrCreate);
    if (!use.ok()) return 0;
    CplGenericSlot slot(UserInstance(), FnWithPath().c_str(), ObjectName(), SlotName(), 0, 0);
    if (slot.Create() == 0) return 0;
  }
  // Success is what a new look-up says, not what the creation claimed, and the look-up also leaves
  // the found slot for OpenSlotObject.
  return Exists();
}

int CplProjectConfigItem::Commit() {
  // An entry its set no longer lists is gone: nothing of it is written, its
  // cards included.
  const int completed = AsListedEntry([this] {
    CompleteForCommit();
    return 1;
  });
  // An item without a valid holder still runs the completion above, but its commit answers 0.
  CplGenericSlot* holder = Holder();
  return completed != 0 && holder != nullptr ? pl::core::CommitUnlessDeferred(*holder) : 0;
}

// Input classes get their cross references first; classes 2233 and 2242 then copy the length
// fields, while 2234 and 2243 move them. Class 2236 gets cross references alone, and its output
// class 2245 neither step. The cards come last so that they are made from the completed values.
void CplProjectConfigItem::CompleteForCommit() {
  // The unit steps, descriptions and cards complete the item; none of them
  // decides whether its values are committed.
  switch (ClassId()) {
    case 2233:
      CreateUnitCrossReferences();
      CopyLengthFields();
      break;
    case 2234:
      CreateUnitCrossReferences();
      MoveLengthFields();
      break;
    case 2242:
      CopyLengthFields();
      break;
    case 2243:
      MoveLengthFields();
      break;
    default:
      if (ClassId() >= 2235 && ClassId() <= 2241) {
        CreateUnitCrossReferences();
      }
      break;
  }
  CompleteDescription();
  writeC();
}

void CplProjectConfigItem::CompleteDescription() {
  const unsigned long id = ClassId();
  if (id != kTransmissionLineClass && id != kMainSubstationClass) return;
  const bool line = id == kTransmissionLineClass;
  const char* slot = line ? "PdTransmissionLineDescription" : "PdMainSubstationDescription";
  CplSlot description;
  // A description that is already there is kept; the text below is made just for an item without
  // one.
  if (GetValue(slot, description) != 0) return;
  std::string text = line ? "Line" : "Main Sub";
  if (std::string parent; ReadSlotText(*this, "PdParentId", parent)) {
    const int number = std::atoi(parent.c_str());
    text += " " + std::to_string(line ? number / 10 : number % 10);
  }
  SetValue(slot, text.c_str(), 0);
}

int CplProjectConfigItem::writeC() {
  // Dropped before anything can fail, so that after an early return no cards of an earlier commit
  // pass for the current ones.
  m_committedCards.reset();
  CplTemplate* item_template = nullptr;
  if (CplTemplateList::GetATemplate(this, &item_template) == 0 || item_template == nullptr) return 0;
  std::string deck;
  if (pl::decks::CreateCards(Holder(), item_template, deck) == 0) return 0;
  CplString slot;
  GetCardSlotName(slot);
  const int written = pl::decks::SetObjectCardsForSlot(FnWithPath().c_str(), ObjectName(), deck.c_str(), slot);
  // A deck cut into pieces reads back from its own slot when an older whole
  // one is still there; only a deck stored whole is known as it reads back.
  if (written != 0 && !deck.empty() && deck.size() < pl::facade::kCardPieceLimit &&
      deck.find('\0') == std::string::npos) {
    // The deck may be moved away now because the call that stores it is done.
    m_committedCards = std::move(deck);
  }
  return written;
}

int CplProjectConfigItem::Delete() {
  CplGenericSlot* holder = Holder();
  if (*Fn() == '\0' || *ObjectName() == '\0' || holder == nullptr) return 0;
  const unsigned long id = ClassId();
  // Links are removed before the slot itself, since finding their other ends needs values of this
  // item, such as its contractor set number. What the removals answer does not stop the deletion.
  if (id == kContractSetClass) {
    for (const unsigned long type : kContractSetOwnLinks) {
      DeleteLink(type, 1);
    }
    DeleteConset();
  }
  if (pl::classes::IsPowerDistClass(id) != 0) DeleteContractSetLink(kContractSetLink);
  // A process control item gives up two links, the one to its contract set and the one to its unit
  // substation.
  if (pl::classes::IsProcessControlClass(id) != 0) {
    DeleteContractSetLink(kContractSetLink);
    DeleteUnitSubstationLink();
  }
  // When the slot cannot be deleted, the item and its holder keep their valid flags, though the
  // links above have already been dealt with.
  if (holder->Delete() == 0) return 0;
  holder->SetValid(0);
  SetValid(0);
  return 1;
}

void CplProjectConfigItem::DeleteContractSetLink(unsigned long type) {
  std::string text;
  // A missing number becomes -1, and text that is no number becomes 0; neither names a contract
  // set, so there is no link to remove. The text "12" opens the contract set in slot "12".
  const int number = ReadSlotText(*this, "CsContractorSetNumber", text) ? std::atoi(text.c_str()) : -1;
  if (number <= 0) return;
  // The contract set of this item's own scenario: without a scenario name
  // its file would be looked for beside the scenarios.
  CplProjectConfigItem contract_set(UserInstance(), kContractSetClass, nullptr, nullptr, std::to_string(number).c_str(),
                                    ProjectName(), ScenarioName(), 0, nullptr);
  if (contract_set.IsValid() == 0) return;
  DeleteLink(type, contract_set, 1);
}

void CplProjectConfigItem::DeleteUnitSubstationLink() {
  std::string text;
  int substation = -1;
  int subordinate = -1;
  // The subordinate number is read just when a substation is given; a part that is missing stays
  // -1.
  if (ReadSlotText(*this, "PcUnitSubstationIdentifier", text)) {
    substation = std::atoi(text.c_str());
    std::string number;
    subordinate = ReadSlotText(*this, "PcUnitSubstationSubordinateNumber", number) ? std::atoi(number.c_str()) : -1;
  }
  // The item FindPDItem returns is owned here and freed on every way out.
  const std::unique_ptr<CplProjectConfigItem> unit_substation(
      pl::objecttree::FindPDItem(substation, subordinate, UserInstance(), nullptr, ProjectName(), ScenarioName()));
  if (!unit_substation || unit_substation->IsValid() == 0) return;
  DeleteLink(kUnitSubstationLink, *unit_substation, 1);
}

// The item's slot names are read as class numbers of sets, and a slot's value names the entries to
// delete from that set. A failure turns the result to 0, but the remaining entries and slots are
// still worked through.
int CplProjectConfigItem::DeleteConset() {
  int result = 1;
  CStrList slots;
  GetSlots(slots, 0);
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    const char* slot = slots.GetTextAt(i);
    if (!HasText(slot)) continue;
    CplProjectConfigItemSet set(UserInstance(), std::strtoul(slot, nullptr, 10), FnWithPath().c_str(), nullptr, nullptr,
                                ProjectName(), nullptr, 0, nullptr);
    if (set.IsValid() != 0) {
      CplSlot value;
      CStrList entries;
      // The value may be a single entry name or a list of them; both end up in one list for the
      // loop below.
      if (GetValue(slot, value) != 0 && value.IsText() != 0) {
        entries.Append(value.Text());
      } else if (value.IsList() != 0) {
        entries = value.List();
      } else {
        result = 0;
      }
      for (unsigned long k = 0; k < entries.GetLength(); ++k) {
        // Blank names are skipped and do not count as failures.
        if (HasText(entries.GetTextAt(k)) && set.DeleteEntry(entries.GetTextAt(k)) == 0) result = 0;
      }
    }
    set.Commit();
  }
  return result;
}

// The card slot is the item's slot name with the cards suffix behind it; without a slot name it is
// the suffix alone. writeC and GetCards both take the name from here, so cards are read where they
// were written.
int CplProjectConfigItem::GetCardSlotName(CplString& out) {
  out = (std::string(SlotName() != nullptr ? SlotName() : "") + CplProjectConfigItemSet::kCardsSuffix).c_str();
  return 1;
}

int CplProjectConfigItem::GetCardSlot(CplString& out) {
  const unsigned long id = ClassId();
  unsigned long set_class = 0;
  // The tests stop at the first that holds. The set class two of them fill in is not needed; what
  // counts is that there is one.
  const bool in_a_set = pl::classes::IsProjectConfigItemSetClass(id) != 0 ||
                        pl::classes::IsAreaConfigItemSetClass(id) != 0 || pl::classes::IsTextFileSetClass(id) != 0 ||
                        pl::config::GetProjConfSetClassFromEntryClass(id, set_class) != 0 ||
                        pl::config::GetAreaConfSetClassFromEntryClass(id, set_class) != 0;
  if (in_a_set) return GetCardSlotName(out);
  // A class that is neither a set nor an entry of one has its card slot looked up by class,
  // whatever the item's slot name is.
  pl::bulks::GetInstallBulkCardSlot(id, out);
  return 1;
}

int CplProjectConfigItem::GetCards(CplString& out) {
  // Emptied first, so a caller sees no old text when there are no cards.
  out.Empty();
  CplString slot;
  GetCardSlotName(slot);
  char* deck = pl::decks::GetObjectCardsForSlot(FnWithPath().c_str(), ObjectName(), slot);
  if (deck == nullptr) return 0;
  out = deck;
  // The returned deck belongs to this method and is freed with the library's own call, after `out`
  // has been given the text.
  CplStringLib::Free(deck);
  // A deck of blanks answers 0 like a missing one, but its text is then still in `out`.
  return out.IsBlank() != 0 ? 0 : 1;
}
