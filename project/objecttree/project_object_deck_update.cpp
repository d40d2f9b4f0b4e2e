// CplProjectObject: an item updated from its card text.
#include "project/decks/object_cards.h"
#include "project/objecttree/card_explosion_log.h"
#include "project/objecttree/project_object.h"

// Null cards are passed on as an empty text, and the result is 1 whatever SetObjectCards gives.
int CplProjectObject::updViaC(const char* cards) {
  pl::decks::SetObjectCards(FnWithPath().c_str(), ObjectName(), cards != nullptr ? cards : "");
  return 1;
}

int CplProjectObject::explodeNBs() { return 1; }

// One list for all callers, made on the first call. ExplodeCards only adds to it, so names stay
// until a caller removes them.
std::vector<std::string>& pl::objecttree::ExplodedCardObjects() {
  static std::vector<std::string> objects;
  return objects;
}

int CplProjectObject::ExplodeCards() {
  pl::objecttree::ExplodedCardObjects().emplace_back(ObjectName() != nullptr ? ObjectName() : "");
  return 1;
}
