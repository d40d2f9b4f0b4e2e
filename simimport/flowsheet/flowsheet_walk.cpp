#include "simimport/open/CplFlowsheet.h"

void CplFlowsheet::ReadData() {}
