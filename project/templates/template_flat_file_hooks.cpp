#include "project/templates/template_flat_file_hooks.h"

namespace pl::templates {
namespace {

// Constant-initialised, so that the flat files setting their functions
// during static initialisation find the table ready whatever the order.
constinit TemplateFlatFileHooks g_flat_file_hooks{};

}  // namespace

void SetTemplateFlatFileHooks(const TemplateFlatFileHooks& hooks) { g_flat_file_hooks = hooks; }

int FlatFileUnits(CplValueObject& object, int& metric) {
  return g_flat_file_hooks.flat_file_units != nullptr ? g_flat_file_hooks.flat_file_units(object, metric) : 0;
}

int FlatFileUnitSetting(CplValueObject& object, const char* setting, std::string& text) {
  return g_flat_file_hooks.flat_file_unit_setting != nullptr
             ? g_flat_file_hooks.flat_file_unit_setting(object, setting, text)
             : 0;
}

}  // namespace pl::templates
