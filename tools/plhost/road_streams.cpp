#include "tools/plhost/road_streams.h"

#include <memory>
#include <optional>

#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "platform/lists/str_list.h"
#include "project/objecttree/connector.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/ref_component.h"
#include "project/objecttree/stream.h"
#include "tools/plhost/module_session.h"

namespace plhost {
namespace {

constexpr unsigned long kCaseStreamClass = 705;
constexpr unsigned long kProjectSimStreamClass = 3005;

// A block's inlet streams end at an inlet port of the component, at their
// "Outlet"; its exit streams leave an outlet port from their "Inlet".
struct Side {
  const char* list;
  PL_DIRECTION_TYPE direction;
  const char* stream_port;
};
constexpr Side kSides[] = {{"INLET STREAM", PL_DIRECTION_IN, "Outlet"}, {"EXIT STREAM", PL_DIRECTION_OUT, "Inlet"}};

std::vector<std::string> ListOf(CplValueObject& object, const char* slot) {
  CplSlot value;
  if (object.GetValue(slot, value) == 0 || value.IsList() == 0) return {};
  return value.List().Texts();
}

std::string Text(CplValueObject& object, const char* slot) {
  char text[kPathSize] = {};
  return object.GetValue(slot, text, sizeof text) != 0 ? text : "";
}

// The first port of the component's symbol on that side that holds no
// stream yet; none when its model has no symbol or every port is taken.
std::optional<std::string> FreePort(CplProjectObject& component, PL_DIRECTION_TYPE direction) {
  char reference[kPathSize] = {};
  if (component.GetRefObject(PL_DWG_PFD, reference, sizeof reference) == 0) return std::nullopt;
  CplRefComponent symbol(component.UserInstance(), reference, 0);
  CStrList ports;
  if (symbol.IsValid() == 0 || symbol.GetPorts(nullptr, ports, direction) == 0) return std::nullopt;
  for (const std::string& port : ports.Texts()) {
    if (component.HasConnectedConnector(port.c_str()) == 0) return port;
  }
  return std::nullopt;
}

}  // namespace

BlockStreams::BlockStreams(CplProject& project)
    : project_(project),
      case_(0, "", project.ProjectName(), project.ScenarioName(), 0, PL_SIMULATOR_B),
      proc_(std::string(project.Path()) + "/proc") {}

bool BlockStreams::Connect(const std::string& block, CplProjectObject& component,
                           std::vector<std::string>& connected) {
  CplGenericObject block_object(0, proc_.c_str(), block.c_str());
  for (const Side& side : kSides) {
    for (const std::string& name : ListOf(block_object, side.list)) {
      // A stream the import did not write itself is none of the case's.
      if (CplGenericObject(0, proc_.c_str(), name.c_str()).IsValid() == 0) continue;
      // The case's stream, whose mirror is the project's simulator stream.
      CplSimCaseObject case_stream(name.c_str(), kCaseStreamClass, case_, 0);
      if (case_stream.IsValid() == 0) return false;
      CplStream stream(name.c_str(), kProjectSimStreamClass, project_, 0);
      if (stream.IsValid() == 0) return false;
      const std::unique_ptr<CplConnector> end(stream.GetConnector(side.stream_port, 1));
      if (!end || end->IsValid() == 0) return false;
      if (end->IsConnected() != 0) continue;
      const std::optional<std::string> port = FreePort(component, side.direction);
      if (!port) continue;
      const std::unique_ptr<CplConnector> own(component.GetConnector(port->c_str(), 1));
      if (!own || own->IsValid() == 0 || own->Connect(&project_, *end, next_connection_++) == 0) return false;
      const std::string display = Text(case_stream, "Display Name");
      connected.push_back(display.empty() ? name : display);
    }
  }
  return true;
}

}  // namespace plhost
