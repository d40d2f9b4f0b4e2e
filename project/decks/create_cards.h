// CreateCards: writes an object's card deck (estimating input cards joined
// by line breaks) by its class and template into a caller's buffer, within
// `size` bytes; 0 when nothing was written.
//
// NOTE: a declaration-level stand-in until the estimating input decks are
// built: no card is written yet (0, buffer untouched).
#pragma once

#include "platform/export.h"

class CplTemplate;
class CplValueObject;

PL_EXPORT int CreateCards(CplValueObject* object, CplTemplate* slot_template, char* deck, int size);
