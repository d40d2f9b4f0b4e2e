// The case's components, written by the walk of every flowsheet.
#include <string>

#include "platform/base/generic_object.h"
#include "records/process/VcpComponent.h"
#include "records/process/VcpComponents.h"
#include "records/process/VcpTopRecord.h"
#include "simimport/flowsheet/case_records.h"
#include "simimport/flowsheet/walk_support.h"
#include "simimport/open/CplFlowsheet.h"

// Writes the case's components into four objects of the flowsheet's file. The info object holds
// the names of the other three, and each of those has one slot per component, named by its
// identifier. The components come from the open top record, and without it or its component record
// no object is made.
void CplFlowsheet::ReadComponents() {
  std::optional<VcpTopRecord> top = pl::simimport::OpenTopRecord();
  if (!top) return;
  VcpComponents components = top->Components();
  if (components.Record() == nullptr) return;

  const std::string file = FnWithPath();
  CplGenericObject info(UserInstance(), file.c_str(), "_component_info_", 1);
  info.SetValue("COMP TYPE", "_component_type_", 0);
  info.SetValue("FORMULA", "_component_formula_", 0);
  info.SetValue("NAME", "_component_name_", 0);
  info.SetValue("REPORT NAME", "_component_report_name_", 0);
  info.SetValue("object name", "_component_info_", 0);
  CplGenericObject formulas(UserInstance(), file.c_str(), "_component_formula_", 1);
  CplGenericObject names(UserInstance(), file.c_str(), "_component_name_", 1);
  CplGenericObject report_names(UserInstance(), file.c_str(), "_component_report_name_", 1);

  VcpArray<VString, VcpComponent>& list = components.ComponentList();
  for (int i = 0, count = pl::simimport::EntriesOf(list); i < count; ++i) {
    VcpComponent component = list.ValueAtLocation(i);
    VString identifier_text = component.Identifier();
    // The identifier serves as the slot name in all three objects, so a component without one
    // cannot be written.
    if (identifier_text.CValue() == nullptr) continue;
    const std::string identifier = identifier_text.CValue();
    VString formula = component.Formula();
    // Only a null formula falls back on the identifier: with identifier "H2O" and no formula, the
    // value written is "H2O".
    const char* value = formula.CValue() != nullptr ? formula.CValue() : identifier.c_str();
    formulas.SetValue(identifier.c_str(), value, 0);
    names.SetValue(identifier.c_str(), value, 0);
    report_names.SetValue(identifier.c_str(), identifier.c_str(), 0);
  }
}
