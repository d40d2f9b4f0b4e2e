// CplInstallationBulk: construction, identity, unit system, parent set and
// deletion.
#include "project/bulks/installation_bulk.h"

#include <string>
#include <utility>

#include "platform/fs/path_text.h"
#include "project/bulks/installation_bulk_set.h"
#include "project/core/install_bulk_classes.h"
#include "project/core/unit_system.h"
#include "project/objecttree/project_object.h"

// The constructors below delegate here first, so that one which returns early on a refused
// argument leaves an empty bulk with both slot lists cleared.
CplInstallationBulk::CplInstallationBulk() : CplValueSlot(0, nullptr, nullptr, nullptr, 0) { Init(); }

CplInstallationBulk::CplInstallationBulk(unsigned long class_id, CplProjectObject& component, int validate)
    : CplInstallationBulk() {
  TakeComponent(class_id, &component, validate);
}

CplInstallationBulk::CplInstallationBulk(unsigned long class_id, CplProjectObject* component, int validate)
    : CplInstallationBulk() {
  TakeComponent(class_id, component, validate);
}

// The class is set before TakeSetIdentity, which validates and loads but does not set a class
// itself.
CplInstallationBulk::CplInstallationBulk(const char* entry_slot, CplInstallationBulkSet& set, int validate)
    : CplInstallationBulk() {
  if (set.IsValid() == 0 || entry_slot == nullptr || *entry_slot == '\0') return;
  unsigned long entry_class = 0;
  // A set class without an entry class of its own lends the entry the set's class.
  SetClassId(pl::bulks::GetInstallBulkSetEntryClass(set.ClassId(), entry_class) != 0 ? entry_class : set.ClassId());
  TakeSetIdentity(set, entry_slot, validate);
  // The listing is remembered as it stands now, for Commit to check against. If the set has no
  // name for the slot, m_listed stays empty and Commit makes no such check.
  if (std::string name; set.getEntryName(entry_slot, name) != 0) {
    m_listed = pl::core::ListedEntry{set.SlotName(), entry_slot, std::move(name)};
  }
}

CplInstallationBulk::~CplInstallationBulk() = default;

void CplInstallationBulk::Init() {
  m_dynamicHiding = 0;
  m_slotsToHide.RemoveAll();
  m_slotsToReadOnly.RemoveAll();
  m_flatFilePiping = 0;
}

// Refuses before any field is set, so a wrong class or component leaves nothing half filled.
void CplInstallationBulk::TakeComponent(unsigned long class_id, CplProjectObject* component, int validate) {
  if (component == nullptr || component->IsValid() == 0 || pl::bulks::IsSingleInstallBulkClass(class_id) == 0) {
    return;
  }
  // Object name, path and names come from the component, while file and slot come from the class.
  // All of them must be set before ValidateAndLoad, which works on the finished identity.
  m_userInstance = component->UserInstance();
  SetObjectName(component->ObjectName());
  SetClassId(class_id);
  CplString file;
  pl::bulks::GetInstallBulkFile(class_id, file);
  SetFn(file.Text());
  SetProjectName(component->ProjectName());
  SetScenarioName(component->ScenarioName());
  // The component's own object file is kept apart from the bulk file set above: writeC and
  // updateCompNBCards do nothing without it.
  SetCompFn(component->FnWithPath().c_str());
  SetPath(component->Path());
  CplString slot;
  pl::bulks::GetInstallBulkSlot(class_id, slot);
  SetSlotName(slot.Text());
  ValidateAndLoad(validate);
}

void CplInstallationBulk::TakeSetIdentity(const CplInstallationBulkSet& set, const char* slot, int validate) {
  m_userInstance = set.UserInstance();
  SetObjectName(set.ObjectName());
  SetFn(set.Fn());
  SetProjectName(set.m_projectName.c_str());
  SetScenarioName(set.m_scenarioName.c_str());
  SetCompFn(set.m_compFn.c_str());
  SetPath(set.Path());
  SetSlotName(slot);
  ValidateAndLoad(validate);
}

void CplInstallationBulk::ValidateAndLoad(int validate) {
  // A slot that exists but cannot be read leaves the bulk without values.
  if (Validate(validate) != 0) loadSlot();
}

int CplInstallationBulk::SetSlotsToHide(CStrList slots) {
  m_slotsToHide = slots;
  return slots.GetLength() > 0 ? 1 : 0;
}

int CplInstallationBulk::SetSlotsToReadOnly(CStrList slots) {
  m_slotsToReadOnly = slots;
  return slots.GetLength() > 0 ? 1 : 0;
}

// Looks for "proj" under the bulk's path on each call, so nothing is cached.
int CplInstallationBulk::IsUnitMetric() {
  int metric = 0;
  if (pl::facade::GetProjFileUnits(pl::fs::Join(Path(), "proj").c_str(), metric) == 0) return 0;
  return metric;
}

int CplInstallationBulk::GetParentSetObject(CplInstallationBulkSet*& set) { return getParentSetObject(set); }

// On 0 the caller's pointer is left untouched, so test the answer and not the pointer. On 1 the
// caller must delete the set.
int CplInstallationBulk::getParentSetObject(CplInstallationBulkSet*& set) {
  unsigned long set_class = 0;
  if (IsValid() == 0 || pl::bulks::GetInstallBulkEntryClass(ClassId(), set_class) == 0) return 0;
  auto* parent = new CplInstallationBulkSet(UserInstance(), set_class, ObjectName(), FnWithPath().c_str(),
                                            ProjectName(), ScenarioName(), 0, nullptr);
  if (parent->IsValid() == 0) {
    delete parent;
    return 0;
  }
  // The component file is not among the constructor's arguments and is handed over here, so that
  // entries made from the set receive it through TakeSetIdentity.
  parent->SetCompFn(CompFn());
  set = parent;
  return 1;
}

// A class that is neither single nor multiple passes the first test: it loses its card slot and
// its slot, but the component's deck is not touched.
int CplInstallationBulk::Delete() {
  if (IsValid() == 0 || pl::bulks::IsMultipleInstallBulkClass(ClassId()) != 0) return 0;
  CplString card_slot;
  GetCardSlot(card_slot);
  // Each step is best effort: a bulk without cards has no card slot, a
  // component without a deck keeps none.
  dS(card_slot.Text());
  int type = 0;
  if (pl::bulks::IsSingleInstallBulkClass(ClassId()) != 0 && pl::bulks::GetInstallBulkType(ClassId(), type) != 0) {
    // Null cards take this type's cards out of the deck. This comes before the slot is deleted
    // because updateCompNBCards refuses an invalid bulk.
    updateCompNBCards(nullptr);
  }
  CplValueSlot::Delete();
  return 1;
}
