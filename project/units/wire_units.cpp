#include "project/units/wire_units.h"

#include <string>

#include "platform/base/generic_object.h"
#include "project/core/project_dirs.h"
#include "project/objecttree/cpl_project.h"

namespace pl::project_units {
namespace {

// The text of a slot of a generic object; empty when unread.
CplString SlotText(CplGenericObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.IsValid() && object.GetValue(slot, value) != 0) value.GetValue(text);
  return text;
}

}  // namespace

int GetProjectWireUnits(CplProject* project, int& metric) {
  if (project == nullptr || !project->IsValid()) return 0;
  metric = 0;
  const std::string path = project->Path();
  // A project without a path keeps its files in the current directory.
  const std::string file = path.empty() ? std::string("STD") : pl::facade::JoinPath(path, "STD");
  const unsigned long user = project->UserInstance();

  CplGenericObject cross_reference(user, file.c_str(), "Standard Basis Units ID Cross Reference");
  const CplString wire = SlotText(cross_reference, "86");
  if (!wire.IsBlank()) {
    if (wire.Compare("AWG/KCML", 0) == 0) return 1;
    if (wire.Compare("MM2", 0) == 0) {
      metric = 1;
      return 1;
    }
  }
  CplGenericObject basis(user, file.c_str(), "Standard Basis Input File");
  const CplString country = SlotText(basis, "Country Base");
  if (!country.IsBlank() && country.Compare("US", 0) != 0) metric = 1;
  return 1;
}

}  // namespace pl::project_units
