// The commits of the input and output units specifications, which gather the
// cards of their unit groups, and the clearing of the unit cross references
// the input groups rebuild.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/lists/str_list.h"
#include "platform/util/joined_texts.h"
#include "project/config/config_item.h"
#include "project/config/config_object.h"
#include "project/decks/object_cards.h"
#include "project/objecttree/cpl_project.h"

namespace {

constexpr unsigned long kFirstInputGroup = 2233;
constexpr unsigned long kLastInputGroup = 2241;
constexpr unsigned long kFirstOutputGroup = 2242;
constexpr unsigned long kLastOutputGroup = 2250;

constexpr const char* kCrossReferenceObjects[] = {
    "Standard Basis Units Definitions", "Standard Basis Units Substituted", "Standard Basis Units ID Cross Reference"};

void AppendCards(const CplString& deck, std::vector<std::string>& cards) {
  std::string::size_type start = 0;
  const std::string& text = deck.str();
  while (start <= text.size()) {
    const auto end = text.find('\n', start);
    cards.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

}  // namespace

int CplProjectConfig::ClearUOMCrossReferences() {
  for (const char* name : kCrossReferenceObjects) {
    CplGenericObject object(UserInstance(), FnWithPath().c_str(), name, 1, nullptr, 0);
    if (object.IsValid() == 0) continue;
    CStrList slots;
    if (object.GetSlots(slots) != 0 && slots.GetLength() > 0) object.DeleteSlots(slots);
  }
  return 1;
}

namespace {

// The cards of the unit groups `first` to `last` of `config`, one a line;
// a group is committed first when `commit` says so for its class.
template <typename CommitRule>
std::string GroupCards(CplProjectConfig& config, unsigned long first, unsigned long last, CommitRule commit) {
  std::vector<std::string> cards;
  for (unsigned long id = first; id <= last; ++id) {
    CplProjectConfigItem group(id, &config, nullptr, 0);
    if (group.IsValid() == 0) continue;
    // The cards read below are the group's as stored, whatever its commit did.
    if (commit(id)) group.Commit();
    CplString deck;
    if (group.GetCards(deck) != 0) AppendCards(deck, cards);
  }
  return pl::util::JoinTexts(cards, "\n");
}

}  // namespace

int CplProjectConfig::CommitInputUnits(int clear) {
  if (clear != 0) ClearUOMCrossReferences();
  const std::string text = GroupCards(*this, kFirstInputGroup, kLastInputGroup,
                                      [clear](unsigned long id) { return id == kFirstInputGroup || clear != 0; });
  if (IsProject() != 0) {
    CplProject project(UserInstance(), ProjectName(), ScenarioName(), 0, nullptr, nullptr, 0);
    project.LoadUnits(1);
  }
  if (text.empty()) return 0;
  CplString slot;
  GetCardSlotName(slot);
  return pl::decks::SetObjectCardsForSlot(FnWithPath().c_str(), ObjectName(), text.c_str(), slot);
}

int CplProjectConfig::CommitOutputUnits() {
  const std::string text =
      GroupCards(*this, kFirstOutputGroup, kLastOutputGroup, [](unsigned long /*id*/) { return false; });
  if (text.empty()) return 0;
  CplString slot;
  GetCardSlotName(slot);
  return pl::decks::SetObjectCardsForSlot(FnWithPath().c_str(), ObjectName(), text.c_str(), slot);
}
