// CplSimCase: the blocks of the open data share with their display names. A
// block inside the "Simulation" sub-flowsheet of a container block is named
// after the sub-flowsheet: "H.B" for simulator A (the container's name
// first), "B@S" for simulator B (the sub-flowsheet's own name last). Columns
// hold sub-flowsheets too but are blocks, not containers.
#include <optional>
#include <set>
#include <string>

#include "platform/lists/text_compare.h"
#include "project/objecttree/data_share_access.h"
#include "project/objecttree/sim_case.h"

namespace ds = pl::objecttree::datashare;

namespace {

constexpr const char* kSimulationFlowsheet = "Simulation";
constexpr const char* kColumnTypes[] = {"Column", "TxColumn", "FmWystral", "FmJastrel"};
// Containers nest this deep at most; deeper ones are not walked.
constexpr int kMaxDepth = 64;

bool IsColumnType(const std::string& type) {
  for (const char* column : kColumnTypes) {
    if (pl::lists::CompareNoCase(type.c_str(), column) == 0) return true;
  }
  return false;
}

// Whether a block takes part: its active flag unset or true.
bool IsActive(VcpBlock& block) {
  VcpUoBlock unit_op(block);
  return unit_op.ActiveFlag().isNull() || static_cast<bool>(unit_op.ActiveFlag());
}

std::string Qualified(PL_SIMULATOR_TYPE type, const std::string& name, const std::string& parent) {
  return type == PL_SIMULATOR_B ? name + "@" + parent : parent + "." + name;
}

}  // namespace

// The flowsheets walked so far, by record GUID, and how deep the walk is: no
// sub-flowsheet is walked twice, so one that holds its own ancestor ends the
// walk there.
struct CplSimCase::SubflowsheetWalk {
  std::set<std::string> flowsheets;
  int depth = 0;
};

void* CplSimCase::GetVdsRecordMap() {
  if (!m_pBlockNameMap) {
    m_pBlockNameMap = std::make_unique<BlockNameMap>();
    GetVdsSimulationBlocks();
  }
  return m_pBlockNameMap.get();
}

void CplSimCase::GetVdsSimulationBlocks() {
  IVdbTop* top = ds::Top();
  if (top == nullptr) return;
  ds::Guarded([&] {
    std::optional<VcpTopRecord> top_record = ds::TopRecord(top);
    if (!top_record) return;
    VcpFlowsheet main = top_record->MainFlowsheet();
    const PL_SIMULATOR_TYPE type = SimType();
    if (main.Record() == nullptr || (type != PL_SIMULATOR_A && type != PL_SIMULATOR_B)) return;
    SubflowsheetWalk walk;
    walk.flowsheets.insert(main.Guid());
    VcpArray<VString, VcpBlock>& blocks = main.Blocks();
    for (int i = 0, n = ds::Entries(blocks); i < n; ++i) {
      VcpBlock block = blocks.ValueAtLocation(i);
      if (block.Record() == nullptr || !IsActive(block)) continue;
      if (WalkSubflowsheet(&block, type, nullptr, walk) == 0 && m_pBlockNameMap) {
        (*m_pBlockNameMap)[block.Guid()] = ds::Narrow(block.BlockName());
      }
    }
  });
}

int CplSimCase::ReadVdsSubflowsheetData(VcpBaseRecord* block, PL_SIMULATOR_TYPE type, const char* parent) {
  SubflowsheetWalk walk;
  return WalkSubflowsheet(block, type, parent, walk);
}

int CplSimCase::WalkSubflowsheet(VcpBaseRecord* record, PL_SIMULATOR_TYPE type, const char* parent,
                                 SubflowsheetWalk& walk) {
  if (record == nullptr || record->Record() == nullptr) return 0;
  VcpBlock block(record->Record(), true);
  if (IsColumnType(ds::Narrow(block.ObjectType()))) return 0;
  VcpFlowsheet simulation = block.SubFlowsheets().ValueAt(kSimulationFlowsheet);
  if (simulation.Record() == nullptr) return 0;
  VcpArray<VString, VcpBlock>& blocks = simulation.Blocks();
  const int count = ds::Entries(blocks);
  if (count == 0) return 0;
  // A container whose sub-flowsheet was walked already (its own ancestor,
  // say) or that lies too deep is a container all the same; its blocks are
  // not entered again.
  if (walk.depth >= kMaxDepth || !walk.flowsheets.insert(simulation.Guid()).second) return 1;

  std::string name = ds::Narrow(type == PL_SIMULATOR_B ? simulation.FlowsheetName() : block.BlockName());
  if (parent != nullptr) name = Qualified(type, name, parent);
  ++walk.depth;
  for (int i = 0; i < count; ++i) {
    VcpBlock inner = blocks.ValueAtLocation(i);
    if (inner.Record() == nullptr || !IsActive(inner)) continue;
    if (WalkSubflowsheet(&inner, type, name.c_str(), walk) != 0 || !m_pBlockNameMap) continue;
    (*m_pBlockNameMap)[inner.Guid()] = Qualified(type, ds::Narrow(inner.BlockName()), name);
  }
  --walk.depth;
  return 1;
}
