// plhost scenario: commands on archived scenarios under their locks: check a
// scenario out of the archive into the cache, save it back to the archive
// and release it, release a lock, and show who holds it. Each runs the
// module's exported functions on the installation of the host's home, with
// the installation's archive as the project location. A scenario checked
// out stays locked by this user between commands, until "scenario archive"
// or "scenario release" lets it go.
#pragma once

#include <string>

#include "tools/plhost/command_line.h"

namespace plhost {

// Every command takes --project P --scenario S, both required.
// scenario checkout: lock, copy into the cache and unpack.
// scenario archive [--tree] [--keep-lock]: pack the cached scenario (unless
//   --tree or archives are not compressed), save it into the archive and,
//   unless --keep-lock, release its lock.
// scenario release: release this user's lock of the scenario.
// scenario lock-status: whether the scenario is locked, by whom and since
//   when, and whether this user may release it.
// scenario renumber [--areas] [--components]: number the cached scenario's
//   areas (report groups, area and reference numbers) or components
//   (reference numbers in order-number order) anew, or both.
void AddScenarioCommands(CLI::App& app, Action& chosen);

// The checkout and the archive of those commands, in a session the caller
// holds; failures are reported under `command`. 0 when done, else 1. The
// save does not ask whether this user checked the scenario out: the caller
// did so in the same session (the lock is this process's while it lives).
int CheckOutInSession(const char* command, const std::string& project, const std::string& scenario);
int SaveToArchiveInSession(const char* command, const std::string& project, const std::string& scenario, bool tree,
                           bool keep_lock);

}  // namespace plhost
