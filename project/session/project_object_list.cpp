// The project's object list by area and component, the look-up of components
// by reference number.
#include <cstdlib>
#include <memory>
#include <string>

#include "project/core/object_file_slots.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_object.h"

std::map<long, unsigned long> CplProject::m_refPositions;

namespace {

constexpr const char* kReferenceSlot = "__pl__REFERENCE_NUMBER";
constexpr unsigned long kAreaClassId = 155;
constexpr unsigned long kPipelineAreaClassId = 165;

long ReferenceOf(const std::string& file, const char* object) {
  const std::string text = pl::core::ReadTextOr(file, object, kReferenceSlot, "");
  return std::strtol(text.c_str(), nullptr, 10);
}

}  // namespace

int CplProject::InitObjectList() {
  if (IsValid() == 0) return 0;
  auto list = std::make_unique<TList<CplObjectInfoNode>>();
  m_refPositions.clear();
  TList<CplObjectInfoNode> areas;
  GetAreas(&areas, 0);
  const std::string file = FnWithPath();
  for (unsigned long i = 0; i < areas.GetLength(); ++i) {
    list->Append(*areas.ItemAt(i));
    const std::unique_ptr<CplProjectObject> area(areas.ItemAt(i)->Instantiate(*this, 0));
    if (!area) continue;
    TList<CplObjectInfoNode> items;
    area->GetEquipment(&items, 0);
    for (unsigned long j = 0; j < items.GetLength(); ++j) list->Append(*items.ItemAt(j));
  }
  // The reference numbers, read with the project file open once for all.
  const bool was_open = pl::core::IsFileOpen(file);
  if (!was_open) pl::IgnoreFailure(pl::core::OpenFileForReading(file), "unread numbers find no component");
  for (unsigned long i = 0; i < list->GetLength(); ++i) {
    const CplObjectInfoNode* node = list->ItemAt(i);
    if (node->ClassId() == kAreaClassId || node->ClassId() == kPipelineAreaClassId) continue;
    const long reference = ReferenceOf(file, node->ObjectName());
    if (reference > 0) m_refPositions[reference] = i;
  }
  if (!was_open) pl::IgnoreFailure(pl::core::CloseFile(file), "read only");
  SetObjList(list.release());
  m_bIsListValid = 1;
  return 1;
}

CplProjectObject* CplProject::FindObjectByRefID(long reference) {
  TList<CplObjectInfoNode>* list = GetObjList();
  const auto found = m_refPositions.find(reference);
  if (m_bIsListValid == 0 || list == nullptr || reference <= 0 || found == m_refPositions.end()) return nullptr;
  CplObjectInfoNode* info = list->ItemAt(found->second);
  return info != nullptr ? info->Instantiate(*this, 0) : nullptr;
}
