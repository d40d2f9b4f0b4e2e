/*
 * Forwards the currency dialog to AskConversion, with target as symbol and source as basis.
 */
#include "platform/ui/currency_conversion_dialog.h"

#include "platform/ui/conversion_dialog.h"

int plapig_Specify_Currency_Conversion(const char* target, const char* source, double& factor) {
  return pl::ui::AskConversion("Currency", target, source, factor);
}
