// The grouping of a deck's project-level cards into group objects of an open
// object file: each run of cards of one group (all "T" cards, the "G" cards
// of one specification set, ...) becomes one numbered group object
// ("T Cards [1]") whose entries hold the values cut from its cards; the
// object "Card Summary" then gives the number each group reached, in a fixed
// order of twenty groups. The callers read the group objects back into the
// project's objects and delete them.
//
// Cards are read as bytes: carriage returns are dropped, and columns past
// the end of a card read as blanks. Odd cards of a known letter are shown in
// a box (or, for "PD", printed) and skipped; cards of other letters are
// counted and the count printed at the end, with the number of values
// written into group entries since the library was loaded.
#pragma once

#include "platform/export.h"
#include "platform/lists/str_list.h"

class CplODB;

// (card lines in deck order, object file open for writing, inch-pound flag:
// 1 inch-pound, 0 metric, handed to every template lookup); 1, also after
// the box for a null list or file (then nothing is written).
PL_EXPORT int ProcessProjectCardUsingGroups(CStrList* cards, CplODB* file, int units);

namespace pl::decks {

// Reads `cards` as ProcessProjectCardUsingGroups does, storing and showing
// nothing: what its card readers find wrong is noted in the thread's watch
// (number_field_watch.h). An import of cards from outside reads them so
// first, and refuses a deck with a fault before its file is touched.
void ReadProjectCards(const CStrList& cards, int units);

}  // namespace pl::decks
