// CplProjectObject: the streams connected at a component's ports.
#include <memory>

#include "project/core/class_files.h"
#include "project/objecttree/connector.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/stream.h"

// Opens each listed port in turn and lets its connector's Disconnect remove the connection; the
// streams themselves are not deleted here. A result of 1 means there were ports to work through:
// ports that do not open are passed over, and what Disconnect returns does not enter into it.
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

// Takes one call for each direction because the helper refuses any value but PL_DIRECTION_IN and
// PL_DIRECTION_OUT. The result is that of the outgoing call.
int CplProjectObject::DeleteConnectedStreamsofClass(CplProject& project, unsigned long stream_class) {
  if (IsValid() == 0) return 0;
  DeleteConnectedStreamsofTypeandClass(project, PL_DIRECTION_IN, stream_class);
  return DeleteConnectedStreamsofTypeandClass(project, PL_DIRECTION_OUT, stream_class);
}

int CplProjectObject::DeleteConnectedStreamsofTypeandClass(CplProject& project, PL_DIRECTION_TYPE direction,
                                                           unsigned long stream_class) {
  if (IsValid() == 0 || (direction != PL_DIRECTION_IN && direction != PL_DIRECTION_OUT)) return 0;
  CStrList targets;
  TList<unsigned long> classes;
  CStrList ports;
  // The lists are filled before the first delete, so the loop below does not walk connections
  // while it removes them.
  if (getConnectedTargetPorts(project, direction, targets, classes, ports) == 0) return 0;
  int result = 1;
  char type[512] = {};
  for (unsigned long i = 0; i < targets.GetLength(); ++i) {
    // Entry i of classes belongs to entry i of targets.
    const unsigned long target_class = *classes.ItemAt(i);
    if (target_class != stream_class || pl::classes::GetStreamTypeFromClass(target_class, type) == 0) continue;
    CplStream stream(targets.GetTextAt(i), target_class, project, 0);
    // A failed delete sets the result to 0 but the remaining streams are still tried; a stream
    // that does not open as valid is not counted as a failure.
    if (stream.IsValid() != 0 && stream.Delete() == 0) result = 0;
  }
  return result;
}
