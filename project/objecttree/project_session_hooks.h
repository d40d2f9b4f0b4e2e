// What the project accessor (CplProject) asks of the project sessions, which
// stand above the object tree: copying a scenario from its archive into the
// local cache, and creating the accessor's scenario from its template
// project. The sessions set both functions when they are linked in; until
// then neither step is taken and each answers 0.
#pragma once

class CplProject;

namespace pl::objecttree {

struct ProjectSessionHooks {
  // Copies the scenario from its archive into the cache (plCacheCreateProject).
  int (*copy_into_cache)(const char* project, const char* scenario) = nullptr;
  // Creates the accessor's scenario from its template project (CplProject::Create).
  int (*create_scenario)(CplProject& project) = nullptr;
};

// Takes the sessions' functions; a null function leaves its step undone.
void SetProjectSessionHooks(const ProjectSessionHooks& hooks);

// The hooked steps: their answer, or 0 when no function is set.
int CopyScenarioIntoCache(const char* project, const char* scenario);
int CreateScenarioFromTemplate(CplProject& project);

}  // namespace pl::objecttree
