// The entries one list gained over another, for lists of any length.
#pragma once

#include <functional>
#include <unordered_set>
#include <vector>

namespace pl::util {

// The entries of `after` that `before` does not hold, in the order of
// `after` (an entry `after` holds twice is there twice). One pass over each
// list through a hash set of `before`: linear in their lengths, where a
// search of `before` for each entry of `after` grows with their product.
// `hash` and `equal` must agree, as for std::unordered_set.
template <typename Entry, typename Hash = std::hash<Entry>, typename Equal = std::equal_to<Entry>>
std::vector<Entry> EntriesNotIn(const std::vector<Entry>& before, const std::vector<Entry>& after,
                                const Hash& hash = Hash(), const Equal& equal = Equal()) {
  const std::unordered_set<Entry, Hash, Equal> held(before.begin(), before.end(), before.size(), hash, equal);
  std::vector<Entry> gained;
  for (const Entry& entry : after) {
    if (held.count(entry) == 0) gained.push_back(entry);
  }
  return gained;
}

}  // namespace pl::util
