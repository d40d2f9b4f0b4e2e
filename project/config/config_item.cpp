// Construction, life cycle and cards of a configuration item.
#include "project/config/config_item.h"

#include <string>

#include "platform/util/string_lib.h"
#include "project/config/config_classes.h"
#include "project/config/config_item_set.h"
#include "project/config/config_naming.h"
#include "project/core/class_tests.h"
#include "project/decks/object_cards.h"
#include "project/objecttree/object_files.h"

namespace {

using pl::objecttree::IsEmpty;

// Links an item of these kinds keeps to other items, removed with it.
struct LinksRemovedWithItem {
  bool (*applies)(unsigned long class_id);
  unsigned long types[3];
};

constexpr unsigned long kContractorSetClass = 2373;

bool IsContractorSet(unsigned long class_id) { return class_id == kContractorSetClass; }
bool IsPowerDistribution(unsigned long class_id) { return pl::classes::IsPowerDistClass(class_id) != 0; }
bool IsProcessControl(unsigned long class_id) { return pl::classes::IsProcessControlClass(class_id) != 0; }

constexpr LinksRemovedWithItem kLinksRemovedWithItem[] = {
    {IsContractorSet, {2000200, 2000300, 2000400}},
    {IsPowerDistribution, {2000100, 0, 0}},
    {IsProcessControl, {2000100, 2000300, 0}},
};

}  // namespace

CplProjectConfigItem::CplProjectConfigItem(unsigned long user_instance, unsigned long class_id, const char* project,
                                           const char* scenario)
    : CplProjectConfig(user_instance, class_id, project, scenario) {}

CplProjectConfigItem::CplProjectConfigItem(unsigned long user_instance, unsigned long class_id, const char* file,
                                           const char* object_name, const char* slot_name, const char* project,
                                           const char* scenario, int create, const char* basis_path)
    : CplProjectConfigItem(user_instance, class_id, project, scenario) {
  m_slotName.Set(slot_name);
  if (!IsEmpty(object_name)) SetObjectName(object_name);
  SetBasisPath(basis_path);
  const std::string named = pl::config::FileOf(class_id, file, nullptr, project, scenario);
  if (named.empty() || m_slotName.Get() == nullptr) return;
  CplBaseObject::operator=(CplBaseObject(user_instance, named.c_str(), ObjectName(), class_id));
  if (Validate(create) != 0) OpenSlotObject(create);
}

CplProjectConfigItem::CplProjectConfigItem(unsigned long class_id, CplProjectConfig* config, const char* slot_name,
                                           int validate)
    : CplProjectConfigItem(config != nullptr ? config->UserInstance() : 0, class_id,
                           config != nullptr ? config->ProjectName() : nullptr,
                           config != nullptr ? config->ScenarioName() : nullptr) {
  m_slotName.Set(slot_name);
  if (config == nullptr) return;
  SetBasisPath(config->BasisPath());
  const std::string name = pl::config::DefaultObjectName(class_id);
  CplBaseObject::operator=(CplBaseObject(config->UserInstance(), config->FnWithPath().c_str(),
                                         name.empty() ? config->ObjectName() : name.c_str(), class_id));
  if (m_slotName.Get() != nullptr && Validate(validate) != 0) OpenSlotObject(validate);
}

CplProjectConfigItem::CplProjectConfigItem(CplProjectConfigItemSet* set, const char* slot_name, int validate)
    : CplProjectConfigItem(set != nullptr ? set->UserInstance() : 0, 0, set != nullptr ? set->ProjectName() : nullptr,
                           set != nullptr ? set->ScenarioName() : nullptr) {
  m_slotName.Set(slot_name);
  if (set == nullptr || set->IsValid() == 0 || IsEmpty(slot_name)) return;
  // Callers holding an entry's name rather than its slot reach the same entry.
  if (const std::string slot = set->EntrySlotName(slot_name); !slot.empty()) m_slotName.Set(slot.c_str());
  unsigned long entry_class = 0;
  if (pl::config::GetProjConfSetEntryClass(set->ClassId(), entry_class) == 0) entry_class = set->ClassId();
  CplBaseObject::operator=(
      CplBaseObject(set->UserInstance(), set->FnWithPath().c_str(), set->ObjectName(), entry_class));
  SetBasisPath(set->BasisPath());
  if (Validate(validate) != 0) OpenSlotObject(validate);
}

CplProjectConfigItem::~CplProjectConfigItem() = default;

void CplProjectConfigItem::OpenSlotObject(int validate) {
  m_slotObject =
      std::make_unique<CplGenericSlot>(UserInstance(), FnWithPath().c_str(), ObjectName(), SlotName(), validate, 0);
  if (m_slotObject->Validate(validate) != 0) {
    m_slotObject->SetClassId(ClassId());
    return;
  }
  m_slotObject.reset();
  SetValid(0);
}

int CplProjectConfigItem::Create() {
  if (!HoldsEntryValues()) return 0;
  CplGenericSlot slot(UserInstance(), FnWithPath().c_str(), ObjectName(), SlotName(), 0, 0);
  return slot.Create();
}

int CplProjectConfigItem::Delete() {
  if (*Fn() == '\0' || *ObjectName() == '\0' || !m_slotObject || m_slotObject->IsValid() == 0) return 0;
  for (const LinksRemovedWithItem& links : kLinksRemovedWithItem) {
    if (!links.applies(ClassId())) continue;
    for (const unsigned long type : links.types) {
      // An item without such a link has none to delete.
      if (type != 0) DeleteLink(type, 1);
    }
  }
  CplValueObject object = pl::config::PlainObject(*this);
  if (pl::config::DeleteSlotWithFacets(object, SlotName()) == 0) return 0;
  m_slotObject->SetValid(0);
  SetValid(0);
  return 1;
}

int CplProjectConfigItem::Commit() {
  if (!m_slotObject) return 0;
  return m_slotObject->Commit();
}

int CplProjectConfigItem::GetCardSlot(CplString& out) {
  const unsigned long id = ClassId();
  unsigned long set_class = 0;
  const bool in_a_set = pl::classes::IsProjectConfigItemSetClass(id) != 0 ||
                        pl::classes::IsAreaConfigItemSetClass(id) != 0 || pl::classes::IsTextFileSetClass(id) != 0 ||
                        pl::config::GetProjConfSetClassFromEntryClass(id, set_class) != 0 ||
                        pl::config::GetAreaConfSetClassFromEntryClass(id, set_class) != 0;
  out = (in_a_set ? std::string(SlotName() != nullptr ? SlotName() : "") + CplProjectConfigItemSet::kCardsSuffix
                  : std::string("__$$__ALL_NB_CARDS_"))
            .c_str();
  return 1;
}

int CplProjectConfigItem::GetCards(CplString& out) {
  out.Empty();
  CplString slot;
  if (GetCardSlot(slot) == 0) return 0;
  char* deck = pl::decks::GetObjectCardsForSlot(FnWithPath().c_str(), ObjectName(), slot);
  if (deck == nullptr) return 0;
  out = deck;
  CplStringLib::Free(deck);
  return out.IsBlank() != 0 ? 0 : 1;
}
