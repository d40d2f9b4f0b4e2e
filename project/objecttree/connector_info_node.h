// CplConnectorInfoNode: the light reference to a port: the node of the
// port's item with the port name, the connection number (0 when none) and
// the connection type. It opens the port's connector or the component it
// belongs to; what it opens is new and the caller's (null: none).
#pragma once

#include "platform/export.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/owned_text.h"

class CplConnector;
class CplItemObject;

class PL_EXPORT CplConnectorInfoNode : public CplObjectInfoNode {
 public:
  CplConnectorInfoNode() = default;
  CplConnectorInfoNode(const char* name, const char* file, const char* port, unsigned long oi,
                       unsigned long class_id, const char* type, unsigned long connection);
  // A copy of `item` (its relation included) with the port name.
  CplConnectorInfoNode(const CplObjectInfoNode& item, const char* port);
  CplConnectorInfoNode(const CplConnectorInfoNode& other);
  ~CplConnectorInfoNode() override = default;

  void Clear() override;
  using CplObjectInfoNode::SetInfo;
  virtual void SetInfo(const CplConnectorInfoNode& other);
  using CplObjectInfoNode::operator=;
  virtual CplConnectorInfoNode& operator=(const CplConnectorInfoNode& other);

  const char* Name() const { return m_port.Get(); }
  void SetName(const char* port) { m_port.Set(port); }
  unsigned long Connection() const { return m_connection; }
  void SetConnection(unsigned long connection) { m_connection = connection; }
  const char* Type() const { return m_type.Get(); }
  void SetType(const char* type) { m_type.Set(type); }

  // The port's connector on the simulator-case object the node names.
  CplConnector* InstantiateConnector(CplSimCase& sim_case, int validate);
  // The port's connector on the component (1705) or stream the node names;
  // null for any other class, 0 included.
  CplConnector* InstantiateConnector(CplProject& project, int validate);
  // The component the node names, when its class is a component class.
  CplProjectObject* InstantaiteConnectedEquip(CplProject& project, int validate);

 private:
  // The connector of the port on `item`, valid, or null.
  CplConnector* instantiate(CplItemObject& item, int validate);

  pl::objecttree::OwnedText m_port;
  unsigned long m_connection = 0;
  pl::objecttree::OwnedText m_type;
};
