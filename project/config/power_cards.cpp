// The power-distribution deck: free unit substations, free main
// substations each with their unit substations, then each power line with
// its own unit substations and its main substations with theirs. A unit
// substation is a group of three consecutive entries of its set, followed
// by its subordinate groups (same "PdId", "PdSubordinateId" above 0).
//
// An entry's "PdParentId" P names where it hangs: line P / 10, main P % 10.
#include <algorithm>
#include <optional>

#include "project/config/ordered_cards.h"

namespace {

namespace ordered = pl::config::ordered;

constexpr unsigned long kPowerSummaryClass = 2350;
constexpr unsigned long kLines = 2317;
constexpr unsigned long kMains = 2318;
constexpr unsigned long kUnits = 2319;
constexpr std::size_t kGroupSize = 3;

struct ParentCode {
  long line;
  long main;
};

std::optional<ParentCode> ParentCodeOf(CplProjectConfigItem& item) {
  const auto parent = ordered::NumberOf(item, "PdParentId");
  const auto code = parent ? ordered::WholeOf(*parent) : std::nullopt;
  if (!code) return std::nullopt;
  return ParentCode{*code / 10, *code % 10};
}

bool HasNoParent(CplProjectConfigItem& item) {
  const auto parent = ordered::NumberOf(item, "PdParentId");
  // Scaling by 100 keeps two decimals in the test: 0.004 becomes 0.4 and counts as no parent,
  // while 0.5 becomes 50 and does not. A number too large for an integer gives an empty optional,
  // which is unequal to 0, so the entry does not count as free.
  return !parent || ordered::WholeOf(100 * *parent) == 0L;
}

// The head's "PdId" and "PdSubordinateId" as integers, when both are readable.
struct UnitIds {
  long id;
  long subordinate;
  // Keeps the number unrounded for the summary, while matching uses the whole id.
  double id_value;
};

std::optional<UnitIds> UnitIdsOf(CplProjectConfigItem& item) {
  const auto id = ordered::NumberOf(item, "PdId");
  const auto subordinate = ordered::NumberOf(item, "PdSubordinateId");
  const auto whole_id = id ? ordered::WholeOf(*id) : std::nullopt;
  const auto whole_subordinate = subordinate ? ordered::WholeOf(*subordinate) : std::nullopt;
  if (!whole_id || !whole_subordinate) return std::nullopt;
  return UnitIds{*whole_id, *whole_subordinate, *id};
}

// Collects the cards and records the relations as the groups are written. Cards land in the deck
// in call order, so the order of the calls is the order of the deck. The summary and the unit set
// are only referenced and must outlive it.
class PowerDeck {
 public:
  PowerDeck(CplProjectConfig& summary, ordered::FamilySet& units) : summary_(summary), units_(units) {}

  // Writes the unit substation whose first entry is at `head` under
  // `parent` (the summary's top level when null), then its subordinate groups.
  void WriteUnit(std::size_t head, CplProjectConfigItem* parent) {
    // Used without a null check: callers pass only a head they have already found valid.
    CplProjectConfigItem* first = units_.Item(head);
    WriteGroup(head, parent);
    const auto ids = UnitIdsOf(*first);
    if (!ids) return;
    last_child = std::max(last_child, ids->id_value);
    // The search covers the whole set, so a subordinate group stored before its head is found as
    // well.
    for (std::size_t s = 0; s < units_.Length(); ++s) {
      if (s >= head && s < head + kGroupSize) continue;
      CplProjectConfigItem* entry = units_.Item(s);
      if (entry == nullptr) continue;
      const auto other = UnitIdsOf(*entry);
      if (!other || other->id != ids->id || other->subordinate <= 0) continue;
      // A subordinate group hangs under the head's first entry, not under the main or line above
      // it.
      WriteGroup(s, first);
      // Together with the loop's own increment this steps past the group: one found at 3 continues
      // at 6.
      s += kGroupSize - 1;
    }
  }

  // Writes every unit substation of the set whose first entry hangs under
  // (line, main), under `parent`.
  void WriteUnitsUnder(long line, long main, CplProjectConfigItem& parent) {
    for (std::size_t g = 0; g < units_.Length(); ++g) {
      CplProjectConfigItem* head = units_.Item(g);
      if (head == nullptr) continue;
      const auto code = ParentCodeOf(*head);
      const auto ids = UnitIdsOf(*head);
      // Subordinate entries are passed over here because WriteUnit brings them in after their
      // head; taking them here too would write them twice. An entry that does not match moves the
      // search on by one, so a group may start at any position.
      if (!code || code->line != line || code->main != main || !ids || ids->subordinate != 0) continue;
      WriteUnit(g, &parent);
      g += kGroupSize - 1;
    }
  }

  void Append(CplProjectConfigItem& item) { deck.Append(item); }
  void RelateBothWays(CplProjectConfigItem& child, CplProjectConfigItem& parent) {
    child.SetRelative(ordered::kToParent, parent, 0);
    parent.SetRelative(ordered::kToChild, child, 0);
  }

