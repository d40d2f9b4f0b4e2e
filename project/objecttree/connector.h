// CplConnector: one port of an item of the project tree with its connection
// to a port of another item. It records and removes the port in its item's
// connection file, connects two free ports under a connection number (a half
// recorded on each side), tells what a port is connected to, and disconnects
// it again with the P&ID bookkeeping of the component involved.
//
// Short-lived; it takes its identity (object name, class, user instance, file
// and path) from its item. Valid once its port is recorded (with validate 1
// a missing port is recorded).
#pragma once

#include "platform/base/base.h"
#include "platform/export.h"
#include "project/objecttree/connector_info_node.h"
#include "project/objecttree/owned_text.h"

class CplItemObject;
class CplProject;

class PL_EXPORT CplConnector : public CplBaseObject {
 public:
  CplConnector(CplItemObject* item, const char* port, int validate);
  ~CplConnector() override;
  CplConnector(const CplConnector&) = delete;
  CplConnector& operator=(const CplConnector&) = delete;

  // Records the port (making the connection file when there is none).
  int Create() override;
  int Exists() override;
  // Removes the port record; its connection is left to Disconnect.
  int Delete() override;

  const char* Name() const { return m_port.Get(); }
  void SetName(const char* port) { m_port.Set(port); }
  const char* CF() const { return m_connectionFile.Get(); }
  void SetCF(const char* file) { m_connectionFile.Set(file); }

  // The connector's own node (the connector's; changes with the next call);
  // null when not valid.
  CplConnectorInfoNode* GetInfoNode();
  int IsConnected();
  // What the port is connected to: the other object, port, number and class.
  int GetConnectedInfo(CplConnectorInfoNode& info);
  // Connects two free ports under `number` (above 0); both halves recorded.
  int Connect(CplProject* project, CplConnector& other, unsigned long number);
  // Removes both halves of the port's connection.
  int Disconnect(CplProject* project);

 private:
  pl::objecttree::OwnedText m_port;
  pl::objecttree::OwnedText m_connectionFile;
  CplConnectorInfoNode m_info;
};
