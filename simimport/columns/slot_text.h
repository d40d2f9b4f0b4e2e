// The text of a slot of an import object, whole.
#pragma once

#include <optional>
#include <string>

#include "platform/base/value_object.h"

namespace pl::simimport {

// The slot's text form; nothing when the slot cannot be read.
std::optional<std::string> ReadSlotText(CplValueObject& object, const char* slot);

}  // namespace pl::simimport
