// Reading one card back by a prebuilt card layout (CplCardParserArray): the
// line is walked column by column; a field starts at its first non-blank
// column and runs to the last column its slot claims, blanks inside
// included; each field's text is type-tested by its slot type and stored
// as text when accepted. A value that runs on past its field's last column
// into columns no field covers is not stored, and is noted for the reader
// of the file (number_field_watch.h). Both answer 1, or 0 (nothing stored)
// for an empty or all-blank line, a missing layout, or a card number the
// layout has no line for.
//
// Where one field directly follows another, the value-object form starts
// the next field only at a non-blank character; the pair-list form starts
// it also at a blank, so an all-blank text field right after another field
// is stored there as an empty value.
#pragma once

#include "platform/export.h"

class CplCardParserArray;
class CplStrListPair;
class CplValueObject;

PL_EXPORT int ProcessLineByCardLayout(const char* line, CplValueObject* object, CplCardParserArray* layout,
                                      int card_number);
PL_EXPORT int ProcessLineToPairsByCardLayout(const char* line, CplStrListPair* pairs, CplCardParserArray* layout,
                                             int card_number);
