// CplProjectObject: an item updated from its card text.
#include "project/decks/object_cards.h"
#include "project/objecttree/project_object.h"

int CplProjectObject::updViaC(const char* cards) {
  pl::decks::SetObjectCards(FnWithPath().c_str(), ObjectName(), cards != nullptr ? cards : "");
  return 1;
}

int CplProjectObject::explodeNBs() { return 1; }
