// The facade's interactive-sizing members, handing over to project/core.
#include "project/core/interactive_sizing.h"
#include "project/facade/cpl_ovr_lib.h"

// The three arguments have one type, so only their order, category, type, item_type, tells them
// apart; the compiler accepts a swap.
int CplOVRLib::IsExpertAvailable2(char* category, char* type, char* item_type) {
  return pl::facade::IsExpertAvailable2(category, type, item_type);
}

void CplOVRLib::GetInteractiveSizerTemplateCode(char* category, char* type, char* template_name) {
  pl::facade::GetInteractiveSizerTemplateCode(category, type, template_name);
}
