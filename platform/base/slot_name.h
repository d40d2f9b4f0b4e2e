// Slot names of multi-value items. The values of a multi-value item are kept
// in slots named "[n] NAME" (n from 2), beside the first value in "NAME":
// "[2] UmUnitsOfMeasureAbbreviatedName" is the second value of
// "UmUnitsOfMeasureAbbreviatedName".
#pragma once

#include "platform/export.h"
#include "platform/lists/cpl_string.h"

// One part of a slot name: `part` 0 gives the value number of a "[n] NAME"
// name ("n"; empty for a name without one), `part` 1 the name the object
// lists the item under ("NAME"; the whole name when it carries no number).
// Any other part, and a null name, give an empty text.
PL_EXPORT CplString GetSplitSlotName(const char* name, int part);
