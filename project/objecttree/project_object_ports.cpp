// CplProjectObject: a component's ports as its PFD reference component
// defines them (function and flow direction), and what its connected ports
// lead to.
#include <memory>
#include <string>

#include "platform/objstore/loader.h"
#include "project/core/class_ids.h"
#include "project/core/class_tests.h"
#include "project/objecttree/connector.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/ref_component.h"
#include "project/objecttree/stream.h"

namespace {

using pl::classes::kComponentClass;
// Port names and functions travel in buffers of this size.
constexpr std::size_t kPortTextSize = 512;
constexpr int kRefLookupSize = 260;

bool IsEmptyText(const char* text) { return text == nullptr || *text == '\0'; }

}  // namespace

// Opens the PFD reference that the component's model names. A model without a reference and a
// reference that does not open as valid both come back as null, so callers need only one check.
std::unique_ptr<CplRefComponent> CplProjectObject::ModelRefComponent() {
  char reference[kRefLookupSize] = {};
  if (GetRefObject(PL_DWG_PFD, reference, sizeof reference) == 0) return nullptr;
  auto symbol = std::make_unique<CplRefComponent>(UserInstance(), reference, 0);
  // The move is spelled out because a conditional expression, unlike a plain returned name, does
  // not move the local pointer by itself.
  return symbol->IsValid() != 0 ? std::move(symbol) : nullptr;
}

// Goes through the symbol's ports of this function and direction in the symbol's own order and
// copies out the first one that has no connected connector. When none is left it returns 0 and
// `port` is not written. The buffer behind `port` must hold kPortTextSize (512) characters.
int CplProjectObject::SelectFreePort(const char* function, char* port, PL_DIRECTION_TYPE direction) {
  if (IsEmptyText(function) || port == nullptr) return 0;
  const std::unique_ptr<CplRefComponent> symbol = ModelRefComponent();
  if (!symbol) return 0;
  CStrList ports;
  symbol->GetPorts(function, ports, direction);
  for (unsigned long i = 0; i < ports.GetLength(); ++i) {
    const char* name = ports.GetTextAt(i);
    if (IsEmptyText(name) || HasConnectedConnector(name) != 0) continue;
    return pl::objstore::CopyText(name, port, kPortTextSize) ? 1 : 0;
  }
  return 0;
}

// Only a valid object of the component class is looked up, and always on the symbol of its model,
// not on a reference stored for the component itself.
int CplProjectObject::GetPortFunction(const char* port, char* function) {
  if (IsEmptyText(port) || IsValid() == 0 || ClassId() != kComponentClass) return 0;
  const std::unique_ptr<CplRefComponent> symbol = ModelRefComponent();
  if (!symbol) return 0;
  // The lookup also reports direction and id; both are dropped here.
  PL_DIRECTION_TYPE direction = PL_DIRECTION_EITHER;
  unsigned long id = 0;
  return symbol->GetPortInfo(port, direction, id, function);
}

// Chooses the symbol in a fixed order: the component's stored PFD reference, then its model's,
// then the base class without a symbol.
int CplProjectObject::FilterPortsList(CStrList& ports, CStrList& out, const char* filter, PL_DIRECTION_TYPE direction) {
  PL_REF_CLASS_TYPE ref_class = PL_REF_COMPONENT;
  char reference[kRefLookupSize] = {};
  std::unique_ptr<CplRefComponent> symbol;
  if (GetDwgReferenceObject(PL_DWG_PFD, ref_class, reference) != 0 && reference[0] != '\0') {
    symbol = std::make_unique<CplRefComponent>(UserInstance(), reference, 0);
    // A stored reference that no longer opens is dropped, so that the model's symbol gets its turn
    // below.
    if (symbol->IsValid() == 0) symbol.reset();
  }
  // A component never placed on a PFD has the ports of its model's symbol;
  // one whose model has none keeps every port, so that disconnecting or
  // deleting it leaves no connection behind.
  if (!symbol) symbol = ModelRefComponent();
  if (!symbol) return CplItemObject::FilterPortsList(ports, out, filter, direction);
  CStrList kept;
  if (symbol->GetPorts(filter, kept, direction) == 0) return 0;
  // The result keeps the order of `ports`, not that of the symbol. Recorded ports Discharge, Seal
  // Flush and Suction on a symbol without Seal Flush give Discharge, Suction.
  for (unsigned long i = 0; i < ports.GetLength(); ++i) {
    const char* name = ports.GetTextAt(i);
    if (!IsEmptyText(name) && kept.IsMember(name) != 0) out.Append(name, 0);
  }
  return 1;
}

// Fills three parallel lists: entry i of each belongs to the same connected port. A return of 1
// with nothing appended means that ports are recorded but none of this direction is connected.
int CplProjectObject::getConnectedTargetPorts(CplProject& project, PL_DIRECTION_TYPE direction, CStrList& targets,
                                              TList<unsigned long>& classes, CStrList& ports) {
  if (IsValid() == 0) return 0;
  // A component without any port recorded has nothing to tell.
  const std::unique_ptr<TList<CplConnectorInfoNode>> recorded(GetConnectors(PL_DIRECTION_EITHER, 0, nullptr));
  if (!recorded || recorded->GetLength() == 0) return 0;
  const std::unique_ptr<TList<CplConnectorInfoNode>> connected(GetConnectors(direction, 1, nullptr));
  if (!connected) return 0;
  for (unsigned long i = 0; i < connected->GetLength(); ++i) {
    CplConnectorInfoNode* own = connected->ItemAt(i);
    const std::unique_ptr<CplConnector> connector(own->InstantiateConnector(project, 0));
    // Skipped before anything is appended, so the three lists stay in step.
    if (!connector) continue;
    CplConnectorInfoNode far_end;
    connector->GetConnectedInfo(far_end);
    std::string target = far_end.ObjectName() != nullptr ? far_end.ObjectName() : "";
    if (pl::classes::IsStreamClass(far_end.ClassId()) != 0) {
      CplStream stream(target.c_str(), far_end.ClassId(), project, 0);
      char line[kPortTextSize] = {};
      // A stream with a line name is reported under that name; otherwise the connected object's
      // name stands.
      if (stream.IsValid() != 0 && stream.GetLineName(line) != 0) target = line;
    }
    targets.Append(target.c_str(), 0);
    classes.Append(far_end.ClassId());
    ports.Append(own->Name() != nullptr ? own->Name() : "", 0);
  }
  return 1;
}
