#include "project/decks/create_cards.h"

int CreateCards(CplValueObject* /*object*/, CplTemplate* /*slot_template*/, char* /*deck*/, int /*size*/) { return 0; }

namespace pl::decks {

int CreateCards(CplValueObject* /*object*/, CplTemplate* /*slot_template*/, std::string& /*deck*/) { return 0; }

}  // namespace pl::decks