  ordered::Deck deck;
  // Starts at 0, so negative ids leave the stored number at 0.
  double last_child = 0;

 private:
  void Relate(CplProjectConfigItem& entry, CplProjectConfigItem* parent) {
    if (parent == nullptr) {
      // A top-level relation is recorded on the summary alone, whereas a parent and child each
      // record the other.
      summary_.SetRelative(ordered::kTopLevel, entry, 0);
    } else {
      RelateBothWays(entry, *parent);
    }
  }

  void WriteGroup(std::size_t head, CplProjectConfigItem* parent) {
    CplProjectConfigItem* first = units_.Item(head);
    deck.Append(*first);
    Relate(*first, parent);
    for (std::size_t k = head + 1; k < head + kGroupSize; ++k) {
      CplProjectConfigItem* entry = units_.Item(k);
      CplString cards;
      // Item gives null past the end, so a last group with fewer than three entries is written as
      // far as it goes. A follower without cards gets no relation either.
      if (entry == nullptr || entry->GetCards(cards) == 0) continue;
      deck.Append(*entry);
      Relate(*entry, parent);
    }
  }

  CplProjectConfig& summary_;
  ordered::FamilySet& units_;
};

}  // namespace

int CplProjectConfigItemSet::WriteOrderedPowerCards() {
  const std::unique_ptr<CplProjectConfig> summary = ordered::OpenSummary(*this, kPowerSummaryClass);
  if (!summary) return 0;
  ordered::Family family(*this);
  ordered::FamilySet& lines = family.Of(kLines);
  ordered::FamilySet& mains = family.Of(kMains);
  ordered::FamilySet& units = family.Of(kUnits);
  // Returns before anything is changed: with all three sets empty the old deck, numbers and
  // relations stay.
  if (!lines.HasEntries() && !mains.HasEntries() && !units.HasEntries()) return 0;

  // Relations left by an earlier commit go; the commit records them anew.
  summary->DeleteRelation(ordered::kTopLevel);
  // All three sets are cleared before the first write, because writing a unit also records
  // relations on mains and lines; clearing set by set in between would drop new ones.
  for (ordered::FamilySet* set : {&lines, &mains, &units}) {
    for (std::size_t i = 0; i < set->Length(); ++i) {
      if (CplProjectConfigItem* item = set->Item(i)) {
        item->DeleteRelation(ordered::kToParent);
        item->DeleteRelation(ordered::kToChild);
      }
    }
  }

  PowerDeck power(*summary, units);
  for (std::size_t i = 0; i < units.Length(); ++i) {
    CplProjectConfigItem* head = units.Item(i);
    // Free units come first in the deck. One with a parent is left to the passes over mains and
    // lines below.
    if (head == nullptr || !HasNoParent(*head)) continue;
    const auto ids = UnitIdsOf(*head);
    if (!ids || ids->subordinate != 0) continue;
    power.WriteUnit(i, nullptr);
    i += kGroupSize - 1;
  }

  double last_main = 0;
  for (std::size_t i = 0; i < mains.Length(); ++i) {
    CplProjectConfigItem* main = mains.Item(i);
    if (main == nullptr) continue;
    const auto code = ParentCodeOf(*main);
    if (!code || code->line != 0 || code->main <= 0) continue;
    power.Append(*main);
    last_main = std::max(last_main, ordered::NumberOf(*main, "PdParentId").value_or(0));
    summary->SetRelative(ordered::kTopLevel, *main, 0);
    power.WriteUnitsUnder(0, code->main, *main);
  }

  double last_line = 0;
  for (std::size_t i = 0; i < lines.Length(); ++i) {
    CplProjectConfigItem* line = lines.Item(i);
    if (line == nullptr) continue;
    const auto code = ParentCodeOf(*line);
    // A line's own number must be a multiple of ten above 0, such as 20.
    if (!code || code->main != 0 || code->line <= 0) continue;
    power.Append(*line);
    last_line = std::max(last_line, ordered::NumberOf(*line, "PdParentId").value_or(0));
    summary->SetRelative(ordered::kTopLevel, *line, 0);
    // Units hanging directly on the line, main part 0, go before its mains.
    power.WriteUnitsUnder(code->line, 0, *line);
    for (std::size_t m = 0; m < mains.Length(); ++m) {
      CplProjectConfigItem* main = mains.Item(m);
      if (main == nullptr) continue;
      const auto main_code = ParentCodeOf(*main);
      // For the line with 20 this takes mains 21 to 29. A main whose line has no entry is never
      // reached and stays out of the deck.
      if (!main_code || main_code->line != code->line || main_code->main <= 0) continue;
      power.Append(*main);
      power.RelateBothWays(*main, *line);
      power.WriteUnitsUnder(code->line, main_code->main, *main);
    }
  }
  // The false makes an empty deck clear the old cards, as when entries exist but none can be
  // placed.
  return ordered::StoreSummary(*this, *summary,
                      {{"Last Line Parent Id", last_line},
                       {"Last Main Parent Id", last_main},
                       {"Last Child Base Id", power.last_child}},
                      power.deck, false);
}
