// What a template asks of the flat files, which stand above the templates:
// the units line of the flat file behind a text-file configuration. The flat
// files set these functions when they are linked in; until then each
// answers 0, and a template treats the object as one without a units line.
#pragma once

#include <string>

class CplValueObject;

namespace pl::templates {

struct TemplateFlatFileHooks {
  // The unit system the object's flat file states on its units line:
  // `metric` 1 metric, 0 inch-pound; 0 when the object has no such flat
  // file or the line states none.
  int (*flat_file_units)(CplValueObject& object, int& metric) = nullptr;
  // One setting of that units line ("GpExLibTemperatureUnits", ...); 0 when
  // the object has no flat file with units or the setting cannot be read.
  int (*flat_file_unit_setting)(CplValueObject& object, const char* setting, std::string& text) = nullptr;
};

// Takes the flat files' functions; a null function leaves its question
// unanswered.
void SetTemplateFlatFileHooks(const TemplateFlatFileHooks& hooks);

// The hooked questions: their answer, or 0 when no function is set.
int FlatFileUnits(CplValueObject& object, int& metric);
int FlatFileUnitSetting(CplValueObject& object, const char* setting, std::string& text);

}  // namespace pl::templates
