// The grouping of a deck's project-level cards into group objects of the open
// standard-basis file, with the object "Card Summary" that counts the group
// objects of each group.
//
// No card is filed: the summary names every group with no group object ("0").
#pragma once

#include "platform/export.h"
#include "platform/lists/str_list.h"

class CplODB;

// (card lines, open standard-basis file, units flag: 1 inch-pound, 0 metric);
// 1, also for a null list or file (then nothing is written).
PL_EXPORT int ProcessProjectCardUsingGroups(CStrList* cards, CplODB* file, int units);
