/*
 * Gathers a project's or an area's objects that fit one multiple-component class and lets callers
 * find, name and commit them together. A constructor sets the names, units and validity, then
 * loads a list of info nodes; KeepObjects opens each node's object and drops those that do not
 * fit. An opened object is owned through its node's data word, which holds the pointer as a
 * number. Lookups go through GetObjAt, and DeleteObjects must run before the list is dropped,
 * because the words free nothing themselves.
 */
#include "project/objecttree/multiple_component.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/slot.h"
#include "project/core/class_ids.h"
#include "project/core/class_tests.h"
#include "project/core/config_classes.h"
#include "project/core/model_tests.h"
#include "project/core/unit_system.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"

namespace {


using pl::classes::kAreaModulesClass;
using pl::classes::kAreaSpecsClass;
using pl::classes::kPipelineAreaClass;

using ModelTest = int (*)(const char*);
// Pairs a multiple-component class with the test that a component's model must pass to be included
// in it.
struct ClassTest {
  unsigned long class_id;
  ModelTest test;
};
// Class 25022 (fired heaters) has no model test: it takes no component.
constexpr ClassTest kModelTests[] = {
    {25013, pl::models::IsVesselModel},           {25014, pl::models::IsHorizontalVesselModel},
    {25015, pl::models::IsVerticalVesselModel},   {25016, pl::models::IsTowerModel},
    {25017, pl::models::IsSingleTowerModel},      {25018, pl::models::IsDoubleTowerModel},
    {25019, pl::models::IsHeatExchModel},         {25020, pl::models::IsHeatExchHeatExchModel},
    {25021, pl::models::IsRebiolerHeatExchModel}, {25023, pl::models::IsPumpModel},
    {25024, pl::models::IsCentrifPumpModel},      {25025, pl::models::IsGearPumpModel},
    {25026, pl::models::IsPosDisplPumpModel},     {25027, pl::models::IsPressureVesselModel},
    {25028, pl::models::IsStorageVesselModel},    {25029, pl::models::IsTileChestVesselModel},
    {25030, pl::models::IsTEMAHeatExchModel},     {25031, pl::models::IsSanitaryHeatExchModel},
    {25032, pl::models::IsAirCoolerHeatExchModel}, {25033, pl::models::IsMiscHeatExchModel},
    {25034, pl::models::IsProcessPumpModel},      {25035, pl::models::IsVerticalSumpPumpModel},
    {25036, pl::models::IsSanitaryStockPumpModel}, {25037, pl::models::IsCompModel},
    {25038, pl::models::IsCentrifCompModel},      {25039, pl::models::IsRecipCompModel},
    {25040, pl::models::IsAirCompModel},          {25041, pl::models::IsMultiDiameterTowerModel},
    {25042, pl::models::IsQuotedItemModel}};

// Stores a pointer in a node's 64-bit data word. Going through uintptr_t keeps the round trip
// exact where pointers are narrower.
std::uint64_t WordOf(CplProjectObject* object) { return reinterpret_cast<std::uintptr_t>(object); }

// The word must come from WordOf or be 0, which gives a null pointer back.
CplProjectObject* ObjectOf(std::uint64_t word) {
  return reinterpret_cast<CplProjectObject*>(static_cast<std::uintptr_t>(word));
}

}  // namespace

// A class that is not a multiple-component one returns early, without a name or any items.
CplMultipleComponent::CplMultipleComponent(unsigned long user_instance, unsigned long class_id,
                                           CplProject& project)
    : CplValueObject(user_instance, nullptr, nullptr, class_id) {
  if (pl::classes::IsMultipleComponentUIClass(class_id) == 0) return;
  CplString name;
  pl::config::GetDefaultMultiCompNameByClass(class_id, name);
  SetObjectName(name);
  if (project.IsValid() != 0) {
    SetProjectName(project.ProjectName());
    SetScenarioName(project.ScenarioName());
    // Must come before the load below, which refuses an object that is not valid.
    SetValid(1);
    int metric = 0;
    // The call on the left fills `metric` before it is tested on the right. The result is 0 only
    // when the units were read and are metric; a failed read counts as not metric and gives 1.
    m_ip = pl::facade::GetProjectUnits(ProjectName(), ScenarioName(), metric) != 0 && metric != 0 ? 0 : 1;
  }
  LoadItemsFromProject(&project);
}

// Same steps as for a project, but names and units come from the area, and only its own equipment
// is loaded.
CplMultipleComponent::CplMultipleComponent(unsigned long user_instance, unsigned long class_id,
                                           CplProjectObject& area)
    : CplValueObject(user_instance, nullptr, nullptr, class_id) {
  if (pl::classes::IsMultipleComponentUIClass(class_id) == 0) return;
  CplString name;
  pl::config::GetDefaultMultiCompNameByClass(class_id, name);
  SetObjectName(name);
  if (area.IsValid() != 0) {
    SetProjectName(area.ProjectName());
    SetScenarioName(area.ScenarioName());
    SetValid(1);
    m_ip = area.IsUnitMetric() != 0 ? 0 : 1;
  }
  LoadItemsFromArea(&area);
}

