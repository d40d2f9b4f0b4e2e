// Inside the cost-engine tasks: what is read out of texts that other
// programs and sessions leave behind, kept apart from the files so that any
// text can be tried on them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pl::costengine {

// The project total of the engine's electricity summary ("ZYR_ELEC.TMP"):
// the leading number of the field after the first ":" (up to the next one)
// of the first line that holds "Project Total:"; 0 without such a line or
// number.
double ElectricityTotal(std::string_view summary);

// The lock file that the first record of a session file names: the record's
// text after its third "|" is a lock file's path, and the lock file of the
// directory above it is meant ("<directory>/PROJECT.LCK", separators made
// '/'). None for a record without "|" or a path without a directory.
std::optional<std::string> RecordedLockPath(std::string_view session_text);

}  // namespace pl::costengine
