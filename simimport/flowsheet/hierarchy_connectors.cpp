// The boundary connectors of a hierarchy block: one per material stream that
// crosses the hierarchy's boundary, numbered over the whole import.
#include <memory>
#include <string>

#include "platform/lists/str_list.h"
#include "records/process/VcpConnection.h"
#include "records/process/VcpHierarchy.h"
#include "runtime/core/VString.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/flowsheet/CplSimHierarchy.h"
#include "simimport/flowsheet/stream_kinds.h"
#include "simimport/flowsheet/subflowsheet_name.h"
#include "simimport/flowsheet/walk_support.h"
#include "simimport/open/CplFlowsheet.h"
#include "simimport/open/CplSimulationDB.h"

namespace {

using pl::simimport::kHeatStream;
using pl::simimport::kWorkStream;

}  // namespace

void CplSimHierarchy::ReadFeedConnections() { ReadBoundary(ConnectorSide::kFeed); }

void CplSimHierarchy::ReadProductConnections() { ReadBoundary(ConnectorSide::kProduct); }

// Walks the connections of one side and pairs the stream outside the boundary with the one inside.
// A connection gets a connector only if its stream is neither heat nor work and an inner stream is
// filed for it.
void CplSimHierarchy::ReadBoundary(ConnectorSide side) {
  CplSimulationDB* db = Database();
  if (db == nullptr || GetVcpRecord() == nullptr) return;
  const bool feed = side == ConnectorSide::kFeed;
  VcpHierarchy hierarchy(GetVcpRecord()->Record(), true);
  // Both references must come from the same side, because the connections taken from the first
  // array are the keys looked up in the second.
  auto& connections = feed ? hierarchy.InletConnections() : hierarchy.OutletConnections();
  auto& inner_streams = feed ? hierarchy.InnerFeedStreams() : hierarchy.InnerProductStreams();
  const int length = pl::simimport::EntriesOf(connections);
  for (int location = 0; location < length; ++location) {
    VcpConnection connection = connections.ValueAtLocation(location);
    VcpStream outer = connection.CarriedStream();
    const int kind = outer.StreamKind();
    // Skipped before a number is drawn, so heat and work streams leave no gap in the connector
    // numbers.
    if (kind == kHeatStream || kind == kWorkStream) continue;
    // Looked up by connection, not by location: the two arrays need not have the same order or
    // length.
    VcpStream inner = inner_streams.ValueAt(connection);
    if (inner.Record() == nullptr) continue;
    // Feeds and products draw from one counter in the database, so a first feed is $C-1_in and the
    // product after it $C-2_out.
    const std::string name = "$C-" + std::to_string(db->GetConnector()) + (feed ? "_in" : "_out");
    AddBoundaryConnector(inner.Guid(), outer.Guid(), name.c_str(), side);
  }
}

// Makes the connector operation inside the hierarchy's own flowsheet and lists it on the
// hierarchy.
void CplSimHierarchy::AddBoundaryConnector(const char* inner, const char* outer, const char* name,
                                           ConnectorSide side) {
  CplFlowsheet* parent = ParentFS();
  if (GetVcpRecord() == nullptr || parent == nullptr) return;
  const std::string file = FnWithPath();
  // Only the first connector makes the flowsheet, named by the block's first sub-flowsheet entry;
  // later ones find m_pFS set and share it.
  if (m_pFS == nullptr) {
    VcpBlock block = BlockRecord();
    VString first = block.SubFlowsheets().IDAtLocation(0);
    auto* flowsheet = new CplFlowsheet(UserInstance(), file.c_str(), first.CValue(), 1);
    flowsheet->SetParentBlock(this);
    SetFS(flowsheet);
    flowsheet->Release();  // SetFS holds the hierarchy's reference
  }

  CplSimulationCase* owner = parent->OwnerCase();
  std::string connector_name = name;
  // Rewrites the name in place to the simulator's form: under H1, $C-1_in becomes H1.$C-1_in or
  // $C-1_in_@H1.
  MakeSubflowsheetName(connector_name, ObjectName(), owner != nullptr ? owner->SimulatorType() : PL_SIMULATOR_NONE);
  const bool feed = side == ConnectorSide::kFeed;

  auto connector = std::make_unique<CplSimulationOp>(UserInstance(), file.c_str(), connector_name.c_str(), 1);
  // The connector follows the flow: a feed runs from the outer stream to the inner one, a product
  // from the inner to the outer.
  connector->SetValue("INLET STREAM", feed ? outer : inner, 0);
  connector->SetValue("EXIT STREAM", feed ? inner : outer, 0);
  connector->SetValue("ITEM MODEL", "CONNECT", 0);
  connector->SetBaseDisplayName(connector_name.c_str());
  connector->SetValue("HIDE DURING MAP", "Yes", 0);
  connector->SetParentFS(m_pFS);
  if (CplSimulationDB* db = Database()) {
    // The connector has been moved from after this, so the block map is given the pointer that
    // Adopt returns.
    CplSimulationOp* held = db->Adopt(std::move(connector));
    if (db->m_pBlockMap != nullptr) db->m_pBlockMap->emplace(connector_name, held);
  }

  // The hierarchy carries the connector's full name as a slot without text.
  CStrList slot;
  slot.Append(connector_name.c_str());
  AddSlots(slot);
}
