// CplSimCase: the simulator case of a project scenario, the object named by
// the case name ("proc" when empty) in the scenario's file "proc".
// CplSimCaseObject: an object of that file (class 405 for process blocks), an
// item of the case with the relation file "procAZ" and the connection file
// "procCN" beside it.
//
// The case opens and confirms its object, and the objects read and write
// their slots. Neither reaches a data share: ClearDatashareMapFlag changes
// nothing and answers 0.
#pragma once

#include "platform/export.h"
#include "project/core/pl_types.h"
#include "project/objecttree/cpl_case.h"
#include "project/objecttree/item_object.h"

class PL_EXPORT CplSimCase : public CplCase {
 public:
  // (user instance, case name, project, scenario, validate flag, simulator type)
  CplSimCase(unsigned long user_instance, const char* case_name, const char* project, const char* scenario,
             int validate, PL_SIMULATOR_TYPE type);

  // The simulator recorded in the case file ("source type" of "PELORIN
  // sizer options"); PL_SIMULATOR_NONE when none is or the file cannot be read.
  PL_SIMULATOR_TYPE SimType() const;
};

class PL_EXPORT CplSimCaseObject : public CplItemObject {
 public:
  CplSimCaseObject(const char* name, unsigned long class_id, CplSimCase& sim_case, int validate);

  int GetCF(char* file) override;

  // The simulator recorded in the file of the object's case, as
  // CplSimCase::SimType gives it.
  PL_SIMULATOR_TYPE SimType() const;

  // The flowsheet area (class 205) a unit operation (405) lies in: the last
  // of its parents of that class. 0 (and `flowsheet` untouched) for another
  // object or one without such a parent.
  int GetParentFlowsheet(CplString& flowsheet);

  // Clears the mapped, sized and evaluated flags of the object's
  // unit-operation record in the data share; 0 when none is open.
  int ClearDatashareMapFlag();

 protected:
  int GetRF(char* file) override;
  int GetLF(char* file) override;
  // A case object is listed by the case itself, not by a parent object.
  int AddToParent() override { return 1; }
  int DeleteFromParent() override { return 1; }
  int AddToObject() override { return 1; }
};
