// CplProjectObject: the streams connected at a component's ports.
#include <memory>

#include "project/objecttree/connector.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/stream.h"

int CplProjectObject::DisconnectStreamsofType(CplProject& project, PL_DIRECTION_TYPE direction) {
  if (IsValid() == 0) return 0;
  const std::unique_ptr<TList<CplConnectorInfoNode>> ports(GetConnectors(direction, 1, nullptr));
  if (!ports || ports->GetLength() == 0) return 0;
  for (unsigned long i = 0; i < ports->GetLength(); ++i) {
    const std::unique_ptr<CplConnector> connector(ports->ItemAt(i)->InstantiateConnector(project, 0));
    if (connector && connector->IsValid() != 0) connector->Disconnect(&project);
  }
  return 1;
}

int CplProjectObject::DeleteConnectedStreamsofClass(CplProject& project, unsigned long stream_class) {
  if (IsValid() == 0) return 0;
  int result = 0;
  for (const PL_DIRECTION_TYPE direction : {PL_DIRECTION_IN, PL_DIRECTION_OUT}) {
    result = 1;
    const std::unique_ptr<TList<CplConnectorInfoNode>> far_ends(GetConnectedObjects(direction, nullptr, nullptr));
    for (unsigned long i = 0; far_ends && i < far_ends->GetLength(); ++i) {
      const std::unique_ptr<CplStream> stream(far_ends->ItemAt(i)->InstantiateStream(project, 0));
      if (!stream || stream->IsValid() == 0 || stream->ClassId() != stream_class) continue;
      if (stream->Delete() == 0) result = 0;
    }
  }
  return result;
}
