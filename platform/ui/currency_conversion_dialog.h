// The currency dialog of an import from another project, answered like the
// cost libraries' conversion dialogs (conversion_dialog.h, dialog
// "Currency"): the target project's currency symbol, the source project's
// and the factor, preset by the caller. Non-zero when confirmed; the factor
// then holds the answer (or stays as preset when the policy confirmed
// without one). Without a policy the dialog is declined.
#pragma once

#include "platform/export.h"

PL_EXPORT int plapig_Specify_Currency_Conversion(const char* target, const char* source, double& factor);
