/*
 * Copies port references and turns them back into live objects. Opening a connector goes in two
 * steps: the node's class decides how its item is opened, then instantiate builds the connector on
 * that item and hands it over if it is valid. The item is temporary and is released when the call
 * returns, which works because the connector copies the identity it needs in its constructor.
 */
#include "project/objecttree/connector_info_node.h"

#include <memory>
#include <string>

#include "project/core/class_ids.h"
#include "project/core/class_tests.h"
#include "project/objecttree/connector.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/line_base.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/sim_case.h"

namespace {
using pl::classes::kComponentClass;
}  // namespace

CplConnectorInfoNode::CplConnectorInfoNode(const char* name, const char* file, const char* port, unsigned long oi,
                                           unsigned long class_id, const char* type, unsigned long connection)
    : CplObjectInfoNode(name, file, nullptr, oi, class_id, nullptr), m_port(port), m_connection(connection),
      m_type(type) {}

// Connection stays 0 and the type null, since an item alone says nothing about what its port is
// joined to.
CplConnectorInfoNode::CplConnectorInfoNode(const CplObjectInfoNode& item, const char* port)
    : CplObjectInfoNode(item), m_port(port) {}

CplConnectorInfoNode::CplConnectorInfoNode(const CplConnectorInfoNode& other)
    : CplObjectInfoNode(other), m_port(other.m_port), m_connection(other.m_connection), m_type(other.m_type) {}

void CplConnectorInfoNode::Clear() {
  CplObjectInfoNode::Clear();
  m_port.Clear();
  m_connection = 0;
  m_type.Clear();
}

void CplConnectorInfoNode::SetInfo(const CplConnectorInfoNode& other) {
  if (&other == this) return;
  // The call is qualified so that the base's version runs; a plain SetInfo(other) would choose
  // this overload again and recurse.
  CplObjectInfoNode::SetInfo(static_cast<const CplObjectInfoNode&>(other));
  m_port = other.m_port;
  m_connection = other.m_connection;
  m_type = other.m_type;
}

CplConnectorInfoNode& CplConnectorInfoNode::operator=(const CplConnectorInfoNode& other) {
  // Without this test, assigning a node to itself would clear the source before it was copied.
  if (&other == this) return *this;
  Clear();
  SetInfo(other);
  return *this;
}

CplConnector* CplConnectorInfoNode::instantiate(CplItemObject& item, int validate) {
  unsigned long class_id = ClassId();
  // The resolved class is just a check that the node names a known class; it is not stored in the
  // node, and the connector takes its class from the item.
  if (class_id == 0) class_id = ResolvedClassId();
  if (class_id == 0) return nullptr;
  auto connector = std::make_unique<CplConnector>(&item, Name(), validate);
  // An invalid connector is freed here by the unique_ptr; a valid one is released to the caller,
  // who must delete it.
  return connector->IsValid() != 0 ? connector.release() : nullptr;
}

CplConnector* CplConnectorInfoNode::InstantiateConnector(CplSimCase& sim_case, int validate) {
  if (sim_case.IsValid() == 0) return nullptr;
  const std::unique_ptr<CplSimCaseObject> item(Instantiate(sim_case, 0));
  return item ? instantiate(*item, validate) : nullptr;
}

CplConnector* CplConnectorInfoNode::InstantiateConnector(CplProject& project, int validate) {
  if (project.IsValid() == 0) return nullptr;
  std::unique_ptr<CplItemObject> item;
  if (ClassId() == kComponentClass) {
    // The item is opened with 0 whatever the caller asked for; validate applies to the port alone.
    item.reset(Instantiate(project, 0));
  } else if (ClassId() != 0 && pl::classes::IsStreamClass(ClassId()) != 0) {
    item.reset(InstantiateStream(project, 0));
  }
  return item ? instantiate(*item, validate) : nullptr;
}

CplProjectObject* CplConnectorInfoNode::InstantaiteConnectedEquip(CplProject& project, int validate) {
  // This test covers component classes as a group, whereas InstantiateConnector compares with
  // kComponentClass, so the two can differ on which nodes they open.
  if (project.IsValid() == 0 || pl::classes::IsProjectComponentClass(ClassId()) == 0) return nullptr;
  return Instantiate(project, validate);
}
