// Checking an archived scenario out into the local cache for a host that
// works on it over many commands: locked, copied, unpacked, and only then
// recorded in the installation's session file. A checkout killed on the way
// leaves a lock that no session file lists, which its holder tells from a
// checkout (StandingOfScenarioLock) and its next checkout completes.
#pragma once

#include <cstdint>

#include "platform/export.h"
#include "platform/status.h"

namespace pl::session {

// Locks the archived scenario with `lock_number`, copies it into the cache
// as plCacheCreateProject does, unpacks it there and checks that it is
// ready to open, then records the lock. A failure releases the lock and
// says what failed; the old cached copy stays unless the copy had replaced
// it whole.
PL_EXPORT Status CheckOutArchivedScenario(const char* project, const char* scenario, std::uintptr_t lock_number);

}  // namespace pl::session
