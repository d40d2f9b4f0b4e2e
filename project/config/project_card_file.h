// The project-level deck with which every card file for the cost engine
// begins, and the scheduler deck that replaces it for scheduling: the stored
// cards of the project's configuration objects. CplProject::wC and wSpanC
// write them with the program's build, through the object tree's deck hooks
// that this part sets.
#pragma once

#include <string>

#include "project/core/pl_types.h"

class CplCardFile;
class CplProject;

namespace pl::decks {

// The specs type that asks for the scheduler deck.
inline constexpr PL_SPECS_TYPE kScheduleSpecsType = PL_SPECS_SCHEDULE;

// The project deck: the 80-column header card, then the stored cards of the
// project's configuration objects in their fixed order, joined by newlines
// and written with one Write. A build above 0 is first stored as the
// "GpBuildNumber" of "Standard Basis Input File", whose cards are then made
// again; "Project Remarks" is committed. Absent objects and blank decks add
// nothing. 1.
int WriteProjectDeck(CplProject& project, CplCardFile& file, long build);

// The scheduler deck for `type` 7 (1); any other type writes nothing (0).
int WriteScheduleDeck(CplProject& project, CplCardFile& file, PL_SPECS_TYPE type);

// The header card of the project deck, exactly 80 columns.
std::string ProjectHeaderCard(bool pipeline, bool bulks_suppressed, bool no_bulks);

}  // namespace pl::decks
