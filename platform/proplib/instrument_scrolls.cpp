// The instrument scroll lists of an instrument-loop bulk. The lists that
// depend on the loop's process variable belong to the property library's
// instrument data, which this system does not hold: the call is recorded
// and nothing is to be written back, unless a test's hook edits the lists.
#include <string>

#include "platform/proplib/proplib.h"
#include "platform/proplib/scripted_calls.h"

int DynamicInstrumentScrollsUpdateInit(CStrList& names, CStrList& values, CStrList& facets, const char* slot) {
  const pl::proplib::InstrumentScrollsHook hook = pl::proplib::CurrentInstrumentScrollsHook();
  // Only the record is wanted: what is written back is the hook's answer.
  pl::proplib::Answered("DynamicInstrumentScrollsUpdateInit", {slot != nullptr ? slot : ""});
  return hook != nullptr ? hook(names, values, facets, slot) : 0;
}
