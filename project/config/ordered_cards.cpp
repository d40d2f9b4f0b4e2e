/*
 * Reads numbers and cards out of configuration entries and writes a family's collected results
 * onto its summary object. A writer opens the summary, reaches the sets through Family, appends
 * entry cards to a Deck and finally hands deck and numbers to StoreSummary. Entries are
 * instantiated on first request and stay owned by their FamilySet, so an item pointer lasts no
 * longer than the Family it came through. An entry number that cannot be read comes back as an
 * empty optional, which lets callers tell it from 0.
 */
#include "project/config/ordered_cards.h"

#include <cerrno>
#include <cstdlib>

#include "platform/base/slot.h"
#include "platform/lists/text_compare.h"
#include "platform/util/whole_number.h"
#include "project/decks/object_cards.h"

namespace pl::config::ordered {

std::optional<double> NumberOf(CplValueObject& item, const char* slot) {
  CplSlot value;
  if (item.GetValue(slot, value) == 0) return std::nullopt;
  if (value.IsNumber() != 0) return value.Number();
  if (value.IsText() == 0) return std::nullopt;
  const char* text = value.Text();
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so a value left by an
  // earlier call would reject a good number.
  errno = 0;
  const double number = std::strtod(text, &end);
  if (end == text || errno != 0) return std::nullopt;
  while (*end == ' ') ++end;
  // " 12 " gives 12, as strtod skips the leading blank and the loop the trailing one; "12 a" stops
  // at the a and gives none.
  if (*end != '\0') return std::nullopt;
  return number;
}

std::optional<std::string> TextOf(CplValueObject& item, const char* slot) {
  char text[1024] = {};
  if (item.GetValue(slot, text, sizeof text) == 0 || text[0] == '\0') return std::nullopt;
  return std::string(text);
}

long IntegerOf(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

std::optional<long> WholeOf(double number) { return pl::util::WholePart<long>(number); }

std::optional<unsigned int> GroupOf(double number) {
  const std::optional<long> whole = WholeOf(number);
  if (!whole) return std::nullopt;
  return static_cast<unsigned int>(*whole);
}

void GroupEntries::Add(unsigned int group, unsigned long class_id, const std::string& name) {
  if (name.empty()) return;
  // The index holds positions in groups_, which only grows, so they stay valid. Adding "General"
  // and then "General 2" for group 1 and class 2307 leaves one element with the lines
  // "General\nGeneral 2".
  const auto [at, first] = index_.try_emplace({group, class_id}, groups_.size());
  if (first) {
    groups_.push_back({group, class_id, name});
    return;
  }
  std::string& lines = groups_[at->second].lines;
  lines += '\n';
  lines += name;
}

void GroupEntries::Store(CplProjectConfig& summary) const {
  for (const Names& names : groups_) {
    static_cast<void>(summary.SetGroupEntry(names.group, names.class_id, names.lines.c_str()));
  }
}

void Deck::Append(CplProjectConfigItem& item) {
  CplString cards;
  if (item.GetCards(cards) != 0) decks_.push_back(cards.str());
}

CommittedEntry EntryFacts(CplProjectConfigItem& item, const char* number_slot) {
  return EntryFacts(item, number_slot, NumberOf(item, number_slot));
}

CommittedEntry EntryFacts(CplProjectConfigItem& item, const char* number_slot, std::optional<double> number) {
  CommittedEntry facts{number_slot, number, std::nullopt};
  if (const std::optional<std::string>& committed = item.CommittedCards()) {
    // A blank committed text leaves the cards unset; it does not fall back to GetCards, which is
    // asked only when there is no committed text at all.
    if (!pl::lists::IsBlankText(*committed)) facts.cards = *committed;
  } else if (CplString cards; item.GetCards(cards) != 0) {
    facts.cards = cards.str();
  }
  return facts;
}

std::string Deck::Joined() const {
  std::string joined;
  for (const std::string& deck : decks_) {
    if (!joined.empty()) joined += '\n';
    joined += deck;
  }
  return joined;
}

std::unique_ptr<CplProjectConfig> OpenSummary(CplProjectConfigItemSet& set, unsigned long summary_class) {
  auto summary = std::make_unique<CplProjectConfig>(set.UserInstance(), summary_class, set.FnWithPath().c_str(),
                                                    nullptr, set.ProjectName(), set.ScenarioName(), 1, set.BasisPath());
  if (summary->IsValid() == 0) return nullptr;
  return summary;
}

int StoreSummary(CplProjectConfigItemSet& set, CplProjectConfig& summary, const std::vector<StoredNumber>& numbers,
                 const Deck& deck, bool keep_cards_when_empty) {
  // The numbers are stored before the early return, so they change even when the old cards are
  // kept.
  for (const StoredNumber& number : numbers) summary.SetValue(number.name, number.value, "", 0);
  if (deck.Empty() && keep_cards_when_empty) return 1;
  CplString card_slot;
  summary.GetCardSlotName(card_slot);
  const std::string file = set.FnWithPath();
  // The old cards go first, so an empty deck that gets this far leaves the slot cleared.
  pl::decks::DeleteObjectCardsForSlot(file.c_str(), summary.ObjectName(), card_slot);
  if (!deck.Empty()) {
    pl::decks::SetObjectCardsForSlot(file.c_str(), summary.ObjectName(), deck.Joined().c_str(), card_slot);
  }
  return 1;
}

// owned_ is declared before set_ and so is initialised first; set_ must read the member, as the
// parameter is null after the move.
FamilySet::FamilySet(std::unique_ptr<CplProjectConfigItemSet> owned) : owned_(std::move(owned)), set_(owned_.get()) {
  List();
}

FamilySet::FamilySet(CplProjectConfigItemSet& borrowed) : set_(&borrowed) { List(); }

void FamilySet::List() {
  if (!Valid()) return;
  CStrList names;
  if (set_->GetEntries(names) == 0) return;
  names_ = names.Texts();
  items_.resize(names_.size());
  tried_.assign(names_.size(), false);
}

CplProjectConfigItem* FamilySet::Item(std::size_t index) {
  if (index >= names_.size()) return nullptr;
  if (!tried_[index]) {
    // Marked before the attempt, so an entry that fails to instantiate is not tried again on later
    // calls.
    tried_[index] = true;
    items_[index].reset(set_->InstantiateEntry(names_[index].c_str()));
  }
  CplProjectConfigItem* item = items_[index].get();
  return item != nullptr && item->IsValid() != 0 ? item : nullptr;
}

CplProjectConfigItem* FamilySet::Item(const std::string& name) {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    // The first match decides: if that entry is not valid the result is null, even when a later
    // one has the same name.
    if (CplString(names_[i].c_str()).Compare(name.c_str(), 1) == 0) return Item(i);
  }
  return nullptr;
}

FamilySet& Family::Of(unsigned long class_id) {
  for (auto& [id, set] : sets_) {
    if (id == class_id) return *set;
  }
  // The committing set is borrowed, not opened a second time. Each set sits behind a unique_ptr,
  // so references returned earlier survive the growth of sets_.
  auto set = class_id == committing_.ClassId() ? std::make_unique<FamilySet>(committing_)
                                               : std::make_unique<FamilySet>(OpenSetLike(committing_, class_id));
  sets_.emplace_back(class_id, std::move(set));
  return *sets_.back().second;
}

std::unique_ptr<CplProjectConfigItemSet> OpenSetLike(CplProjectConfigItemSet& like, unsigned long class_id) {
  return std::make_unique<CplProjectConfigItemSet>(like.UserInstance(), class_id, like.FnWithPath().c_str(), nullptr,
                                                   nullptr, like.ProjectName(), like.ScenarioName(), 0,
                                                   like.BasisPath());
}

}  // namespace pl::config::ordered
