// CplProjectObject: the stream-to-line mapping. The PFD/P&ID cross map of a
// component's model turns the PFD port a stream is connected at into a
// P&ID line; the component's pipe-details bulks (set 7315) keep an entry per
// line naming the stream that runs in it. Every value the mapping writes
// carries the origin facet "Loc" 2001; a stream name entered by another
// origin (2002, 2004) is never replaced or removed by it.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/facet.h"
#include "project/bulks/installation_bulk_set.h"
#include "project/core/model_names.h"
#include "project/objecttree/connector.h"
#include "project/objecttree/pfdpid_cross_map.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/ref_component.h"
#include "project/objecttree/stream_line_mapping.h"

namespace {

constexpr unsigned long kPipeDetailsSet = 7315;
constexpr const char* kOriginFacet = "Loc";
constexpr int kMappedOrigin = 2001;
constexpr const char* kLineNumberSlot = "CpPipingLineNumber";
constexpr const char* kDescriptionSlot = "CpPipingItemDescription";
constexpr const char* kVolumetricSlot = "CpPipingVolumetricModel";
constexpr const char* kStreamSlot = "CpStreamName";
// Entry names "Item <n>" the mapping makes go no higher.
constexpr int kLastItemNumber = 40;
constexpr std::size_t kNameSize = 512;

bool IsBlank(const CplString& text) { return text.IsEmpty() != 0 || text.IsBlank() != 0; }

// The origin of a value: its "Loc" facet, 0 when it has none.
int Origin(CplInstallationBulk& entry, const char* slot) {
  CplFacet facet;
  double number = 0;
  if (entry.GetFacet(slot, kOriginFacet, facet) == 0 || facet.GetValue(number) == 0) return 0;
  return static_cast<int>(number);
}

bool KeptByAnotherOrigin(CplInstallationBulk& entry) {
  const int origin = Origin(entry, kStreamSlot);
  return origin == 2002 || origin == 2004;
}

void WriteMapped(CplInstallationBulk& entry, const char* slot, const char* text) {
  entry.SetValue(slot, text, 0);
  CplFacet origin(kMappedOrigin, PL_FACET_INT);
  entry.SetFacet(slot, kOriginFacet, origin, 0);
}

// The entry whose line number is `line_number`, with its name; null when none.
std::unique_ptr<CplInstallationBulk> FindLineEntry(CplInstallationBulkSet& set, const CplString& line_number,
                                                   std::string* name, CStrList* names) {
  set.GetEntries(*names);
  for (unsigned long i = 0; i < names->GetLength(); ++i) {
    const CplString entry_name(names->GetTextAt(i));
    if (IsBlank(entry_name)) continue;
    std::unique_ptr<CplInstallationBulk> entry(set.InstantiateEntry(entry_name));
    if (!entry || entry->IsValid() == 0) continue;
    char text[kNameSize] = {};
    if (entry->GetValue(kLineNumberSlot, text, sizeof text) != 0 && line_number.Compare(text) == 0) {
      *name = entry_name.str();
      return entry;
    }
  }
  return nullptr;
}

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
  if (set == nullptr || set->IsValid() == 0 || IsBlank(line_number) || IsBlank(stream_name)) return 0;
  std::string name;
  CStrList names;
  std::unique_ptr<CplInstallationBulk> entry = FindLineEntry(*set, line_number, &name, &names);
  if (entry) {
    if (KeptByAnotherOrigin(*entry)) return 0;
    WriteMapped(*entry, kStreamSlot, stream_name);
    entry->Commit();
    return 1;
  }
  // A set whose names "Item 1" to "Item 40" are all taken gets no entry:
  // writing into the last one tried would overwrite another line.
  int number = static_cast<int>(names.GetLength()) + 1;
  char item[32] = {};
  bool added = false;
  do {
    std::snprintf(item, sizeof item, "Item %d", number);
    added = set->AddEntry(item) != 0;
  } while (!added && ++number <= kLastItemNumber);
  if (!added) return 0;
  entry.reset(set->InstantiateEntry(item));
  if (!entry || entry->IsValid() == 0) return 0;
  WriteMapped(*entry, kLineNumberSlot, line_number);
  WriteMapped(*entry, kDescriptionSlot, line_description);
  WriteMapped(*entry, kVolumetricSlot, "C");
  WriteMapped(*entry, kStreamSlot, stream_name);
  entry->Commit();
  return 1;
}

int CplProjectObject::doPipeDetailsDisconnectHandling(CplInstallationBulkSet* set, CplString line_number,
                                                      CplString stream_name) {
  if (set == nullptr || set->IsValid() == 0 || IsBlank(line_number) || IsBlank(stream_name)) return 0;
  std::string name;
  CStrList names;
  const std::unique_ptr<CplInstallationBulk> entry = FindLineEntry(*set, line_number, &name, &names);
  if (!entry || KeptByAnotherOrigin(*entry)) return 0;
  entry->DeleteFacet(kStreamSlot, kOriginFacet);
  entry->DeleteSlots(kStreamSlot);
  for (const char* slot : {kLineNumberSlot, kDescriptionSlot, kVolumetricSlot}) {
    if (Origin(*entry, slot) != kMappedOrigin) continue;
    entry->DeleteFacet(slot, kOriginFacet);
    entry->DeleteSlots(slot);
  }
  CStrList left;
  entry->GetSlots(left);
  if (left.GetLength() == 0) {
    set->DeleteEntry(name.c_str());
  } else {
    entry->Commit();
  }
  return 1;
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
  auto set = std::make_unique<CplInstallationBulkSet>(kPipeDetailsSet, *this, 0);
  if (set->IsValid() == 0) set = std::make_unique<CplInstallationBulkSet>(kPipeDetailsSet, *this, 1);
  if (set->IsValid() == 0) return 0;
  const std::unique_ptr<CplPFDPIDCrossMap> map = OpenCrossMap();
  if (!map) return 0;
  const auto changed = ForEachMappedLine(*this, *map, [&](CplString line, CplString description, CplString stream) {
    return doPipeDetailsConnectionHandling(set.get(), line, description, stream);
  });
  if (!changed) return 0;
  if (*changed) set->Commit();
  return 1;
}

int CplProjectObject::DoDisconnectedPIDProcessing(CplConnector* stream_side) {
  if (IsValid() == 0 || stream_side == nullptr || stream_side->IsValid() == 0) return 0;
  auto set = std::make_unique<CplInstallationBulkSet>(kPipeDetailsSet, *this, 0);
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
    set->Commit();
  }
  return 1;
}

int CplProjectObject::DoDisconnectedPIDProcessingAll() {
  if (IsValid() == 0) return 0;
  auto set = std::make_unique<CplInstallationBulkSet>(kPipeDetailsSet, *this, 0);
  const std::unique_ptr<CplPFDPIDCrossMap> map = OpenCrossMap();
  if (!map) return 0;
  const auto changed = ForEachMappedLine(*this, *map, [&](CplString line, CplString, CplString stream) {
    return doPipeDetailsDisconnectHandling(set.get(), line, stream);
  });
  if (!changed) return 0;
  if (*changed) set->Commit();
  return 1;
}
