/*
 * Reads a component's ports out of an object file. A slot of one information object names the port
 * set, the set's values name the port objects, and those are read for name, function, flow
 * direction and identifier. GetPorts and GetPortId walk the set in order, while GetPortInfo skips
 * it and builds the name of a property object from the identifier. The lookup by port name joins
 * the two: name to identifier, then identifier to properties.
 */
#include "project/objecttree/ref_component.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/fs/path_text.h"
#include "platform/lists/list2.h"
#include "platform/objstore/loader.h"
#include "platform/util/drawing_ref.h"
#include "platform/util/whole_number.h"
#include "project/core/class_ids.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"

namespace {

using pl::facade::ObjectFileUse;

using pl::classes::kRefComponentClass;
// GetPortInfo also copies into its callers' buffers with this size, so raising it would overrun
// buffers made for the present one.
constexpr std::size_t kTextSize = 512;
constexpr const char* kInformationObject = "__$COMPONENT_INFORMATION_";
constexpr const char* kPortIdSlot = "__$Port_ID_Slot_";
constexpr const char* kPortPropertiesPrefix = "__$PORTS_PROP_ID_";

// The identifier a port's text gives (its leading whole number); 0 for a
// negative number or one an identifier cannot hold.
unsigned long PortIdOfText(const std::string& text) {
  // strtoul accepts a minus sign and wraps the value round, so "-5" would come back as a huge
  // identifier. Blanks are skipped first so that the sign is seen in " -5" too. Text that does not
  // start with a number gives 0.
  const char* digits = text.c_str();
  while (std::isspace(static_cast<unsigned char>(*digits)) != 0) ++digits;
  if (*digits == '-') return 0;
  // strtoul sets errno on overflow but does not clear it, so an old ERANGE would turn a good
  // number into 0.
  errno = 0;
  const unsigned long id = std::strtoul(digits, nullptr, 10);
  return errno == ERANGE ? 0 : id;
}

// A text slot of an object; empty when it cannot be read.
std::string SlotText(const std::string& file, const std::string& object, const char* slot) {
  char text[kTextSize] = {};
  if (pl::objstore::ReadSlotText(file.c_str(), object.c_str(), slot, text, sizeof text, "") == 0) return {};
  return text;
}

PL_DIRECTION_TYPE DirectionOf(const std::string& text) {
  if (pl::fs::EqualsIgnoreCase(text, "In")) return PL_DIRECTION_IN;
  if (pl::fs::EqualsIgnoreCase(text, "Out")) return PL_DIRECTION_OUT;
  return PL_DIRECTION_EITHER;
}

// The port object names of the component's port set, in order.
std::optional<std::vector<std::string>> PortObjects(const std::string& file) {
  ObjectFileUse session(file, ObjectFileUse::Mode::kRead);
  if (!session.ok()) return std::nullopt;
  const std::string set = SlotText(file, kInformationObject, "Ports Set");
  if (set.empty()) return std::nullopt;
  CStrList* names = nullptr;
  CStrList* values = nullptr;
  if (lo_load_list2_all(file.c_str(), set.c_str(), &names, &values) == 0) return std::nullopt;
  // The values are the port object names. They are copied out here because both lists are deleted
  // before the return.
  std::vector<std::string> ports = values != nullptr ? values->Texts() : std::vector<std::string>();
  list2_delete(names);
  list2_delete(values);
  return ports;
}

}  // namespace

CplRefComponent::CplRefComponent(unsigned long user_instance, const char* reference, int validate)
    : CplValueObject(user_instance, nullptr, nullptr, kRefComponentClass) {
  char file[CplDrawingRef::kNameSize] = {};
  char object[CplDrawingRef::kNameSize] = {};
  CplDrawingRef::GetRefCompFile(reference, file);
  CplDrawingRef::GetRefCompObjectName(reference, object);
  // The file and object names are known only once the reference has been split, so the base starts
  // without them and is assigned here. Validate has to follow, since it would otherwise run
  // without the names.
  CplBaseObject::operator=(CplBaseObject(user_instance, file, object, kRefComponentClass));
  Validate(validate);
}

CplRefComponent::~CplRefComponent() = default;

