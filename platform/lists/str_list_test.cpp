/*
 * Exercises CStrList and the list2 functions that keep names and values in two parallel CStrLists.
 * Entries go in by Append, by splitting a text or by sorted insertion, and the tests compare the
 * resulting texts, positions and attached numbers. Copies are checked to stay as they were while
 * the source list changes. The list2 tests work on lists from list2_create and hand them back to
 * list2_delete.
 */
#include "platform/lists/str_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/lists/list2.h"

namespace {

using Entries = std::vector<std::string>;

CStrList ListOf(const Entries& entries) {
  CStrList list;
  for (const std::string& e : entries) list.Append(e.c_str(), 0);
  return list;
}

TEST(CStrListTest, TextListRoundTripsAnyEntries) {
  // No entries and one empty entry have to give different joined texts, or they could not be told
  // apart on reading. In the entry made of the escape byte and "0A", an unescaped escape byte
  // would make the whole entry decode to a line feed.
  const Entries cases[] = {
      {},
      {""},
      {"", ""},
      {"a", ""},
      {"", "a"},
      {"a", "", "b"},
      {"line one\nline two", "x"},
      {"\n", "\n\n", ""},
      {"a|b", "|", "c"},
      {"C:\\Projects\\Base Case", "100%"},
      {"esc \x10 byte", "\x10" "0A"},
      {"caf\xC3\xA9"},
  };
  // Each case runs with both separators, so an entry such as "a|b" is plain text in one pass and
  // needs escaping in the other.
  for (const char separator : {'\n', '|'}) {
    for (const Entries& entries : cases) {
      const CStrList list = ListOf(entries);
      CplString joined;
      ASSERT_EQ(list.GetTextList(joined, separator), 1);
      CStrList back;
      ASSERT_EQ(back.AddTextList(joined, separator), 1);
      EXPECT_EQ(back.Texts(), entries) << "joined \"" << joined.Text() << "\" by " << separator;
    }
  }
}

TEST(CStrListTest, PlainTextSplitsAndJoinsAsItStands) {
  struct Case {
    const char* text;
    Entries entries;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},  // a listing ends its last line
      {"a\n\nb", {"a", "", "b"}},
      {"C:\\dir\\x", {"C:\\dir\\x"}},
  };
  for (const Case& c : cases) {
    CStrList list;
    list.AddTextList(c.text, '\n');
    EXPECT_EQ(list.Texts(), c.entries) << c.text;
  }
  // Blanks and backslashes are neither separator nor escape byte, so they are written unchanged.
  EXPECT_EQ(ListOf({"T", "I1 CARD", "C:\\x"}).GetTextList('\n'), "T\nI1 CARD\nC:\\x");
  CStrList list;
  EXPECT_EQ(list.AddTextList(nullptr, '\n'), 0);
}

TEST(CStrListTest, MembersPositionsAndNumbers) {
  CStrList list;
  list.Append("Pump", 5);
  list.Append("pump", 6);
  const char* none = nullptr;
  // The refused null adds no entry: "pump" is still at position 1 below, and position 2 is past
  // the end.
  EXPECT_EQ(list.Append(none, 0), 0);
  EXPECT_EQ(list.IsMember("Pump"), 1);
  EXPECT_EQ(list.IsMember("PUMP"), 0);  // exact text
  EXPECT_EQ(list.GetIndex("pump"), 1);
  std::uint64_t data = 0;
  EXPECT_STREQ(list.GetTextAt(1, &data), "pump");
  EXPECT_EQ(data, 6u);
  // A read past the end returns null and must not write the number, which the marker 42 shows.
  data = 42;
  EXPECT_EQ(list.GetTextAt(2, &data), nullptr);
  EXPECT_EQ(data, 42u);
  EXPECT_EQ(list.SetAt(0, "Tank"), 1);
  // SetAt changes the text only; the number 5 given with "Pump" stays with the entry.
  EXPECT_EQ(list.GetAt(0)->GetData(), 5u);
  // Position 0 now reads "Tank", so the old text is no longer found.
  EXPECT_EQ(list.Delete("Pump"), 0);
  EXPECT_EQ(list.Delete("Tank"), 1);
  EXPECT_EQ(list.Texts(), Entries{"pump"});

  const CStrList copy(list);
  list.SetAt(0, "changed");
  EXPECT_STREQ(copy.GetTextAt(0, &data), "pump");
  EXPECT_EQ(data, 6u);
}

