// Inside the facade: the pre-mapped configuration of a simulator item, read
// from a named process object file ("ovrproc" of a scenario).
#pragma once

#include <optional>
#include <string>

namespace pl::facade {

// The configuration that the "PREMAP#<item>" object of `ovrproc` gives for
// the last suffix of `text` ("-" and what follows); the item name when it
// gives none; nothing when the object is missing or has no slots.
std::optional<std::string> PremapConfigName(const std::string& ovrproc, const char* item, const char* text);

}  // namespace pl::facade
