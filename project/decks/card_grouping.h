// The grouping steps of a project-level deck: each puts one card (or one
// entry set or unit entry of a card) into the group object it belongs to in
// an open object file, starting a new group object when the card begins a
// new run of its group, and cuts the card's fields into an entry of that
// object by the template named after the card's object (class 1, looked up
// with the inch-pound flag). Group objects are named "<group> [<n>]"; an
// entry is named after the object, or "<object> Item <k>" for numbered
// entries ("%03d" for the power-distribution unit substation and the two
// engineering workforce objects).
//
// A missing template writes nothing for the line; the group object is still
// started and the counters still move. Without a file the lines are read
// and nothing is stored or shown: their faults are noted
// (number_field_watch.h) before anything is written.
#pragma once

#include "platform/export.h"

class CplODB;
class CplString;

// One line: `group_counter` and `last_group`, `last_set` and
// `entry_counter` carry the state of the run from line to line. A "CD1"
// card that starts a group numbers it by its columns 5 and 6. 1.
PL_EXPORT int GenericLineProcessAndGroup(int& group_counter, const char* group, CplString& last_group,
                                         const char* object, int numbered, int set, int& last_set,
                                         unsigned int& entry_counter, const char* line, CplODB* file, int ip_flag,
                                         int skip_leading_blanks, int card_number);

// A line of `sets` entry sets of `width` columns, the first at column
// `start`: each entry set that is not all blank goes through the grouping
// step as the card's first start - 1 columns followed by that entry set, so
// the template describes the first entry set. 0 with a box and nothing done
// when `start` or `width` is above 49, else 1.
PL_EXPORT int GenericLineProcessAndGroup_For_Multiple_Entry_Sets_On_One_Line(
    int& group_counter, const char* group, CplString& last_group, const char* object, int numbered, int set,
    int& last_set, unsigned int& entry_counter, const char* line, CplODB* file, int ip_flag, int skip_leading_blanks,
    int card_number, int sets, int start, int width);

// An M2 or M4 card: its four unit entries of 18 columns (from columns 4, 23,
// 42 and 61), each read as three blanks followed by the entry, go into the
// entry named after the unit group of the entry's type number (its first
// two columns) of the group object `group` numbered `group_counter`, which
// the M1 or M3 card before started. `object` is left holding the last unit
// group. A card with no such group object before it (`group_counter` 0) is
// skipped with a warning box. 1.
PL_EXPORT int GenericLineProcessAndGroup_ForM24s(int group_counter, const char* group, CplString& object,
                                                 int& last_set, const char* line, CplODB* file, int ip_flag);
