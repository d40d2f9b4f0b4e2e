// What a pipe-specification file's last commit made of each entry, so that
// the next commit takes over, rather than makes again, the cards of every
// entry whose values are still exactly those they were made from, and
// makes nothing when the set was not written since.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/text_hash.h"
#include "platform/base/value_object.h"

class CplProjectConfigItemSetInMemory;
class CplTemplate;

namespace pl::flatfiles {

struct EntryCardsMemo {
  struct Made {
    // The entry's values blob the cards were made from.
    std::string values;
    // The entry's remark, written as its own line after the cards.
    std::string remark;
    // The entry's cards and values blob as the commit left them in the set
    // (no cards when the set had none for the entry; no values when they
    // are `values`, as they mostly are).
    std::optional<std::string> cards;
    std::optional<std::string> values_after;
    const std::string& ValuesAfter() const { return values_after ? *values_after : values; }
  };

  // The set and the card template the cards were made for and by: the
  // memo holds only while both are the same.
  const CplProjectConfigItemSetInMemory* set = nullptr;
  const CplTemplate* card_template = nullptr;
  // The remarks the last commit wrote, in entry order (empty for none).
  std::vector<std::string> remarks;
  // The set's store as the last commit left it.
  CplValueObject::StoreMark left;
  // By entry slot, for the entries the last commit wrote.
  using BySlot = std::unordered_map<std::string, Made, pl::base::TextHash, std::equal_to<>>;
  BySlot by_slot;
};

}  // namespace pl::flatfiles
