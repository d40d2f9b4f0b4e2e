/*
 * Starts and stops the units library and the design criteria library, and loads a project's units
 * between those points. Both project-level entry points first resolve the scenario's directory
 * through ScenarioDirectory and return 0 without touching their library when that fails. Library
 * state lives behind the units_ and pxl_ calls; nothing is held here.
 */
#include "project/facade/units_startup.h"

#include <optional>
#include <string>

#include "platform/proplib/proplib.h"
#include "platform/units/units_calls.h"
#include "platform/util/app_files.h"
#include "project/facade/buffers.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/facade/project_dirs.h"

namespace {

// The scenario's directory, for a named project.
std::optional<std::string> ScenarioDirectory(const char* project, const char* scenario) {
  if (project == nullptr || *project == '\0') return std::nullopt;
  // GetProjectDir is given a writable char pointer, so it gets this copy instead of the caller's
  // const string. A null scenario is still passed as null, while an empty one is passed as an
  // empty string.
  std::string scenario_name = scenario != nullptr ? scenario : "";
  char dir[pl::facade::kPathBufferSize] = {};
  if (CplOVRLib::GetProjectDir(project, dir, 0, scenario != nullptr ? scenario_name.data() : nullptr, 0) == 0) {
    return std::nullopt;
  }
  return std::string(dir);
}

}  // namespace

int init_units_library(unsigned long user_instance) {
  char property_file[CplAppFiles::kPathSize] = {};
  CplAppFiles::GetPxpropFile(property_file, sizeof property_file);
  // The property file is registered for the user instance only once the units library has accepted
  // it; on failure the function leaves before that step.
  if (units_initialize(property_file) == 0) return 0;
  lib_prop_init_set_pxprop_file_name_api(user_instance, property_file);
  return 1;
}

// Returns 0 unconditionally, unlike the other two shutdown functions here, which return 1.
int term_units_library() {
  units_terminate();
  return 0;
}

int load_project_units(unsigned long /*user_instance*/, const char* project, const char* scenario) {
  const auto dir = ScenarioDirectory(project, scenario);
  if (!dir) return 0;
  // Any nonzero result is reduced to 1, so a return of 5 becomes 1. The joined paths are
  // temporaries that live until the call has finished.
  return units_load_project(pl::facade::JoinPath(*dir, "ZYRUNTUN").c_str(), pl::facade::JoinPath(*dir, "STD").c_str()) != 0
             ? 1
             : 0;
}

int unload_project_units() {
  units_unload_project();
  return 1;
}

int init_design_criteria_library(unsigned long user_instance, const char* project, const char* scenario) {
  const auto dir = ScenarioDirectory(project, scenario);
  if (!dir) return 0;
  const std::string design = pl::facade::JoinPath(*dir, "DESIGN");
  // The update runs before pxl_initialize opens the same path. Its result is not consulted; only
  // pxl_initialize decides what is returned.
  CplOVRLib::UpdatedDesCritToCurVer(user_instance, design.c_str(), project, scenario);
  return pxl_initialize(user_instance, design.c_str()) != 0 ? 1 : 0;
}

int term_design_criteria_library() {
  pxl_terminate();
  return 1;
}

int is_design_criteria_library_initialized() { return Is_pxl_initialized(); }
