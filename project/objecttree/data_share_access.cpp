/*
 * Turns a component's model key and GUIDs into record wrappers of the open data share.
 * OpenThroughRegistry gets its creator from CreatorOf and hands it the top and GUID; OwningBlock
 * climbs from a record to its unit operation, and TopRecord reaches the share's totals. Callers
 * must test for null or a wrapper without record.
 */
#include "project/objecttree/data_share_access.h"

namespace pl::objecttree::datashare {

CplSimulationCase::EconCreator CreatorOf(const char* model) {
  if (model == nullptr) return nullptr;
  const auto& registry = CplSimulationCase::m_VdbUXQObjectcreatormap;
  const auto found = registry.find(model);
  return found == registry.end() ? nullptr : found->second;
}

std::unique_ptr<VcpProjectEquipment> OpenThroughRegistry(const char* model, const std::string& guid) {
  const CplSimulationCase::EconCreator creator = CreatorOf(model);
  if (creator == nullptr || guid.empty()) return nullptr;
  std::string text = guid;
  std::unique_ptr<VcpProjectEquipment> record(creator(Top(), text.data()));
  if (!record || record->Record() == nullptr) return nullptr;
  return record;
}

VcpUoBlock OwningBlock(VcpBlock& record) {
  VcpFlowsheet flowsheet = record.OwningFlowsheet();
  if (flowsheet.Record() == nullptr) return VcpUoBlock(nullptr, false);
  VcpBlock block = flowsheet.OwningBlock();
  return VcpUoBlock(block);
}

std::optional<VcpTopRecord> TopRecord(IVdbTop* top) {
  if (top == nullptr) return std::nullopt;
  IVdbRecord* record = nullptr;
  if (FAILED(top->GetTopRecord(&record)) || record == nullptr) return std::nullopt;
  // The wrapper takes its own reference; the top's is given back here.
  std::optional<VcpTopRecord> wrapped(std::in_place, record, true);
  record->Release();
  return wrapped;
}

bool Holds(VcpArray<VString, double>& array, const char* key) {
  const int location = array.FindID(VString(key));
  // A miss shows as a negative location or as kNoAnswer, which is positive and would pass the
  // first test alone.
  return location >= 0 && location != kNoAnswer;
}

}  // namespace pl::objecttree::datashare
