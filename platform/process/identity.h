// Who and where this process runs: the account name of its effective user
// and the computer's host name, as lock records and the login name them.
// Each is empty when the system cannot tell.
#pragma once

#include <string>

#include "platform/export.h"

namespace pl::process {

PL_EXPORT std::string CurrentUserName();
PL_EXPORT std::string ComputerName();

}  // namespace pl::process
