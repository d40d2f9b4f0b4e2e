/*
 * Counts references on the sub-flowsheets a hierarchy block reads, the first in m_pFS and later
 * ones in a map whose deleter releases them, and registers the block under "_parent_object_"
 * before the base reading starts.
 */
#include "simimport/flowsheet/CplSimHierarchy.h"

#include "simimport/flowsheet/walk_support.h"
#include "simimport/open/CplFlowsheet.h"
#include "simimport/open/CplSimulationDB.h"

CplSimHierarchy::CplSimHierarchy(unsigned long user_instance, const char* file, const char* object, int flag)
    : CplSimBlock(user_instance, file, object, flag) {}

CplSimHierarchy::~CplSimHierarchy() {
  // Only FS is released by hand; the map's entries release theirs when that member is destroyed
  // after this body.
  if (m_pFS != nullptr) m_pFS->Release();
}

void CplSimHierarchy::ReleaseFlowsheet::operator()(CplFlowsheet* flowsheet) const { flowsheet->Release(); }

void CplSimHierarchy::SetFS(CplFlowsheet* flowsheet) {
  if (flowsheet == nullptr || flowsheet == m_pFS) return;
  // Counted before the old flowsheet is released, in case that release would drop the last other
  // reference to the new one.
  flowsheet->AddRef();
  if (m_pFS != nullptr) m_pFS->Release();
  m_pFS = flowsheet;
}

CplFlowsheet* CplSimHierarchy::KeptFlowsheet(const std::string& name) const {
  if (m_pFS != nullptr && name == m_pFS->ObjectName()) return m_pFS;
  const auto kept = m_OtherFlowsheets.find(name);
  return kept != m_OtherFlowsheets.end() ? kept->second.get() : nullptr;
}

void CplSimHierarchy::KeepFlowsheet(const std::string& name, CplFlowsheet* flowsheet) {
  // A name already kept stays with its first flowsheet, and no second reference is counted.
  if (flowsheet == nullptr || KeptFlowsheet(name) != nullptr) return;
  if (m_pFS == nullptr) {
    SetFS(flowsheet);
    return;
  }
  flowsheet->AddRef();
  m_OtherFlowsheets.emplace(name, FlowsheetRef(flowsheet));
}

CplSimulationDB* CplSimHierarchy::Database() const {
  return ParentFS() != nullptr ? pl::simimport::DatabaseOf(*ParentFS()) : nullptr;
}

void CplSimHierarchy::ReadData() {
  if (ParentFS() == nullptr) return;
  if (CplSimulationDB* db = Database()) db->SetValue("_parent_object_", ObjectName(), ObjectName(), 0, 0);
  SetHierarchyFlag(1);
  CplSimBlock::ReadData();
}
