// CplItemObject: the item's ports, what they are connected to, and the
// removal of all its connections.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/fs/path_text.h"
#include "platform/relations/connections.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/objecttree/connector.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/item_object.h"
#include "project/objecttree/object_files.h"

namespace {

using pl::facade::ObjectFileUse;
using pl::objecttree::IsEmpty;
using pl::objecttree::NamedFile;

// Ignores case, unlike the exact comparison in HasConnector, so GetConnectedObjects asked for
// "inlet" also takes a port recorded as "Inlet".
bool SamePortName(const char* a, const char* b) { return pl::fs::EqualsIgnoreCase(a, b); }

}  // namespace

// Tells two empty cases apart: nullopt when the connection file has no name or does not open, an
// empty vector when the file opens but gives no ports. GetConnectors turns the first into a null
// answer and the second into an empty list.
std::optional<std::vector<std::string>> CplItemObject::RecordedPorts() {
  const auto file = NamedFile([&](char* out) { return GetCF(out); });
  if (!file) return std::nullopt;
  // The session lives until the function returns, so the ports are read while the file is held
  // open.
  ObjectFileUse session(*file, ObjectFileUse::Mode::kRead);
  if (!session.ok()) return std::nullopt;
  // An item with no port recorded has an empty list.
  auto ports = pl::relations::Ports(*file, ObjectName());
  return ports.ok() ? std::move(*ports) : std::vector<std::string>();
}

// The port must match the recorded text exactly, case included. A file that cannot be read gives
// 0, the same as a port that is not there.
int CplItemObject::HasConnector(const char* port) {
  if (IsEmpty(port)) return 0;
  const auto ports = RecordedPorts();
  return ports && std::find(ports->begin(), ports->end(), port) != ports->end() ? 1 : 0;
}

// The recorded ports are checked first, so no connector object is made for an unknown port. The
// connector made here is owned locally and gone on return.
int CplItemObject::HasConnectedConnector(const char* port) {
  if (HasConnector(port) == 0) return 0;
  const std::unique_ptr<CplConnector> connector(GetConnector(port, 0));
  return connector && connector->IsValid() != 0 ? connector->IsConnected() : 0;
}

// The caller owns the result and deletes it. With `create` set, a port that is not recorded still
// gets a connector object, so a non-null answer does not mean a usable one: test IsValid, as
// HasConnectedConnector does.
CplConnector* CplItemObject::GetConnector(const char* port, int create) {
  if (HasConnector(port) == 0 && create == 0) return nullptr;
  return new CplConnector(this, port, create);
}

// Answers 0 for a port that exists already as well as for one that could not be made. The
// constructor, given 1 for `create`, does the work, and the local connector serves only to report
// whether that succeeded.
int CplItemObject::AddConnector(const char* port) {
  if (HasConnector(port) != 0) return 0;
  CplConnector connector(this, port, 1);
  return connector.IsValid();
}

// Keeps every port here and appends to `out` without clearing it. GetConnectors calls this for
// each request, so an override such as the one in CplLineBase is where direction starts to matter.
int CplItemObject::FilterPortsList(CStrList& ports, CStrList& out, const char* /*filter*/,
                                   PL_DIRECTION_TYPE /*direction*/) {
  for (unsigned long i = 0; i < ports.GetLength(); ++i) out.Append(ports.GetTextAt(i));
  return 1;
}

// Answers 1 in each case, even when there is no connection file name; `out` then gains nothing. A
// port whose state cannot be read is left out like an unconnected one.
int CplItemObject::GetConnectedPorts(CStrList& ports, CStrList& out) {
  const auto file = NamedFile([&](char* out_file) { return GetCF(out_file); });
  if (!file) return 1;
  ObjectFileUse session(*file, ObjectFileUse::Mode::kRead);
  for (unsigned long i = 0; i < ports.GetLength(); ++i) {
    const char* port = ports.GetTextAt(i);
    if (IsEmpty(port)) continue;
    const auto state = pl::relations::ReadPort({*file, ObjectName(), port});
    if (state.ok() && state->connection) out.Append(port);
  }
  return 1;
}

