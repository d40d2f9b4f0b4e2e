// What the project accessor (CplProject) asks of the configuration objects,
// which stand above the object tree: the project-level deck and the
// scheduler deck with which a card file begins are made of the stored cards
// of the project's configuration objects. The configuration sets both
// functions when it is linked in; until then neither deck is written and
// each answers 0.
#pragma once

#include "project/core/pl_types.h"

class CplCardFile;
class CplProject;

namespace pl::objecttree {

struct ProjectDeckHooks {
  // The project deck, storing `build` first when it is above 0.
  int (*write_project_deck)(CplProject& project, CplCardFile& file, long build) = nullptr;
  // The scheduler deck for the specs type.
  int (*write_schedule_deck)(CplProject& project, CplCardFile& file, PL_SPECS_TYPE type) = nullptr;
};

// Takes the configuration's functions; a null function leaves its deck unwritten.
void SetProjectDeckHooks(const ProjectDeckHooks& hooks);

// The hooked decks: their answer, or 0 when no function is set.
int WriteProjectDeck(CplProject& project, CplCardFile& file, long build);
int WriteScheduleDeck(CplProject& project, CplCardFile& file, PL_SPECS_TYPE type);

}  // namespace pl::objecttree
