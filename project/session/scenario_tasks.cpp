/*
 * Holds one process-wide set of task pointers, built at first use, so it can be set even during
 * static initialization.
 */
#include "project/session/scenario_tasks.h"

namespace pl::session {
namespace {

ScenarioTasks& Tasks() {
  static ScenarioTasks tasks;
  return tasks;
}

}  // namespace

void SetScenarioTasks(const ScenarioTasks& tasks) { Tasks() = tasks; }

const ScenarioTasks& GetScenarioTasks() { return Tasks(); }

}  // namespace pl::session
