// The process-control deck: the top-level control, PLC and special centres,
// then each operation centre followed by the centres under it, related to
// it both ways.
#include <algorithm>
#include <optional>

#include "project/config/ordered_cards.h"

namespace {

using namespace pl::config::ordered;

constexpr unsigned long kSummaryClass = 2351;
constexpr unsigned long kControlCentres = 2321;
constexpr unsigned long kPlcCentres = 2322;
constexpr unsigned long kSpecialCentres = 2323;
constexpr unsigned long kOperationCentres = 2320;

// A parent below 0.01 counts as none.
bool IsTopLevel(CplProjectConfigItem& item) {
  const auto parent = NumberOf(item, "PcParentId");
  return !parent || static_cast<long>(100 * *parent) == 0;
}

void Raise(double& last, const std::optional<double>& value) {
  if (value) last = std::max(last, *value);
}

}  // namespace

int CplProjectConfigItemSet::WriteOrderedProcessCards() {
  const std::unique_ptr<CplProjectConfig> summary = OpenSummary(*this, kSummaryClass);
  if (!summary) return 0;
  Family family(*this);
  FamilySet* centres[] = {&family.Of(kControlCentres), &family.Of(kPlcCentres), &family.Of(kSpecialCentres)};
  FamilySet& operations = family.Of(kOperationCentres);

  // Relations left by an earlier commit go; the commit records them anew.
  summary->DeleteRelation(kTopLevel);
  for (FamilySet* set : {centres[0], centres[1], centres[2], &operations}) {
    if (!set->HasEntries()) continue;
    for (std::size_t i = 0; i < set->Length(); ++i) {
      if (CplProjectConfigItem* item = set->Item(i)) {
        item->DeleteRelation(kToParent);
        item->DeleteRelation(kToChild);
      }
    }
  }

  double last = 0;
  Deck deck;
  for (FamilySet* set : centres) {
    if (!set->HasEntries()) continue;
    const bool special = set == centres[2];
    for (std::size_t i = 0; i < set->Length(); ++i) {
      CplProjectConfigItem* item = set->Item(i);
      if (item == nullptr) continue;
      if (special) Raise(last, NumberOf(*item, "PcId"));
      if (!IsTopLevel(*item)) continue;
      deck.Append(*item);
      summary->SetRelative(kTopLevel, *item, 0);
    }
  }

  if (operations.HasEntries()) {
    for (std::size_t i = 0; i < operations.Length(); ++i) {
      CplProjectConfigItem* operation = operations.Item(i);
      if (operation == nullptr) continue;
      const auto id = NumberOf(*operation, "PcId");
      if (!id) continue;
      Raise(last, id);
      deck.Append(*operation);
      summary->SetRelative(kTopLevel, *operation, 0);
      for (FamilySet* set : centres) {
        if (!set->HasEntries()) continue;
        for (std::size_t j = 0; j < set->Length(); ++j) {
          CplProjectConfigItem* centre = set->Item(j);
          if (centre == nullptr) continue;
          const auto parent = NumberOf(*centre, "PcParentId");
          if (!parent || *parent != *id) continue;
          deck.Append(*centre);
          Raise(last, NumberOf(*centre, "PcId"));
          operation->SetRelative(kToChild, *centre, 0);
          centre->SetRelative(kToParent, *operation, 0);
        }
      }
    }
  }
  return StoreSummary(*this, *summary, {{"Last Id", last}}, deck, false);
}
