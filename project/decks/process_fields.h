// Required input marking: before a deck is written, every required input
// the user left empty is set to "?" on the object, so that its field shows
// "?" and the deck reads as incomplete. Slots the template requires outright
// are each marked; of the alternative groups 4, 5 and 6 (any one complete
// group suffices) one is marked when none is complete, after the marks an
// earlier call left in them are cleared.
#pragma once

#include "platform/export.h"

class CplTemplate;
class CplValueObject;

// 0 when the object or the template is null or not valid, else 1. The
// template's required lists come from its "Req Ind" attributes, filled when
// the template list caches it; a template without them marks nothing.
PL_EXPORT int ProcessFields(CplValueObject* object, CplTemplate* slot_template);
