#include "platform/lists/str_list_index.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/lists/str_list_reads.h"

namespace pl::lists {
namespace {

// After each change, made through the index or around it, the indexed
// answer is the list's own for every text asked.
TEST(StrListIndexTest, AnswersAsTheListDoesAfterEveryKindOfChange) {
  auto list = std::make_unique<CStrList>();
  CStrList other;
  other.Append("B");
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"empty", [] {}},
      {"appended through the index", [&] { AppendIndexed(*list, "A"); }},
      {"appended around it", [&] { list->Append("B"); }},
      {"appended through it again", [&] { AppendIndexed(*list, "C"); }},
      {"removed around it", [&] { list->Delete("A"); }},
      {"replaced in place", [&] { list->SetAt(0, "D"); }},
      {"another list asked", [&] { EXPECT_TRUE(IsMemberIndexed(other, "B")); }},
      {"emptied", [&] { list->RemoveAll(); }},
      {"a new list",
       [&] {
         list = std::make_unique<CStrList>();
         list->Append("E");
       }},
  };
  const std::vector<std::string> asked = {"A", "B", "C", "D", "E", ""};
  for (const Step& step : steps) {
    step.change();
    for (const std::string& text : asked) {
      EXPECT_EQ(IsMemberIndexed(*list, text), list->IsMember(text.c_str()) != 0) << step.what << ": " << text;
    }
  }
}

// Lists asked about in turn keep their indexes: each list's entries are read
// once however often the loop turns, up to the lists the index holds; one
// list more than that is indexed anew at every turn, and still answers right.
TEST(StrListIndexTest, ListsAskedInTurnAreEachReadOnce) {
  constexpr int kEntries = 100;
  constexpr int kTurns = 50;
  const struct Case {
    int lists;
    bool read_once;
  } cases[] = {{2, true}, {4, true}, {5, false}};
  for (const Case& c : cases) {
    std::vector<CStrList> lists(c.lists);
    for (int l = 0; l < c.lists; ++l) {
      for (int e = 0; e < kEntries; ++e) lists[l].Append((std::to_string(l) + "-" + std::to_string(e)).c_str());
    }
    const std::uint64_t before = StrListReads();
    for (int turn = 0; turn < kTurns; ++turn) {
      for (int l = 0; l < c.lists; ++l) {
        const std::string mine = std::to_string(l) + "-" + std::to_string(turn);
        const std::string other = std::to_string(l + 1) + "-" + std::to_string(turn);
        ASSERT_TRUE(IsMemberIndexed(lists[l], mine)) << c.lists << " lists, turn " << turn;
        ASSERT_FALSE(IsMemberIndexed(lists[l], other)) << c.lists << " lists, turn " << turn;
      }
    }
    const std::uint64_t read = StrListReads() - before;
    const std::uint64_t once = static_cast<std::uint64_t>(c.lists) * kEntries;
    EXPECT_EQ(read == once, c.read_once) << c.lists << " lists: " << read << " entries read";
  }
}

}  // namespace
}  // namespace pl::lists
