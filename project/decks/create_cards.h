// CreateCards: the entry point that writes an object's card deck (estimating
// input cards joined by line breaks) by its class and template; 0 when
// nothing was written. The sized form writes into a caller's buffer within
// `size` bytes; the string form replaces `deck`. No deck is made here: both
// answer 0 and leave the output untouched.
#pragma once

#include <string>

#include "platform/export.h"

class CplTemplate;
class CplValueObject;

PL_EXPORT int CreateCards(CplValueObject* object, CplTemplate* slot_template, char* deck, int size);

namespace pl::decks {

PL_EXPORT int CreateCards(CplValueObject* object, CplTemplate* slot_template, std::string& deck);

}  // namespace pl::decks