// The nodes hold the objects only as numbers, so destroying the list alone would leave them
// allocated.
CplMultipleComponent::~CplMultipleComponent() {
  DeleteObjects();
  DeleteModels();
}

// Area classes list the project's areas, all others its equipment. The new list is filled before
// the old one is given up, so a failed read leaves the present objects in place.
int CplMultipleComponent::LoadItemsFromProject(CplProject* project) {
  if (IsValid() == 0 || project == nullptr) return 0;
  auto list = std::make_unique<TList<CplObjectInfoNode>>();
  const int filled = pl::classes::IsMultipleComponentUIAreaClass(ClassId()) != 0
                         ? project->GetAreas(list.get(), 1)
                         : project->GetEquipment(list.get(), nullptr, 1, 0);
  if (filled == 0) return 0;
  // Has to run before m_objects is replaced; the old list holds the only pointers to its objects.
  DeleteObjects();
  m_objects = std::move(list);
  return InstantiateObjects(project);
}

// Refuses classes that do not collect components, since an area is asked only for equipment.
int CplMultipleComponent::LoadItemsFromArea(CplProjectObject* area) {
  if (IsValid() == 0 || area == nullptr || pl::classes::IsMultipleComponentUICompClass(ClassId()) == 0) return 0;
  auto list = std::make_unique<TList<CplObjectInfoNode>>();
  if (area->GetEquipment(list.get(), 1) == 0) return 0;
  DeleteObjects();
  m_objects = std::move(list);
  return InstantiateObjects(area);
}

// Shared by both InstantiateObjects forms, which supply how a node is opened and which objects
// fit. A fitting object is stored in its node, and an unfitting one is freed and its node removed.
// A node that cannot be opened, or opens as invalid, stays in the list without a new object. 0
// only when there is no list or it is empty.
template <typename Open, typename Accept>
int CplMultipleComponent::KeepObjects(Open&& instantiate, Accept&& accept) {
  if (!m_objects || m_objects->GetLength() == 0) return 0;
  // Positions are collected in rising order and removed after the loop, so the indexes stay right
  // while it runs. With 1 and 3 rejected, 3 goes first; removing 1 first would move the other
  // entry to 2.
  std::vector<unsigned long> rejected;
  for (unsigned long i = 0; i < m_objects->GetLength(); ++i) {
    // Opening works on a copy, so whatever it does to the node does not reach the list.
    CplObjectInfoNode info(*m_objects->ItemAt(i));
    std::unique_ptr<CplProjectObject> object(instantiate(info));
    if (!object || object->IsValid() == 0) continue;
    if (accept(*object)) {
      // Ownership passes to the list only here. A rejected or invalid object is still held by the
      // unique_ptr and freed at the end of the pass.
      m_objects->SetData(i, WordOf(object.release()));
    } else {
      rejected.push_back(i);
    }
  }
  // Dropped by position, last first: an entry that kept an object is never
  // taken for a rejected one of the same name.
  for (auto at = rejected.rbegin(); at != rejected.rend(); ++at) m_objects->RemoveAt(*at);
  return 1;
}

int CplMultipleComponent::InstantiateObjects(CplProject* project) {
  if (project == nullptr) return 0;
  return KeepObjects([project](CplObjectInfoNode& info) { return info.Instantiate(*project, 0); },
                     [this](CplProjectObject& object) {
                       // Components are judged by their model alone; the tests below are for
                       // areas.
                       if (pl::classes::IsProjectComponentClass(object.ClassId()) != 0) {
                         CplString model(object.Model());
                         return includeObj(model) != 0;
                       }
                       // The modules class keeps only area modules and the specs class only the
                       // others; further area classes take both. Pipeline areas are left out of
                       // every one.
                       if (ClassId() == kAreaModulesClass && object.IsAreaModule() == 0) return false;
                       if (ClassId() == kAreaSpecsClass && object.IsAreaModule() != 0) return false;
                       return object.ClassId() != kPipelineAreaClass;
                     });
}

int CplMultipleComponent::InstantiateObjects(CplProjectObject* area) {
  if (area == nullptr) return 0;
  // Everything loaded from an area is equipment, so the model test alone decides.
  return KeepObjects([area](CplObjectInfoNode& info) { return info.Instantiate(*area, 0); },
                     [this](CplProjectObject& object) {
                       CplString model(object.Model());
                       return includeObj(model) != 0;
                     });
}

// A blank model never fits, and an area class takes any other model. For the rest, the class's row
// decides: 25016 asks IsTowerModel. A class without a row, such as 25022, includes nothing.
int CplMultipleComponent::includeObj(CplString& model) {
  if (model.IsBlank() != 0) return 0;
  if (pl::classes::IsMultipleComponentUIAreaClass(ClassId()) != 0) return 1;
  for (const ClassTest& entry : kModelTests) {
    if (entry.class_id == ClassId()) return entry.test(model) != 0 ? 1 : 0;
  }
  return 0;
}

