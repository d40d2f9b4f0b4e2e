// CplProjectObject: a component's installation bulks built from the bulk
// cards at the end of its deck: the bulk cards are split off and kept apart
// ("__$$__ALL_NB_CARDS_"), and each bulk kind present becomes a bulk object
// or a set of bulk entries under the component.
#include <string>

#include "platform/lists/str_list.h"
#include "platform/ui/message_box.h"
#include "project/core/install_bulk_classes.h"
#include "project/decks/card_processors.h"
#include "project/decks/object_cards.h"
#include "project/objecttree/nb_specs.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/stored_decks.h"
#include "project/objecttree/upper_part_hooks.h"

namespace {

constexpr int kFirstKind = 1;
constexpr int kLastKind = 12;
// The installation-bulk classes run from 7105 in steps of ten.
constexpr unsigned long kFirstBulkClass = 7105;
constexpr unsigned long kLastBulkClass = 7225;
constexpr unsigned long kBulkClassStep = 10;

// The bulk class of a kind (1 to 12); 0 for none.
unsigned long BulkClassOfKind(int kind) {
  for (unsigned long id = kFirstBulkClass; id <= kLastBulkClass; id += kBulkClassStep) {
    int type = 0;
    if (pl::bulks::IsInstallBulkClass(id) != 0 && pl::bulks::GetInstallBulkType(id, type) != 0 && type == kind) {
      return id;
    }
  }
  return 0;
}

// A set keeps its entries under the numbers 1 to its maximum, and its
// commit writes the component's cards of its kind from them: cards beyond
// the maximum would be dropped without a word. Such a set is not built, and
// the user is told; the component's stored bulk cards keep every card.
bool BulkSetHoldsTheCards(CplNBSpecs& specs, int kind, const char* object) {
  const unsigned long bulk_class = BulkClassOfKind(kind);
  int maximum = 0;
  if (bulk_class == 0 || pl::bulks::IsSingleInstallBulkClass(bulk_class) != 0 ||
      pl::bulks::GetInstallBulkMaxEntries(bulk_class, maximum) == 0) {
    return true;
  }
  const int cards = specs.GetNumber(kind);
  if (cards <= maximum) return true;
  CplString prefix;
  CplNBSpecs::GetPrefixStr(kind, prefix);
  const std::string message = "The \"" + prefix.str() + "\" installation bulks of \"" +
                              std::string(object != nullptr ? object : "") + "\" were not built: it has " +
                              std::to_string(cards) + " of their cards, and a component holds at most " +
                              std::to_string(maximum) + ".";
  MessageBoxA(nullptr, message.c_str(), "Installation bulks", MB_OK | MB_ICONERROR);
  return false;
}

}  // namespace

int CplProjectObject::explodeNBs() {
  const auto deck = pl::objecttree::StoredDeck(*this, "cards");
  return deck ? ExplodeStoredBulkCards(*deck) : 1;
}

int CplProjectObject::ExplodeStoredBulkCards(const std::string& deck) {
  if (deck.empty() || deck.front() == '\n') return 1;
  const pl::objecttree::SplitDeck split = pl::objecttree::SplitBulkCards(deck);
  if (split.bulk.empty()) return 1;
  const std::string file = FnWithPath();
  pl::decks::SetObjectNBCards(file.c_str(), ObjectName(), split.bulk.c_str());
  pl::decks::SetObjectCards(file.c_str(), ObjectName(), split.own.c_str());
  return NBsToObjects(CplString(split.bulk));
}

int CplProjectObject::NBsToObjects(CplString cards) {
  if (cards.IsEmpty() != 0) return 0;
  CplNBSpecs specs(cards);
  int built = 1;
  for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
    CplString kind_cards;
    specs.GetNBSpecs(kind_cards, kind, 0);
    if (kind_cards.IsEmpty() != 0) continue;
    if (!BulkSetHoldsTheCards(specs, kind, ObjectName())) {
      built = 0;
      continue;
    }
    CreateBulkObjFromNB(kind_cards, kind, 0);
  }
  return built;
}

void CplProjectObject::CreateBulkObjFromNB(CplString cards, int kind, int /*unused*/) {
  const unsigned long bulk_class = BulkClassOfKind(kind);
  if (bulk_class == 0) return;
  pl::objecttree::BuildBulksFromCards(*this, bulk_class, kind, cards);
}
