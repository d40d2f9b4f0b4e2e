// DumpProc: the canonical text of an object file, for goldens of what an
// import leaves in a scenario's "proc". Objects, and the slots of each, come
// in byte order of their names, one line a slot: its kind and value (numbers
// as "%.17g", "nan", "inf" and "-inf" spelled out, with their units), then a
// line for each facet. The texts of the notices shown meanwhile (the "INFO"
// boxes the caller captured) end it. Texts are quoted, with '"', '\' and
// control characters escaped, so every entry stays on its line.
#pragma once

#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/status.h"

namespace pl::simimport::testing {

PL_EXPORT Result<std::string> DumpProc(const std::string& file, const std::vector<std::string>& notices = {});

}  // namespace pl::simimport::testing
