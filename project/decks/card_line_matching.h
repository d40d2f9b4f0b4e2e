// Reading one card of the estimating input language back into values. The
// template forms cut each field at the columns the template gives the slot
// ("Card Number", "Card Pos", "Data Length", "Slot Type"; a slot missing one
// of them, or holding one out of range, is passed over), test the text
// against the slot type (WordFitsTheBoundsAndType) and store the accepted
// values as text, without units: into an entry of a group object, into a
// value object, into one named slot or into a pair list. Every form answers
// 1; a failure of the store itself is not reported.
//
// A card that is exactly "R" (a bare remark card) gives every text field of
// its card number an empty value (not in the unit-type form).
//
// Two template rules keep alternatives apart (value-object and pair-list
// forms): in "B-3" ("CpCustomPipeSpec", "CpGeneralPipeMaterial") and "B-4"
// ("CpPipeMaterial", "CpCustomPipeSpec") the field at column 9 is read only
// when the first three characters of the field at column 6 fail the type
// test; in "DHE AIR COOLER" card 5 keeps only the first letter of a fin type
// other than "NONE", and the fin material and pitch only after such a type.
// The pair-list form keeps a held-back column-9 field's hold for the next
// field of the line that passes its test, as it always has.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/export.h"

class CStrList;
class CplString;
class CplODB;
class CplStrListPair;
class CplTemplate;
class CplValueObject;

// Group-entry form: every slot of `slots` on card `card_number` into the
// entry `entry` of the group object `group` of `file`. Without a file the
// line is read and nothing stored (the two group forms), so that its faults
// are noted (number_field_watch.h) before anything is written.
PL_EXPORT int ProcessLineForIdiomMatchGroup(const char* line, CplODB* file, CplTemplate* card_template, CStrList& slots,
                                            int card_number, const char* group, const char* entry,
                                            int skip_leading_blanks);
// Unit-type form: the slots (but "Title") whose "Unit Type ID" is
// `unit_type`, cut from `sub_line` with leading blanks skipped.
PL_EXPORT int ProcessLineForIdiomMatchGroup(int unit_type, const char* sub_line, CplODB* file,
                                            CplTemplate* card_template, CStrList& slots, const char* group,
                                            const char* entry);
// Value-object form: with `use_skip_list` set, the slots named in
// `skip_list` (may be null) keep their values.
PL_EXPORT int ProcessLineForIdiomMatchGroup(const char* line, CplValueObject* object, CplTemplate* card_template,
                                            CStrList& slots, int card_number, int skip_leading_blanks,
                                            int use_skip_list, CStrList* skip_list);
// One-slot form: the slot `slot` when the template has it on that card.
PL_EXPORT int ProcessLineForIdiomMatchGroup(const char* line, CplValueObject* object, CplTemplate* card_template,
                                            int card_number, const char* slot, int skip_leading_blanks);
// Pair-list form: as the value-object form, into `pairs`.
PL_EXPORT int ProcessLineForIdiomMatchGroup(const char* line, CplStrListPair* pairs, CplTemplate* card_template,
                                            CStrList& slots, int card_number, int skip_leading_blanks,
                                            int use_skip_list, CStrList* skip_list);

// Whether `text` fits slot type `slot_type`: type 0 takes any text that is
// not empty, stripped of blanks at both ends; types 1 to 7 a text that reads
// as a finite number, stripped; `text` is changed only when accepted. Any
// other type is rejected with the "I don't know this type!" box. 1/0.
PL_EXPORT int WordFitsTheBoundsAndType(char* text, int slot_type);

// Stores `value` (right-trimmed unless all blank) under `slot` in the entry
// `entry` of the group object `group` of `file`, and counts it: every fifth
// value counted since the library was loaded prints "." on standard output.
// 1.
PL_EXPORT int WriteValueToGroupEntry(const char* value, const char* slot, CplODB* file, const char* group,
                                     const char* entry);

// 1 when every character of `text` is a blank (also for an empty or null
// text), else 0.
PL_EXPORT int IsAllBlanks(const char* text);

// The first slot of `slots` whose "Unit Type ID" is `unit_type` and whose
// "Card Pos" is 7; 1 with `slot` set, else 0 with `slot` untouched.
PL_EXPORT int GetUnitNameSlot(CplTemplate* card_template, CStrList& slots, int unit_type, CplString& slot);

namespace pl::decks {

// Values written into group entries since the library was loaded; counts
// on past 2^32 - 1 from 0.
PL_EXPORT std::uint32_t ValuesWrittenToGroupEntries();

// The values the value-object form leaves in an object from `line` read as
// card `card_number` of `card_template` (leading blanks skipped, no skip
// list), by slot: what an item's card reads back as, its template's rules
// applied.
std::map<std::string, std::string> CardLineValues(std::string_view line, CplTemplate& card_template, CStrList& slots,
                                                  int card_number);

}  // namespace pl::decks
