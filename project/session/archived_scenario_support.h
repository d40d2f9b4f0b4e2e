// Inside project sessions: small steps shared by the operations of the
// archived scenario.
#pragma once

#include <cstdint>
#include <string>

#include "platform/status.h"
#include "platform/ui/window.h"
#include "project/core/text_tests.h"

namespace pl::session {

// The object of a scenario's "projinfo" file that holds the project's own
// information.
inline constexpr const char* kProjectInformation = "Project Information";

// The host's window handle, kept as an int, as a message-box owner.
inline HWND HostWindowOf(int window) {
  return reinterpret_cast<HWND>(static_cast<std::intptr_t>(window));
}

// The scenario lock file of `scenario_dir` as it is on disk; NotFound when
// there is none.
Result<std::string> ExistingScenarioLock(const std::string& scenario_dir);

// Deletes a scenario lock file found where a copy or a sweep met it: only a
// `<root>/<project>/<scenario>/PROJECT.LCK` path, never a lock this process
// holds or another process holds, and only when it names this user on this
// computer. Ok when it was deleted.
Status ReleaseFoundLock(const std::string& lock_path, const std::string& root);

}  // namespace pl::session
