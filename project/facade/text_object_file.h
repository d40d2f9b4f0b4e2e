// Inside the facade: text object files ("PROJECTS.OBI"), readable text of
// named objects holding named text slots:
//   [Projects]
//   P1=Description of P1
// Backslash, line breaks and '=' in names, and backslash and line breaks in
// values, are escaped ("\\", "\n", "\r", "\="), so any text round-trips.
// A file is rewritten whole and replaced atomically.
#pragma once

#include <string>
#include <string_view>

#include "platform/status.h"

namespace pl::facade {

// The slot's text; NotFound when the file, object or slot is missing.
Result<std::string> ReadTextObjectSlot(std::string_view path, std::string_view object, std::string_view slot);

// Sets the slot, adding the object, the slot or the file when missing.
Status UpdateTextObjectSlot(std::string_view path, std::string_view object, std::string_view slot,
                            std::string_view value);

}  // namespace pl::facade
