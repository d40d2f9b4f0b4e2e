#include "project/templates/cpl_template.h"

CplTemplate::CplTemplate(CplValueObject* /*object*/, int /*flag*/) {}

int CplTemplate::GetSlotUnits(const char* /*slot*/, CplString& units) {
  units.Empty();
  return 0;
}