// Narrows in steps: recorded ports, then FilterPortsList, then, if asked, only the connected ones.
// Null means the file or the item's own info was not available; no matching port gives an empty
// list. The caller owns the list.
TList<CplConnectorInfoNode>* CplItemObject::GetConnectors(PL_DIRECTION_TYPE direction, int connected_only,
                                                         const char* filter) {
  const auto recorded = RecordedPorts();
  if (!recorded) return nullptr;
  CplObjectInfoNode* own = GetInfoNode();
  if (own == nullptr) return nullptr;
  CStrList names;
  for (const std::string& port : *recorded) {
    if (!port.empty()) names.Append(port.c_str());
  }
  CStrList kept;
  FilterPortsList(names, kept, filter, direction);
  if (connected_only != 0) {
    CStrList connected;
    GetConnectedPorts(kept, connected);
    kept = connected;
  }
  // One working node carries the item's own info for the whole loop; between ports only its name
  // changes.
  CplConnectorInfoNode work(*own, nullptr);
  work.SetRelation(0);
  auto list = std::make_unique<TList<CplConnectorInfoNode>>();
  for (unsigned long i = 0; i < kept.GetLength(); ++i) {
    const char* port = kept.GetTextAt(i);
    if (IsEmpty(port)) continue;
    work.SetName(port);
    list->Append(work);
  }
  return list.release();
}

// Without `port`, each connected port that passes the filter adds one entry. With it, the loop
// skips to the first match and ends there: for "outlet" on ports Inlet and Outlet, the first is
// passed over, the second is handled and the loop stops. The caller owns the list.
TList<CplConnectorInfoNode>* CplItemObject::GetConnectedObjects(PL_DIRECTION_TYPE direction, const char* filter,
                                                               const char* port) {
  if (IsValid() == 0) return nullptr;
  const std::unique_ptr<TList<CplConnectorInfoNode>> connectors(GetConnectors(direction, 1, filter));
  if (!connectors) return nullptr;
  CplProject project(UserInstance(), ProjectName(), ScenarioName(), 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) return nullptr;
  auto result = std::make_unique<TList<CplConnectorInfoNode>>();
  CplConnectorInfoNode work;
  for (unsigned long i = 0; i < connectors->GetLength(); ++i) {
    CplConnectorInfoNode* info = connectors->ItemAt(i);
    if (!IsEmpty(port) && info->Name() != nullptr && !SamePortName(info->Name(), port)) continue;
    if (const std::unique_ptr<CplConnector> connector(info->InstantiateConnector(project, 0)); connector) {
      connector->GetConnectedInfo(work);
      result->Append(work);
    }
    // Reached with a port asked for only after the name test let this entry through, so no later
    // entry is looked at.
    if (!IsEmpty(port)) break;
  }
  // An empty result is freed and reported as null, so callers have one test for nothing found.
  return result->GetLength() != 0 ? result.release() : nullptr;
}

// Undoes the connections port by port, then deletes the item's object from the connection file.
// Only an invalid project gives 0; later failures still answer 1.
int CplItemObject::RemoveAllConnections() {
  CplProject project(UserInstance(), ProjectName(), ScenarioName(), 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) return 0;
  if (const std::unique_ptr<TList<CplConnectorInfoNode>> ports(GetConnectors(PL_DIRECTION_EITHER, 1, nullptr));
      ports) {
    for (unsigned long i = 0; i < ports->GetLength(); ++i) {
      const std::unique_ptr<CplConnector> connector(ports->ItemAt(i)->InstantiateConnector(project, 0));
      if (!connector) continue;
      // The connection is undone while the connector still exists; deleting the connector comes
      // second.
      connector->Disconnect(&project);
      connector->Delete();
    }
  }
  const auto file = NamedFile([&](char* out) { return GetCF(out); });
  if (!file) return 1;
  // Opened for writing only after the loop, when its connectors and the port list have been
  // destroyed.
  ObjectFileUse session(*file, ObjectFileUse::Mode::kWrite);
  if (!session.ok()) return 1;
  pl::IgnoreFailure(pl::core::DeleteObject(*file, ObjectName()), "an item without ports has no object there");
  return 1;
}