// A text grown in place keeps its number, is no copy's, and tells readers
// of the list's stamp that the list changed.
TEST(CStrListTest, ATextGrowsInPlace) {
  CStrList list;
  list.Append("a0", 7);
  const CStrList copy(list);
  // Taken before the list grows, so that the comparison below sees the change.
  const std::uint64_t stamp = list.Stamp();
  EXPECT_EQ(list.AppendToTextAt(0, "|a1"), 1);
  // Appending an empty text to an existing entry still counts as success.
  EXPECT_EQ(list.AppendToTextAt(0, ""), 1);
  EXPECT_EQ(list.AppendToTextAt(1, "x"), 0);  // no such entry
  std::uint64_t data = 0;
  EXPECT_STREQ(list.GetTextAt(0, &data), "a0|a1");
  EXPECT_EQ(data, 7u);
  EXPECT_NE(list.Stamp(), stamp);
  EXPECT_EQ(copy.Texts(), Entries{"a0"});
}

TEST(CStrListTest, SortedInsertions) {
  CStrList numbers;
  std::vector<long> positions;
  for (const char* n : {"10", "9", "100", "9.5", "10"}) positions.push_back(numbers.AddSortedAsNumber(n, 0));
  // "10" goes to 0, "9" before it to 0, "100" to the end at 2, and "9.5" between 9 and 10 at 1.
  // The second "10" goes after the equal one, at 3.
  EXPECT_EQ(positions, (std::vector<long>{0, 0, 2, 1, 3}));
  EXPECT_EQ(numbers.Texts(), (Entries{"9", "9.5", "10", "10", "100"}));

  CStrList texts;
  for (const char* t : {"b", "a", "c"}) texts.AddSorted(t, 0);
  EXPECT_EQ(texts.Texts(), (Entries{"a", "b", "c"}));
}

TEST(CStrListTest, AppendingTextsOnceKeepsEachTextOnce) {
  CStrList all;
  all.Append("100");
  CStrList more;
  for (const char* text : {"200", "100", "200", "300"}) more.Append(text);
  // With 1, a text is skipped when the list already has it, whether from before ("100") or from
  // earlier in the same call (the second "200").
  all.AppendList(more, 1);
  EXPECT_EQ(all.Texts(), (std::vector<std::string>{"100", "200", "300"}));
  all.AppendList(more, 0);
  // With 0 all four entries are appended, repeats included: 3 + 4 = 7.
  EXPECT_EQ(all.GetLength(), 7u);
}

TEST(List2Test, ParallelNameAndValueLists) {
  CStrList* names = list2_create();
  CStrList* values = list2_create();
  EXPECT_EQ(list2_add_slot_value(names, values, "cards", "T"), 1);
  EXPECT_EQ(list2_add_slot_value(names, values, "type", "1705"), 1);
  // An existing name gets its new value at the same position, so the length stays 2.
  EXPECT_EQ(list2_add_slot_value(names, values, "cards", "T\nI1"), 1);  // replaced in place
  EXPECT_EQ(list2_length(names), 2);
  EXPECT_STREQ(list2_get_slot_value(names, values, "cards"), "T\nI1");
  EXPECT_EQ(list2_get_slot_value(names, values, "missing"), nullptr);
  // Takes the entry out of both lists, which keeps the remaining names and values at matching
  // positions.
  EXPECT_EQ(list2_delete_slot(names, values, "cards"), 1);
  EXPECT_EQ(list2_delete_slot(names, values, "cards"), 0);
  EXPECT_EQ(names->Texts(), Entries{"type"});
  EXPECT_EQ(values->Texts(), Entries{"1705"});

  // A values list that fell short is filled, never read past its end.
  EXPECT_EQ(list2_append_to_end(names, "orphan"), 1);
  EXPECT_EQ(list2_get_slot_value(names, values, "orphan"), nullptr);
  EXPECT_EQ(list2_add_slot_value(names, values, "orphan", "v"), 1);
  EXPECT_EQ(values->Texts(), (Entries{"1705", "v"}));
  // One list cannot serve as both names and values; the call is refused, as it is for a null list.
  EXPECT_EQ(list2_add_slot_value(names, names, "x", "y"), 0);
  EXPECT_EQ(list2_add_slot_value(nullptr, values, "x", "y"), 0);
  list2_delete(names);
  list2_delete(values);
  // Null is accepted and does nothing.
  list2_delete(nullptr);
}

}  // namespace
