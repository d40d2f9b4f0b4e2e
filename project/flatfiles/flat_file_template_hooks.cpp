// The flat files' side of the templates' units-line questions: a template
// bound to a text-file configuration asks through these functions, set once
// the flat files are linked in, what the configuration's flat file states
// on its units line.
#include <string>

#include "platform/base/slot.h"
#include "platform/lists/cpl_string.h"
#include "project/config/config_in_memory.h"
#include "project/config/config_object.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/templates/template_flat_file_hooks.h"

namespace {

// The configuration's flat file, when it has one that loaded.
CplFlatFile* HookedFlatFileOf(CplValueObject& object) {
  auto* config = dynamic_cast<CplProjectConfig*>(&object);
  CplFlatFile* file = config != nullptr ? config->GetFFSpecsObj() : nullptr;
  return file != nullptr && file->IsValid() != 0 ? file : nullptr;
}

int HookFlatFileUnits(CplValueObject& object, int& metric) {
  CplFlatFile* file = HookedFlatFileOf(object);
  return file != nullptr ? file->GetUnits(metric) : 0;
}

int HookFlatFileUnitSetting(CplValueObject& object, const char* setting, std::string& text) {
  CplFlatFile* file = HookedFlatFileOf(object);
  if (file == nullptr || file->HasUOM() == 0) return 0;
  CplSlot value;
  CplString value_text;
  if (file->GetUOMObject()->GetValue(setting, value) == 0 || value.IsValid() == 0 || value.GetValue(value_text) == 0) {
    return 0;
  }
  text = value_text.str();
  return 1;
}

const bool kFlatFileTemplateHooksSet = [] {
  pl::templates::SetTemplateFlatFileHooks({&HookFlatFileUnits, &HookFlatFileUnitSetting});
  return true;
}();

}  // namespace

// Named by pl_flatfiles' link option, so that every program linking the flat
// files links this file and sets the hooks.
extern "C" const bool* const plFlatFileTemplateHooksSet = &kFlatFileTemplateHooksSet;
