// CplRefComponent: a read-only accessor to a reference component, the
// drawing-library object that describes a component's symbol and its ports
// (nozzles) with their function and flow direction. Its object file and
// object name come from a drawing reference text. It never writes its file;
// each port operation opens the file for itself when it is closed and closes
// it again before it returns.
#pragma once

#include "platform/base/value_object.h"
#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "project/core/pl_types.h"
#include "project/objecttree/owned_text.h"

class PL_EXPORT CplRefComponent : public CplValueObject {
 public:
  CplRefComponent(unsigned long user_instance, const char* reference, int validate);
  ~CplRefComponent() override;
  CplRefComponent(const CplRefComponent&) = delete;
  CplRefComponent& operator=(const CplRefComponent&) = delete;

  // A reference component is never made or removed through this class.
  int Create() override { return 0; }
  int Exists() override;
  int Delete() override { return 0; }

  const char* ComponentName() const { return m_componentName.Get(); }
  void SetComponentName(const char* name) { m_componentName.Set(name); }

  // Appends the ports of that function (any for null) and direction (any
  // for 0); 1 when at least one was appended.
  int GetPorts(const char* function, CStrList& ports, PL_DIRECTION_TYPE direction);
  // The identifier of the first port of that name; 0 when none.
  unsigned long GetPortId(const char* port);
  // The name, function and direction of a port by identifier (buffers of
  // 512 bytes, may be null); 1 also when the port has no properties.
  int GetPortInfo(unsigned long id, PL_DIRECTION_TYPE& direction, char* name, char* function);
  int GetPortInfo(const char* port, PL_DIRECTION_TYPE& direction, unsigned long& id, char* function);

 private:
  pl::objecttree::OwnedText m_componentName;
};
