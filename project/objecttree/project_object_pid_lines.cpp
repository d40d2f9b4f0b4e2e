// CplProjectObject: the stream-to-line mapping. The PFD/P&ID cross map of a
// component's model turns the PFD port a stream is connected at into a
// P&ID line; the component's pipe-details bulks (set 7315) keep an entry per
// line naming the stream that runs in it, written and cleared by the bulks
// (pipe_detail_lines.h).
#include <memory>
#include <optional>
#include <string>

#include "project/core/model_names.h"
#include "project/objecttree/connector.h"
#include "project/objecttree/pfdpid_cross_map.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/ref_component.h"
#include "project/objecttree/stream_line_mapping.h"
#include "project/objecttree/upper_part_hooks.h"

namespace {

constexpr unsigned long kPipeDetailsSet = 7315;
constexpr std::size_t kNameSize = 512;

// The display name of what a connector info names: a stream's name without
// its internal prefix.
std::string DisplayName(const char* object, unsigned long class_id) {
  char display[kNameSize] = {};
  if (pl::names::GetStreamDisplayName(object, class_id, display) == 0) return {};
  return display;
}

// Hands the P&ID line of every connected object's port that the map knows
// to `handle` (line number, description, display name; 1 when it changed
// the set). Nothing when nothing is connected, else whether a line changed.
template <class Handle>
std::optional<bool> ForEachMappedLine(CplProjectObject& component, CplPFDPIDCrossMap& map, Handle handle) {
  const std::unique_ptr<TList<CplConnectorInfoNode>> connected(
      component.GetConnectedObjects(PL_DIRECTION_EITHER, nullptr, nullptr));
  if (!connected) return std::nullopt;
  bool changed = false;
  for (unsigned long i = 0; i < connected->GetLength(); ++i) {
    const CplConnectorInfoNode* far_end = connected->ItemAt(i);
    CplString line_number;
    CplString description;
    CplString pid_port;
    if (map.GetPIDPortInfoByPFDName(CplString(far_end->Type()), line_number, description, pid_port) == 0) continue;
    const std::string stream = DisplayName(far_end->ObjectName(), far_end->ClassId());
    if (handle(line_number, description, CplString(stream.c_str())) != 0) changed = true;
  }
  return changed;
}

}  // namespace

int CplProjectObject::doPipeDetailsConnectionHandling(CplInstallationBulkSet* set, CplString line_number,
                                                      CplString line_description, CplString stream_name) {
  return pl::objecttree::ConnectPipeDetailLine(set, line_number, line_description, stream_name);
}

int CplProjectObject::doPipeDetailsDisconnectHandling(CplInstallationBulkSet* set, CplString line_number,
                                                      CplString stream_name) {
  return pl::objecttree::DisconnectPipeDetailLine(set, line_number, stream_name);
}

std::unique_ptr<CplPFDPIDCrossMap> CplProjectObject::OpenCrossMap() {
  char reference[260] = {};
  if (GetRefObject(PL_DWG_PFD, reference, sizeof reference) == 0) return nullptr;
  if (CplRefComponent(UserInstance(), reference, 0).IsValid() == 0) return nullptr;
  auto map = std::make_unique<CplPFDPIDCrossMap>(UserInstance(), Model(), ObjectName(), 0);
  return map->IsValid() != 0 ? std::move(map) : nullptr;
}

int CplProjectObject::DoConnectedPIDProcessing(int force) {
  if (IsValid() == 0) return 0;
  if (force == 0 && !pl::objecttree::StreamToLineAutoMapping()) return 0;
  pl::objecttree::BulkSetHolder set = pl::objecttree::OpenBulkSet(kPipeDetailsSet, *this, 0);
  if (!pl::objecttree::IsValidBulkSet(set.get())) set = pl::objecttree::OpenBulkSet(kPipeDetailsSet, *this, 1);
  if (!pl::objecttree::IsValidBulkSet(set.get())) return 0;
  const std::unique_ptr<CplPFDPIDCrossMap> map = OpenCrossMap();
  if (!map) return 0;
  const auto changed = ForEachMappedLine(*this, *map, [&](CplString line, CplString description, CplString stream) {
    return doPipeDetailsConnectionHandling(set.get(), line, description, stream);
  });
  if (!changed) return 0;
  if (*changed) pl::objecttree::CommitBulkSet(*set);
  return 1;
}

int CplProjectObject::DoDisconnectedPIDProcessing(CplConnector* stream_side) {
  if (IsValid() == 0 || stream_side == nullptr || stream_side->IsValid() == 0) return 0;
  const pl::objecttree::BulkSetHolder set = pl::objecttree::OpenBulkSet(kPipeDetailsSet, *this, 0);
  const std::unique_ptr<CplPFDPIDCrossMap> map = OpenCrossMap();
  if (!map) return 0;
  const CplConnectorInfoNode* own = stream_side->GetInfoNode();
  if (own == nullptr) return 0;
  const std::string stream = DisplayName(own->ObjectName(), own->ClassId());
  // The component's port is the one at the other end of the stream's
  // connection, which is still recorded while it is being disconnected.
  CplConnectorInfoNode component_end;
  stream_side->GetConnectedInfo(component_end);
  CplString line_number;
  CplString description;
  CplString pid_port;
  if (map->GetPIDPortInfoByPFDName(CplString(component_end.Name()), line_number, description, pid_port) != 0 &&
      doPipeDetailsDisconnectHandling(set.get(), line_number, CplString(stream.c_str())) != 0) {
    pl::objecttree::CommitBulkSet(*set);
  }
  return 1;
}

int CplProjectObject::DoDisconnectedPIDProcessingAll() {
  if (IsValid() == 0) return 0;
  const pl::objecttree::BulkSetHolder set = pl::objecttree::OpenBulkSet(kPipeDetailsSet, *this, 0);
  const std::unique_ptr<CplPFDPIDCrossMap> map = OpenCrossMap();
  if (!map) return 0;
  const auto changed = ForEachMappedLine(*this, *map, [&](CplString line, CplString, CplString stream) {
    return doPipeDetailsDisconnectHandling(set.get(), line, stream);
  });
  if (!changed) return 0;
  if (*changed) pl::objecttree::CommitBulkSet(*set);
  return 1;
}
