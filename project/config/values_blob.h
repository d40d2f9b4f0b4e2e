// The values of an in-memory entry as one text blob, the form in which an
// in-memory item set keeps each entry: pairs of slot name and the value's
// text form, and for a slot with facets a further pair of its facet-slot
// name and facet blob, escaped by the list library.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/value_object.h"
#include "platform/status.h"

namespace pl::config {

// The blob of every slot of `object`.
pl::Result<std::string> ValuesBlob(CplValueObject& object);
// Writes the pairs of `blob` into `object` (numbers by their text form).
pl::Status ReadValuesBlob(std::string_view blob, CplValueObject& object);

}  // namespace pl::config
