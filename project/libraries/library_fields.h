// The fixed-column field routines, reference-identifier rules and number
// formatting that the readers and writers of user cost library files share.
//
// Columns count from 1 and a range first..last includes both ends. Lines are
// zero-terminated texts: a column past the end of the line reads as a blank.
// Nothing is read or written outside the sizes given; where a routine takes
// no size for a buffer, it writes only the columns it is asked for.
#pragma once

#include "platform/lists/cpl_string.h"

namespace pl::libraries {

// Reads columns first..last of `line` into `field` (size bytes, all cleared
// first), then cuts the trailing blanks. 1 when the field holds a character
// other than a blank; 0 for a blank field, a null pointer, or columns that
// do not fit (first < 1, last < first, size < last). REQUIRES: size above
// the field's width for the text to be terminated.
int GetDataField(char* field, const char* line, int size, int first, int last);

// Copies columns first..last of `source` to the start of `destination`, with
// no terminator. 0 for a null pointer, first < 1, last < first or a size
// below `last`.
int CopyIntoMyString(char* destination, const char* source, int first, int last, int size);

// Sets `count` characters to zero (nothing for null or count below 1).
void CleanTemp(char* buffer, int count);

// 1 when both texts have at least `count` characters and these are equal.
int match_strings(const char* a, const char* b, int count);
// 1 when `a` begins with the whole of `b`.
int match_strings(const char* a, const char* b);

// 1 when one of the first `count` characters of `text`, before its end, is
// not a blank.
int match_vs_blanks_and_eos(const char* text, int count);

// 1 when `id` is a reference identifier for the limit: not empty, an upper
// case letter first, at most limit + 1 characters. 0 for null.
int VerifyValidityOfrefID(const CplString* id, int limit);
int VerifyValidityOfrefID(CplString id, int limit);

// 1 when the text is not null, not empty, and has at most last - first + 1
// characters (or at most limit + 1, or any length).
int GoodStringValue(const CplString* text, int first, int last);
int GoodStringValue(const CplString* text, int limit);
int GoodStringValue(const CplString* text);

// Upper-cases the text; 1, or 0 for null.
int ConvertToUpper(CplString* text);

// Writes `value` into the first `width` characters of `buffer` (not
// terminated): the "%f" form cut to the width and rounded half up at the last
// kept digit; an integer part wider than the field fills it with nines (after
// a minus sign for a negative value), as does a rounding that overflows the
// field (then with the decimal point in its place). 1 when written, also for
// a null buffer (nothing written). 0 and nothing written for a width below
// 1, a width of 1 with a negative value, a kind other than 2, 4 or 6, or a
// value that is not finite.
int FormatNumberData(double value, char* buffer, int kind, int width);

// Turns the trailing zero digits of a decimal number in the first `length`
// characters into blanks, the decimal point too when only zeros follow it;
// nothing when there is no decimal point. 1.
int TrimZerosFromTheRight(char* buffer, int length);

// Writes `value` as the text of a slot of columns first..last into `buffer`
// (length bytes): "0.0" for zero, otherwise the number formatted to the
// columns' width without trailing zeros, and terminated when there is room.
// 1, also for a null buffer; 0 and an empty text when the columns are not a
// range (first < 1, last < first) or wider than the buffer.
int FitDoubleDataIntoTheSlot(double value, char* buffer, int length, int first, int last);

}  // namespace pl::libraries
