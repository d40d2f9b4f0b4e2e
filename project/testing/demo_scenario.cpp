/*
 * Adds a drum and a tower beside the pump of an open project and joins the three by streams.
 * MakeDemoScenario passes each component through Equip first, so that its ports are recorded
 * before ConnectDemoStream asks for them by name. The area and the pump are looked up, not made,
 * so both must exist beforehand. The first failing step ends the run with 0, and the steps before
 * it are not undone here.
 */
#include "project/testing/demo_scenario.h"

#include <memory>

#include "platform/lists/str_list.h"
#include "project/objecttree/connector.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/ref_component.h"
#include "project/objecttree/stream.h"

namespace pl::project::testing {
namespace {

constexpr unsigned long kAreaClass = 155;
constexpr unsigned long kComponentClass = 1705;

struct DemoComponent {
  const char* name;
  const char* model;
  const char* reference;
};

// Records the reference component's ports and its PFD reference.
int Equip(CplProjectObject& component, const char* reference) {
  if (component.IsValid() == 0) return 0;
  CplRefComponent symbol(component.UserInstance(), reference, 0);
  CStrList ports;
  if (symbol.IsValid() == 0 || symbol.GetPorts(nullptr, ports, PL_DIRECTION_EITHER) == 0) return 0;
  for (unsigned long i = 0; i < ports.GetLength(); ++i) {
    // A port the component already has is skipped, so a component that comes with some connectors
    // gets only the missing ones.
    if (component.HasConnector(ports.GetTextAt(i)) == 0 && component.AddConnector(ports.GetTextAt(i)) == 0) return 0;
  }
  if (component.SetDwgReferenceObject(PL_DWG_PFD, reference, PL_REF_COMPONENT) == 0) return 0;
  // Stores the cards of the model's template; a model without one has none.
  component.Commit();
  return 1;
}

}  // namespace

int ConnectDemoStream(CplProject& project, const char* component, const char* port, const char* stream,
                      unsigned long stream_class, PL_DIRECTION_TYPE direction, unsigned long number) {
  CplProjectObject item(component, kComponentClass, project, 0);
  auto line = std::make_unique<CplStream>(stream, stream_class, project, 0);
  // The lookup comes first so that links can share a stream: S-1 is made for the pump's Discharge
  // and found again for the drum's "Inlet 1".
  if (line->IsValid() == 0) line = std::make_unique<CplStream>(stream, stream_class, project, 1);
  if (item.IsValid() == 0 || line->IsValid() == 0) return 0;
  const std::unique_ptr<CplConnector> own(item.GetConnector(port, 1));
  const std::unique_ptr<CplConnector> far(line->GetConnector(direction == PL_DIRECTION_IN ? "Outlet" : "Inlet", 1));
  if (!own || !far || own->IsValid() == 0 || far->IsValid() == 0) return 0;
  return own->Connect(&project, *far, number);
}

int MakeDemoScenario(CplProject& project) {
  CplProjectObject area(kDemoArea, kAreaClass, project, 0);
  if (area.IsValid() == 0) return 0;
  CplProjectObject pump(kDemoPump, kComponentClass, project, 0);
  if (Equip(pump, "RCPUMP:PUMP") == 0) return 0;
  // The links find these two by kDemoDrum and kDemoTower, so name and model must agree with those
  // constants: the model padded to 14 columns, then the name, as in "DTW TOWER     T-1".
  const DemoComponent added[] = {
      {"D-1", "DHT HORIZ DRUM", "RCDRUM:DRUM"},
      {"T-1", "DTW TOWER", "RCTOWER:TOWER"},
  };
  for (const DemoComponent& c : added) {
    CplProjectObject component(c.name, kComponentClass, c.model, area, 1);
    component.SetValue("Display Name", c.name, 0);
    if (Equip(component, c.reference) == 0) return 0;
  }
  struct Link {
    const char* component;
    const char* port;
    const char* stream;
    unsigned long stream_class;
    PL_DIRECTION_TYPE direction;
  };
  const Link links[] = {
      {kDemoPump, "Suction", "FEED", 3305, PL_DIRECTION_IN},
      {kDemoPump, "Discharge", "S-1", 3305, PL_DIRECTION_OUT},
      {kDemoDrum, "Inlet 1", "S-1", 3305, PL_DIRECTION_IN},
      {kDemoDrum, "Vapor Outlet", "S-2", 3305, PL_DIRECTION_OUT},
      {kDemoTower, "Feed", "S-2", 3305, PL_DIRECTION_IN},
      {kDemoTower, "Reflux", "STEAM", 3105, PL_DIRECTION_IN},
      {kDemoTower, "Bottoms", "S-3", 3305, PL_DIRECTION_OUT},
  };
  unsigned long number = 0;
  // The order of the rows sets the connection numbers: FEED gets 1, the two ends of S-1 get 2 and
  // 3, and S-3 gets 7.
  for (const Link& l : links) {
    if (ConnectDemoStream(project, l.component, l.port, l.stream, l.stream_class, l.direction, ++number) == 0) {
      return 0;
    }
  }
  return 1;
}

}  // namespace pl::project::testing
