// Ports and connections of project items, kept in an open connection file
// ("PROJNCN", "procCN", "ovrprojCN"): under the item's object name one slot
// per port, holding a list. A free port's list is empty; a connected port's
// list is, in order: the other side's file, its object name, this port's
// connection type (the port's own name), the connection number, the other
// side's port and its class identifier. So entry 3 is the type and entry 4
// the number, as readers of the file take them.
// The caller opens the file before a call and closes it after.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace pl::relations {

// A port of an item in a connection file.
struct Port {
  std::string_view file;    // the open connection file
  std::string_view object;  // the item's object name
  std::string_view port;    // the port's name
};

// The other side of a connection.
struct OtherSide {
  std::string file;
  std::string name;
  std::string port;
  long class_id = 0;
};

struct Connection {
  OtherSide other;
  long number = 0;
};

// What a recorded port says about itself.
struct PortState {
  std::string type;                     // empty while free
  std::optional<Connection> connection;
};

// Records a port (a recorded port is kept as it is).
Status AddPort(const Port& port);
// Removes a port with whatever it records; NotFound when it is not recorded.
Status DeletePort(const Port& port);
// The item's ports in the order recorded; NotFound when the item has none recorded.
Result<std::vector<std::string>> Ports(std::string_view file, std::string_view object);

// Records this side's half of a connection on a free port. The number must
// be above 0. NotFound for a port not recorded, InvalidArgument for a port
// already connected.
Status Connect(const Port& port, const Connection& connection);
// Removes this side's half; NotFound when the port is not connected.
Status Disconnect(const Port& port);
// The state of a recorded port.
Result<PortState> ReadPort(const Port& port);

}  // namespace pl::relations
