// The text form of an object file: the form in which the cost engine hands
// its results over ("eqp_cost.tmp", "eqp_wt.tmp", "ZYR_PRJ.TMP") and in which
// lines may be appended to such a file before it is loaded. Lines are
// separated by a line feed (a carriage return before it is dropped); the
// last line has none after it, so a file ending in a line feed ends with an
// empty line.
//
//   Object : Equipment Costs
//   Pump 12 : 1200
//   800
//   1500
//   Motor : 7.5,
//   kW
//   End Object : Equipment Costs
//   Remark : appended after the end
//
// - "Object : <name>" starts an object; "End Object : <name>" (the same
//   name) ends it. Every object must be ended before the next one starts and
//   before the end of the file: a file cut short loads nothing.
// - A line that holds " :" is a slot "Name : value" of the last object, also
//   after that object's end line (lines appended to a finished file). The
//   name is the text before the first " :", the value what follows less one
//   leading blank ("Name :value" is the same slot as "Name : value"). A line
//   without " :" that holds ": " after a name is a slot "Name: value"
//   likewise (the form of some appended lines, "Electricity: 42.5,").
// - Any other line continues the value of the slot before it; a line that
//   begins with a backslash is always such a line, less the backslash (the
//   writer marks so the lines that hold " :" or begin with a backslash).
// - A value of one line that reads whole as a number is a number; two lines,
//   a number followed by "," and its units, are a number with units; two or
//   more lines otherwise are a list of those lines (its last line may be
//   empty); anything else is a text.
// Anything else (a slot before the first object, a continuation line without
// a slot, an empty name, an end line of another object) makes the file
// malformed, and a malformed file loads nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "platform/objstore/value.h"
#include "platform/status.h"

namespace pl::objstore {

// Whether an object needs its "End Object" line. Lists of objects written
// without them (a file of user attributes) end each object at the next
// "Object" line or at the end of the text; an end line given is still
// checked.
enum class ObjectEnds { kRequired, kImplied };

struct TextFormObject {
  std::string name;
  std::vector<NamedSlot> slots;  // in file order; a repeated name replaces the slot's value
};

// The objects of a text in the form above; InvalidArgument naming the line
// for a malformed text.
Result<std::vector<TextFormObject>> ParseObjectText(std::string_view text,
                                                    ObjectEnds ends = ObjectEnds::kRequired);

// The text of `objects` in the form above, which ParseObjectText reads back
// (a text of several lines reads back as the list of its lines, a text that
// reads as a number as that number). InvalidArgument for a name that the
// form cannot hold: empty, or holding a line break or " :", or beginning
// with a backslash, or a slot named "Object" or "End Object".
Result<std::string> FormatObjectText(const std::vector<TextFormObject>& objects);

// The objects of the text-form file at `path` (either separator, any case);
// NotFound when there is no such file, InvalidArgument when it is malformed.
Result<std::vector<TextFormObject>> ReadObjectTextFile(std::string_view path,
                                                       ObjectEnds ends = ObjectEnds::kRequired);

}  // namespace pl::objstore

inline constexpr std::size_t kTextFormSlotBufferSize = 512;  // ascob_get_slot_value

// The text form (text_form.h) of one slot of an object of the text-form file
// at `path` into `buffer` (kTextFormSlotBufferSize bytes, cut on a character
// boundary when longer); 1, or 0 with an empty buffer when the file is
// missing or malformed or has no such object or slot.
PL_EXPORT int ascob_get_slot_value(const char* path, const char* object, const char* slot, char* buffer);
