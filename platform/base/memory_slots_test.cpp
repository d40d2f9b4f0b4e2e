#include "platform/base/memory_slots.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

namespace store = pl::objstore;
using pl::base::MemorySlots;

// Random writes and removals over a few hundred names, so that probe runs
// wrap the index, removals move entries back and holes are swept; after
// every step the store answers as a plain ordered model does.
TEST(MemorySlotsTest, AnswersAsAnOrderedMapThroughWritesRemovalsAndSweeps) {
  MemorySlots slots;
  std::map<std::string, std::string> values;
  std::vector<std::string> order;
  std::mt19937 random(7);
  for (int step = 0; step < 20000; ++step) {
    const std::string name = "Cp" + std::to_string(random() % 300);
    if (random() % 3 == 0) {
      const bool held = values.erase(name) != 0;
      ASSERT_EQ(slots.Remove(name), held) << name;
      if (held) std::erase(order, name);
    } else {
      const std::string text = std::to_string(step);
      if (values.count(name) == 0) order.push_back(name);
      values[name] = text;
      slots.Put(name, store::SlotValue::Text(text));
    }
    ASSERT_EQ(slots.Size(), values.size());
    const std::string probe = "Cp" + std::to_string(random() % 320);
    const store::SlotValue* found = slots.Find(probe);
    ASSERT_EQ(found != nullptr, values.count(probe) != 0) << probe;
    if (found != nullptr) {
      EXPECT_EQ(found->text, values[probe]);
    }
  }
  EXPECT_EQ(slots.Names(), order);
  const std::vector<store::NamedSlot> all = slots.All();
  ASSERT_EQ(all.size(), order.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].name, order[i]);
    EXPECT_EQ(all[i].value.text, values[order[i]]);
  }
}

TEST(MemorySlotsTest, TakesAnyNameAndEmptiesOnClear) {
  MemorySlots slots;
  EXPECT_EQ(slots.Find(""), nullptr);
  EXPECT_FALSE(slots.Remove(""));
  slots.Put("", store::SlotValue::Number(2.5, "M"));
  slots.Put("Flow", store::SlotValue::Text("x"));
  ASSERT_NE(slots.Find(""), nullptr);
  EXPECT_EQ(slots.Find("")->number, 2.5);
  EXPECT_EQ(slots.Names(), (std::vector<std::string>{"", "Flow"}));
  slots.Clear();
  EXPECT_EQ(slots.Size(), 0u);
  EXPECT_EQ(slots.Find("Flow"), nullptr);
  slots.Put("Flow", store::SlotValue::Text("y"));
  EXPECT_EQ(slots.Names(), (std::vector<std::string>{"Flow"}));
}

}  // namespace

namespace {

// A text put in place leaves the store as putting a whole text value does,
// whatever the slot held, and room made ahead changes nothing.
TEST(MemorySlotsTest, TextsPutInPlaceReplaceAnyValueAsAWholeTextDoes) {
  const store::SlotValue before[] = {store::SlotValue::Number(2.5, "M"), store::SlotValue::List({"a", "b"}),
                                     store::SlotValue::Text("a text longer than a short string keeps")};
  for (const store::SlotValue& value : before) {
    MemorySlots in_place;
    MemorySlots whole;
    for (MemorySlots* slots : {&in_place, &whole}) {
      slots->Put("First", store::SlotValue::Text("1"));
      slots->Put("Held", value);
    }
    in_place.Reserve(100);
    in_place.PutText("Held", "new");
    in_place.PutText("Added", "added");
    whole.Put("Held", store::SlotValue::Text("new"));
    whole.Put("Added", store::SlotValue::Text("added"));
    const std::vector<store::NamedSlot> got = in_place.All();
    const std::vector<store::NamedSlot> want = whole.All();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].name, want[i].name);
      EXPECT_EQ(got[i].value, want[i].value) << got[i].name;
    }
  }
}

}  // namespace
