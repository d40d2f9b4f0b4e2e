// The unit cost library's conversion dialog, answered like the equipment
// model library's (conversion_dialog.h): the project's currency symbol, the
// library's cost basis and the factor, preset by the caller. Non-zero when
// confirmed; the factor then holds the answer (or stays as preset when the
// policy confirmed without one).
#pragma once

#include "platform/export.h"

PL_EXPORT int plapig_UCL_Specify_Conversion(const char* symbol, const char* basis, double& factor);
