// Inside the project layer: the whole text of a slot, however long (the loader's
// fixed read buffer is only where a read starts).
#pragma once

#include <string>

#include "platform/objstore/load_error.h"

namespace pl::facade {

// The slot's text form; the loader's failure (kNoSlot for a missing slot)
// otherwise. The loader's last error is set as by _pl_ld_10.
pl::Result<std::string> ReadWholeSlotText(const char* file, const char* object, const char* slot);

}  // namespace pl::facade
