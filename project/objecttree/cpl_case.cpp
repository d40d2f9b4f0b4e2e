/*
 * Keeps the project and scenario names of a case and starts and stops the units, design criteria
 * and stream properties that belong to them. LoadUnits passes the names to each of those services,
 * so they have to be set before it is called. A flag in each case records whether it loaded the
 * units, and UnloadUnits acts only on that flag, so a case does not stop what another one loaded.
 */
#include "project/objecttree/cpl_case.h"

#include "platform/proplib/proplib.h"
#include "project/core/units_startup.h"
#include "project/objecttree/upper_part_hooks.h"

namespace {

// The pointer is into the case's own string and is good only until that name is set again or the
// case is gone.
const char* TextOf(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

std::optional<std::string> Copy(const char* text) {
  if (text == nullptr) return std::nullopt;
  return std::string(text);
}

}  // namespace

CplCase::CplCase(unsigned long user_instance, const char* case_name, const char* scenario, const char* object,
                 unsigned long class_id, int validate)
    : CplObject(user_instance, object, class_id, validate) {
  Init();
  m_projectName = Copy(case_name);
  m_scenarioName = Copy(scenario);
}

CplCase::CplCase(unsigned long user_instance, const char* file, const char* object, unsigned long class_id)
    : CplObject(user_instance, object, class_id, 0) {
  // The CplObject constructor takes no file, so a temporary base object built with the file is
  // assigned over the base part.
  CplBaseObject::operator=(CplBaseObject(user_instance, file, object, class_id));
}

CplCase::~CplCase() = default;

void CplCase::Init() {
  m_projectName.reset();
  m_scenarioName.reset();
  m_unitsLoaded = 0;
}

const char* CplCase::CaseName() const { return TextOf(m_projectName); }
void CplCase::SetCaseName(const char* name) { m_projectName = Copy(name); }
const char* CplCase::ScenarioName() const { return TextOf(m_scenarioName); }
void CplCase::SetScenarioName(const char* name) { m_scenarioName = Copy(name); }
const char* CplCase::ProjectName() const { return CaseName(); }

int CplCase::LoadUnits(int force) {
  if (is_design_criteria_library_initialized() != 0 && force == 0) return 0;
  const int loaded = load_project_units(UserInstance(), ProjectName(), ScenarioName()) != 0 ? 1 : 0;
  if (loaded != 0) SetUnitsLoaded(1);
  // The design criteria file is brought up to date before the library below starts on it.
  if (const std::string design = design_criteria_file(ProjectName(), ScenarioName()); !design.empty()) {
    pl::objecttree::UpdatedDesCritToCurVer(UserInstance(), design.c_str(), ProjectName(), ScenarioName());
  }
  init_design_criteria_library(UserInstance(), ProjectName(), ScenarioName());
  st_prop_Initialize_api(UserInstance(), ProjectName(), ScenarioName());
  return loaded;
}

int CplCase::UnloadUnits() {
  if (m_unitsLoaded == 0) return 0;
  unload_project_units();
  term_design_criteria_library();
  SetUnitsLoaded(0);
  st_prop_terminate();
  return 1;
}

int CplCase::GetRF(char* file) {
  if (file != nullptr) file[0] = '\0';
  return 0;
}

int CplCase::GetLF(char* file) {
  if (file != nullptr) file[0] = '\0';
  return 0;
}
