// The kinds of user-defined units the templates name by "Unit Type ID", and
// the unit each unit system states them in.
#include "platform/base/template_object.h"

namespace {

struct UnitType {
  long id;
  const char* inch_pound;
  const char* metric;
};

constexpr UnitType kUnitTypes[] = {
    {8, "CF", "M3"},   // volume
    {20, "LB", "KG"},  // mass
};

}  // namespace

int CplTemplateObject::LookUpUnitInfo(long unit_type_id, int ip, CplString& unit) {
  for (const UnitType& type : kUnitTypes) {
    if (type.id != unit_type_id) continue;
    unit = ip != 0 ? type.inch_pound : type.metric;
    return 1;
  }
  return 0;
}
