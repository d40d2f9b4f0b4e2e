// The contractor-set deck: each contractor set's engineering scope, then its
// procurement and erection scopes and its exceptions, grouped by the
// contractor-set number in "Conset Info".
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "project/config/ordered_cards.h"

namespace {

namespace ordered = pl::config::ordered;

constexpr unsigned long kConsetSummaryClass = 2352;
constexpr unsigned long kEngineering = 2303;
constexpr unsigned long kProcurement = 2306;
constexpr unsigned long kErection = 2304;
constexpr unsigned long kExceptions = 2313;
constexpr const char* kNumberSlot = "CsContractorSetNumber";

// The entry names of a scope set by contractor-set number: the last entry
// of a number for the procurement and erection scopes, every entry in entry
// order for the exceptions. Numbers are compared as integers, so " 1" and
// "01" name the same contractor set as "1".
using ScopeEntries = std::map<long, std::vector<std::string>>;

ScopeEntries EntriesByNumber(ordered::FamilySet& set, bool keep_all) {
  ScopeEntries entries;
  if (!set.HasEntries()) return entries;
  for (std::size_t i = 0; i < set.Length(); ++i) {
    CplProjectConfigItem* item = set.Item(i);
    if (item == nullptr) continue;
    const auto number = ordered::TextOf(*item, kNumberSlot);
    if (!number) continue;
    std::vector<std::string>& names = entries[ordered::IntegerOf(*number)];
    if (!keep_all) names.clear();
    names.push_back(set.NameAt(i));
  }
  return entries;
}

// The entries a commit records in the groups of the summary, gathered so
// that each group's names of a class are written once: appending them one
// at a time would rewrite the growing list for every entry (a contractor
// set may hold hundreds of exceptions). The names of a class are kept in
// the order they were added, the groups and classes in the order each was
// first named, as the appends one by one would leave them.
class GroupEntries {
 public:
  void Add(unsigned int group, unsigned long class_id, const std::string& name) {
    if (name.empty()) return;
    const auto [at, added] = index_.try_emplace({group, class_id}, lists_.size());
    if (added) {
      lists_.push_back({group, class_id, name});
      return;
    }
    std::string& names = lists_[at->second].names;
    names += '\n';
    names += name;
  }
  void WriteTo(CplProjectConfig& summary) const {
    for (const List& list : lists_) summary.SetGroupEntry(list.group, list.class_id, list.names.c_str());
  }

 private:
  struct List {
    unsigned int group;
    unsigned long class_id;
    std::string names;
  };
  std::vector<List> lists_;
  std::map<std::pair<unsigned int, unsigned long>, std::size_t> index_;
};

}  // namespace

int CplProjectConfigItemSet::WriteOrderedConsetCards() {
  const std::unique_ptr<CplProjectConfig> summary = ordered::OpenSummary(*this, kConsetSummaryClass);
  if (!summary) return 0;
  ordered::Family family(*this);
  ordered::FamilySet& engineering = family.Of(kEngineering);
  if (!engineering.HasEntries()) return 0;

  struct Scope {
    ordered::FamilySet& set;
    unsigned long class_id;
    ScopeEntries entries;
  };
  Scope scopes[] = {
      {family.Of(kProcurement), kProcurement, EntriesByNumber(family.Of(kProcurement), false)},
      {family.Of(kErection), kErection, EntriesByNumber(family.Of(kErection), false)},
      {family.Of(kExceptions), kExceptions, EntriesByNumber(family.Of(kExceptions), true)},
  };

  // Groups left by an earlier commit go; the commit records them anew.
  summary->DeleteGroupInfo();
  unsigned long last = 0;
  ordered::Deck deck;
  GroupEntries groups;
  for (std::size_t i = 0; i < engineering.Length(); ++i) {
    CplProjectConfigItem* item = engineering.Item(i);
    if (item == nullptr) continue;
    const auto text = ordered::TextOf(*item, kNumberSlot);
    if (!text) continue;
    const long number = ordered::IntegerOf(*text);
    const auto group = static_cast<unsigned int>(number);
    last = std::max(last, static_cast<unsigned long>(number));
    deck.Append(*item);
    groups.Add(group, kEngineering, engineering.NameAt(i));
    for (Scope& scope : scopes) {
      const auto found = scope.entries.find(number);
      if (found == scope.entries.end()) continue;
      for (const std::string& name : found->second) {
        CplProjectConfigItem* entry = scope.set.Item(name);
        if (entry == nullptr || !ordered::TextOf(*entry, kNumberSlot)) continue;
        deck.Append(*entry);
        groups.Add(group, scope.class_id, name);
      }
    }
  }
  groups.WriteTo(*summary);
  return ordered::StoreSummary(*this, *summary, {{"Last Conset Number", static_cast<double>(last)}}, deck, true);
}
