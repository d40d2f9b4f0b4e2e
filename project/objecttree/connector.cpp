/*
 * Keeps port records and their connections in connection files through pl::relations, each access
 * inside an ObjectFileUse session for the mode it needs. A connection is two records, one in each
 * side's file, that name each other and carry the same number. Connect writes this side and then
 * the other; Disconnect reads the far end from this side's record, lets the component involved do
 * its P&ID processing, and then removes the far record before its own. Most calls depend on the
 * identity and connection file that the constructor takes from the item.
 */
#include "project/objecttree/connector.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/relations/connections.h"
#include "project/core/class_files.h"
#include "project/core/class_tests.h"
#include "project/core/object_file_use.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/item_object.h"
#include "project/objecttree/object_files.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/stream_line_mapping.h"

namespace {

using pl::facade::ObjectFileUse;
using pl::objecttree::NamedFile;

}  // namespace

// With a null item only the port name is set. With an invalid item the identity is copied but no
// connection file is looked up, so Create and Exists return 0 for want of a file.
CplConnector::CplConnector(CplItemObject* item, const char* port, int validate) : m_port(port) {
  if (item == nullptr) return;
  CplBaseObject::operator=(*item);
  // The item's validity says nothing about the port, so the connector starts out invalid and stays
  // so on the early return below.
  SetValid(0);
  if (item->IsValid() == 0) return;
  if (const auto file = NamedFile([&](char* out) { return item->GetCF(out); }); file) {
    m_connectionFile.Set(file->c_str());
  }
  Validate(validate);
}

CplConnector::~CplConnector() = default;

int CplConnector::Create() {
  if (!m_connectionFile.HasText() || pl::objecttree::IsEmpty(ObjectName()) || !m_port.HasText()) return 0;
  ObjectFileUse session(m_connectionFile.str(), ObjectFileUse::Mode::kWriteOrCreate);
  if (!session.ok()) return 0;
  return pl::relations::AddPort({m_connectionFile.str(), ObjectName(), m_port.str()}).ok() ? 1 : 0;
}

int CplConnector::Exists() {
  if (!m_connectionFile.HasText() || pl::objecttree::IsEmpty(ObjectName()) || !m_port.HasText()) return 0;
  ObjectFileUse session(m_connectionFile.str(), ObjectFileUse::Mode::kRead);
  if (!session.ok()) return 0;
  const auto ports = pl::relations::Ports(m_connectionFile.str(), ObjectName());
  return ports.ok() && std::find(ports->begin(), ports->end(), m_port.str()) != ports->end() ? 1 : 0;
}

int CplConnector::Delete() {
  // Exists ends its own read session before it returns, so the write session below is not nested
  // in it.
  if (Exists() == 0) return 0;
  ObjectFileUse session(m_connectionFile.str(), ObjectFileUse::Mode::kWrite);
  if (!session.ok()) return 0;
  return pl::relations::DeletePort({m_connectionFile.str(), ObjectName(), m_port.str()}).ok() ? 1 : 0;
}

// A port that cannot be read still gives a node, with a null type and connection 0; null is
// returned just for an invalid connector. Callers that need to know whether the read worked cannot
// tell it from an unconnected port here.
CplConnectorInfoNode* CplConnector::GetInfoNode() {
  if (IsValid() == 0) return nullptr;
  std::string type;
  unsigned long connection = 0;
  {
    ObjectFileUse session(m_connectionFile.str(), ObjectFileUse::Mode::kRead);
    const auto state = pl::relations::ReadPort({m_connectionFile.str(), ObjectName(), m_port.str()});
    if (session.ok() && state.ok()) {
      type = state->type;
      if (state->connection) connection = static_cast<unsigned long>(state->connection->number);
    }
  }
  CplConnectorInfoNode own(ObjectName(), Fn(), Name(), 0, ClassId(), type.empty() ? nullptr : type.c_str(),
                           connection);
  if (HasPath() != 0) own.SetPath(Path());
  m_info = own;
  return &m_info;
}

int CplConnector::IsConnected() {
  if (IsValid() == 0) return 0;
  CplConnectorInfoNode info;
  return GetConnectedInfo(info);
}

// On a result of 0 from a valid connector the type in info has already been set, while name, port,
// number and class keep what the caller had in them. Callers should therefore test the result
// before they use the node.
int CplConnector::GetConnectedInfo(CplConnectorInfoNode& info) {
  if (IsValid() == 0) return 0;
  ObjectFileUse session(m_connectionFile.str(), ObjectFileUse::Mode::kRead);
  const auto state = pl::relations::ReadPort({m_connectionFile.str(), ObjectName(), m_port.str()});
  // The port's connection type; the store gives the port's own name for it.
  info.SetType(state.ok() && !state->type.empty() ? state->type.c_str() : Name());
  if (!session.ok() || !state.ok() || !state->connection) return 0;
  const pl::relations::Connection& connection = *state->connection;
  info.SetObjectName(connection.other.name.c_str());
  info.SetName(connection.other.port.c_str());
  info.SetConnection(static_cast<unsigned long>(connection.number));
  // The class must be set before the lookup below, which finds the far side's connection file from
  // info.ClassId().
  info.SetClassId(static_cast<unsigned long>(connection.other.class_id));
  char file[pl::objecttree::kFileNameSize] = {};
  if (pl::classes::GetClassIdCF(info.ClassId(), file) != 0 && file[0] != '\0') {
    info.SetFn(file);
    // The other side's connection file lies in this scenario, beside this one.
    if (info.HasPath() == 0 && HasPath() != 0) info.SetPath(Path());
  }
  return 1;
}

