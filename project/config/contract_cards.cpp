// The contract deck: the contracts in entry order, grouped by contractor
// number, with each contract related to its parent contract.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "project/config/ordered_cards.h"
#include "project/decks/object_cards.h"

namespace {

namespace ordered = pl::config::ordered;

constexpr unsigned long kContractClass = 2302;

}  // namespace

// Stores the numbered contracts' cards and rebuilds groups and parent links from the contract
// numbers. The old groups and relations are deleted first, so that links from an earlier commit do
// not survive. Returns 0 only when the entries cannot be read.
int CplProjectConfigItemSet::WriteOrderedContractCards() {
  CStrList listed;
  if (GetEntries(listed) == 0) return 0;
  const std::vector<std::string> names = listed.Texts();
  DeleteGroupInfo();
  DeleteRelation(ordered::kTopLevel);

  std::vector<std::unique_ptr<CplProjectConfigItem>> items;
  for (const std::string& name : names) {
    std::unique_ptr<CplProjectConfigItem> item(InstantiateEntry(name.c_str()));
    if (item && item->IsValid() == 0) item.reset();
    if (item) {
      item->DeleteRelation(ordered::kToParent);
      item->DeleteRelation(ordered::kToChild);
    }
    // An unusable entry keeps its place as null, so that items[i] and names[i] remain the same
    // contract.
    items.push_back(std::move(item));
  }

  double last = 0;
  ordered::Deck deck;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    CplProjectConfigItem& contract = *items[i];
    const auto number = ordered::NumberOf(contract, "CsContractorNumber");
    if (!number) continue;
    last = std::max(last, *number);
    deck.Append(contract);
    if (const auto group = ordered::GroupOf(*number)) SetGroupEntry(*group, kContractClass, names[i].c_str());
    if (!ordered::NumberOf(contract, "CsParentNumber")) SetRelative(ordered::kTopLevel, contract, 0);
    // Looks through all the items and not just the later ones, because a child may be listed
    // before its parent. If contract 10 is at i and an item at j has parent number 10, the link is
    // written on both sides.
    for (std::size_t j = 0; j < items.size(); ++j) {
      if (j == i || !items[j]) continue;
      const auto parent = ordered::NumberOf(*items[j], "CsParentNumber");
      const auto parent_number = parent && *parent > 0 ? ordered::WholeOf(*parent) : std::nullopt;
      if (!parent_number || parent_number != ordered::WholeOf(*number)) continue;
      items[j]->SetRelative(ordered::kToParent, contract, 0);
      contract.SetRelative(ordered::kToChild, *items[j], 0);
    }
  }
  items.clear();
  SetValue("Last Contract Number", last, "", 0);

  // When no contract has a number, the cards stored before are left alone.
  if (!deck.Empty()) {
    const std::string file = FnWithPath();
    const std::string card_slot = std::string(kEntriesSlot) + kCardsSuffix;
    pl::decks::DeleteObjectCardsForSlot(file.c_str(), ObjectName(), card_slot.c_str());
    pl::decks::SetObjectCardsForSlot(file.c_str(), ObjectName(), deck.Joined().c_str(), card_slot.c_str());
  }
  return 1;
}
