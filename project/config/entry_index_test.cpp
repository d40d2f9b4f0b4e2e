#include "project/config/entry_index.h"

#include <gtest/gtest.h>

#include <string>

namespace pl::config {
namespace {

const std::string* Found(const EntryIndex& index, const char* name) { return index.SlotOfName(name); }

TEST(EntryIndexTest, ANameShapedLikeASlotIsFoundOnlyWhileAnEntryHasIt) {
  EntryIndex index("E_", 1, {{"E_1", "Item"}, {"E_2", "e_1"}});
  // Names are found without regard to case, also those shaped like a slot.
  ASSERT_NE(Found(index, "E_1"), nullptr);
  EXPECT_EQ(*Found(index, "E_1"), "E_2");
  EXPECT_TRUE(index.HasName("e_1"));
  EXPECT_FALSE(index.HasName("E_1"));
  ASSERT_NE(Found(index, "ITEM"), nullptr);
  EXPECT_EQ(*Found(index, "ITEM"), "E_1");
  EXPECT_EQ(Found(index, "E_2"), nullptr);

  index.Remove("E_2");
  EXPECT_EQ(Found(index, "E_1"), nullptr);
  EXPECT_FALSE(index.HasName("e_1"));
  index.Add({"E_2", "E_9"});
  ASSERT_NE(Found(index, "e_9"), nullptr);
  EXPECT_EQ(*Found(index, "e_9"), "E_2");
  // A name shorter than the prefix, or only beginning like it, is a name.
  index.Add({"E_3", "E"});
  ASSERT_NE(Found(index, "e"), nullptr);
  EXPECT_EQ(*Found(index, "e"), "E_3");
}

TEST(EntryIndexTest, TheLowestFreeSlotFollowsAdditionsAndRemovals) {
  EntryIndex index("E_", 1, {{"E_1", "A"}, {"E_3", "C"}});
  EXPECT_EQ(index.LowestFreeSlot(9), "E_2");
  index.Add({"E_2", "B"});
  EXPECT_EQ(index.LowestFreeSlot(9), "E_4");
  index.Add({"E_4", "D"});
  index.Remove("E_1");
  EXPECT_EQ(index.LowestFreeSlot(9), "E_1");
  index.Add({"E_1", "A"});
  EXPECT_EQ(index.LowestFreeSlot(9), "E_5");
  // A slot taken twice keeps its first entry.
  index.Add({"E_5", "E"});
  index.Add({"E_5", "F"});
  EXPECT_EQ(index.Length(), 5U);
  EXPECT_EQ(index.SlotOfName("F"), nullptr);
  EXPECT_EQ(index.LowestFreeSlot(5), "");
}

}  // namespace
}  // namespace pl::config
