// The workforce decks: the construction workforce's general entries, wage
// rates and mixtures, and the engineering workforce's phases and
// disciplines, grouped by workforce number.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "project/config/committed_entries.h"
#include "project/config/ordered_cards.h"

namespace {

namespace ordered = pl::config::ordered;

// An entry class of a workforce family and the slot in which its entries hold the workforce
// number.
struct FamilyMember {
  unsigned long class_id;
  const char* number_slot;
};

// The order of the rows is the order of the cards in the deck: 2307, then 2309, then 2308, whose
// number slot has a different name.
constexpr FamilyMember kConstruction[] = {
    {2307, "CwWorkforceNumber"}, {2309, "CwWorkforceNumber"}, {2308, "CsConstructionWorkforceNumber"}};
constexpr FamilyMember kEngineering[] = {{2312, "CsEngineeringWorkforceNumber"},
                                         {2311, "CsEngineeringWorkforceNumber"}};

// Walks the entries of the whole family, whichever member is being committed, and gathers the
// highest number, the cards and the groups in one pass. All three go into the summary entry at the
// end. The result is 0 when the summary cannot be opened or a member's entries cannot be listed.
template <std::size_t N>
int WriteWorkforce(CplProjectConfigItemSet& committing, unsigned long summary_class, const FamilyMember (&members)[N]) {
  const std::unique_ptr<CplProjectConfig> summary = ordered::OpenSummary(committing, summary_class);
  if (!summary) return 0;
  summary->DeleteGroupInfo();
  double last = 0;
  ordered::Deck deck;
  ordered::GroupEntries groups;
  for (const FamilyMember& member : members) {
    // Owns a set opened for this member; the plain pointer below borrows it, or the committing
    // set, for one pass of the loop.
    std::unique_ptr<CplProjectConfigItemSet> opened;
    CplProjectConfigItemSet* set = &committing;
    if (member.class_id != committing.ClassId()) {
      opened = ordered::OpenSetLike(committing, member.class_id);
      set = opened.get();
    }
    if (set->IsValid() == 0) continue;
    CStrList names;
    if (set->GetEntries(names) == 0) return 0;
    const std::string file = set->FnWithPath();
    const std::string object = set->ObjectName();
    for (const std::string& name : names.Texts()) {
      // An entry the walk of the card groups committed is not read back.
      const pl::config::CommittedEntry* entry = pl::config::FindCommittedEntry(file, object, name);
      std::optional<pl::config::CommittedEntry> read;
      // Facts noted under another number slot would give the wrong workforce number, so the entry
      // is then read afresh.
      if (entry == nullptr || entry->number_slot != member.number_slot) {
        const std::unique_ptr<CplProjectConfigItem> item(set->InstantiateEntry(name.c_str()));
        if (!item || item->IsValid() == 0) continue;
        // The pointer refers into the optional, which is declared outside this block so that it
        // lasts to the end of the pass.
        entry = &read.emplace(ordered::EntryFacts(*item, member.number_slot));
      }
      // A missing number counts as 0 and cannot raise the maximum: numbers 3, none and 7 give 7,
      // and no entries give 0.
      const double number = entry->number.value_or(0);
      last = std::max(last, number);
      if (entry->cards) deck.Append(*entry->cards);
      // An entry whose number yields no group still has its cards in the deck.
      if (const auto group = ordered::GroupOf(number)) groups.Add(*group, member.class_id, name);
    }
  }
  groups.Store(*summary);
  return ordered::StoreSummary(committing, *summary, {{"Last Workforce Number", last}}, deck, true);
}

}  // namespace

namespace pl::config::ordered {

// Looks through both families; null means that the class belongs to neither.
const char* WorkforceNumberSlot(unsigned long class_id) {
  for (const FamilyMember& member : kConstruction) {
    if (member.class_id == class_id) return member.number_slot;
  }
  for (const FamilyMember& member : kEngineering) {
    if (member.class_id == class_id) return member.number_slot;
  }
  return nullptr;
}

}  // namespace pl::config::ordered

int CplProjectConfigItemSet::WriteOrderedCWFCards() { return WriteWorkforce(*this, 2353, kConstruction); }

int CplProjectConfigItemSet::WriteOrderedEWFCards() { return WriteWorkforce(*this, 2354, kEngineering); }
