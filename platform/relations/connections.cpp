/*
 * Stores each port as a slot whose list is empty or describes the other side, and turns that list
 * back into a PortState. Calls check the names first, then get the open file through OpenFile, and
 * Connect and Disconnect read the current state before they write. A port has to be added before
 * it can be connected. Each call changes a single side, so a caller has to record the other port's
 * half separately.
 */
#include "platform/relations/connections.h"

#include "platform/lists/text_codec.h"
#include "platform/objstore/text_form.h"
#include "platform/relations/class_text.h"
#include "platform/relations/store_access.h"

namespace pl::relations {
namespace {

using objstore::ObjectFile;
using objstore::SlotKind;
using objstore::SlotValue;

// Positions in a connected port's list.
enum Entry : std::size_t { kOtherFile, kOtherName, kType, kNumber, kOtherPort, kOtherClass, kEntries };

Status CheckPort(const Port& port) {
  if (port.object.empty()) return Status::InvalidArgument("no item named for its ports");
  if (port.port.empty()) return Status::InvalidArgument("no port named for " + Quoted(port.object));
  return Status::Ok();
}

std::vector<std::string> Entries(const SlotValue& value) {
  if (value.kind == SlotKind::kList) return value.list;
  // A slot of another kind is read through its text form, split into the same entries.
  return lists::SplitEntries(objstore::TextForm(value), objstore::kTextListSeparator);
}

PortState StateOf(const std::vector<std::string>& entries) {
  PortState state;
  // Taken before the length check, so a list cut short can still report its type.
  if (entries.size() > kType) state.type = entries[kType];
  if (entries.size() < kEntries) return state;
  const std::optional<long> number = ParseDecimal(entries[kNumber]);
  const std::optional<long> class_id = ParseClassId(entries[kOtherClass]);
  // A number that is unreadable or not above 0, such as "0", or a bad class identifier makes the
  // port count as unconnected, not as an error; an empty class identifier reads as 0.
  if (!number || *number <= 0 || !class_id) return state;
  state.connection = Connection{
      OtherSide{entries[kOtherFile], entries[kOtherName], entries[kOtherPort], *class_id}, *number};
  return state;
}

Result<PortState> ReadState(ObjectFile& file, const Port& port) {
  auto value = file.GetSlot(port.object, port.port);
  if (!value.ok()) return value.status();
  return StateOf(Entries(*value));
}

}  // namespace

Status AddPort(const Port& port) {
  if (Status checked = CheckPort(port); !checked.ok()) return checked;
  auto open = OpenFile(port.file, /*for_write=*/true);
  if (!open.ok()) return open.status();
  ObjectFile& file = **open;
  auto recorded = file.GetSlot(port.object, port.port);
  if (recorded.ok()) return Status::Ok();
  // Only an absent slot or object leads on to writing; after another error the port may exist, and
  // an empty list would wipe its connection.
  if (objstore::ErrorOf(recorded.status()) != objstore::LoadError::kNoSlot &&
      objstore::ErrorOf(recorded.status()) != objstore::LoadError::kNoObject) {
    return recorded.status();
  }
  // Also reached when just the slot is absent, so a second port relies on CreateObject accepting
  // an object that exists.
  if (auto made = file.CreateObject(port.object); !made.ok()) return made;
  return file.PutSlot(port.object, port.port, SlotValue::List({}));
}

Status DeletePort(const Port& port) {
  if (Status checked = CheckPort(port); !checked.ok()) return checked;
  auto open = OpenFile(port.file, /*for_write=*/true);
  if (!open.ok()) return open.status();
  return (*open)->DeleteSlot(port.object, port.port);
}

Result<std::vector<std::string>> Ports(std::string_view file_name, std::string_view object) {
  if (object.empty()) return Status::InvalidArgument("no item named for its ports");
  auto open = OpenFile(file_name, /*for_write=*/false);
  if (!open.ok()) return open.status();
  auto names = (*open)->SlotNames(object);
  if (!names.ok()) return names.status();
  return std::move(*names);
}

Status Connect(const Port& port, const Connection& connection) {
  if (Status checked = CheckPort(port); !checked.ok()) return checked;
  if (connection.number <= 0) {
    return Status::InvalidArgument("connection number " + std::to_string(connection.number) + " of port " +
                                   Quoted(port.port) + " is not above 0");
  }
  if (connection.other.name.empty() || connection.other.port.empty()) {
    return Status::InvalidArgument("the connection of port " + Quoted(port.port) + " names no other port");
  }
  auto open = OpenFile(port.file, /*for_write=*/true);
  if (!open.ok()) return open.status();
  ObjectFile& file = **open;
  // Fails for a port not recorded, so Connect does not add one by itself.
  auto state = ReadState(file, port);
  if (!state.ok()) return state.status();
  // An existing connection is not overwritten; it has to be removed with Disconnect first.
  if (state->connection) {
    return Status::InvalidArgument("port " + Quoted(port.port) + " of " + Quoted(port.object) +
                                   " is connected already (connection " +
                                   std::to_string(state->connection->number) + ")");
  }
  // All six entries are written, since StateOf sees no connection in a shorter list; number 7 is
  // stored as "7".
  std::vector<std::string> entries(kEntries);
  entries[kOtherFile] = connection.other.file;
  entries[kOtherName] = connection.other.name;
  entries[kType] = std::string(port.port);
  entries[kNumber] = std::to_string(connection.number);
  entries[kOtherPort] = connection.other.port;
  entries[kOtherClass] = std::to_string(connection.other.class_id);
  return file.PutSlot(port.object, port.port, SlotValue::List(std::move(entries)));
}

Status Disconnect(const Port& port) {
  if (Status checked = CheckPort(port); !checked.ok()) return checked;
  auto open = OpenFile(port.file, /*for_write=*/true);
  if (!open.ok()) return open.status();
  ObjectFile& file = **open;
  auto state = ReadState(file, port);
  if (!state.ok()) return state.status();
  if (!state->connection) {
    return Status::NotFound("port " + Quoted(port.port) + " of " + Quoted(port.object) + " is not connected");
  }
  // The port stays recorded with an empty list, unlike after DeletePort, so Connect can use it
  // again.
  return file.PutSlot(port.object, port.port, SlotValue::List({}));
}

Result<PortState> ReadPort(const Port& port) {
  if (Status checked = CheckPort(port); !checked.ok()) return checked;
  auto open = OpenFile(port.file, /*for_write=*/false);
  if (!open.ok()) return open.status();
  return ReadState(**open, port);
}

}  // namespace pl::relations
