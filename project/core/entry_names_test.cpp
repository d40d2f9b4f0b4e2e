/*
 * Runs one table of name lists and asked-for names through FindEntry and EntryNameTaken together,
 * because the two answers part when a name is ambiguous: it finds no entry, yet still counts as
 * taken.
 */
#include "project/core/entry_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pl::core {
namespace {

TEST(EntryNamesTest, AnExactNameWinsAndANameMatchingSeveralButCaseIsNoEntry) {
  const struct {
    std::vector<std::string> names;
    std::string asked;
    std::optional<std::size_t> found;
    bool taken;
  } cases[] = {
      {{"Item 1", "Item 2"}, "Item 2", 1, true},
      {{"Item 1", "Item 2"}, "ITEM 2", 1, true},
      {{"Item 1", "ITEM 1"}, "ITEM 1", 1, true},
      {{"Item 1", "ITEM 1"}, "Item 1", 0, true},
      {{"Item 1", "ITEM 1"}, "item 1", std::nullopt, true},
      {{"", "Item 1"}, "", std::nullopt, false},
      {{"Item 1"}, "Item 10", std::nullopt, false},
      {{}, "Item 1", std::nullopt, false},
  };
  for (const auto& c : cases) {
    // The view points into the table's own strings, which outlive both calls.
    const auto name_at = [&](std::size_t i) { return std::string_view(c.names[i]); };
    EXPECT_EQ(FindEntry(c.names.size(), name_at, c.asked), c.found) << c.asked;
    EXPECT_EQ(EntryNameTaken(c.names.size(), name_at, c.asked), c.taken) << c.asked;
  }
}

}  // namespace
}  // namespace pl::core
