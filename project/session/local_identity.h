// Inside project sessions: who and where this process runs, as lock records
// and the login name them: the account name of the effective user and the
// computer's host name. Empty when the system cannot tell.
#pragma once

#include <string>

namespace pl::session {

std::string CurrentUserName();
std::string ComputerName();

}  // namespace pl::session
