// The one property-holder method the engine carries out itself. A property
// holder keeps its values in one array keyed by text; the simulator's lookups
// by property, substream and phase read that array under the key those three
// words make, joined by single blanks ("KMX MIXED VAPOR").
#pragma once

#include "platform/vdb/arguments.h"

namespace pl::vdb {

class RecordObject;

// GetPropertySP(property, substream, phase, basis, reference) on a property
// holder: the value filed under "<property> <substream> <phase>" in the
// holder's value array. The last two arguments do not take part in the
// lookup. No such entry (or no array) answers the empty value, which callers
// read as missing.
HRESULT GetPropertySP(RecordObject& holder, const Arguments& arguments, VARIANT* result);

}  // namespace pl::vdb
