// CreateCards: the entry point that writes an object's card deck (estimating
// input cards joined by line breaks) by its class and template into a
// caller's buffer, within `size` bytes; 0 when nothing was written. No deck
// is made here: it answers 0 and leaves the buffer untouched.
#pragma once

#include "platform/export.h"

class CplTemplate;
class CplValueObject;

PL_EXPORT int CreateCards(CplValueObject* object, CplTemplate* slot_template, char* deck, int size);
