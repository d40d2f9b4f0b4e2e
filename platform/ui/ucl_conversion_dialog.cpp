/*
 * Asks for a conversion through the shared AskConversion, marked as "UCL".
 */
#include "platform/ui/ucl_conversion_dialog.h"

#include "platform/ui/conversion_dialog.h"

int plapig_UCL_Specify_Conversion(const char* symbol, const char* basis, double& factor) {
  return pl::ui::AskConversion("UCL", symbol, basis, factor);
}