int CplConnector::Connect(CplProject* project, CplConnector& other, unsigned long number) {
  // Number 0 is refused because a node uses 0 for "not connected". Both ports are checked before
  // anything is written, so a refused call leaves both files as they were.
  if (IsValid() == 0 || other.IsValid() == 0 || number == 0 || IsConnected() != 0 || other.IsConnected() != 0) {
    return 0;
  }
  // Writes one half: the far end's identity goes into the connection file of side. Calling it
  // twice with the arguments swapped gives the matching pair.
  const auto record = [number](CplConnector& side, CplConnector& far) {
    ObjectFileUse session(side.m_connectionFile.str(), ObjectFileUse::Mode::kWrite);
    if (!session.ok()) return 0;
    const pl::relations::Connection connection{
        {far.Fn(), far.ObjectName(), far.m_port.str(), static_cast<long>(far.ClassId())}, static_cast<long>(number)};
    return pl::relations::Connect({side.m_connectionFile.str(), side.ObjectName(), side.m_port.str()}, connection)
                   .ok()
               ? 1
               : 0;
  };
  int result = record(*this, other);
  if (result != 0) result = record(other, *this);
  if (pl::objecttree::StreamToLineAutoMapping() && project != nullptr) {
    if (CplConnectorInfoNode* own = GetInfoNode(); own != nullptr) {
      // Gives null when this side's class is not a component class, and the P&ID step is then
      // skipped.
      const std::unique_ptr<CplProjectObject> component(own->InstantaiteConnectedEquip(*project, 0));
      if (component) component->DoConnectedPIDProcessing(0);
    }
  }
  return result;
}

int CplConnector::Disconnect(CplProject* project) {
  if (IsValid() == 0 || project == nullptr || project->IsValid() == 0) return 0;
  CplConnectorInfoNode other;
  // The far end is known just from this side's record, so it has to be read before either half is
  // removed.
  if (GetConnectedInfo(other) == 0) return 0;
  std::string other_file;
  if (other.Fn() != nullptr) {
    other_file = other.FnWithPath();
  } else if (char file[pl::objecttree::kFileNameSize] = {}; pl::classes::GetClassIdCF(other.ClassId(), file) != 0) {
    other_file = pl::objecttree::BesideThis(Path(), file);
  }

  // Which side is the component: the other one when this is a stream.
  CplConnectorInfoNode component_info;
  bool has_component = false;
  std::unique_ptr<CplConnector> opened_stream_side;
  CplConnector* stream_side = nullptr;
  // For a stream the component is the far end and this connector serves as the stream side.
  // Otherwise this item is taken as the component and the far port is opened; that port may belong
  // to another component, as when a pump is joined directly to a tank, or be null when it does not
  // open.
  if (pl::classes::IsStreamClass(ClassId()) != 0) {
    component_info = other;
    has_component = true;
    stream_side = this;
  } else {
    if (CplConnectorInfoNode* own = GetInfoNode(); own != nullptr) {
      component_info = *own;
      has_component = true;
    }
    opened_stream_side.reset(other.InstantiateConnector(*project, 0));
    stream_side = opened_stream_side.get();
  }
  std::unique_ptr<CplProjectObject> component;
  int changed = 0;
  if (has_component) {
    component.reset(component_info.InstantaiteConnectedEquip(*project, 0));
    // Runs while both halves are still recorded, so the component can still look up the connection
    // through the connector it is given.
    if (component) changed = component->DoDisconnectedPIDProcessing(stream_side);
  }

  int result = 0;
  {
    ObjectFileUse session(other_file, ObjectFileUse::Mode::kWrite);
    // A std::string must not be built from a null pointer, hence the empty text for a missing
    // name.
    const std::string other_name = other.ObjectName() != nullptr ? other.ObjectName() : "";
    const std::string other_port = other.Name() != nullptr ? other.Name() : "";
    result = session.ok() && pl::relations::Disconnect({other_file, other_name, other_port}).ok() ? 1 : 0;
  }
  // The own half is removed after the far one has gone. If the far removal fails, this side still
  // names its partner and a later call can find it again.
  if (result != 0) {
    ObjectFileUse session(m_connectionFile.str(), ObjectFileUse::Mode::kWrite);
    result = session.ok() && pl::relations::Disconnect({m_connectionFile.str(), ObjectName(), m_port.str()}).ok()
                 ? 1
                 : 0;
  }
  opened_stream_side.reset();
  // The component is written back just when its processing reported a change.
  if (component && changed != 0) component->Commit();
  return result;
}
