/*
 * Starts and stops the units library and the property library's design criteria, turning most of
 * their answers into plain 1 or 0. The calls that concern a scenario first build its cache
 * directory and join the file names to it. Without a usable directory they give up before any
 * library is called.
 */
#include "project/core/units_startup.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/proplib/proplib.h"
#include "platform/units/units_calls.h"
#include "platform/util/app_files.h"
#include "project/core/buffers.h"
#include "project/core/project_dirs.h"

namespace {

// The scenario's directory, for a named project.
std::optional<std::string> ScenarioDirectory(const char* project, const char* scenario) {
  if (project == nullptr || *project == '\0') return std::nullopt;
  // A directory as long as the buffer is refused too, since its terminating zero would not fit.
  auto dir = pl::facade::ProjectDirectory(project, scenario, pl::facade::ProjectBase::kCache);
  // Callers hand the directory on in path buffers; a longer one is no directory to them.
  if (!dir.ok() || dir->size() >= pl::facade::kPathBufferSize) return std::nullopt;
  return *std::move(dir);
}

}  // namespace

int init_units_library(unsigned long user_instance) {
  char property_file[CplAppFiles::kPathSize] = {};
  CplAppFiles::GetPxpropFile(property_file, sizeof property_file);
  // The property library is told the file name only after the units library has accepted the same
  // file; a failure here leaves it untouched.
  if (units_initialize(property_file) == 0) return 0;
  lib_prop_init_set_pxprop_file_name_api(user_instance, property_file);
  return 1;
}

int term_units_library() {
  units_terminate();
  // Answers 0, unlike the two other stop functions below, which answer 1.
  return 0;
}

int load_project_units(unsigned long /*user_instance*/, const char* project, const char* scenario) {
  const auto dir = ScenarioDirectory(project, scenario);
  if (!dir) return 0;
  return units_load_project(pl::facade::JoinPath(*dir, "ZYRUNTUN").c_str(), pl::facade::JoinPath(*dir, "STD").c_str()) != 0
             ? 1
             : 0;
}

int unload_project_units() {
  units_unload_project();
  return 1;
}

std::string design_criteria_file(const char* project, const char* scenario) {
  const auto dir = ScenarioDirectory(project, scenario);
  return dir ? pl::facade::JoinPath(*dir, "DESIGN") : std::string();
}

int init_design_criteria_library(unsigned long user_instance, const char* project, const char* scenario) {
  const std::string design = design_criteria_file(project, scenario);
  // An empty path means that no directory was found, so the library is not started.
  if (design.empty()) return 0;
  return pxl_initialize(user_instance, design.c_str()) != 0 ? 1 : 0;
}

int term_design_criteria_library() {
  pxl_terminate();
  return 1;
}

int is_design_criteria_library_initialized() { return Is_pxl_initialized(); }
