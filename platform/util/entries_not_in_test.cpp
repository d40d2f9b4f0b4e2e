#include "platform/util/entries_not_in.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(EntriesNotInTest, KeepsWhatAfterGainedInItsOrder) {
  const struct {
    Names before;
    Names after;
    Names gained;
  } cases[] = {
      {{}, {"P-1", "FEED"}, {"P-1", "FEED"}},
      {{"P-1", "FEED"}, {"FEED", "P-1"}, {}},
      {{"B", "D"}, {"E", "A", "B", "C", "D"}, {"E", "A", "C"}},
      {{"B"}, {"A", "B", "A"}, {"A", "A"}},
      {{"B", "B"}, {"B", "C"}, {"C"}},
      {{"FEED"}, {"Feed", "FEED ", "FEED"}, {"Feed", "FEED "}},
      {{"P-1", "FEED"}, {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pl::util::EntriesNotIn(c.before, c.after), c.gained) << c.before.size() << " before";
  }
}

// The hashes and comparisons made, per entry of the two lists, stay the
// same from a thousand entries to ten thousand: searching the first list
// for each entry of the second costs a thousand times more at the larger.
TEST(EntriesNotInTest, WorkGrowsLinearlyWithTheLists) {
  for (const int size : {1000, 10000}) {
    Names before;
    Names after;
    for (int i = 0; i < size; ++i) {
      before.push_back("S-" + std::to_string(2 * i));
      after.push_back("S-" + std::to_string(i));
    }
    long work = 0;
    const auto hash = [&work](const std::string& name) {
      ++work;
      return std::hash<std::string>()(name);
    };
    const auto equal = [&work](const std::string& a, const std::string& b) {
      ++work;
      return a == b;
    };
    const Names gained = pl::util::EntriesNotIn(before, after, hash, equal);
    EXPECT_EQ(gained.size(), static_cast<std::size_t>(size / 2)) << size;
    EXPECT_LE(work, 3L * (2 * size)) << size << " entries in each list";
  }
}

}  // namespace
