// CplProject: the process-wide look-up lists, through which callers find an
// item by its reference number and an area by its report group and area
// reference number. One accessor builds them; its item list is its own and
// goes with it (destroying any other accessor leaves it), while the areas
// and the keys stay until the next build or DeleteObjectList.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_lists.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/slot_numbers.h"

std::unordered_map<std::string, unsigned long> CplProject::m_refKeyPositions;

namespace {

using pl::objecttree::kReferenceSlot;
constexpr const char* kAreaReferenceSlot = "ArAreaReferenceNumber";
constexpr const char* kReportGroupSlot = "ArReportGroupNumber";

template <typename... Args>
std::string Formatted(const char* format, Args... args) {
  char text[64];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// An item's key: its reference number written "%f" (12 is "12.000000").
std::string ItemKey(double reference) { return Formatted("%f", reference); }

// The object at `position` of `list`, opened on `project`; null when none.
CplProjectObject* Open(CplProject& project, const TList<CplObjectInfoNode>* list,
                       std::optional<std::uint64_t> position) {
  if (list == nullptr || !position) return nullptr;
  CplObjectInfoNode* info = list->ItemAt(static_cast<unsigned long>(*position));
  return info != nullptr ? info->Instantiate(project, 0) : nullptr;
}

}  // namespace

int CplProject::InitObjectList() {
  if (m_bIsListValid != 0) DeleteObjectList();
  auto areas = std::make_unique<TList<CplObjectInfoNode>>();
  auto items = std::make_unique<TList<CplObjectInfoNode>>();
  getAreas(areas.get(), 1);

  CStrList area_keys;
  for (unsigned long i = 0; i < areas->GetLength(); ++i) {
    const std::unique_ptr<CplProjectObject> area(areas->ItemAt(i)->Instantiate(*this, 0));
    if (!area) continue;
    area->GetEquipment(items.get(), 1);
    const auto area_reference = pl::objecttree::SlotNumber(*area, kAreaReferenceSlot);
    const auto report_group = pl::objecttree::SlotNumber(*area, kReportGroupSlot);
    if (area_reference && report_group)
      area_keys.Append(Formatted("%.0f", *report_group * 1000 + *area_reference).c_str(), i);
  }
  CStrList item_keys;
  for (unsigned long j = 0; j < items->GetLength(); ++j) {
    const std::unique_ptr<CplProjectObject> item(items->ItemAt(j)->Instantiate(*this, 0));
    if (!item) continue;
    if (const auto reference = pl::objecttree::SlotNumber(*item, kReferenceSlot)) {
      item_keys.Append(ItemKey(*reference).c_str(), j);
    }
  }

  SetOwnedObjList(items.release());
  m_lRefIDs = item_keys;
  m_refKeyPositions.clear();
  for (unsigned long k = 0; k < m_lRefIDs.GetLength(); ++k) m_refKeyPositions.emplace(m_lRefIDs.GetTextAt(k), k);
  m_bIsListValid = 1;
  m_picAreaObjList = std::move(areas);
  m_lAreaRefIDs = area_keys;
  return 1;
}

CplProjectObject* CplProject::FindObjectByRefID(unsigned int reference) {
  if (m_bIsListValid == 0 || !m_picObjList) return nullptr;
  const auto found = m_refKeyPositions.find(ItemKey(reference));
  if (found == m_refKeyPositions.end()) return nullptr;
  std::uint64_t position = 0;
  if (m_lRefIDs.GetTextAt(found->second, &position) == nullptr) return nullptr;
  return Open(*this, m_picObjList.get(), position);
}

CplProjectObject* CplProject::FindAreaObjByRefID(unsigned int report_group, unsigned int area_reference) {
  if (m_bIsListValid == 0 || !m_picAreaObjList) return nullptr;
  const std::string key = Formatted("%d", static_cast<int>(report_group * 1000 + area_reference));
  const long index = m_lAreaRefIDs.GetIndex(key.c_str());
  std::uint64_t position = 0;
  if (index < 0 || m_lAreaRefIDs.GetTextAt(static_cast<unsigned long>(index), &position) == nullptr) return nullptr;
  return Open(*this, m_picAreaObjList.get(), position);
}

void CplProject::DeleteObjectList() {
  if (m_bIsListValid == 0) return;
  m_picObjList.reset();
  m_objListOwner = nullptr;
  m_picAreaObjList.reset();
  m_bIsListValid = 0;
}
