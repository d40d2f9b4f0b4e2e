// The data-share file of a simulation case: a simulation file named ".xml"
// stands for the ".vds" file of the same name beside it, and a simulator-B
// data share that does not open for the simulator's case file ".tlx" beside
// it. Extensions are compared without regard to case. A rewritten path longer
// than kMaxDataSharePath is refused, never cut.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pl::simimport {

inline constexpr std::size_t kMaxDataSharePath = 1023;

// The ".vds" path for a ".xml" file; any other path as given.
std::optional<std::string> DataSharePathOf(std::string_view file);

// The ".tlx" path for a ".vds" file; nothing for another extension.
std::optional<std::string> CaseFilePathOf(std::string_view file);

}  // namespace pl::simimport
