#include "platform/lists/str_list_index.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
      {"a new list", [&] { list = std::make_unique<CStrList>(); list->Append("E"); }},
  };
  const std::vector<std::string> asked = {"A", "B", "C", "D", "E", ""};
  for (const Step& step : steps) {
    step.change();
    for (const std::string& text : asked) {
      EXPECT_EQ(IsMemberIndexed(*list, text), list->IsMember(text.c_str()) != 0) << step.what << ": " << text;
    }
  }
}

}  // namespace
}  // namespace pl::lists
