// Inside project sessions: removing a scenario's copy from the local cache,
// and what the cache functions say.
#pragma once

namespace pl::session {

// The caption of the messages of the cache functions.
inline constexpr const char* kProjectCacheCaption = "Project Cache Error";

// Deletes the cached copy of project/scenario (without a scenario: the
// current one, else the whole project) and the project directory when
// nothing is left in it. With `keep_others_work`, a copy whose scenario
// another running session holds locked (as the session file lists it) is
// kept, and so is every copy while the session file cannot be read. 1 when
// it was deleted.
int DeleteCachedScenario(const char* project, const char* scenario, bool keep_others_work);

}  // namespace pl::session