int CplRefComponent::Exists() {
  if (*Fn() == '\0' || *ObjectName() == '\0') return 0;
  const std::string file = FnWithPath();
  ObjectFileUse session(file, ObjectFileUse::Mode::kRead);
  return session.ok() && pl::core::ObjectExists(file, ObjectName()) ? 1 : 0;
}

int CplRefComponent::GetPorts(const char* function, CStrList& ports, PL_DIRECTION_TYPE direction) {
  const std::string file = FnWithPath();
  const auto objects = PortObjects(file);
  if (!objects) return 0;
  // The session inside PortObjects has ended by now; this one spans the slot reads of the whole
  // loop.
  ObjectFileUse session(file, ObjectFileUse::Mode::kRead);
  if (!session.ok()) return 0;
  int appended = 0;
  for (const std::string& port : *objects) {
    if (port.empty()) continue;
    if (function != nullptr && !pl::fs::EqualsIgnoreCase(SlotText(file, port, "Function"), function)) continue;
    // PL_DIRECTION_EITHER switches the filter off. A port whose flow is "In\Out" reads as either,
    // so asking for in or out leaves it out.
    if (direction != PL_DIRECTION_EITHER && DirectionOf(SlotText(file, port, "Flow Direction")) != direction) {
      continue;
    }
    const std::string name = SlotText(file, port, "Name");
    // An unnamed port is listed by its object name. GetPortId skips unnamed ports, so it does not
    // find a port by this fallback.
    ports.Append(name.empty() ? port.c_str() : name.c_str());
    appended = 1;
  }
  return appended;
}

unsigned long CplRefComponent::GetPortId(const char* port) {
  if (port == nullptr || *port == '\0') return 0;
  const std::string file = FnWithPath();
  const auto objects = PortObjects(file);
  if (!objects) return 0;
  ObjectFileUse session(file, ObjectFileUse::Mode::kRead);
  if (!session.ok()) return 0;
  for (const std::string& object : *objects) {
    if (object.empty()) continue;
    const std::string name = SlotText(file, object, "Name");
    if (name.empty() || !pl::fs::EqualsIgnoreCase(name, port)) continue;
    // A number slot gives its whole part, read before the slot's text form
    // ("-5", "1e+300"), which would read as another number.
    if (const pl::Result<double> number = pl::core::ReadNumber(file, object, kPortIdSlot); number.ok()) {
      // A number that the identifier type cannot hold ends as 0: 15.0 gives 15, while -5.0 and
      // 1e300 give 0.
      return pl::util::WholePart<unsigned long>(*number).value_or(0);
    }
    if (const std::string text = SlotText(file, object, kPortIdSlot); !text.empty()) {
      return PortIdOfText(text);
    }
    // The first port of the name settles the answer; a later one of the same name is not tried,
    // even if it has an identifier.
    return 0;
  }
  return 0;
}

int CplRefComponent::GetPortInfo(unsigned long id, PL_DIRECTION_TYPE& direction, char* name, char* function) {
  if (id == 0) return 0;
  const std::string file = FnWithPath();
  ObjectFileUse session(file, ObjectFileUse::Mode::kRead);
  if (!session.ok()) return 0;
  const std::string object = kPortPropertiesPrefix + std::to_string(id);
  std::string port_name;
  std::string port_function;
  std::string flow;
  if (pl::core::ObjectExists(file, object)) {
    port_name = SlotText(file, object, "Name");
    port_function = SlotText(file, object, "Function");
    flow = SlotText(file, object, "Flow Direction");
  }
  direction = DirectionOf(flow);
  if (name != nullptr) pl::objstore::CopyText(port_name, name, kTextSize);
  if (function != nullptr) pl::objstore::CopyText(port_function, function, kTextSize);
  return 1;
}

int CplRefComponent::GetPortInfo(const char* port, PL_DIRECTION_TYPE& direction, unsigned long& id,
                                 char* function) {
  const unsigned long found = GetPortId(port);
  if (found == 0) return 0;
  // Written only once the port is found, so an unknown name leaves the caller's value alone.
  id = found;
  return GetPortInfo(found, direction, nullptr, function);
}
