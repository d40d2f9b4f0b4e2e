// The configuration's side of the deck writers that parts below it call: the
// project accessor's project and scheduler decks, made of the stored cards of
// configuration objects, and the area deck of CreateCards, made of the area's
// configuration items; set once the configuration is linked in.
#include "project/config/area_deck.h"
#include "project/config/project_card_file.h"
#include "project/decks/deck_writer_hooks.h"
#include "project/objecttree/project_deck_hooks.h"

namespace {

const bool kDeckWritersSet = [] {
  pl::objecttree::SetProjectDeckHooks({&pl::decks::WriteProjectDeck, &pl::decks::WriteScheduleDeck});
  pl::decks::SetAreaDeckWriter(&pl::decks::AreaDeck);
  return true;
}();

}  // namespace

// Named by pl_config's link option, so that every program linking the
// configuration links this file and sets the deck writers.
extern "C" const bool* const plConfigDeckWritersSet = &kDeckWritersSet;
