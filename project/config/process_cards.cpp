// The process-control deck: the top-level control, PLC and special centres,
// then each operation centre followed by the centres under it, related to
// it both ways.
#include <algorithm>
#include <optional>

#include "project/config/ordered_cards.h"

namespace {

namespace ordered = pl::config::ordered;

// The three centre classes and the operation class are separate sets, because operations go in by
// their own id while centres go in by their parent.
constexpr unsigned long kProcessSummaryClass = 2351;
constexpr unsigned long kControlCentres = 2321;
constexpr unsigned long kPlcCentres = 2322;
constexpr unsigned long kSpecialCentres = 2323;
constexpr unsigned long kOperationCentres = 2320;

// A parent below 0.01 counts as none.
bool IsTopLevel(CplProjectConfigItem& item) {
  const auto parent = ordered::NumberOf(item, "PcParentId");
  return !parent || ordered::WholeOf(100 * *parent) == 0L;
}

// An absent value leaves the running maximum as it was, so an item without an id cannot lower or
// reset it.
void Raise(double& last, const std::optional<double>& value) {
  if (value) last = std::max(last, *value);
}

}  // namespace

int CplProjectConfigItemSet::WriteOrderedProcessCards() {
  const std::unique_ptr<CplProjectConfig> summary = ordered::OpenSummary(*this, kProcessSummaryClass);
  if (!summary) return 0;
  ordered::Family family(*this);
  // The order here is the order in the deck, both at the top level and under each operation. The
  // third place also matters below, where it singles out the special centres.
  ordered::FamilySet* centres[] = {&family.Of(kControlCentres), &family.Of(kPlcCentres), &family.Of(kSpecialCentres)};
  ordered::FamilySet& operations = family.Of(kOperationCentres);

  // Relations left by an earlier commit go; the commit records them anew.
  summary->DeleteRelation(ordered::kTopLevel);
  // All four sets are cleared before any relation is made. Clearing set by set inside the later
  // loops would wipe relations already made to centres of another set.
  for (ordered::FamilySet* set : {centres[0], centres[1], centres[2], &operations}) {
    if (!set->HasEntries()) continue;
    for (std::size_t i = 0; i < set->Length(); ++i) {
      if (CplProjectConfigItem* item = set->Item(i)) {
        item->DeleteRelation(ordered::kToParent);
        item->DeleteRelation(ordered::kToChild);
      }
    }
  }

  double last = 0;
  ordered::Deck deck;
  for (ordered::FamilySet* set : centres) {
    if (!set->HasEntries()) continue;
    const bool special = set == centres[2];
    for (std::size_t i = 0; i < set->Length(); ++i) {
      CplProjectConfigItem* item = set->Item(i);
      if (item == nullptr) continue;
      // This comes before the top-level test, so a special centre that sits under a parent still
      // counts towards the last id.
      if (special) Raise(last, ordered::NumberOf(*item, "PcId"));
      if (!IsTopLevel(*item)) continue;
      deck.Append(*item);
      summary->SetRelative(ordered::kTopLevel, *item, 0);
    }
  }

  if (operations.HasEntries()) {
    for (std::size_t i = 0; i < operations.Length(); ++i) {
      CplProjectConfigItem* operation = operations.Item(i);
      if (operation == nullptr) continue;
      const auto id = ordered::NumberOf(*operation, "PcId");
      // Centres are matched by this id, so an operation without one is left out.
      if (!id) continue;
      Raise(last, id);
      deck.Append(*operation);
      summary->SetRelative(ordered::kTopLevel, *operation, 0);
      for (ordered::FamilySet* set : centres) {
        if (!set->HasEntries()) continue;
        for (std::size_t j = 0; j < set->Length(); ++j) {
          CplProjectConfigItem* centre = set->Item(j);
          if (centre == nullptr) continue;
          const auto parent = ordered::NumberOf(*centre, "PcParentId");
          // The match is exact: a centre with PcParentId 3 follows the operation with PcId 3,
          // ahead of the next operation.
          if (!parent || *parent != *id) continue;
          deck.Append(*centre);
          Raise(last, ordered::NumberOf(*centre, "PcId"));
          operation->SetRelative(ordered::kToChild, *centre, 0);
          centre->SetRelative(ordered::kToParent, *operation, 0);
        }
      }
    }
  }
  return ordered::StoreSummary(*this, *summary, {{"Last Id", last}}, deck, false);
}
