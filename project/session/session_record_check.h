// What a line of the session file ("SESSION.LCK") must be to be taken as a
// lock record: the lock number as "%8X", the user and the computer (neither
// empty), and the path of a scenario lock file, joined by '|'. A file with
// any other line (cut short, overwritten, given CR LF line ends) is not read
// whole, and is refused rather than read as fewer records.
#pragma once

#include <string_view>

#include "platform/status.h"

namespace pl::session {

// Ok for a line (without its line end) that is a whole lock record;
// InvalidArgument saying what is wrong with it otherwise.
Status CheckSessionRecord(std::string_view line);

}  // namespace pl::session