// Each word is set to 0 once its object is deleted, so no node points to freed memory while the
// loop goes on. A second call finds no list and returns at once.
void CplMultipleComponent::DeleteObjects() {
  if (!m_objects) return;
  for (unsigned long i = 0; i < m_objects->GetLength(); ++i) {
    delete ObjectOf(m_objects->GetAt(i)->GetData());
    m_objects->SetData(i, 0);
  }
  m_objects.reset();
}

void CplMultipleComponent::DeleteModels() { m_models.RemoveAll(); }

// A failed commit does not stop the others; the answer is 1 only if none failed. Nodes without an
// object are passed over, and no list at all gives 0.
int CplMultipleComponent::Commit() {
  if (!m_objects) return 0;
  int all = 1;
  for (unsigned long i = 0; i < m_objects->GetLength(); ++i) {
    if (CplProjectObject* object = GetObjAt(i); object != nullptr && object->Commit() == 0) all = 0;
  }
  return all;
}

int CplMultipleComponent::Edit(HWND) { return 0; }

// Null both for an index past the end and for a node without an object, so callers test the
// result. The object still belongs to this list and must not be deleted by the caller.
CplProjectObject* CplMultipleComponent::GetObjAt(unsigned long index) const {
  if (!m_objects || index >= m_objects->GetLength()) return nullptr;
  return ObjectOf(m_objects->GetAt(index)->GetData());
}

// `position` is -1 unless a match is found. Nodes without a valid object are skipped, and the
// first match wins.
CplProjectObject* CplMultipleComponent::FindObjByObjectName(const char* name, long& position) const {
  position = -1;
  if (name == nullptr || *name == '\0' || !m_objects) return nullptr;
  for (unsigned long i = 0; i < m_objects->GetLength(); ++i) {
    CplProjectObject* object = GetObjAt(i);
    if (object == nullptr || object->IsValid() == 0) continue;
    CplString own(object->ObjectName());
    // Only the object's own name is trimmed, so `name` should come without surrounding blanks: a
    // stored "P-101 " matches "P-101".
    own.Trim();
    if (own.Compare(name, 0) != 0) continue;
    position = static_cast<long>(i);
    return object;
  }
  return nullptr;
}

// The reference number is compared as text, after the slot's value has been turned into a string.
// Objects without that slot are skipped, and `position` stays -1 when nothing matches.
CplProjectObject* CplMultipleComponent::FindObjByRefNum(const char* number, long& position) const {
  position = -1;
  if (!m_objects) return nullptr;
  for (unsigned long i = 0; i < m_objects->GetLength(); ++i) {
    CplProjectObject* object = GetObjAt(i);
    if (object == nullptr || object->IsValid() == 0) continue;
    CplSlot slot;
    CplString text;
    if (object->GetValue("__pl__REFERENCE_NUMBER", slot) == 0) continue;
    slot.GetValue(text);
    if (text.Compare(number, 0) != 0) continue;
    position = static_cast<long>(i);
    return object;
  }
  return nullptr;
}

// The template pointer is kept as a number beside the entry's text, as with the objects. A null
// text means there is no entry at this index.
CplTemplate* CplMultipleComponent::GetTplAt(unsigned long index) const {
  std::uint64_t word = 0;
  if (m_models.GetTextAt(index, &word) == nullptr) return nullptr;
  return reinterpret_cast<CplTemplate*>(static_cast<std::uintptr_t>(word));
}

// Replaces whatever `names` held. The answer is 1 even when no valid object is there, so an empty
// list is not a failure.
int CplMultipleComponent::GetContainedObjectNames(CStrList& names) const {
  names.RemoveAll();
  for (unsigned long i = 0; m_objects && i < m_objects->GetLength(); ++i) {
    if (CplProjectObject* object = GetObjAt(i); object != nullptr && object->IsValid() != 0) {
      names.Append(object->ObjectName());
    }
  }
  return 1;
}

// Gives all classes of one group a common name, taken from a single class number: whatever the
// pump test accepts gets the name of 25023. The tests run in order and the first to accept
// decides.
int CplMultipleComponent::GetSpreadsheetName(CplString& name) const {
  name.Empty();
  const unsigned long id = ClassId();
  unsigned long first = 0;
  if (pl::classes::IsMultipleComponentUIAreaClass(id) != 0) {
    first = 25001;
  } else if (pl::classes::IsMultipleComponentUIVesselClass(id) != 0) {
    first = 25013;
  } else if (pl::classes::IsMultipleComponentUITowerClass(id) != 0) {
    first = 25016;
  } else if (pl::classes::IsMultipleComponentUIHeatExchClass(id) != 0) {
    first = 25019;
  } else if (pl::classes::IsMultipleComponentUIPumpClass(id) != 0) {
    first = 25023;
  } else if (pl::classes::IsMultipleComponentUICompressClass(id) != 0) {
    first = 25037;
  } else if (id == 25042) {
    // This class has no group test and uses its own number.
    first = 25042;
  }
  // No test accepted the class, so the name stays empty and the answer is 0.
  if (first == 0) return 0;
  return pl::config::GetDefaultMultiCompNameByClass(first, name);
}
