// Inside the cost-engine tasks: what is read out of texts that other
// programs and sessions leave behind, kept apart from the files so that any
// text can be tried on them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace pl::costengine {

// The project total of the engine's electricity summary ("ZYR_ELEC.TMP"):
// the number that begins the field after the first ":" (up to the next one)
// of the first line that holds "Project Total:", a unit after it aside; 0
// without such a line or with an empty field. A field that begins with
// anything but a finite number ("inf", "lots") is refused with its line.
Result<double> ElectricityTotal(std::string_view summary);

// The lock file that the first record of a session file names: the record's
// text after its third "|" is a lock file's path, and the lock file of the
// directory above it is meant ("<directory>/PROJECT.LCK", separators made
// '/'). None for a record without "|" or a path without a directory.
std::optional<std::string> RecordedLockPath(std::string_view session_text);

}  // namespace pl::costengine
