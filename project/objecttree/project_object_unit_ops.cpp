// CplProjectObject: the simulated unit operations a component is mapped to,
// and their flowsheet areas. The mapping object of the scenario's "projmap"
// file has one slot per unit operation, listing the project objects mapped
// to it one a line.
#include <memory>
#include <string>

#include "platform/base/generic_object.h"
#include "project/core/class_ids.h"
#include "project/core/class_tests.h"
#include "project/objecttree/object_files.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/sim_case.h"
#include "project/objecttree/sim_mapping.h"

namespace {

using pl::objecttree::kMappingObject;

// Appends the unit operations whose mapping lists the object; 0 when the
// mapping object does not open.
int MappedUnitOps(CplProjectObject& object, CStrList& unit_ops) {
  char file[pl::objecttree::kFileNameSize] = {};
  if (object.GetMF(file) == 0) return 0;
  CplGenericObject mapping(object.UserInstance(), file, kMappingObject);
  if (mapping.IsValid() == 0) return 0;
  CStrList names;
  CStrList values;
  if (mapping.LoadAllSlots(names, values, 0, 0) == 0) return 0;
  for (unsigned long i = 0; i < names.GetLength() && i < values.GetLength(); ++i) {
    CStrList mapped;
    mapped.AddTextList(values.GetTextAt(i));
    if (mapped.IsMember(object.ObjectName()) != 0) unit_ops.Append(names.GetTextAt(i));
  }
  return 1;
}

}  // namespace

int CplProjectObject::GetFlowsheetArea(CStrList& flowsheets) {
  if (IsValid() == 0 || pl::classes::IsProjectComponentClass(ClassId()) == 0) return 0;
  return getFlowsheetArea(flowsheets);
}

int CplProjectObject::getFlowsheetArea(CStrList& flowsheets) {
  flowsheets.RemoveAll();
  CStrList unit_ops;
  if (MappedUnitOps(*this, unit_ops) == 0 || unit_ops.GetLength() == 0) return 0;
  CplSimCase sim_case(UserInstance(), "proc", ProjectName(), ScenarioName(), 0, PL_SIMULATOR_B);
  if (sim_case.IsValid() == 0) return 0;
  for (unsigned long i = 0; i < unit_ops.GetLength(); ++i) {
    const char* name = unit_ops.GetTextAt(i);
    if (CplString(name).IsBlank() != 0) continue;
    CplSimCaseObject unit_op(name, pl::classes::kProcessBlockClass, sim_case, 0);
    CplString flowsheet;
    if (unit_op.IsValid() != 0 && unit_op.GetParentFlowsheet(flowsheet) != 0) flowsheets.Append(flowsheet.str().c_str());
  }
  return 1;
}

int CplProjectObject::GetUnitOps(CStrList& unit_ops) {
  if (IsValid() == 0 || pl::classes::IsProjectComponentClass(ClassId()) == 0) return 0;
  return getUnitOps(unit_ops);
}

int CplProjectObject::getUnitOps(CStrList& unit_ops) {
  unit_ops.RemoveAll();
  return MappedUnitOps(*this, unit_ops);
}
