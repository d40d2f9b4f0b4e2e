// The cost-engine tasks that an archived scenario's operations run. The
// cost-engine tasks stand above the project sessions and set these when they
// are linked in (every program linking them links the setting); without them
// a task does nothing and answers 0.
#pragma once

class CplProject;

namespace pl::session {

struct ScenarioTasks {
  // The main area of a new project with its default slots and links
  // (`metric` 1: metric sizes).
  int (*add_main_area_links)(CplProject& project, int& metric) = nullptr;
};

void SetScenarioTasks(const ScenarioTasks& tasks);
const ScenarioTasks& GetScenarioTasks();

}  // namespace pl::session
