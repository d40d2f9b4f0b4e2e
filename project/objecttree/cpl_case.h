// CplCase: the base of the accessor of a project scenario (CplProject) and
// of the simulator case (CplSimCase): an object of the scenario with the case
// (project) name and the scenario name, which loads and unloads the
// project's units of measure. Names are the case's own copies; an unset name
// reads as null.
#pragma once

#include <optional>
#include <string>

#include "platform/export.h"
#include "project/objecttree/cpl_object.h"

class PL_EXPORT CplCase : public CplObject {
 public:
  // The object `object` of class `class_id` for the case and scenario names
  // (either may be null). The validate flag is the object's to use.
  CplCase(unsigned long user_instance, const char* case_name, const char* scenario, const char* object,
          unsigned long class_id, int validate);
  // The object `object` of class `class_id` in `file` (a path may lead it),
  // with no names yet; the simulator case names itself after construction.
  CplCase(unsigned long user_instance, const char* file, const char* object, unsigned long class_id = 0);
  ~CplCase() override;

  // A case is not made or removed as an object; Exists tests its object in
  // its file.
  int Create() override { return 0; }
  int Exists() override { return CplValueObject::Exists(); }
  int Delete() override { return 0; }

  virtual const char* CaseName() const;
  virtual void SetCaseName(const char* name);
  virtual const char* ScenarioName() const;
  virtual void SetScenarioName(const char* name);
  // The case name.
  virtual const char* ProjectName() const;

  // 1 while this case has the project's units loaded.
  int IsUnitsLoaded() const { return m_unitsLoaded; }
  // Loads the project's units and starts the scenario's design criteria and
  // stream properties; does nothing (0) while design criteria are started,
  // unless `force`. 1 when the units were loaded.
  int LoadUnits(int force);
  // 0 unless this case loaded the units; else unloads them, stops the design
  // criteria and the stream properties and answers 1.
  int UnloadUnits();

 protected:
  // No names, no units loaded.
  void Init();
  void SetUnitsLoaded(int loaded) { m_unitsLoaded = loaded != 0 ? 1 : 0; }
  // A case keeps no relations or links of its own unless it says so.
  int GetRF(char* file) override;
  int GetLF(char* file) override;

  std::optional<std::string> m_projectName;
  std::optional<std::string> m_scenarioName;

 private:
  int m_unitsLoaded = 0;
};
